// SPDX-License-Identifier: GPL-3.0-or-later
// The filter's engine run in the test's own process, its work divided as
// the test chooses: 0 to 3 helper threads and small blocks and parts, so
// that every way of cutting a block into stretches is taken on any
// machine, however many processors it has.
#include "core/Klartext.h"
#include "cli/Lauf.h"
#include "cli/Optionen.h"

#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace Quadratschrift;
using namespace Quadratschrift::Kommandozeile;

// Small enough that a few kilobytes give several blocks of several parts.
constexpr std::size_t Teil = 256;
constexpr std::size_t Block = 16 * Teil;

struct Ausgang {
    std::string Aus;
    std::string Meldungen;  // standard error
    std::string Fehler;     // the message of the stop, if any
    std::uint64_t Zeichen = 0;
    std::uint64_t Geblieben = 0;
};

Ausgang Laufen(const std::string& Eingabe, const std::vector<const char*>& Argumente, std::size_t Helfer,
               bool Zaehlen = false)
{
    auto Gelesen = ArgumenteLesen(Argumente);
    EXPECT_TRUE(Gelesen);
    const Optionen o = Gelesen ? *Gelesen : Optionen{};
    const Zeichentafel Tafel = TafelBauen(o);
    Aufteilung Teilung;
    Teilung.Helfer = Helfer;
    Teilung.Teilgroesse = Teil;
    Teilung.Blockgroesse = Block;
    std::size_t Stelle = 0;
    const Blockfolge Bloecke{[&](const Dateien::Textquelle::Bytefolge& Bearbeiten) {
                                 if (Stelle >= Eingabe.size())
                                     return false;
                                 const std::string Bytes = Eingabe.substr(Stelle, Block);
                                 Stelle += Bytes.size();
                                 Bearbeiten(Bytes);
                                 return true;
                             },
                             [] { return Ergebnis<void, Dateien::Dateifehler>(); }};
    Ausgang a;
    const auto Schreiben = [&a](std::string_view Bytes) {
        a.Aus += Bytes;
        return Ergebnis<void, Dateien::Dateifehler>();
    };
    Klartextzaehlung Zaehlung(Tafel, o.Modus);
    testing::internal::CaptureStderr();
    const auto Lauf = BloeckeBearbeiten(Bloecke, Schreiben, Tafel, o, "ein.txt", Zaehlen ? &Zaehlung : nullptr, Teilung);
    a.Meldungen = testing::internal::GetCapturedStderr();
    if (!Lauf) {
        const auto* Fehler = std::get_if<Lauffehler>(&Lauf.Fehler());
        a.Fehler = Fehler != nullptr ? Fehler->Text : "a file error";
    }
    a.Zeichen = Zaehlung.Zeichen();
    a.Geblieben = Zaehlung.Geblieben();
    return a;
}

// Lines of random length with umlauts as UTF-8, ended by LF or CR LF, and
// now and then one far longer than a part, which leaves fewer places to
// cut a block.
std::string Zeilen(std::size_t Bytes, unsigned Saat, bool Umlaute)
{
    std::mt19937 Zufall(Saat);
    std::string Text;
    while (Text.size() < Bytes) {
        const std::size_t Laenge = Zufall() % 23 == 0 ? 3 * Teil + Zufall() % Teil : Zufall() % 90;
        std::string Zeile;
        while (Zeile.size() < Laenge)
            Zeile += Umlaute && Zufall() % 9 == 0 ? "\xC3\xA4" : std::string(1, "ABCQQJEKO z"[Zufall() % 11]);
        Text += Zeile + (Zufall() % 6 == 0 ? "\n" : Zufall() % 11 == 0 ? "\r" : "\r\n");
    }
    return Text;
}

// The plain two passes of the core over the whole text.
std::string ZweiDurchgaenge(std::string_view Bytes, Alphabetmodus Modus, Richtung d, bool Utf8)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Modus, [] { return std::string(StandardschluesselText); });
    const Paarumwandler Umwandler(Tafel, Modus, d);
    std::string Text(Bytes);
    if (Utf8)
        Text = *Utf8ZuCp1252(Text);
    const std::string Datei = TextZuDatei(Umwandler.TextUmwandeln(DateiZuText(Text), d == Richtung::Decodieren));
    return Utf8 ? Cp1252ZuUtf8(Datei) : Datei;
}

// Bytes put in after the line end at or after each place.
std::string Mit(std::string Text, std::vector<std::pair<std::size_t, std::string>> Einschuebe)
{
    std::sort(Einschuebe.begin(), Einschuebe.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [Stelle, Bytes] : Einschuebe)
        Text.insert(Text.find('\n', Stelle) + 1, Bytes);
    return Text;
}

// Text over many blocks, with pairs and lines that go on from one block
// into the next: every count of helpers writes what the two passes make,
// and counts what is left in clear as the run without helpers counts it.
TEST(Lauf, JedeZahlDerHelferWieZweiDurchgaenge)
{
    const std::string Cp1252 = Zeilen(40 * Block, 3, false);
    const std::string Utf8 = Zeilen(40 * Block, 4, true);
    const struct {
        const char* Name;
        std::vector<const char*> Argumente;
        const std::string* Eingabe;
        std::string Erwartet;
    } Faelle[] = {
        {"encode", {"-q"}, &Cp1252, ZweiDurchgaenge(Cp1252, Alphabetmodus::Standardmatrix, Richtung::Codieren, false)},
        {"decode", {"-q", "-d"}, &Cp1252,
         ZweiDurchgaenge(Cp1252, Alphabetmodus::Standardmatrix, Richtung::Decodieren, false)},
        {"-u", {"-q", "-u"}, &Utf8, ZweiDurchgaenge(Utf8, Alphabetmodus::Standardmatrix, Richtung::Codieren, true)},
        {"-u extended", {"-q", "-u", "-a", "erweitert", "-s", "4711", "-d"}, &Utf8,
         ZweiDurchgaenge(Utf8, Alphabetmodus::ErweitertesAlphabet, Richtung::Decodieren, true)},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        std::vector<const char*> MitZaehlung(f.Argumente.begin() + 1, f.Argumente.end());
        const Ausgang Gezaehlt = Laufen(*f.Eingabe, MitZaehlung, 0, true);
        EXPECT_NE(Gezaehlt.Zeichen, 0U);
        for (std::size_t Helfer = 0; Helfer <= Aufteilung::Hoechsthelfer; ++Helfer) {
            SCOPED_TRACE(std::to_string(Helfer) + " helpers");
            const Ausgang a = Laufen(*f.Eingabe, f.Argumente, Helfer);
            EXPECT_TRUE(a.Aus == f.Erwartet) << a.Aus.size() << " bytes, " << f.Erwartet.size() << " expected";
            EXPECT_EQ(a.Fehler, "");
            const Ausgang z = Laufen(*f.Eingabe, MitZaehlung, Helfer, true);
            EXPECT_TRUE(z.Aus == f.Erwartet);
            EXPECT_EQ(z.Meldungen, Gezaehlt.Meldungen);
            EXPECT_EQ(z.Zeichen, Gezaehlt.Zeichen);
            EXPECT_EQ(z.Geblieben, Gezaehlt.Geblieben);
        }
    }
}

// A fault or a zero byte anywhere in a block cut into stretches (at a
// stretch's start, in the second block, at the end of a long line) is
// reported as the run without helpers reports it, with the same line,
// column and byte, and the same output before it: the part that holds a
// UTF-8 fault is left out as one thread leaves it out, also where a
// stretch begins inside it.
TEST(Lauf, FehlerWieOhneHelfer)
{
    const std::string Text = Zeilen(5 * Block, 31, true);
    std::string Lang = Text;
    Lang.replace(Block / 5, Block, Block, 'K');
    Lang[Block + Block / 5 - 20] = '\xFF';
    const struct {
        const char* Name;
        std::vector<const char*> Argumente;
        std::string Eingabe;
        const char* Meldung;
    } Faelle[] = {
        {"invalid UTF-8 late in the block", {"-u"}, Mit(Text, {{Block * 9 / 10, "AB\xFF"}}), "ungültiges UTF-8"},
        {"invalid UTF-8 where a stretch begins", {"-u"}, Mit(Text, {{Block / 2, "\xFF"}}), "ungültiges UTF-8"},
        {"no byte, then a zero byte", {"-u"},
         Mit(Text, {{Block * 6 / 10, "\xC4\x80"}, {Block * 85 / 100, std::string("X\0Y", 3)}}),
         "gibt es in Windows-1252 nicht"},
        {"a zero byte, then invalid UTF-8", {"-u"},
         Mit(Text, {{Block * 6 / 10, std::string("\0", 1)}, {Block * 9 / 10, "\xFF"}}), "Nullbyte nach Byte"},
        {"a zero byte", {}, Mit(Text, {{Block * 7 / 10, std::string("AB\0", 3)}}), "Nullbyte nach Byte"},
        {"a sequence cut by a line end", {"-u", "-d"}, Mit(Text, {{Block * 3 / 4, "A\xC3\r\n"}}), "ungültiges UTF-8"},
        {"a byte-order mark at a line's start", {"-u"}, Mit(Text, {{Block * 8 / 10, "\xEF\xBB\xBFJA"}}),
         "gibt es in Windows-1252 nicht"},
        {"invalid UTF-8 in the third block", {"-u", "-a", "erweitert", "-s", "4711"},
         Mit(Text, {{Block * 28 / 10, "\xFF"}}),
         "ungültiges UTF-8"},
        {"a zero byte in the second block", {"-d"}, Mit(Text, {{Block * 16 / 10, std::string("\0", 1)}}),
         "Nullbyte nach Byte"},
        {"invalid UTF-8 at the end of a long line", {"-u"}, Lang, "ungültiges UTF-8"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const Ausgang Erwartet = Laufen(f.Eingabe, f.Argumente, 0);
        EXPECT_NE((Erwartet.Fehler + Erwartet.Meldungen).find(f.Meldung), std::string::npos)
            << Erwartet.Fehler << Erwartet.Meldungen;
        for (std::size_t Helfer = 1; Helfer <= Aufteilung::Hoechsthelfer; ++Helfer) {
            SCOPED_TRACE(std::to_string(Helfer) + " helpers");
            const Ausgang a = Laufen(f.Eingabe, f.Argumente, Helfer);
            EXPECT_EQ(a.Fehler, Erwartet.Fehler);
            EXPECT_EQ(a.Meldungen, Erwartet.Meldungen);
            EXPECT_TRUE(a.Aus == Erwartet.Aus) << a.Aus.size() << " bytes, " << Erwartet.Aus.size() << " without helpers";
        }
    }
}

} // namespace
