// SPDX-License-Identifier: GPL-3.0-or-later
// Any file bytes through the file-text rules, whole and in pieces, and the
// code-page conversion: nothing crashes, a file with CR LF line ends comes
// back byte for byte, Windows-1252 text survives the way through UTF-8, and
// UTF-8 read in pieces gives what it gives whole, and the plain way of the
// conversions gives what the blocks of 16 bytes give.

#include "core/Codepage.h"
#include "Pruefen.h"
#include "core/Textregeln.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {
namespace {

// The line-end rule read a second way: cut at the zero byte, then CR LF, then
// any CR left, each becomes one break.
std::string Nachlesen(std::string_view Bytes)
{
    std::string Text(Bytes.substr(0, Bytes.find('\0')));
    for (std::size_t i = Text.find("\r\n"); i != std::string::npos; i = Text.find("\r\n", i + 1))
        Text.erase(i, 1);
    std::replace(Text.begin(), Text.end(), '\r', '\n');
    return Text;
}

// Every CR followed by LF and every LF preceded by CR, and no zero byte.
bool HatNurCrLf(std::string_view Bytes)
{
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        if (Bytes[i] == '\0')
            return false;
        if (Bytes[i] == '\r' && (i + 1 == Bytes.size() || Bytes[i + 1] != '\n'))
            return false;
        if (Bytes[i] == '\n' && (i == 0 || Bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

void DateiUndText(std::string_view Bytes)
{
    const auto Text = DateiZuText(Bytes);
    Pruefen(Text == Nachlesen(Bytes), "line ends read as the second reading does");
    Pruefen(Text.find('\r') == std::string::npos && Text.find('\0') == std::string::npos, "no CR and no NUL in text");

    const auto Zeilen = TextZuZeilen(Text);
    std::string Zusammen;
    for (const auto Zeile : Zeilen) {
        Pruefen(Zeile.find('\n') == std::string_view::npos, "a line holds no break");
        Zusammen.append(Zeile).push_back('\n');
    }
    const bool OhneLetztenUmbruch = !Text.empty() && Text.back() != '\n';
    Pruefen(Zusammen == (OhneLetztenUmbruch ? Text + '\n' : Text), "the lines make up the text");

    const auto Datei = TextZuDatei(Text);
    Pruefen(HatNurCrLf(Datei), "a text is written with CR LF only");
    Pruefen(DateiZuText(Datei) == Text, "a written text reads back");
    Pruefen(TextZuDatei(DateiZuText(Datei)) == Datei, "a CR LF file survives reading and writing");

    if (HatNurCrLf(Bytes))
        Pruefen(TextZuDatei(DateiZuText(Bytes)) == Bytes, "a CR LF file survives reading and writing");

    // The same bytes in pieces whose lengths the bytes themselves choose.
    Zeilenenden Regeln;
    std::string Stueckweise;
    for (std::string_view Rest = Bytes; !Rest.empty();) {
        const std::size_t Laenge = std::min<std::size_t>(Rest.size(), 1 + static_cast<unsigned char>(Rest.front()) % 6);
        Regeln.Anfuegen(Rest.substr(0, Laenge), Stueckweise);
        Regeln.Anfuegen({}, Stueckweise);  // an empty piece changes nothing
        Rest.remove_prefix(Laenge);
    }
    Pruefen(Stueckweise == Text, "pieces give the text of the whole");
    const auto Null = Bytes.find('\0');
    Pruefen(Regeln.Nullbyte() == (Null == std::string_view::npos ? std::nullopt : std::optional<std::uint64_t>(Null)),
            "the zero byte is found where it stands");
}

// How the reader is fed: appending to a string, as the filter feeds it,
// each piece looked at first and converted into memory of its own, or as
// the filter's count feeds its reader without places: into memory, with no
// look first.
enum class Zufuhr { Anhaengen, WieDerFilter, WieDieZaehlung };

// The reader fed with pieces of Laenge bytes, or with pieces whose lengths
// the bytes themselves choose when Laenge is 0.
Ergebnis<std::string, Umwandlungsfehler> Stueckweise(std::string_view Bytes, Utf8Leser::Bytereihenfolge Marke,
                                                     std::size_t Laenge, Weg w = Weg::Schnell,
                                                     Zufuhr z = Zufuhr::Anhaengen)
{
    Utf8Leser Leser(Marke, w, z == Zufuhr::WieDieZaehlung ? Utf8Leser::Stellen::Ohne : Utf8Leser::Stellen::Zaehlen);
    std::string Text;
    std::vector<char> Platz;
    Ergebnis<void, Umwandlungsfehler> Stand;
    for (std::size_t i = 0; i < Bytes.size() && Stand;) {
        const std::size_t n = Laenge != 0 ? Laenge : 1 + static_cast<unsigned char>(Bytes[i]) % 16;
        const std::string_view Stueck = Bytes.substr(i, n);
        i += n;
        if (z == Zufuhr::Anhaengen) {
            Stand = Leser.Umwandeln(Stueck, Text);
            continue;
        }
        const Teilbefund Befund = TeilPruefen(Stueck, w);
        Platz.resize(Utf8Leser::Cp1252Hoechstlaenge(Stueck.size()));
        const auto Ende = Leser.Umwandeln(Stueck, Platz.data(), z == Zufuhr::WieDerFilter ? &Befund : nullptr);
        if (Ende)
            Text.append(Platz.data(), *Ende);
        else
            Stand = Ende.Fehler();
    }
    if (Stand)
        Stand = Leser.Beenden();
    if (!Stand)
        return Stand.Fehler();
    return Text;
}

void Codepage(std::string_view Bytes)
{
    const auto Hin = Utf8ZuCp1252(Cp1252ZuUtf8(Bytes));
    Pruefen(Hin && *Hin == Bytes, "Windows-1252 text comes back from UTF-8");

    // The same bytes taken as UTF-8: either they convert and come back, or
    // the fault has a place.
    const auto Zurueck = Utf8ZuCp1252(Bytes);
    if (!Zurueck) {
        // Lines end by the file rules: an LF, a CR, or both.
        const auto Zeilen = static_cast<std::size_t>(std::count(Bytes.begin(), Bytes.end(), '\n'))
                            + static_cast<std::size_t>(std::count(Bytes.begin(), Bytes.end(), '\r')) + 1;
        Pruefen(Zurueck.Fehler().Zeile >= 1 && Zurueck.Fehler().Zeile <= Zeilen, "the fault's line is in the text");
        Pruefen(Zurueck.Fehler().Spalte >= 1 && Zurueck.Fehler().Spalte <= Bytes.size(),
                "the fault's column is in the text");
    } else {
        Pruefen(Cp1252ZuUtf8(*Zurueck) == Bytes, "convertible UTF-8 comes back");
    }

    // Every tier beside the plain way, both directions.
    const std::string AlsUtf8 = Cp1252ZuUtf8(Bytes, Weg::Schlicht);
    for (const Weg w : VorhandeneStufen()) {
        Pruefen(Utf8ZuCp1252(Bytes, Utf8Leser::Bytereihenfolge::Behalten, w) == Zurueck,
                "every tier reads UTF-8 as the plain way does");
        Pruefen(Cp1252ZuUtf8(Bytes, w) == AlsUtf8, "every tier writes UTF-8 as the plain way does");
    }

    using enum Utf8Leser::Bytereihenfolge;
    Pruefen(Stueckweise(Bytes, Behalten, 1) == Zurueck, "UTF-8 in single bytes reads as the whole");
    Pruefen(Stueckweise(Bytes, Behalten, 0) == Zurueck, "UTF-8 in pieces reads as the whole");
    // Pieces of 16 and 17 bytes move a form cut between the blocks along them.
    for (const std::size_t Laenge : {std::size_t{0}, std::size_t{16}, std::size_t{17}})
        for (const Weg w : VorhandeneStufen())
            Pruefen(Stueckweise(Bytes, Behalten, Laenge, w, Zufuhr::WieDerFilter) == Zurueck,
                    "UTF-8 in the filter's parts reads as the whole, lines and columns counted from the look at each");
    // Without places: the same characters, and the same fault, at the first.
    auto OhneOrt = Zurueck;
    if (!OhneOrt)
        OhneOrt = Umwandlungsfehler{1, 1, Zurueck.Fehler().Ungueltig, Zurueck.Fehler().Zeichen};
    for (const std::size_t Laenge : {std::size_t{0}, std::size_t{17}})
        Pruefen(Stueckweise(Bytes, Behalten, Laenge, Weg::Schnell, Zufuhr::WieDieZaehlung) == OhneOrt,
                "UTF-8 read without places gives the same characters and the same fault");
    // A byte-order mark is passed over at the very start only.
    constexpr std::string_view Marke = "\xEF\xBB\xBF";
    const auto Ohne = Bytes.starts_with(Marke) ? Utf8ZuCp1252(Bytes.substr(Marke.size())) : Zurueck;
    Pruefen(Stueckweise(Bytes, Uebergehen, 0) == Ohne, "only a first byte-order mark is passed over");
    Pruefen(Utf8ZuCp1252(Bytes, Uebergehen) == Ohne, "the whole text passes over a first mark when asked");
}

} // namespace
} // namespace Quadratschrift

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Daten, std::size_t Groesse)
{
    const std::string_view Bytes(reinterpret_cast<const char*>(Daten), Groesse);
    Quadratschrift::DateiUndText(Bytes);
    Quadratschrift::Codepage(Bytes);
    return 0;
}
