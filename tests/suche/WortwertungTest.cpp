// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Deutschwertung.h"
#include "suche/Rangfolge.h"
#include "suche/Schluesselsuche.h"
#include "suche/Wortwertung.h"

#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Quadratschrift {
namespace {

const Wortwertung Fuenf(Alphabetmodus::Standardalphabet);
const Wortwertung Zehn(Alphabetmodus::ErweitertesAlphabet);

// Each square's spelling of a word finds it; frequent words cost less than
// rare ones, and what is no word is none.
TEST(Wortwertung, WoerterInDerSchreibungDesQuadrats)
{
    struct Fall {
        const Wortwertung& w;
        const char* Wort;
        bool Bekannt;
    };
    const Fall Faelle[] = {
        {Fuenf, "UND", true},
        {Fuenf, "AERGER", true},       // Ä as AE
        {Fuenf, "STRASSE", true},      // ß as SS
        {Fuenf, "IAHR", true},         // J as I
        {Fuenf, "JAHR", false},        // no J in the square
        {Fuenf, "und", false},         // no small letters either
        {Fuenf, "DERHUND", false},     // two words are no word
        {Zehn, "Hund", true},          // case folded
        {Zehn, "HUND", true},
        {Zehn, "Stra\xDF" "e", true},  // Windows-1252
        {Zehn, "\xC4rger", true},
        {Zehn, "Jahr", true},
        {Zehn, "AERGER", false},
        {Zehn, "Hund ", false},
    };
    for (const Fall& f : Faelle)
        EXPECT_EQ(f.w.Wortkosten(f.Wort).has_value(), f.Bekannt) << f.Wort;
    EXPECT_LT(*Fuenf.Wortkosten("UND"), *Fuenf.Wortkosten("HUND"));
    EXPECT_LT(*Fuenf.Wortkosten("HUND"), *Fuenf.Wortkosten("AERGER"));
    EXPECT_EQ(*Fuenf.Wortkosten("QUELLE"), *Zehn.Wortkosten("Quelle"));
}

const Deutschwertung FuenfTrigramme(Alphabetmodus::Standardalphabet);
const Deutschwertung ZehnTrigramme(Alphabetmodus::ErweitertesAlphabet);
constexpr std::uint32_t Z = Wortwertung::Buchstabenzuschlag;

// What the characters at the given places of a text cost by the trigrams.
std::uint32_t Einzeln(const Deutschwertung& d, std::string_view Text, std::initializer_list<std::size_t> Stellen)
{
    std::uint32_t Summe = 0;
    for (const std::size_t i : Stellen)
        Summe += d.AnfangsKosten(Text, i + 1) - d.AnfangsKosten(Text, i);
    return Summe;
}

// A text without gaps is read as its cheapest sequence of words; letters
// that no word covers cost their trigram cost and a surcharge, and the
// characters between words their trigram cost.
TEST(Wortwertung, BilligsteLesung)
{
    const std::uint32_t Der = *Fuenf.Wortkosten("DER");
    const std::uint32_t Hund = *Fuenf.Wortkosten("HUND");
    // With a surcharge that no reading pays, the words alone.
    const Wortwertung Streng(Alphabetmodus::Standardalphabet, 1000);
    EXPECT_EQ(Streng.Kosten("DERHUND."), Der + Hund + Einzeln(FuenfTrigramme, "DERHUND.", {7}));
    // A gap or a character outside the square parts words.
    for (const char* Text : {"DER HUND.", "DER3HUND."})
        EXPECT_EQ(Streng.Kosten(Text), Der + Hund + Einzeln(FuenfTrigramme, Text, {3, 8})) << Text;
    EXPECT_LE(Fuenf.Kosten("DERHUND."), Streng.Kosten("DERHUND."));
    EXPECT_EQ(Fuenf.Kosten("XQZ."), FuenfTrigramme.Kosten("XQZ.") + 3 * Z);
    EXPECT_EQ(Fuenf.Kosten(""), 0u);
    const std::string Satz = "DERHUNDBELLTLAUTUNDDIEKATZESCHLAEFT";
    EXPECT_LT(Fuenf.Kosten(Satz), FuenfTrigramme.Kosten(Satz));
}

// A text may be cut off within its last word: its last letters may be the
// beginning of a word, which costs what all words that begin so cost
// together; only gaps may follow them.
TEST(Wortwertung, WortanfangAmEnde)
{
    const Wortwertung Streng(Alphabetmodus::Standardalphabet, 1000);
    const std::uint32_t Der = *Fuenf.Wortkosten("DER");
    EXPECT_LT(Streng.Kosten("DERHUN"), Der + *Fuenf.Wortkosten("HUND"));
    EXPECT_EQ(Streng.Kosten("DERHUN \n"), Streng.Kosten("DERHUN") + Einzeln(FuenfTrigramme, "DERHUN \n", {6, 7}));
    EXPECT_GE(Streng.Kosten("DERHUN."), 1000u);
    EXPECT_GE(Streng.Kosten("HUN DER"), 1000u);
}

// The restored filler of a pair of equal letters takes the letter before
// it: "DIE QUELLE" deciphers as DIEEUELLE, and reads as those words.
TEST(Wortwertung, WiederholterBuchstabeAlsQ)
{
    EXPECT_EQ(Fuenf.Kosten("DIEEUELLE."),
              *Fuenf.Wortkosten("DIE") + *Fuenf.Wortkosten("QUELLE") + Einzeln(FuenfTrigramme, "DIEEUELLE.", {9}));
}

// The extended square: words between gaps, marks and digits; a mark costs
// its trigram cost and the surcharge, a gap or a digit its trigram cost,
// and a run of letters read as two words pays for the joint.
TEST(Wortwertung, ErweitertesQuadratWoerterZwischenLuecken)
{
    const std::uint32_t Hund = *Zehn.Wortkosten("Hund");
    const std::uint32_t Katze = *Zehn.Wortkosten("Katze");
    const std::string Satz = "Hund, Katze.";
    EXPECT_EQ(Zehn.Kosten(Satz), Hund + Katze + Einzeln(ZehnTrigramme, Satz, {4, 5, 11}) + 2 * Z);
    EXPECT_EQ(Zehn.Kosten("HundKatze."), Hund + Katze + Wortwertung::Fugenkosten + Einzeln(ZehnTrigramme, "HundKatze.", {9}) + Z);
    EXPECT_EQ(Zehn.Kosten("Hund3"), Hund + Einzeln(ZehnTrigramme, "Hund3", {4}));
    EXPECT_EQ(Zehn.Kosten("4711"), ZehnTrigramme.Kosten("4711"));
}

// German reads clearly better than random letters of the square, in
// either square, and the score looks at the scored characters alone.
TEST(Wortwertung, DeutschGegenRauschen)
{
    std::mt19937 z(7);
    const std::string Deutsch = "IMMERWENNDIESEOPTIONGESETZTISTWIRDDIEDATEIBEIMSTARTGELESEN";
    std::string Zufall;
    for (std::size_t i = 0; i < Deutsch.size(); ++i)
        Zufall += "ABCDEFGHIKLMNOPQRSTUVWXYZ"[z() % 25];
    EXPECT_GT(Fuenf.Wertung(Deutsch), Fuenf.Wertung(Zufall) + 150);

    const std::string Satz = "Wenn diese Option gesetzt ist, wird die Datei beim Start gelesen.";
    std::string Rauschen;
    for (std::size_t i = 0; i < Satz.size(); ++i)
        Rauschen += static_cast<char>(' ' + z() % 95);
    EXPECT_GT(Zehn.Wertung(Satz), Zehn.Wertung(Rauschen) + 150);

    std::string Lang(Deutschwertung::Wertungslaenge, 'X');
    EXPECT_EQ(Fuenf.Kosten(Lang + "DERHUND"), Fuenf.Kosten(Lang));
}

// The final order: each hit's score becomes the mix of its trigram score
// and the word score of its decoded text, and the list is sorted by it.
TEST(Rangfolge, WoerterOrdnenDieTrefferNeu)
{
    constexpr auto Modus = Alphabetmodus::Standardalphabet;
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [] { return std::string("4711"); });
    const std::string Geheim =
        NachrichtBearbeiten("DERHUNDBELLTLAUTUNDDIEKATZESCHLAEFT\n", t, Modus, Richtung::Codieren);
    const Schluesselsuche Suche(Modus, Geheim, std::nullopt);
    const std::int32_t Wort = Fuenf.Wertung(Suche.Entschluesselt(4711));
    const std::int32_t Falsch = Fuenf.Wertung(Suche.Entschluesselt(815));
    ASSERT_GT(Wort, Falsch + 100);
    // The wrong key reads better by its trigrams alone.
    const std::vector<Suchtreffer> Treffer{{815, -300}, {4711, -500}};

    EXPECT_EQ(Rangfolge(Suche, Treffer, 0), Treffer);
    const auto Woerter = Rangfolge(Suche, Treffer, 1);
    EXPECT_EQ(Woerter, (std::vector<Suchtreffer>{{4711, Wort}, {815, Falsch}}));
    const auto Halb = Rangfolge(Suche, Treffer, 0.5);
    ASSERT_EQ(Halb.size(), 2u);
    EXPECT_EQ(Halb[0].Wertung, Endwertung(-500, Wort, 0.5));
    EXPECT_EQ(Endwertung(-300, -500, 0.25), -350);
    // A tie goes to the smaller key, as in the search's own order.
    EXPECT_EQ(Rangfolge(Suche, {{9, -400}, {3, -400}}, 0).front().Schluessel, 3);
}

} // namespace
} // namespace Quadratschrift
