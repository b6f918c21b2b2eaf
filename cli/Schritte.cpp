// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Schritte.h"

#include "cli/Optionen.h"
#include "cli/Texteingabe.h"

#include "core/Codepage.h"
#include "core/Paarschritte.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"

namespace Quadratschrift::Kommandozeile {

Ergebnis<void, Lauffehler> SchritteBearbeiten(Texteingabe& Eingabe, const Zeichentafel& Tafel, const Optionen& o,
                                              const Schreiber& Schreiben)
{
    // Built in Windows-1252; UTF-8 output converts each piece, which keeps
    // the arrow that Windows-1252 doesn't have.
    const Zeichenwandler Zeichen = o.Utf8 ? static_cast<Zeichenwandler>(&Cp1252ZuUtf8)
                                          : [](std::string_view Text) { return std::string(Text); };
    const std::string_view Pfeil = o.Utf8 ? " \xE2\x86\x92 " : " -> ";

    std::string Aus;
    std::size_t Nummer = 0;
    const auto Zeigen = [&](std::string_view Zeile) {
        const Zeilenschritte s = ZeileInSchritten(Zeile, Tafel, o.Modus, o.Richtung);
        for (const std::string& Reihe : Schrittzeilen(s, ++Nummer, o.Richtung, Zeichen, Pfeil))
            Aus += Reihe + "\n";
    };

    // What has been read and not yet shown: the beginning of a line at most.
    std::string Text;
    for (bool Weiter = true; Weiter;) {
        Weiter = Eingabe.Lesen(Text);
        std::size_t Anfang = 0;
        for (std::size_t Ende; (Ende = Text.find('\n', Anfang)) != std::string::npos; Anfang = Ende + 1)
            Zeigen(std::string_view(Text).substr(Anfang, Ende - Anfang));
        Text.erase(0, Anfang);
        if (!Weiter) {
            if (auto Ausgang = Eingabe.Abschliessen(); !Ausgang)
                return Ausgang;
            if (!Text.empty())  // the last line, without a line end
                Zeigen(Text);
        }
        if (!Aus.empty() && !Schreiben(TextZuDatei(Aus)))
            break;
        Aus.clear();
    }
    return {};
}

} // namespace Quadratschrift::Kommandozeile
