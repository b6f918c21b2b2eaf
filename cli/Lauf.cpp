#include "Lauf.h"

#include "Optionen.h"

#include "Codepage.h"
#include "MatrixAufbau.h"
#include "Schluessel.h"
#include "Textregeln.h"
#include "Zeichentafel.h"
#include "Zeilenumwandlung.h"

#include <cstdio>

namespace Quadratschrift::Kommandozeile {

namespace {

constexpr std::string_view Bytereihenfolge = "\xEF\xBB\xBF";

// The key text in the program's code page; text that isn't valid UTF-8 or
// has no bytes there can't be a number, so it is left as it is.
std::string SchluesselText(const Optionen& o)
{
    if (!o.Utf8)
        return *o.Schluessel;
    auto Umgewandelt = Utf8ZuCp1252(*o.Schluessel);
    if (Umgewandelt.Fehler)
        return *o.Schluessel;
    return std::move(Umgewandelt.Text);
}

// The UTF-8 sequence at a line and column (both from 1, the column in
// characters), for naming the character in a message.
std::string_view ZeichenAn(std::string_view Text, std::size_t Zeile, std::size_t Spalte)
{
    for (std::size_t z = 1; z < Zeile; ++z) {
        const auto Umbruch = Text.find('\n');
        if (Umbruch == std::string_view::npos)
            return {};
        Text.remove_prefix(Umbruch + 1);
    }
    auto Folgebyte = [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; };
    std::size_t i = 0;
    for (std::size_t s = 1; s < Spalte && i < Text.size(); ++s)
        for (++i; i < Text.size() && Folgebyte(Text[i]); ++i) {
        }
    std::size_t Ende = i + 1;
    while (Ende < Text.size() && Folgebyte(Text[Ende]))
        ++Ende;
    return i < Text.size() ? Text.substr(i, Ende - i) : std::string_view{};
}

char32_t Codepunkt(std::string_view Folge)
{
    if (Folge.empty())
        return 0;
    const auto Erstes = static_cast<unsigned char>(Folge[0]);
    const int Folgebytes = Erstes >= 0xF0 ? 3 : Erstes >= 0xE0 ? 2 : Erstes >= 0xC0 ? 1 : 0;
    char32_t Wert = Erstes & (0x7Fu >> Folgebytes);
    for (std::size_t k = 1; k < Folge.size(); ++k)
        Wert = Wert << 6 | (static_cast<unsigned char>(Folge[k]) & 0x3Fu);
    return Wert;
}

} // namespace

std::string Umwandlungsmeldung(std::string_view Text, const Umwandlungsfehler& Fehler, std::string_view Quelle)
{
    const std::string Ort = "Datei " + std::string(Quelle) + ", Zeile " + std::to_string(Fehler.Zeile) + ", Spalte "
                            + std::to_string(Fehler.Spalte) + ": ";
    if (Fehler.Ungueltig)
        return Ort + "ungültiges UTF-8.";
    const auto Folge = ZeichenAn(Text, Fehler.Zeile, Fehler.Spalte);
    char Nummer[16];
    std::snprintf(Nummer, sizeof Nummer, "U+%04X", static_cast<unsigned>(Codepunkt(Folge)));
    return Ort + "Das Zeichen „" + std::string(Folge) + "“ (" + Nummer + ") gibt es in Windows-1252 nicht.";
}

Zeichentafel TafelBauen(const Optionen& o, const Warnung& Warnen)
{
    if (o.Schluessel && o.Modus == Alphabetmodus::Standardmatrix)
        Warnen("Hinweis: Die Standardmatrix braucht keinen Schlüssel; -s bleibt unbeachtet.");

    // Asked once, in the keyed modes only, like the prompt.
    std::string Schluessel = o.Schluessel ? SchluesselText(o) : std::string(StandardschluesselText);
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, o.Modus, [&]() -> std::string {
        if (o.Schluessel && !SchluesselUmwandeln(Schluessel))
            Warnen("Warnung: Der Schlüssel ist keine gültige Zahl; es gilt der Standardschlüssel "
                   + std::string(StandardschluesselText) + ".");
        return Schluessel;
    });
    return Tafel;
}

std::string TafelAlsDatei(const Zeichentafel& Tafel, bool Utf8)
{
    std::string Text;
    for (int Zeile = 0; Zeile < Tafel.Anzeigegroesse(); ++Zeile) {
        for (int Spalte = 0; Spalte < Tafel.Anzeigegroesse(); ++Spalte)
            Text.push_back(Tafel.Zelle(Zeile, Spalte));
        Text.push_back('\n');
    }
    return TextZuDatei(Utf8 ? Cp1252ZuUtf8(Text) : Text);
}

Laufergebnis TextBearbeiten(std::string Eingabebytes, const Zeichentafel& Tafel, const Optionen& o,
                            std::string_view Quelle)
{
    // Line ends and the zero byte are ASCII, which UTF-8 never uses inside
    // a sequence, so the file rules apply to the raw bytes in either case.
    std::string Text = DateiZuText(Eingabebytes);
    Eingabebytes = std::string();

    if (o.Utf8) {
        std::string_view Ohne(Text);
        if (Ohne.starts_with(Bytereihenfolge))
            Ohne.remove_prefix(Bytereihenfolge.size());
        auto Umgewandelt = Utf8ZuCp1252(Ohne);
        if (Umgewandelt.Fehler)
            return {{}, Umwandlungsmeldung(Ohne, *Umgewandelt.Fehler, Quelle)};
        Text = std::move(Umgewandelt.Text);
    }

    std::string Ergebnis;
    const Paarumwandler Umwandler(Tafel, o.Modus, o.Verfahren);
    Umwandler.TextUmwandeln(Text, o.Verfahren == Richtung::Decodieren, Ergebnis);
    Text = std::string();

    if (o.Utf8)
        Ergebnis = Cp1252ZuUtf8(Ergebnis);
    return {TextZuDatei(Ergebnis), std::nullopt};
}

} // namespace Quadratschrift::Kommandozeile
