// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeilenumwandlung.h"

#include "Tafeln.h"
#include "Zerlegungen.h"

#include "core/MatrixAufbau.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"

#include "Stufen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Quadratschrift {
namespace {

// Square of the standard matrix:
//   G R A U S
//   T E H C K
//   I N D F L
//   M O B P Q
//   V W X Y Z
struct Fall {
    const char* Name;
    std::string Zeile;
    std::string Codiert;
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.Name; }

class Standardmatrix : public testing::TestWithParam<Fall> {};

TEST_P(Standardmatrix, CodiertUndDecodiertBekannteAntworten)
{
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    const Fall& f = GetParam();
    EXPECT_EQ(ZeileUmwandeln(f.Zeile, t, Alphabetmodus::Standardmatrix, Richtung::Codieren, false), f.Codiert);
    const Paarumwandler Schnell(t, Alphabetmodus::Standardmatrix, Richtung::Codieren);
    EXPECT_EQ(Schnell.ZeileUmwandeln(f.Zeile, false), f.Codiert);
}

INSTANTIATE_TEST_SUITE_P(
    Paarregeln, Standardmatrix,
    testing::Values(Fall{"GleicheZeile", "GRAU", "RAUS"}, Fall{"GleicheZeileRechtsUmDenRand", "SG", "GR"},
                    Fall{"GleicheSpalte", "GT", "TI"}, Fall{"GleicheSpalteUntenUmDenRand", "VG", "GT"},
                    Fall{"Rechteck", "GE", "RT"}, Fall{"RechteckGegenlaeufig", "ZG", "VS"},
                    Fall{"DoppelbuchstabeWirdQ", "EE", "KO"}, Fall{"JJWirdIQ", "JJ", "LM"},
                    Fall{"JWirdI", "JA", "DG"}, Fall{"UngeradeLaengeBekommtQ", "A", "SB"},
                    Fall{"QWirdQQ", "Q", "MM"}, Fall{"QQBleibtQQ", "QQ", "MM"},
                    Fall{"KleinbuchstabenBleiben", "ab", "ab"}, Fall{"ZeichenAusserhalbMitBuchstabe", "A1", "A1"},
                    Fall{"ZweiLeerzeichen", "  ", " Q"}, Fall{"ZweiGleicheAusserhalb", "jj", "jQ"},
                    Fall{"LeereZeile", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Zeilenumwandlung, DecodierenSchreitetNachLinksUndObenUmDenRand)
{
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    const auto Decodiert = [&](const std::string& z) {
        return ZeileUmwandeln(z, t, Alphabetmodus::Standardmatrix, Richtung::Decodieren, true);
    };
    EXPECT_EQ(Decodiert("GR"), "SG");
    EXPECT_EQ(Decodiert("GT"), "VG");
    EXPECT_EQ(Decodiert("RT"), "GE");
    EXPECT_EQ(Decodiert("KO"), "E ");  // "EQ", the final Q restored to a space
    EXPECT_EQ(Decodiert(" Q"), "  ");
}

TEST(Zeilenumwandlung, HinUndZurueck)
{
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    // A line, and what decoding its encoding gives back.
    const std::pair<std::string, std::string> Faelle[] = {
        {"TECHNISCHEUNIVERSITAET", "TECHNISCHEUNIVERSITAET"},
        {"GRAUSTEHCK", "GRAUSTEHCK"},
        {"VWXYZABCDE", "VWXYZABCDE"},
        {"GRAUS", "GRAUS "},  // the filler of an odd line comes back as a space
        {"JA", "IA"},         // J is merged into I
        {"AABC", "AABC"},     // a doubled pair comes back through the restoration
        {"ZZ", "Z "},         // ... except at the end of the line
        {"AQUA", "AAUA"},     // a Q of the plain text becomes the character before it
        {"QUAL", "QUAL"},     // ... but stays at the start of the line
    };
    for (const auto& [Zeile, Zurueck] : Faelle) {
        const auto Codiert = ZeileUmwandeln(Zeile, t, Alphabetmodus::Standardmatrix, Richtung::Codieren, false);
        EXPECT_EQ(Codiert.size(), Zeile.size() + Zeile.size() % 2) << Zeile;
        EXPECT_EQ(ZeileUmwandeln(Codiert, t, Alphabetmodus::Standardmatrix, Richtung::Decodieren, true), Zurueck)
            << Zeile;
    }
}

TEST(Zeilenumwandlung, ErweitertesAlphabetLegtJNichtZusammen)
{
    const auto t = Aufgebaut(Alphabetmodus::ErweitertesAlphabet);
    const Feld J = t.Finden('J');
    const Feld Q = t.Finden('Q');
    ASSERT_TRUE(J.ImQuadrat());
    ASSERT_TRUE(Q.ImQuadrat());
    ASSERT_NE(J.Zeile, Q.Zeile);
    ASSERT_NE(J.Spalte, Q.Spalte);
    const std::string Erwartet{t.Zelle(J.Zeile, Q.Spalte), t.Zelle(Q.Zeile, J.Spalte)};
    EXPECT_EQ(ZeileUmwandeln("JJ", t, Alphabetmodus::ErweitertesAlphabet, Richtung::Codieren, false), Erwartet);
}

// The restoration's tests run on each tier: the plain byte by byte, words
// from SSE2 on after blocks of 16 bytes.
class Wiederherstellungswege : public StufenTest {};

QUADRATSCHRIFT_AUF_JEDER_STUFE(Wiederherstellen, Wiederherstellungswege);

TEST_P(Wiederherstellungswege, QWirdZumVorigenZeichenAmEndeZumLeerzeichenAmAnfangBleibtEs)
{
    const std::pair<std::string, std::string> Faelle[] = {
        {"AQQB", "AAAB"}, {"ABCQ", "ABC "}, {"AQ", "A "}, {"QA", "QA"}, {"QQ", "Q "},
        {"QQQA", "QQQA"}, {"XQ Q", "XX  "}, {"", ""}, {"ABCD", "ABCD"}};
    for (const auto& [Vorher, Nachher] : Faelle) {
        // Alone, and at every place of blocks around it, between lines.
        std::string s = Vorher;
        Wiederherstellen(s, true, GetParam());
        EXPECT_EQ(s, Nachher) << Vorher;
        for (std::size_t Versatz = 0; Versatz < 20; ++Versatz) {
            const std::string Rand(Versatz, 'x');
            const auto Umgeben = [&Rand](const std::string& Mitte, const char* Q) {
                std::string Text = Rand;
                Text.append("\n").append(Mitte).append("\n").append(Rand).append(Q).append("\n").append(20, 'y');
                return Text;
            };
            std::string Lang = Umgeben(Vorher, "Q");
            Wiederherstellen(Lang, true, GetParam());
            EXPECT_EQ(Lang, Umgeben(Nachher, " ")) << Vorher << " " << Versatz;
        }
    }
}

// The restoration over long texts full of "Q"s, runs of them, lines that
// begin or end with them, read the plain way line by line: a "Q" at a
// line's end becomes a space, one at its start stays, any other takes the
// byte before it as already restored.
TEST_P(Wiederherstellungswege, LangeTexteWieZeileFuerZeile)
{
    std::mt19937 Zufall(21);
    for (int n = 0; n < 200; ++n) {
        std::string Text;
        std::string Erwartet;
        const int Zeilen = 1 + static_cast<int>(Zufall() % 20);
        for (int z = 0; z < Zeilen; ++z) {
            std::string Zeile(2 * (Zufall() % (n % 2 ? 40 : 4)), '\0');
            for (auto& c : Zeile)
                c = "QQQQAB\r "[Zufall() % 8];
            Text += Zeile + '\n';
            for (std::size_t k = 1; k < Zeile.size(); ++k)
                if (Zeile[k] == 'Q')
                    Zeile[k] = k + 1 == Zeile.size() ? ' ' : Zeile[k - 1];
            Erwartet += Zeile + '\n';
        }
        std::string Wiederhergestellt = Text;
        Wiederherstellen(Wiederhergestellt, true, GetParam());
        ASSERT_EQ(Wiederhergestellt, Erwartet) << testing::PrintToString(Text);
        // One line alone, without its break.
        const auto Erste = Text.substr(0, Text.find('\n'));
        std::string Zeile = Erste;
        Wiederherstellen(Zeile, true, GetParam());
        ASSERT_EQ(Zeile, Erwartet.substr(0, Erste.size())) << testing::PrintToString(Erste);
    }
}

TEST(Zeilenumwandlung, DecodierenEinerZeileMitQAmAnfangGelingtUndLaeuftWeiter)
{
    // "Q" encodes to "MM"; decoding "MM" gives "QP", whose first Q has
    // nothing before it. The run goes on with the lines after it.
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    EXPECT_EQ(NachrichtBearbeiten("MM\nRAUS\n", t, Alphabetmodus::Standardmatrix, Richtung::Decodieren),
              "QP\nGRAU\n");
}

TEST(NachrichtBearbeiten, JedeEingabezeileWirdGenauEineAusgabezeile)
{
    const auto t = Aufgebaut(Alphabetmodus::Standardmatrix);
    const struct {
        std::string Text;
        std::string Ausgabe;
    } Faelle[] = {
        {"", ""},
        {"\n", "\n"},
        {"GRAU", "RAUS\n"},
        {"GRAU\n", "RAUS\n"},
        {"GRAU\n\nA\n\n", "RAUS\n\nSB\n\n"},
        {"A\nA", "SB\nSB\n"},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(NachrichtBearbeiten(f.Text, t, Alphabetmodus::Standardmatrix, Richtung::Codieren), f.Ausgabe)
            << testing::PrintToString(f.Text);
}

// The precomputed pairs must give exactly what the rules give, for any bytes,
// in every mode and direction.
TEST(Paarumwandler, StimmtMitDenRegelnUeberein)
{
    std::mt19937 Zufall(7);
    for (const auto Modus :
         {Alphabetmodus::Standardmatrix, Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const auto t = Aufgebaut(Modus, "-815");
        for (const auto d : {Richtung::Codieren, Richtung::Decodieren}) {
            const Paarumwandler Schnell(t, Modus, d);
            for (int n = 0; n < 300; ++n) {
                std::string Zeile(Zufall() % 40, '\0');
                for (auto& c : Zeile)
                    c = n % 2 ? static_cast<char>(Zufall() % 256) : "JQAEZaj *\xC4/"[Zufall() % 11];
                const bool Restore = d == Richtung::Decodieren;
                ASSERT_EQ(Schnell.ZeileUmwandeln(Zeile, Restore), ZeileUmwandeln(Zeile, t, Modus, d, Restore))
                    << testing::PrintToString(Zeile);
            }
        }
    }
}

// Fewer than Hoechstzahl lines of Laenge() bytes each, drawn from Vorrat, or
// any bytes but the zero byte when Vorrat is empty; the last line with its
// break or without.
template <typename Laengen>
std::string Zufallszeilen(std::mt19937& Zufall, unsigned Hoechstzahl, const Laengen& Laenge, std::string_view Vorrat)
{
    std::string Text;
    const int Zeilen = static_cast<int>(Zufall() % Hoechstzahl);
    for (int z = 0; z < Zeilen; ++z) {
        const std::size_t n = Laenge();
        for (std::size_t i = 0; i < n; ++i)
            Text.push_back(Vorrat.empty() ? static_cast<char>(1 + Zufall() % 255) : Vorrat[Zufall() % Vorrat.size()]);
        if (z + 1 < Zeilen || Zufall() % 2)
            Text.push_back('\n');
    }
    return Text;
}

// The whole-text run reads words across line ends; it must give what the
// line-by-line rules give, for lines of every length and any bytes.
TEST(Paarumwandler, GanzerTextWieZeileFuerZeile)
{
    std::mt19937 Zufall(3);
    for (const auto Modus : {Alphabetmodus::Standardmatrix, Alphabetmodus::ErweitertesAlphabet}) {
        const auto t = Aufgebaut(Modus, "99");
        for (const auto d : {Richtung::Codieren, Richtung::Decodieren}) {
            const Paarumwandler Schnell(t, Modus, d);
            for (int n = 0; n < 400; ++n) {
                const auto Laenge = [&] { return Zufall() % 4 == 0 ? Zufall() % 40 : Zufall() % 10; };
                const std::string Text = Zufallszeilen(Zufall, 12, Laenge, n % 3 ? "QQAQJ\xC4 ab/" : "");
                std::string Erwartet;
                for (auto Zeile : TextZuZeilen(Text))
                    Erwartet += ZeileUmwandeln(Zeile, t, Modus, d, d == Richtung::Decodieren) + '\n';
                ASSERT_EQ(Schnell.TextUmwandeln(Text, d == Richtung::Decodieren), Erwartet)
                    << testing::PrintToString(Text);
            }
        }
    }
}

TEST(Zeilenumwandlung, VerlustfreieZeilenKommenInAllenModiZurueck)
{
    // Even length, no J in the 5 x 5 modes, no Q, no pair of equal characters,
    // only characters of the square: such lines survive the round trip. The
    // slash stands twice in the extended square and is found at its later
    // cell only, so a line that is or becomes a slash is left out.
    std::mt19937 Zufall(11);
    for (const auto Modus :
         {Alphabetmodus::Standardmatrix, Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const auto t = Aufgebaut(Modus, "0x1F");
        std::string Vorrat;
        for (int r = 1; r <= t.Seitenlaenge; ++r)
            for (int c = 1; c <= t.Seitenlaenge; ++c)
                if (char x = t.Zelle(r, c); x != 'Q' && x != Marke && x != '/' && Vorrat.find(x) == std::string::npos)
                    Vorrat.push_back(x);
        for (int n = 0; n < 200; ++n) {
            std::string Zeile;
            const std::size_t Laenge = 2 * (Zufall() % 20);
            for (std::size_t j = 0; j < Laenge; ++j) {
                char x;
                do
                    x = Vorrat[Zufall() % Vorrat.size()];
                while (j % 2 == 1 && x == Zeile.back());
                Zeile.push_back(x);
            }
            const auto Codiert = ZeileUmwandeln(Zeile, t, Modus, Richtung::Codieren, false);
            if (Codiert.find('/') != std::string::npos)
                continue;
            ASSERT_EQ(ZeileUmwandeln(Codiert, t, Modus, Richtung::Decodieren, true), Zeile) << Zeile;
        }
    }
}

} // namespace
} // namespace Quadratschrift
