// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeilenstrom.h"

#include "Stufen.h"
#include "Tafeln.h"
#include "Zerlegungen.h"

#include "core/Codepage.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Quadratschrift {
namespace {

// What a run over a file's bytes gives: the output file's bytes, where a
// zero byte ended the text, and the line ends read before it.
struct Lauf {
    std::string Bytes;
    std::optional<std::uint64_t> Nullbyte;
    std::uint64_t Zeilenenden = 0;
    bool operator==(const Lauf&) const = default;
};

void PrintTo(const Lauf& l, std::ostream* os)
{
    *os << testing::PrintToString(l.Bytes) << " zero byte " << (l.Nullbyte ? std::to_string(*l.Nullbyte) : "none")
        << ", " << l.Zeilenenden << " line ends";
}

// The line ends of the text before a zero byte, as the look at a part counts them.
std::uint64_t EndenVorDerNull(std::string_view Bytes, std::optional<std::uint64_t> Nullbyte)
{
    return TeilPruefen(Bytes.substr(0, Nullbyte.value_or(Bytes.size()))).Zeilenenden;
}

// The one pass, fed with the bytes cut at the given places (ascending),
// each piece in memory of its own, so that the sanitizer sees a read past
// a piece's end.
Lauf EinDurchgang(const Paarumwandler& Umwandler, bool Wiederherstellen, std::string_view Bytes,
                  const std::vector<std::size_t>& Schnitte = {}, Weg w = Weg::Schnell)
{
    Zeilenstrom Strom(Umwandler, Wiederherstellen, w);
    Lauf l;
    const auto Umwandeln = [&](std::string_view Stueck) {
        const std::vector<char> Eigenes(Stueck.begin(), Stueck.end());
        Strom.Umwandeln(std::string_view(Eigenes.data(), Eigenes.size()), l.Bytes);
    };
    std::size_t Von = 0;
    for (const std::size_t Bis : Schnitte) {
        Umwandeln(Bytes.substr(Von, Bis - Von));
        Von = Bis;
    }
    Umwandeln(Bytes.substr(Von));
    Strom.Beenden(l.Bytes);
    l.Nullbyte = Strom.Nullbyte();
    l.Zeilenenden = Strom.Zeilenenden();
    return l;
}

// The filter as it was, in two passes: the file rules turn the bytes into
// a text, and the text is transformed whole and written with CR LF.
Lauf ZweiDurchgaenge(const Paarumwandler& Umwandler, bool Wiederherstellen, std::string_view Bytes)
{
    Zeilenenden Regeln;
    std::string Text;
    Regeln.Anfuegen(Bytes, Text);
    return {TextZuDatei(Umwandler.TextUmwandeln(Text, Wiederherstellen)), Regeln.Nullbyte(),
            EndenVorDerNull(Bytes, Regeln.Nullbyte())};
}

// The plain rules: the lines by the file rules, each through ZeileUmwandeln.
Lauf NachRegeln(const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d, std::string_view Bytes)
{
    Zeilenenden Regeln;
    std::string Text;
    Regeln.Anfuegen(Bytes, Text);
    Lauf l{{}, Regeln.Nullbyte(), EndenVorDerNull(Bytes, Regeln.Nullbyte())};
    for (const auto Zeile : TextZuZeilen(Text))
        l.Bytes += ZeileUmwandeln(Zeile, Tafel, Modus, d, d == Richtung::Decodieren) + "\r\n";
    return l;
}

// Known answers over the standard matrix (see ZeilenumwandlungTest.cpp),
// run against each way of getting them.
enum class Weise { EinDurchgang, ZweiDurchgaenge, Regeln };

struct Fall {
    const char* Name;
    Richtung d;
    std::string Bytes;
    Lauf Erwartet;
};

class Wege : public testing::TestWithParam<Weise> {};

TEST_P(Wege, BekannteAntworten)
{
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    const Fall Faelle[] = {
        {"CrLf", Richtung::Codieren, "GRAU\r\nA\r\n", {"RAUS\r\nSB\r\n", {}, 2}},
        {"LfAllein", Richtung::Codieren, "GRAU\nA\n", {"RAUS\r\nSB\r\n", {}, 2}},
        {"CrAllein", Richtung::Codieren, "GRAU\rA\r", {"RAUS\r\nSB\r\n", {}, 2}},
        {"LfCrSindZwei", Richtung::Codieren, "A\n\rA", {"SB\r\n\r\nSB\r\n", {}, 2}},
        {"OhneLetztesZeilenende", Richtung::Codieren, "GRAU\r\nA", {"RAUS\r\nSB\r\n", {}, 1}},
        {"NullbyteBeendet", Richtung::Codieren, std::string("GRA\0U\r\n", 7), {"RASB\r\n", 3, 0}},
        {"NullbyteAmZeilenanfang", Richtung::Codieren, std::string("A\r\n\0A", 5), {"SB\r\n", 3, 1}},
        {"TabIstEinZeichen", Richtung::Codieren, "GRAUSTEH\tGRAUSTEH\r\n", {"RAUSGKHC\tGAUSGEHKB\r\n", {}, 1}},
        {"LetztesQWirdLeerzeichen", Richtung::Decodieren, "KO\r\nKO", {"E \r\nE \r\n", {}, 1}},
        {"InnerstesQWirdKopie", Richtung::Decodieren, "KORT\r", {"EEGE\r\n", {}, 1}},
        {"ErstesQBleibt", Richtung::Decodieren, "MM\nRAUS", {"QP\r\nGRAU\r\n", {}, 1}},
        {"QVorNullbyte", Richtung::Decodieren, std::string("RAKO\0", 5), {"GRE \r\n", 4, 0}},
        // Two copies in a row inside a block of 16 bytes, the second one taking the byte before the first.
        {"ZweiKopienImBlock", Richtung::Decodieren, "RAUSKOMMRAUSRAUSRAUS\r\n", {"GRAUEEEPGRAUGRAUGRAU\r\n", {}, 1}},
        {"Leer", Richtung::Codieren, "", {"", {}, 0}},
        {"NurZeilenenden", Richtung::Decodieren, "\r\n\r\n\r", {"\r\n\r\n\r\n", {}, 3}},
    };
    for (const Fall& f : Faelle) {
        const Paarumwandler Umwandler(t, Alphabetmodus::Standardmatrix, f.d);
        const bool Wiederherstellen = f.d == Richtung::Decodieren;
        Lauf l;
        switch (GetParam()) {
        case Weise::EinDurchgang:
            for (const Weg w : VorhandeneStufen())
                EXPECT_EQ(EinDurchgang(Umwandler, Wiederherstellen, f.Bytes, {}, w), f.Erwartet) << f.Name << " " << Wegname(w);
            l = f.Erwartet;
            break;
        case Weise::ZweiDurchgaenge: l = ZweiDurchgaenge(Umwandler, Wiederherstellen, f.Bytes); break;
        case Weise::Regeln: l = NachRegeln(t, Alphabetmodus::Standardmatrix, f.d, f.Bytes); break;
        }
        EXPECT_EQ(l, f.Erwartet) << f.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Zeilenstrom, Wege,
                         testing::Values(Weise::EinDurchgang, Weise::ZweiDurchgaenge, Weise::Regeln),
                         [](const auto& info) {
                             switch (info.param) {
                             case Weise::EinDurchgang: return std::string("EinDurchgang");
                             case Weise::ZweiDurchgaenge: return std::string("ZweiDurchgaenge");
                             case Weise::Regeln: return std::string("Regeln");
                             }
                             return std::string();
                         });

// Every form of line end, after lines of every length up to two words and
// a half (so that it falls on every place of a word, and after a word
// whose last "Q" it decides), cut at every place and into single bytes:
// the one pass gives what the two passes gave.
// The tests of the one pass run on each tier: the plain words and bytes,
// and blocks of 16 bytes from SSE2 on.
class Zeilenstromstufen : public StufenTest {};

QUADRATSCHRIFT_AUF_JEDER_STUFE(Zeilenstrom, Zeilenstromstufen);

TEST_P(Zeilenstromstufen, JedeZeilenendeformAnJederStueckgrenze)
{
    const std::string Formen[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n", std::string("\0", 1), "\r\n\r\n"};
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    for (const auto d : {Richtung::Codieren, Richtung::Decodieren}) {
        const Paarumwandler Umwandler(t, Alphabetmodus::Standardmatrix, d);
        for (const bool Wiederherstellen : {false, true})
            for (const auto& Form : Formen)
                for (std::size_t Laenge = 0; Laenge <= 20; ++Laenge) {
                    std::string Zeile;
                    for (std::size_t i = 0; i < Laenge; ++i)
                        Zeile.push_back("KOQRQQTM"[i % 8]);
                    for (const bool MitEnde : {false, true}) {
                        std::string Bytes = Zeile;
                        Bytes.append(Form).append("RAKO").append(Form).append(Zeile).append(MitEnde ? Form : "");
                        const Lauf Erwartet = ZweiDurchgaenge(Umwandler, Wiederherstellen, Bytes);
                        ASSERT_EQ(EinDurchgang(Umwandler, Wiederherstellen, Bytes, {}, GetParam()), Erwartet)
                            << testing::PrintToString(Bytes);
                        for (const auto& z : Zerlegungen(Bytes.size()))
                            ASSERT_EQ(EinDurchgang(Umwandler, Wiederherstellen, Bytes, z.Schnitte, GetParam()), Erwartet)
                                << z.Art << " " << testing::PrintToString(Bytes) << " "
                                << testing::PrintToString(z.Schnitte);
                    }
                }
    }
}

// Any bytes, control characters below CR among them, in random pieces (empty
// ones too): the one pass gives what the two passes and the plain rules give.
// The last ones have long lines full of "Q"s in long pieces, so that runs of
// them begin blocks of 16 bytes and reach back into the block before.
TEST_P(Zeilenstromstufen, ZufaelligeDateienWieZweiDurchgaengeUndRegeln)
{
    std::mt19937 Zufall(20);
    for (const auto Modus : {Alphabetmodus::Standardmatrix, Alphabetmodus::ErweitertesAlphabet}) {
        const auto t = Aufgebaut(Modus, "77");
        for (const auto d : {Richtung::Codieren, Richtung::Decodieren}) {
            const Paarumwandler Umwandler(t, Modus, d);
            for (int n = 0; n < 400; ++n) {
                const std::string_view Vorrat = n >= 300    ? std::string_view("QQQQAEKORT")
                                                : n % 3 == 0 ? std::string_view("QQQAJ\r\n\t\x0B\xC4 ab")
                                                             : std::string_view("QQQAEKO\r\n\r\n\0", 12);
                std::string Bytes(Zufall() % (n >= 300 ? 300 : 120), '\0');
                for (auto& c : Bytes)
                    c = n % 5 == 4 ? static_cast<char>(1 + Zufall() % 255) : Vorrat[Zufall() % Vorrat.size()];
                std::vector<std::size_t> Schnitte;
                const unsigned Stueck = n >= 300 ? 100 : 12;
                for (std::size_t k = Zufall() % Stueck; k < Bytes.size(); k += Zufall() % Stueck)
                    Schnitte.push_back(k);
                const bool Wiederherstellen = d == Richtung::Decodieren;
                const Lauf Ein = EinDurchgang(Umwandler, Wiederherstellen, Bytes, Schnitte, GetParam());
                ASSERT_EQ(Ein, ZweiDurchgaenge(Umwandler, Wiederherstellen, Bytes)) << testing::PrintToString(Bytes);
                ASSERT_EQ(Ein, NachRegeln(t, Modus, d, Bytes)) << testing::PrintToString(Bytes);
            }
        }
    }
}

// A square without "Q" copies runs of "Q"s of any length, which the two
// steps that suffice for every square the program builds can't restore:
// the stream must see that and take all four.
TEST_P(Zeilenstromstufen, LangeQLaeufeWennDasQuadratKeinQHat)
{
    for (const auto Modus : {Alphabetmodus::Standardmatrix, Alphabetmodus::ErweitertesAlphabet})
        EXPECT_TRUE(Paarumwandler(Aufgebaut(Modus), Modus, Richtung::Decodieren).OhneQQ());
    const Zeichentafel Leer;  // every cell a zero byte, which no text holds
    const Paarumwandler Umwandler(Leer, Alphabetmodus::Standardmatrix, Richtung::Decodieren);
    ASSERT_FALSE(Umwandler.OhneQQ());
    std::mt19937 Zufall(2);
    for (int n = 0; n < 200; ++n) {
        std::string Bytes;
        while (Bytes.size() < 150) {
            Bytes += std::string(Zufall() % 40, 'Q');
            Bytes += "AQ\r\n\n"[Zufall() % 5];
        }
        std::vector<std::size_t> Schnitte;
        for (std::size_t k = Zufall() % 30; k < Bytes.size(); k += Zufall() % 30)
            Schnitte.push_back(k);
        ASSERT_EQ(EinDurchgang(Umwandler, true, Bytes, Schnitte, GetParam()), ZweiDurchgaenge(Umwandler, true, Bytes))
            << testing::PrintToString(Bytes);
    }
}

TEST(Zeilenstrom, HaeltHoechstensZweiBytesZurueck)
{
    // A line far longer than any piece comes out as it goes in.
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    for (const auto d : {Richtung::Codieren, Richtung::Decodieren}) {
        const Paarumwandler Umwandler(t, Alphabetmodus::Standardmatrix, d);
        Zeilenstrom Strom(Umwandler, d == Richtung::Decodieren);
        std::string Ausgabe;
        std::size_t Gelesen = 0;
        for (const std::string_view Stueck : {"QQQQQQQ", "QQQQQ", "AEQQQQQQ", "Q", "GRAUS", "QQQ", "K"}) {
            Strom.Umwandeln(Stueck, Ausgabe);
            Gelesen += Stueck.size();
            EXPECT_GE(Ausgabe.size() + 2, Gelesen) << Stueck;
        }
        Strom.Beenden(Ausgabe);
        EXPECT_EQ(Ausgabe, TextZuDatei(Umwandler.TextUmwandeln("QQQQQQQQQQQQAEQQQQQQQGRAUSQQQK",
                                                                 d == Richtung::Decodieren)));
    }
}

TEST(Zeilenstrom, NachDemNullbyteKommtNichtsMehr)
{
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    const Paarumwandler Umwandler(t, Alphabetmodus::Standardmatrix, Richtung::Codieren);
    Zeilenstrom Strom(Umwandler, false);
    std::string Ausgabe;
    Strom.Umwandeln("GR", Ausgabe);
    Strom.Umwandeln(std::string_view("AU\0GR", 5), Ausgabe);
    Strom.Umwandeln("AU\r\n", Ausgabe);
    Strom.Beenden(Ausgabe);
    EXPECT_EQ(Ausgabe, "RAUS\r\n");
    EXPECT_EQ(Strom.Nullbyte(), 4u);
}

} // namespace
} // namespace Quadratschrift
