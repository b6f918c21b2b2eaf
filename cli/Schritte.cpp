#include "cli/Schritte.h"

#include "cli/Optionen.h"
#include "cli/Texteingabe.h"

#include "core/Codepage.h"
#include "core/Paarschritte.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"

namespace Quadratschrift::Kommandozeile {

Ergebnis<std::string, Lauffehler> SchritteBearbeiten(const Zeichentafel& Tafel, const Optionen& o)
{
    const auto Eingabe = TextEinlesen(o);
    if (!Eingabe)
        return Eingabe.Fehler();

    // Built in Windows-1252; UTF-8 output converts each piece, which keeps
    // the arrow that Windows-1252 doesn't have.
    const Zeichenwandler Zeichen = o.Utf8 ? static_cast<Zeichenwandler>(&Cp1252ZuUtf8)
                                          : [](std::string_view Text) { return std::string(Text); };
    const std::string_view Pfeil = o.Utf8 ? " \xE2\x86\x92 " : " -> ";

    std::string Aus;
    std::size_t Nummer = 0;
    for (const std::string_view Zeile : TextZuZeilen(*Eingabe)) {
        const Zeilenschritte s = ZeileInSchritten(Zeile, Tafel, o.Modus, o.Richtung);
        for (const std::string& Reihe : Schrittzeilen(s, ++Nummer, o.Richtung, Zeichen, Pfeil))
            Aus += Reihe + "\n";
    }
    return TextZuDatei(Aus);
}

} // namespace Quadratschrift::Kommandozeile
