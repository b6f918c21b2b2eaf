// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Deutschwertung.h"
#include "suche/Wortwertung.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace Quadratschrift {
namespace {

const Wortwertung Fuenf(Alphabetmodus::Standardalphabet);
const Wortwertung Zehn(Alphabetmodus::ErweitertesAlphabet);
constexpr std::uint32_t B = Wortwertung::Buchstabenkosten;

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

// A text without gaps is read as its cheapest sequence of words; letters
// that no word covers are charged alone, and gaps cost nothing.
TEST(Wortwertung, BilligsteLesung)
{
    const std::uint32_t Der = *Fuenf.Wortkosten("DER");
    const std::uint32_t Hund = *Fuenf.Wortkosten("HUND");
    EXPECT_LE(Fuenf.Kosten("DERHUND"), Der + Hund);
    EXPECT_EQ(Fuenf.Kosten("DERHUND"), Fuenf.Kosten("DER HUND\n"));
    EXPECT_EQ(Fuenf.Kosten("XQZ"), 3 * B);
    EXPECT_EQ(Fuenf.Kosten("DERXQZ"), Fuenf.Kosten("DER") + 3 * B);
    // A character outside the square is charged as an unknown letter.
    EXPECT_EQ(Fuenf.Kosten("DER3HUND"), Fuenf.Kosten("DERHUND") + B);
    EXPECT_EQ(Fuenf.Kosten(""), 0u);
}

// The restored filler of a pair of equal letters takes the letter before
// it: "DIE QUELLE" deciphers as DIEEUELLE, and reads as those words.
TEST(Wortwertung, WiederholterBuchstabeAlsQ)
{
    EXPECT_EQ(Fuenf.Kosten("DIEEUELLE"), Fuenf.Kosten("DIEQUELLE"));
    EXPECT_LT(Fuenf.Kosten("DIEEUELLE"), Fuenf.Kosten("DIEE") + Fuenf.Kosten("UELLE"));
}

// The extended square: words between gaps, marks and digits charged as
// unknown letters, a run of letters read as two words pays for the joint.
TEST(Wortwertung, ErweitertesQuadratWoerterZwischenLuecken)
{
    const std::uint32_t Hund = *Zehn.Wortkosten("Hund");
    const std::uint32_t Katze = *Zehn.Wortkosten("Katze");
    EXPECT_EQ(Zehn.Kosten("Hund  Katze\n"), Hund + Katze);
    EXPECT_EQ(Zehn.Kosten("Hund, Katze."), Hund + Katze + 2 * B);
    EXPECT_EQ(Zehn.Kosten("HundKatze"), Hund + Katze + Wortwertung::Fugenkosten);
    EXPECT_EQ(Zehn.Kosten("Hund3"), Hund + B);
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

} // namespace
} // namespace Quadratschrift
