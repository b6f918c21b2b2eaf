// SPDX-License-Identifier: GPL-3.0-or-later
// The filter's engine run in the test's own process, with blocks and parts
// of the sizes the test chooses: small ones, so that a few kilobytes take
// every way from one part to the next and from one block to the next.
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
#include <filesystem>
#include <thread>
#include <utility>
#include <cstdint>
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
// The sizes the input is handed over in: a block, a part, sizes that cut
// the text anywhere, and the whole input at once.
constexpr std::size_t Blockgroessen[] = {Block, Teil, 3 * Teil + 7, 97, SIZE_MAX};
// Those of whole parts, as a mapped file's blocks are: the output before a
// UTF-8 fault, which leaves out the part that holds it, is then that of
// one block; so is the note on a zero byte after a fault where it stands in
// the same block.
constexpr std::size_t Teilbloecke[] = {Block, Teil, 3 * Teil, SIZE_MAX};

struct Ausgang {
    std::string Aus;
    std::string Meldungen;  // standard error
    std::string Fehler;     // the message of the stop, if any
    std::uint64_t Zeichen = 0;
    std::uint64_t Geblieben = 0;
};

Ausgang Laufen(const std::string& Eingabe, const std::vector<const char*>& Argumente, std::size_t Blockgroesse,
               bool Zaehlen = false)
{
    auto Gelesen = ArgumenteLesen(Argumente);
    EXPECT_TRUE(Gelesen);
    const Optionen o = Gelesen ? *Gelesen : Optionen{};
    const Zeichentafel Tafel = TafelBauen(o);
    std::size_t Stelle = 0;
    const Blockfolge Bloecke{[&](const Dateien::Textquelle::Bytefolge& Bearbeiten) {
                                 if (Stelle >= Eingabe.size())
                                     return false;
                                 const std::string Bytes = Eingabe.substr(Stelle, Blockgroesse);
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
    const auto Lauf = BloeckeBearbeiten(Bloecke, Schreiben, Tafel, o, "ein.txt", Zaehlen ? &Zaehlung : nullptr, Teil);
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
// into the next, lines of one character and empty ones, whose output is
// twice their input: in blocks of every size the run writes what the two
// passes make, and counts what is left in clear as in one block.
TEST(Lauf, JedeBlockgroesseWieZweiDurchgaenge)
{
    std::string Cp1252 = Zeilen(40 * Block, 3, false);
    for (std::size_t i = 0; i < 3 * Block; ++i)
        Cp1252 += i % 3 == 0 ? "\n" : i % 3 == 1 ? "A\r" : "E\n";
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
        const Ausgang Gezaehlt = Laufen(*f.Eingabe, MitZaehlung, SIZE_MAX, true);
        EXPECT_NE(Gezaehlt.Zeichen, 0U);
        for (const std::size_t Groesse : Blockgroessen) {
            SCOPED_TRACE("blocks of " + std::to_string(Groesse));
            const Ausgang a = Laufen(*f.Eingabe, f.Argumente, Groesse);
            EXPECT_TRUE(a.Aus == f.Erwartet) << a.Aus.size() << " bytes, " << f.Erwartet.size() << " expected";
            EXPECT_EQ(a.Fehler, "");
            const Ausgang z = Laufen(*f.Eingabe, MitZaehlung, Groesse, true);
            EXPECT_TRUE(z.Aus == f.Erwartet);
            EXPECT_EQ(z.Meldungen, Gezaehlt.Meldungen);
            EXPECT_EQ(z.Zeichen, Gezaehlt.Zeichen);
            EXPECT_EQ(z.Geblieben, Gezaehlt.Geblieben);
        }
    }
}

// A fault or a zero byte anywhere (late in a block, in the second or third
// block, at the end of a long line) is reported as the run over the whole
// input in one block reports it, with the same line, column and byte, and
// the same output before it: the part that holds a UTF-8 fault is left out
// wherever the blocks were cut.
TEST(Lauf, FehlerWieInEinemBlock)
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
        const Ausgang Erwartet = Laufen(f.Eingabe, f.Argumente, SIZE_MAX);
        EXPECT_NE((Erwartet.Fehler + Erwartet.Meldungen).find(f.Meldung), std::string::npos)
            << Erwartet.Fehler << Erwartet.Meldungen;
        for (const std::size_t Groesse : Teilbloecke) {
            SCOPED_TRACE("blocks of " + std::to_string(Groesse));
            const Ausgang a = Laufen(f.Eingabe, f.Argumente, Groesse);
            EXPECT_EQ(a.Fehler, Erwartet.Fehler);
            if (Groesse >= Block) {
                EXPECT_EQ(a.Meldungen, Erwartet.Meldungen);
            }
            EXPECT_TRUE(a.Aus == Erwartet.Aus) << a.Aus.size() << " bytes, " << Erwartet.Aus.size() << " in one block";
        }
    }
}

// An input smaller than a block starts no thread: neither the writing
// thread nor the count's, which would cost more than the whole run.
TEST(Lauf, KleineEingabeOhneFaden)
{
    const auto Faeden = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    };
    const auto Vorher = Faeden();
    auto Gelesen = ArgumenteLesen(std::vector<const char*>{"-u"});
    ASSERT_TRUE(Gelesen);
    const Zeichentafel Tafel = TafelBauen(*Gelesen);
    Klartextzaehlung Zaehlung(Tafel, Gelesen->Modus);
    const std::string Eingabe = "Gr\xC3\xBC\xC3\x9F" "e aus dem Quadrat, ein kurzer Text ohne Ende";
    bool Gegeben = false;
    const Blockfolge Bloecke{[&](const Dateien::Textquelle::Bytefolge& Bearbeiten) {
                                 if (std::exchange(Gegeben, true))
                                     return false;
                                 Bearbeiten(Eingabe);
                                 return true;
                             },
                             [] { return Ergebnis<void, Dateien::Dateifehler>(); }};
    std::vector<std::thread::id> Schreibende;
    std::vector<long> FaedenBeimSchreiben;
    const auto Schreiben = [&](std::string_view) {
        Schreibende.push_back(std::this_thread::get_id());
        FaedenBeimSchreiben.push_back(static_cast<long>(Faeden()));
        return Ergebnis<void, Dateien::Dateifehler>();
    };
    ASSERT_TRUE(BloeckeBearbeiten(Bloecke, Schreiben, Tafel, *Gelesen, "ein.txt", &Zaehlung, Teil));
    EXPECT_EQ(Schreibende, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(FaedenBeimSchreiben, std::vector<long>{static_cast<long>(Vorher)});
    EXPECT_EQ(Zaehlung.Zeichen(), 48U);
}

} // namespace
