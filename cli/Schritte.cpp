#include "cli/Schritte.h"

#include "cli/Optionen.h"
#include "cli/Texteingabe.h"

#include "core/Codepage.h"
#include "core/Paarschritte.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"

namespace Quadratschrift::Kommandozeile {

namespace {

std::string_view Regelname(Paarregel r)
{
    switch (r) {
    case Paarregel::Zeile: return "Zeile";
    case Paarregel::Spalte: return "Spalte";
    case Paarregel::Rechteck: return "Rechteck";
    case Paarregel::Unveraendert: return "unver\xE4ndert";
    }
    return {};
}

} // namespace

Ergebnis<std::string, Lauffehler> SchritteBearbeiten(const Zeichentafel& Tafel, const Optionen& o)
{
    const auto Eingabe = TextEinlesen(o);
    if (!Eingabe)
        return Eingabe.Fehler();

    // Built in Windows-1252; UTF-8 output converts each piece, which keeps
    // the arrow that Windows-1252 doesn't have.
    auto Zeichen = [&o](std::string_view Text) { return o.Utf8 ? Cp1252ZuUtf8(Text) : std::string(Text); };
    const std::string Pfeil = o.Utf8 ? " \xE2\x86\x92 " : " -> ";
    const bool Decodieren = o.Richtung == Richtung::Decodieren;

    std::string Aus;
    std::size_t Nummer = 0;
    for (const std::string_view Zeile : TextZuZeilen(*Eingabe)) {
        const Zeilenschritte s = ZeileInSchritten(Zeile, Tafel, o.Modus, o.Richtung);
        Aus += "Zeile " + std::to_string(++Nummer) + ": " + Zeichen(s.Aufgefuellt) + "\n";
        for (const Paarschritt& p : s.Paare) {
            Aus += "  " + Zeichen(p.Gelesen);
            if (p.Geregelt != p.Gelesen)
                Aus += " " + Zeichen(p.Geregelt);
            Aus += Pfeil + Zeichen(p.Ergebnis) + "  " + Zeichen(Regelname(p.Regel)) + "\n";
        }
        if (Decodieren)
            Aus += "  wiederhergestellt: " + Zeichen(s.Wiederhergestellt) + "\n";
    }
    return TextZuDatei(Aus);
}

} // namespace Quadratschrift::Kommandozeile
