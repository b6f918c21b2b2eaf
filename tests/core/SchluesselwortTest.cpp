// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Schluesselwort.h"

#include "core/Alphabete.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace Quadratschrift {
namespace {

Zeichentafel Wortquadrat(std::string_view Wort, Alphabetmodus Alphabet)
{
    Zeichentafel t;
    WortquadratAufbauen(t, Wort, Alphabet);
    return t;
}

std::string Innenfelder(const Zeichentafel& t)
{
    std::string s;
    for (int r = 1; r <= t.Seitenlaenge; ++r)
        for (int c = 1; c <= t.Seitenlaenge; ++c)
            s.push_back(t.Zelle(r, c));
    return s;
}

std::string Sortiert(std::string s)
{
    std::sort(s.begin(), s.end());
    return s;
}

TEST(Wortquadrat, DasLehrbuchbeispiel)
{
    const Zeichentafel t = Wortquadrat("PLAYFAIR EXAMPLE", Alphabetmodus::Standardalphabet);
    // P L A Y F / I R E X M / B C D G H / K N O Q S / T U V W Z, with its border.
    EXPECT_EQ(t.Anzeigetext(), "*TUVWZ*\n"
                               "FPLAYFP\n"
                               "MIREXMI\n"
                               "HBCDGHB\n"
                               "SKNOQSK\n"
                               "ZTUVWZT\n"
                               "*PLAYF*\n");
    const Wortplan p = WortquadratPlanen("PLAYFAIR EXAMPLE", Alphabetmodus::Standardalphabet);
    EXPECT_EQ(p.Gelesen, "PLAYFAIREXAMPLE");
    EXPECT_EQ(p.Anfang, "PLAYFIREXM");
    EXPECT_EQ(p.Wiederholt, "AAPLE");
    EXPECT_EQ(p.Fremd, " ");
    EXPECT_EQ(p.Rest, "BCDGHKNOQSTUVWZ");
    // The textbook's own pair: HI becomes BM.
    EXPECT_EQ(ZeileUmwandeln("HI", t, Alphabetmodus::Standardalphabet, Richtung::Codieren, false), "BM");
}

struct Fall {
    std::string Wort;
    Alphabetmodus Alphabet;
    std::string Quadrat;  // row by row
    const char* Fremd;
};

std::string Mit(std::string_view Anfang, std::string_view Alphabet)
{
    std::string s(Anfang);
    for (const char c : Alphabet)
        if (std::count(s.begin(), s.end(), c) < std::count(Alphabet.begin(), Alphabet.end(), c))
            s.push_back(c);
    return s;
}

constexpr auto Klein = Alphabetmodus::Standardalphabet;
constexpr auto Gross = Alphabetmodus::ErweitertesAlphabet;

std::string Rueckwaerts(std::string_view s)
{
    return {s.rbegin(), s.rend()};
}

class Woerter : public testing::TestWithParam<Fall> {};

TEST_P(Woerter, GebenIhrQuadrat)
{
    const Fall& f = GetParam();
    const Zeichentafel t = Wortquadrat(f.Wort, f.Alphabet);
    const std::string_view Alphabet = f.Alphabet == Gross ? ErweitertesAlphabet : Standardalphabet;
    EXPECT_EQ(Innenfelder(t), f.Quadrat);
    EXPECT_EQ(t.Zeichenfolge, f.Quadrat);
    EXPECT_EQ(WortquadratPlanen(f.Wort, f.Alphabet).Fremd, f.Fremd);
    // Every square holds the alphabet's characters as often as it has them,
    // and keeps the border rule.
    EXPECT_EQ(Sortiert(Innenfelder(t)), Sortiert(std::string(Alphabet)));
    const int N = t.Seitenlaenge;
    EXPECT_EQ(N, f.Alphabet == Gross ? 10 : 5);
    for (int k = 1; k <= N; ++k) {
        EXPECT_EQ(t.Zelle(k, 0), t.Zelle(k, N));
        EXPECT_EQ(t.Zelle(k, N + 1), t.Zelle(k, 1));
        EXPECT_EQ(t.Zelle(0, k), t.Zelle(N, k));
        EXPECT_EQ(t.Zelle(N + 1, k), t.Zelle(1, k));
    }
    for (const auto& [r, c] : {std::pair{0, 0}, {0, N + 1}, {N + 1, 0}, {N + 1, N + 1}})
        EXPECT_EQ(t.Zelle(r, c), Marke);
}

INSTANTIATE_TEST_SUITE_P(
    FuenfMalFuenf, Woerter,
    testing::Values(
        Fall{"", Klein, std::string(Standardalphabet), ""},
        // Small letters as capitals, ß as SS, ä as AE: the second S, the E and
        // the later G stand before already.
        Fall{"M\xFC\xDFigg\xE4nger", Klein, Mit("MUESIGANR", Standardalphabet), ""},
        Fall{"\xC4rger \xD6l \xDC" "ber", Klein, Mit("AERGOLUB", Standardalphabet), "  "},
        // J is I: after I it is a repeat, and I after J as well.
        Fall{"jojo", Klein, Mit("IO", Standardalphabet), ""},
        Fall{"JIM", Klein, Mit("IM", Standardalphabet), ""},
        // Marks, digits, the space and letters the square lacks are left out.
        Fall{"A-b!c 9\xE9\x80", Klein, Mit("ABC", Standardalphabet), "-! 9\xE9\x80"},
        // A word of all 25 letters is exactly its square.
        Fall{"ZYXWVUTSRQPONMLKIHGFEDCBA", Klein, "ZYXWVUTSRQPONMLKIHGFEDCBA", ""},
        Fall{"zyxwvutsrqponmlkjhgfedcba", Klein, "ZYXWVUTSRQPONMLKIHGFEDCBA", ""}));

INSTANTIATE_TEST_SUITE_P(
    ZehnMalZehn, Woerter,
    testing::Values(
        Fall{"", Gross, std::string(ErweitertesAlphabet), ""},
        // As written: case, umlauts, ß, the space and digits are characters of the square.
        Fall{"Stra\xDF" "e 7", Gross, Mit("Stra\xDF" "e 7", ErweitertesAlphabet), ""},
        Fall{"AaAa", Gross, Mit("Aa", ErweitertesAlphabet), ""},
        // é, € and the tab are not in the square.
        Fall{"\xE9" "A\x80\t", Gross, Mit("A", ErweitertesAlphabet), "\xE9\x80\t"},
        // The slash: the word places it up to twice; a slash it doesn't place
        // stays in the rest where the alphabet has it, at the very end.
        Fall{"/", Gross, std::string(ErweitertesAlphabet.substr(0, 99)).insert(0, 1, '/'), ""},
        Fall{"a//b/", Gross, Mit("a//b", ErweitertesAlphabet), ""},
        Fall{"**", Gross, Mit("*", ErweitertesAlphabet), ""},
        // A word of all 100, the slash twice, is exactly its square.
        Fall{Rueckwaerts(ErweitertesAlphabet), Gross, Rueckwaerts(ErweitertesAlphabet), ""}));

// Any bytes at all: the square holds the alphabet, the word's characters
// first, and nothing of the word is lost from the account.
TEST(Wortquadrat, BeliebigeBytes)
{
    std::mt19937 Zufall(2027);
    for (int i = 0; i < 2000; ++i) {
        std::string Wort(Zufall() % 300, '\0');
        for (char& c : Wort)
            c = static_cast<char>(Zufall() % 256);
        for (const Alphabetmodus a : {Klein, Gross}) {
            const std::string_view Alphabet = a == Gross ? ErweitertesAlphabet : Standardalphabet;
            const Zeichentafel t = Wortquadrat(Wort, a);
            const Wortplan p = WortquadratPlanen(Wort, a);
            ASSERT_EQ(Sortiert(Innenfelder(t)), Sortiert(std::string(Alphabet)));
            ASSERT_EQ(Innenfelder(t).substr(0, p.Anfang.size()), p.Anfang);
            ASSERT_EQ(Sortiert(p.Anfang + p.Wiederholt), Sortiert(p.Gelesen));
            ASSERT_LE(p.Fremd.size(), Wort.size());
        }
    }
}

} // namespace
} // namespace Quadratschrift
