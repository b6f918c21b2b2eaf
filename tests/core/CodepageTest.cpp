// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepage.h"

#include "Stufen.h"
#include "Zerlegungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Quadratschrift {

void PrintTo(const Umwandlungsfehler& f, std::ostream* os)
{
    *os << "line " << f.Zeile << " column " << f.Spalte << (f.Ungueltig ? " malformed" : " no byte for ")
        << static_cast<unsigned>(f.Zeichen);
}

namespace {

TEST(Codepage, AlleBytesHinUndZurueck)
{
    std::set<char32_t> Gesehen;
    for (int b = 0; b < 256; ++b) {
        const char32_t u = Cp1252ZuUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(Gesehen.insert(u).second) << b;
        EXPECT_EQ(UnicodeZuCp1252(u), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_EQ(Cp1252ZuUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ZuUnicode(0x9F), U'\u0178');
    EXPECT_EQ(Cp1252ZuUnicode(0xE4), U'ä');
    for (unsigned char Frei : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Cp1252ZuUnicode(Frei), static_cast<char32_t>(Frei));
    // C1 controls the code page puts elsewhere have no byte.
    EXPECT_EQ(UnicodeZuCp1252(0x80), std::nullopt);
    EXPECT_EQ(UnicodeZuCp1252(U'\u20AD'), std::nullopt);
    EXPECT_EQ(UnicodeZuCp1252(U'😀'), std::nullopt);
}

// Every test of this kind runs on each tier: the plain words and bytes,
// the blocks of 16 bytes (SSE2, SSSE3) and of 32 (AVX2).
class Codepagewege : public StufenTest {};

QUADRATSCHRIFT_AUF_JEDER_STUFE(Codepage, Codepagewege);

TEST_P(Codepagewege, Utf8HinUndZurueck)
{
    std::string Alle;
    for (int b = 1; b < 256; ++b)
        Alle.push_back(static_cast<char>(b));
    // Each byte at every place of a block, among ASCII and Latin-1.
    for (std::size_t Versatz = 0; Versatz < 16; ++Versatz) {
        std::string Text(Versatz, 'a');
        Text.append(Alle).append(Versatz, '\xE4').append(Alle);
        const auto Utf8 = Cp1252ZuUtf8(Text, GetParam());
        const auto Zurueck = Utf8ZuCp1252(Utf8, Utf8Leser::Bytereihenfolge::Behalten, GetParam());
        ASSERT_TRUE(Zurueck) << Versatz;
        EXPECT_EQ(*Zurueck, Text) << Versatz;
    }
    EXPECT_EQ(Cp1252ZuUtf8("\xC4\x80", GetParam()), "Ä€");
}

// The C1 controls in UTF-8, each at every place of blocks of Latin-1 and
// ASCII: the five the code page leaves unassigned are their own byte, the
// others have none there (their bytes stand for other characters).
TEST_P(Codepagewege, C1SteuerzeichenInBloecken)
{
    for (char32_t c = 0x80; c <= 0x9F; ++c) {
        const bool Frei = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        for (std::size_t Stelle = 0; Stelle < 32; ++Stelle) {
            std::string Davor;
            for (std::size_t i = 0; i < Stelle; ++i)
                Davor += i % 3 == 0 ? "\xC3\xA4" : "b";
            const std::string Utf8 = Davor + ZeichenAlsUtf8(c) + std::string(40, 'z');
            const auto r = Utf8ZuCp1252(Utf8, Utf8Leser::Bytereihenfolge::Behalten, GetParam());
            if (Frei) {
                ASSERT_TRUE(r) << static_cast<unsigned>(c) << " at " << Stelle;
                EXPECT_EQ(static_cast<unsigned char>((*r)[Stelle]), c);
            } else {
                ASSERT_FALSE(r) << static_cast<unsigned>(c) << " at " << Stelle;
                EXPECT_EQ(r.Fehler(), (Umwandlungsfehler{1, Stelle + 1, false, c}));
            }
        }
    }
}

TEST_P(Codepagewege, Utf8FehlerNenntZeileUndSpalte)
{
    const struct {
        std::string Utf8;
        std::size_t Zeile, Spalte;
        bool Ungueltig;
        char32_t Zeichen;
    } Faelle[] = {
        {"ab\nc€d😀", 2, 4, false, U'😀'},
        {"äöü\nÄÖÜ\nx→", 3, 2, false, U'→'},
        {"\u0080", 1, 1, false, 0x80},      // a C1 control the code page puts elsewhere
        {"\xEF\xBB\xBF" "a", 1, 1, false, 0xFEFF},  // the whole-text form keeps a byte-order mark
        {"ab\xFF", 1, 3, true, 0},
        {"\xC3", 1, 1, true, 0},             // cut short
        {"\xC3" "A", 1, 1, true, 0},
        {"a\xC0\xAF", 1, 2, true, 0},        // overlong
        {"a\xED\xA0\x80", 1, 2, true, 0},    // surrogate
        {"a\xF4\x90\x80\x80", 1, 2, true, 0}, // beyond U+10FFFF
        {"a\rb\r\nc\n\rdŁ", 5, 2, false, U'Ł'},  // CR alone, CR LF, LF, LF CR: the file rules
        {std::string(40, 'x') + "\r\n" + std::string(30, 'y') + "\r" + std::string(20, 'z') + "→", 3, 21, false, U'→'},
    };
    for (const auto& f : Faelle) {
        const auto r = Utf8ZuCp1252(f.Utf8, Utf8Leser::Bytereihenfolge::Behalten, GetParam());
        ASSERT_FALSE(r) << f.Utf8;
        EXPECT_EQ(r.Fehler(), (Umwandlungsfehler{f.Zeile, f.Spalte, f.Ungueltig, f.Zeichen})) << f.Utf8;
    }
    // Passed over when asked, the mark is no character and counts no column.
    const auto Ohne = Utf8ZuCp1252("\xEF\xBB\xBF" "a\xFF", Utf8Leser::Bytereihenfolge::Uebergehen);
    ASSERT_FALSE(Ohne);
    EXPECT_EQ(Ohne.Fehler(), (Umwandlungsfehler{1, 2, true, 0}));
    EXPECT_EQ(Utf8ZuCp1252("\xEF\xBB\xBF" "a", Utf8Leser::Bytereihenfolge::Uebergehen), std::string("a"));
}

// Windows-1252 text of Laenge bytes in which one byte in Dichte is of the
// upper half (0 for none), of which one in Selten is of 0x80..0x9F; some
// line breaks among the ASCII.
std::string Zufallstext(std::mt19937& Zufall, std::size_t Laenge, unsigned Dichte, unsigned Selten)
{
    std::string Text(Laenge, '\0');
    for (auto& c : Text) {
        if (Dichte != 0 && Zufall() % Dichte == 0)
            c = static_cast<char>(Zufall() % Selten == 0 ? 0x80 + Zufall() % 32 : 0xA0 + Zufall() % 96);
        else
            c = Zufall() % 30 == 0 ? '\n' : static_cast<char>(0x20 + Zufall() % 95);
    }
    return Text;
}

struct Mischung {
    const char* Name;
    unsigned Dichte;
    unsigned Selten;
};

// Pure ASCII, German text, umlauts close together, the upper half
// throughout, and each with rare and frequent bytes of 0x80..0x9F: runs
// long and short for the copies of words and blocks and the ways between.
constexpr Mischung Mischungen[] = {
    {"ASCII", 0, 1},   {"sparse", 60, 1000}, {"sparse, C1 often", 60, 3}, {"dense", 10, 1000},
    {"dense, C1 often", 10, 4}, {"all upper half", 1, 1000}, {"all upper half, C1 often", 1, 2},
};

TEST_P(Codepagewege, Cp1252ZuUtf8HaengtAnUndGibtJedesZeichenWieEinzeln)
{
    std::mt19937 Zufall(9);
    for (const auto& m : Mischungen) {
        const std::string Text = Zufallstext(Zufall, 3000, m.Dichte, m.Selten);
        std::string Erwartet = "schon da";
        for (const char c : Text)
            Erwartet += ZeichenAlsUtf8(Cp1252ZuUnicode(static_cast<unsigned char>(c)));
        std::string Utf8 = "schon da";
        Cp1252ZuUtf8(Text, Utf8, GetParam());
        EXPECT_EQ(Utf8, Erwartet) << m.Name;
    }
    EXPECT_EQ(ZeichenAlsUtf8(U'😀'), "\xF0\x9F\x98\x80");
}

// What the reader gave: the characters before its fault, or all of them.
struct Gelesen {
    std::string Text;
    Ergebnis<void, Umwandlungsfehler> Stand;
};

// The reader fed with the text cut at the given places (ascending).
Gelesen Lesen(std::string_view Utf8, const std::vector<std::size_t>& Schnitte, Weg w = Weg::Schnell)
{
    Utf8Leser Leser(Utf8Leser::Bytereihenfolge::Uebergehen, w);
    Gelesen g;
    std::size_t Von = 0;
    for (std::size_t k = 0; k <= Schnitte.size() && g.Stand; ++k) {
        const std::size_t Bis = k < Schnitte.size() ? Schnitte[k] : Utf8.size();
        g.Stand = Leser.Umwandeln(Utf8.substr(Von, Bis - Von), g.Text);
        Von = Bis;
    }
    if (g.Stand)
        g.Stand = Leser.Beenden();
    return g;
}

// The reader as the filter uses it: each piece looked at first, then
// converted into memory of the caller's, which is told what the look found.
// Without places, as the filter's count converts: no look first.
Gelesen InTeilen(std::string_view Utf8, const std::vector<std::size_t>& Schnitte, Weg w,
                 Utf8Leser::Stellen Orte = Utf8Leser::Stellen::Zaehlen)
{
    Utf8Leser Leser(Utf8Leser::Bytereihenfolge::Uebergehen, w, Orte);
    Gelesen g;
    std::vector<char> Platz;
    std::size_t Von = 0;
    for (std::size_t k = 0; k <= Schnitte.size() && g.Stand; ++k) {
        const std::size_t Bis = k < Schnitte.size() ? Schnitte[k] : Utf8.size();
        const std::string_view Teil = Utf8.substr(Von, Bis - Von);
        Von = Bis;
        const Teilbefund Befund = TeilPruefen(Teil, w);
        Platz.resize(Utf8Leser::Cp1252Hoechstlaenge(Teil.size()));
        const auto Ende = Leser.Umwandeln(Teil, Platz.data(), Orte == Utf8Leser::Stellen::Zaehlen ? &Befund : nullptr);
        if (!Ende)
            g.Stand = Ende.Fehler();
        else
            g.Text.append(Platz.data(), *Ende);
    }
    if (g.Stand)
        g.Stand = Leser.Beenden();
    return g;
}

// The blocks of every tier against the plain way, for each kind of two-byte
// form and its faults at every place of two blocks, among ASCII or umlauts:
// a form cut between two blocks (its first byte in the last lane), a C1
// control there, a first byte whose second is missing or no second byte,
// and a block after the cut one that the blocks can't take. The whole text
// at once, and in parts cut at and beside the form, as the filter's parts
// may be: the same characters, or the same fault at the same place.
TEST(Codepage, BloeckeWieSchlichtAnJederStelle)
{
    const struct {
        const char* Name;
        std::string Form;
    } Formen[] = {
        {"umlaut", "\xC3\xA4"},
        {"no-break space", "\xC2\xA0"},
        {"last of Latin-1", "\xC3\xBF"},
        {"C1 control without a byte", "\xC2\x80"},
        {"C1 control at 0x9F", "\xC2\x9F"},
        {"unassigned C1 control", "\xC2\x81"},
        {"second byte missing", "\xC3" "A"},
        {"two first bytes", "\xC3\xC3\xA4"},
        {"stray second byte", "\xA4"},
        {"umlaut, then a three-byte form", "\xC3\xA4\xE2\x82\xAC"},
        {"umlaut, then no byte", "\xC3\xA4\xE2\x86\x92"},
        {"umlaut, then CR LF", "\xC3\xA4\r\n"},
        {"CR, then an umlaut", "\r\xC3\xA4"},
    };
    const struct {
        const char* Name;
        std::string Muster;  // repeated before and after the form
    } Umgebungen[] = {{"ASCII", "ab"}, {"umlauts", "\xC3\xB6x"}, {"line ends", "a\r\nb\n"}};
    for (const auto& f : Formen)
        for (const auto& u : Umgebungen)
            for (std::size_t Stelle = 0; Stelle < 40; ++Stelle) {
                std::string Utf8;
                while (Utf8.size() < Stelle)
                    Utf8 += u.Muster;
                Utf8.resize(Stelle);
                // Cut off a form of the surroundings: the stray byte is then
                // a fault of the plain way too.
                while (!Utf8.empty() && static_cast<unsigned char>(Utf8.back()) >= 0xC0)
                    Utf8.pop_back();
                const std::size_t Anfang = Utf8.size();
                Utf8 += f.Form;
                while (Utf8.size() < Anfang + 40)
                    Utf8 += u.Muster;
                SCOPED_TRACE(testing::Message() << f.Name << " among " << u.Name << " at " << Anfang);

                const auto Schlicht = Utf8ZuCp1252(Utf8, Utf8Leser::Bytereihenfolge::Behalten, Weg::Schlicht);
                for (const Weg w : VorhandeneStufen())
                    ASSERT_EQ(Utf8ZuCp1252(Utf8, Utf8Leser::Bytereihenfolge::Behalten, w), Schlicht) << Wegname(w);
                const auto Ganz = Lesen(Utf8, {}, Weg::Schlicht);
                // A reader without places finds the same fault at the first.
                auto OhneOrt = Ganz.Stand;
                if (!OhneOrt)
                    OhneOrt = Umwandlungsfehler{1, 1, Ganz.Stand.Fehler().Ungueltig, Ganz.Stand.Fehler().Zeichen};
                for (const std::vector<std::size_t>& Schnitte :
                     {std::vector<std::size_t>{Anfang + 1}, {Anfang}, {Anfang + 2}, {16, 32}, {Anfang + 1, Anfang + 17}}) {
                    SCOPED_TRACE(testing::PrintToString(Schnitte));
                    for (const Weg w : VorhandeneStufen())
                        for (const auto& g : {InTeilen(Utf8, Schnitte, w), Lesen(Utf8, Schnitte, w)}) {
                            ASSERT_EQ(g.Stand, Ganz.Stand);
                            ASSERT_EQ(g.Stand ? g.Text : "", Ganz.Stand ? Ganz.Text : "");
                        }
                    for (const Weg w : VorhandeneStufen()) {
                        const auto o = InTeilen(Utf8, Schnitte, w, Utf8Leser::Stellen::Ohne);
                        ASSERT_EQ(o.Stand, OhneOrt);
                        ASSERT_EQ(o.Stand ? o.Text : "", Ganz.Stand ? Ganz.Text : "");
                    }
                }
            }
}

// Pieces give what the whole gives, wherever a sequence, the byte-order mark
// or a line is cut: the same characters up to the same fault at the same place.
TEST(Utf8Leser, StueckeGebenDasGanze)
{
    const std::string_view Gute[] = {"a", "Z", "\n", "\n", " ", "ä", "ß", "€", "„", "“", "\u0081"};
    const std::string_view Schlechte[] = {"😀", "Ł", "\xEF\xBB\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x98",
                                          "\xFF", "\x80", "\xC0\xAF", "\xED\xA0\x80"};
    std::mt19937 Zufall(13);
    for (int n = 0; n < 400; ++n) {
        // Good characters, in half the texts one bad one among them, which
        // may be the last.
        std::string Text = n % 3 == 0 ? "\xEF\xBB\xBF" : "";
        const std::size_t Anzahl = Zufall() % 24;
        const std::size_t Schlecht = n % 2 == 0 ? Zufall() % (Anzahl + 1) : Anzahl + 1;
        for (std::size_t k = 0; k <= Anzahl; ++k)
            Text += k == Schlecht ? Schlechte[Zufall() % std::size(Schlechte)] : Gute[Zufall() % std::size(Gute)];
        const auto Ganz = Lesen(Text, {});
        const auto Pruefen = [&](const std::vector<std::size_t>& Schnitte, const char* Art) {
            const auto Gestueckelt = Lesen(Text, Schnitte);
            ASSERT_EQ(Gestueckelt.Stand, Ganz.Stand) << Art << " " << testing::PrintToString(Text);
            if (Ganz.Stand)
                ASSERT_EQ(Gestueckelt.Text, Ganz.Text) << Art << " " << testing::PrintToString(Text);
            else
                ASSERT_TRUE(std::string_view(Ganz.Text).starts_with(Gestueckelt.Text)) << Art;
        };
        for (const auto& z : Zerlegungen(Text.size()))
            Pruefen(z.Schnitte, z.Art);
    }
}

// Long texts in pieces of any size: the Windows-1252 text they came from
// comes back, and a malformed byte put anywhere is found at its line and
// column, counted in the original.
TEST_P(Codepagewege, LangeTexteInStuecken)
{
    std::mt19937 Zufall(17);
    for (const auto& m : Mischungen) {
        for (int n = 0; n < 20; ++n) {
            const std::string Text = Zufallstext(Zufall, 500 + Zufall() % 2500, m.Dichte, m.Selten);
            const std::string Utf8 = Cp1252ZuUtf8(Text);
            std::vector<std::size_t> Schnitte;
            for (std::size_t k = Zufall() % 40; k < Utf8.size(); k += 1 + Zufall() % (n % 2 ? 40 : 400))
                Schnitte.push_back(k);
            const auto r = Lesen(Utf8, Schnitte, GetParam());
            ASSERT_TRUE(r.Stand) << m.Name;
            ASSERT_EQ(r.Text, Text) << m.Name;
            const auto Teile = InTeilen(Utf8, Schnitte, GetParam());
            ASSERT_TRUE(Teile.Stand) << m.Name;
            ASSERT_EQ(Teile.Text, Text) << m.Name;

            // A stray continuation byte before the character at Stelle.
            const std::size_t Stelle = Zufall() % Text.size();
            const std::string Davor = Cp1252ZuUtf8(std::string_view(Text).substr(0, Stelle));
            const auto Kaputt = Lesen(Davor + "\x80" + Utf8.substr(Davor.size()), Schnitte, GetParam());
            const auto Umbruch = Text.rfind('\n', Stelle == 0 ? std::string::npos : Stelle - 1);
            const std::size_t Zeile = 1 + static_cast<std::size_t>(std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(Stelle), '\n'));
            const std::size_t Spalte = Stelle == 0 || Umbruch == std::string::npos ? Stelle + 1 : Stelle - Umbruch;
            ASSERT_EQ(Kaputt.Stand, (Umwandlungsfehler{Zeile, Spalte, true, 0})) << m.Name << " at " << Stelle;
            ASSERT_EQ(Kaputt.Text, Text.substr(0, Kaputt.Text.size()));
            ASSERT_EQ(InTeilen(Davor + "\x80" + Utf8.substr(Davor.size()), Schnitte, GetParam()).Stand, Kaputt.Stand)
                << m.Name << " at " << Stelle;
        }
    }
}

TEST(Utf8Leser, FehlerOrtUeberStueckeHinweg)
{
    const struct {
        const char* Name;
        std::vector<std::string_view> Stuecke;
        std::string Text;  // what was read before the fault, or all
        Ergebnis<void, Umwandlungsfehler> Stand;
    } Faelle[] = {
        {"sequence cut between pieces", {"ab\nc\xE2", "\x82", "\xAC", "d\xF0\x9F", "\x98\x80"}, "ab\nc\x80" "d",
         Umwandlungsfehler{2, 4, false, U'😀'}},
        {"line counted in an earlier piece", {"ä\n\n", "xyz", "Ł"}, "\xE4\n\nxyz", Umwandlungsfehler{3, 4, false, U'Ł'}},
        {"malformed at the start of a piece", {"AB\xC3", "A"}, "AB", Umwandlungsfehler{1, 3, true, 0}},
        {"cut short at the end", {"AB\n\xE2\x82"}, "AB\n", Umwandlungsfehler{2, 1, true, 0}},
        {"mark in three pieces", {"\xEF", "\xBB", "\xBF", "A"}, "A", {}},
        {"mark only at the very start", {"\xEF\xBB\xBF", "\xEF\xBB\xBF"}, "", Umwandlungsfehler{1, 1, false, 0xFEFF}},
        {"mark after a character", {"A", "\xEF\xBB\xBF"}, "A", Umwandlungsfehler{1, 2, false, 0xFEFF}},
        {"empty pieces", {"", "ä", "", "\n"}, "\xE4\n", {}},
        {"CR LF cut between pieces is one line end", {"ab\r", "\nc", "Ł"}, "ab\r\nc", Umwandlungsfehler{2, 2, false, U'Ł'}},
        {"CR alone at a piece's end", {"ab\r", "c\r", "\r\nŁ"}, "ab\rc\r\r\n", Umwandlungsfehler{4, 1, false, U'Ł'}},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        Utf8Leser Leser;
        std::string Text;
        Ergebnis<void, Umwandlungsfehler> Stand;
        for (const auto Stueck : f.Stuecke)
            if (Stand)
                Stand = Leser.Umwandeln(Stueck, Text);
        if (Stand)
            Stand = Leser.Beenden();
        EXPECT_EQ(Text, f.Text);
        EXPECT_EQ(Stand, f.Stand);
        // After a fault the reader keeps giving it.
        if (!f.Stand) {
            EXPECT_EQ(Leser.Umwandeln("A", Text), f.Stand);
        }
    }
}

// A piece of ASCII passed by is counted as if it had been read: lines by
// the file rules, across the pieces around it.
// The line ends given as the look at the part counts them, or as the stream
// does (without the LF of the CR before).
TEST(Utf8Leser, UeberspringenZaehltZeilenUndSpalten)
{
    for (const bool WieDerStrom : {false, true}) {
        SCOPED_TRACE(WieDerStrom);
        Utf8Leser Leser;
        const auto Ueberspringen = [&](std::string_view Ascii, std::size_t NeueZeilen) {
            if (WieDerStrom)
                Leser.Ueberspringen(Ascii, NeueZeilen);
            else
                Leser.Ueberspringen(Ascii, TeilPruefen(Ascii));
        };
        std::string Text;
        ASSERT_TRUE(Leser.Umwandeln("ä\r", Text));
        ASSERT_TRUE(Leser.Ruhend());
        Ueberspringen("\nab\rcd", 1);
        ASSERT_TRUE(Leser.Umwandeln("e\xE2\x82", Text));
        EXPECT_FALSE(Leser.Ruhend());  // a sequence is open
        ASSERT_TRUE(Leser.Umwandeln("\xAC", Text));
        Ueberspringen("x\n\n", 2);
        EXPECT_EQ(Leser.Umwandeln("yz→", Text), (Umwandlungsfehler{5, 3, false, U'→'}));
        EXPECT_FALSE(Leser.Ruhend());
        EXPECT_EQ(Text, "\xE4\re\x80yz");
    }
}

// The one look at a part: ASCII, a zero byte and the line ends, a byte of
// each kind at every place of the blocks, of 32 bytes and of 16 after them.
TEST_P(Codepagewege, TeilPruefen)
{
    EXPECT_EQ(TeilPruefen("", GetParam()).Zeilenenden, 0u);
    for (std::size_t Stelle = 0; Stelle < 90; ++Stelle) {
        SCOPED_TRACE(Stelle);
        std::string Text(90, 'a');
        Text[Stelle] = '\x80';
        EXPECT_FALSE(TeilPruefen(Text, GetParam()).Ascii);
        Text[Stelle] = '\0';
        const auto Null = TeilPruefen(Text, GetParam());
        EXPECT_TRUE(Null.Ascii && Null.Nullbyte);
        Text[Stelle] = '\r';
        EXPECT_EQ(TeilPruefen(Text, GetParam()).Zeilenenden, 1u);
        if (Stelle + 1 < Text.size()) {
            Text[Stelle + 1] = '\n';
            EXPECT_EQ(TeilPruefen(Text, GetParam()).Zeilenenden, 1u);  // CR LF
            Text[Stelle] = '\n';
            Text[Stelle + 1] = '\r';
            EXPECT_EQ(TeilPruefen(Text, GetParam()).Zeilenenden, 2u);  // LF CR
        }
    }
}

// The quicker look: ASCII without a zero byte, a byte of each other kind at
// every place of the blocks of 128 bytes, of 16 after them and of the rest.
TEST_P(Codepagewege, NurAscii)
{
    EXPECT_TRUE(NurAscii("", GetParam()));
    std::string Text(300, 'a');
    Text[7] = '\x7F';
    Text[9] = '\x01';
    EXPECT_TRUE(NurAscii(Text, GetParam()));
    for (std::size_t Stelle = 0; Stelle < Text.size(); ++Stelle)
        for (const char Anderes : {'\0', '\x80', '\xFF'}) {
            SCOPED_TRACE(testing::Message() << Stelle << " " << static_cast<int>(Anderes));
            std::string t = Text;
            t[Stelle] = Anderes;
            EXPECT_FALSE(NurAscii(t, GetParam()));
            EXPECT_TRUE(NurAscii(std::string_view(t).substr(0, Stelle), GetParam()));
        }
}

} // namespace
} // namespace Quadratschrift
