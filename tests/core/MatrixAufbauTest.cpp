// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MatrixAufbau.h"

#include "Tafeln.h"

#include "core/Alphabete.h"
#include "core/Zeichentafel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace Quadratschrift {
namespace {

// Checks the squares that MatrixAufbauen makes from a key text, mostly through the helper
// Aufgebaut. Two tests pin exact cells, sweeps over many keys count the inner cells with
// Innenfeldzaehlung, and the last ones compare spellings of a key and watch how often the key
// callback is called. Hex turns cells into ASCII digits so that bytes above 0x7F can be compared
// and printed readably.
std::string Hex(const std::string& s)
{
    std::string h;
    // The byte must be unsigned: 0xE4 >> 4 is then 14 and gives "e4", while a negative char would
    // index before the digit string.
    for (unsigned char c : s) {
        h.push_back("0123456789abcdef"[c >> 4]);
        h.push_back("0123456789abcdef"[c & 15]);
    }
    return h;
}

// Leaves out the border in rows and columns 0 and Seitenlaenge + 1, which repeats inner cells and
// would count them twice.
std::map<char, int> Innenfeldzaehlung(const Zeichentafel& t)
{
    std::map<char, int> n;
    for (int r = 1; r <= t.Seitenlaenge; ++r)
        for (int c = 1; c <= t.Seitenlaenge; ++c)
            ++n[t.Zelle(r, c)];
    return n;
}

TEST(ErweitertesAlphabet, HatDenVorgegebenenInhalt)
{
    // The literal is split before the digits because a hex escape takes in every hex digit that
    // follows; \xDF would swallow them.
    std::string Erwartet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC\xDF" "0123456789";
    Erwartet += "!\"#$%&'()*+,-.:;<=>?[]\\^_{}\xA7//";  // the thirty marks
    std::string Ist(ErweitertesAlphabet);
    // Sorting both sides compares the contents without the order, yet still notices a character
    // that is missing or doubled.
    std::sort(Erwartet.begin(), Erwartet.end());
    std::sort(Ist.begin(), Ist.end());
    EXPECT_EQ(Ist, Erwartet);
    EXPECT_EQ(ErweitertesAlphabet.size(), 100u);
    EXPECT_EQ(std::count(ErweitertesAlphabet.begin(), ErweitertesAlphabet.end(), '/'), 2);
}

// Squares that an independent reading of the fill gives; they must never
// change, or texts enciphered earlier could no longer be deciphered.
TEST(MatrixAufbauen, BekannteQuadrate)
{
    // Cells run row by row with the border, 7 times 7. The second row QLHCXQL is the inner row
    // LHCXQ with its last letter put before it and its first put after it.
    EXPECT_EQ(Aufgebaut(Alphabetmodus::Standardalphabet, "4711").Anzeigezellen(),
              "*VIAUE*QLHCXQLTPOKYTPFDMWZFDBSNRGBSEVIAUEV*LHCXQ*");
    EXPECT_EQ(Aufgebaut(Alphabetmodus::Standardalphabet, "0").Anzeigezellen(),
              "*OBYRZ*GAHFSGAUDWECUDNMLTXNMKVIQPKVZOBYRZO*AHFSG*");
    EXPECT_EQ(Aufgebaut(Alphabetmodus::Standardalphabet, "-1").Anzeigezellen(),
              "*CAMGR*OWQIPOWHLTZEHLDBUNXDBFYSVKFYRCAMGRC*WQIPO*");
    const auto e = Aufgebaut(Alphabetmodus::ErweitertesAlphabet, "4711");
    EXPECT_EQ(e.Seitenlaenge, 10);
    EXPECT_EQ(Hex(e.Anzeigezellen()),
              "2ae4c43d7b3c23682757692a774d78702e626e6c7656774d523832496744437971615238585f512f314c20373a28585f3b342d50305b3f29742a3b34476445337d6f752225df4764"
              "6dd65c264e6a6539352b6dd6fc5e5d214f53a7dc2f36fc5e6324543e6673f6487a42632446722c554a6b41595a4b467269e4c43d7b3c2368275769e42a4d78702e626e6c7656772a");
}

TEST(MatrixAufbauen, StandardalphabetHaeltJedenBuchstabenEinmal)
{
    for (int Schluessel = -300; Schluessel <= 3000; Schluessel += 7) {
        const auto t = Aufgebaut(Alphabetmodus::Standardalphabet, std::to_string(Schluessel));
        const auto n = Innenfeldzaehlung(t);
        ASSERT_EQ(n.size(), 25u) << Schluessel;
        for (char x : Standardalphabet)
            ASSERT_EQ(n.at(x), 1) << Schluessel << " " << x;
    }
}

TEST(MatrixAufbauen, ErweitertesQuadratHaeltJedesZeichen)
{
    for (int Schluessel = -300; Schluessel <= 3000; Schluessel += 13) {
        const auto t = Aufgebaut(Alphabetmodus::ErweitertesAlphabet, std::to_string(Schluessel));
        const auto n = Innenfeldzaehlung(t);
        // 100 cells hold 99 different characters because the slash stands twice; with two slashes
        // counted, every other character is left exactly one cell.
        ASSERT_EQ(n.size(), 99u) << Schluessel;
        ASSERT_EQ(n.at('/'), 2) << Schluessel;
        ASSERT_EQ(n.at('*'), 1) << Schluessel;
        for (char x : ErweitertesAlphabet)
            ASSERT_GE(n.at(x), 1) << Schluessel << " " << x;
        // The lookup finds the later slash.
        Feld Letzter;
        // Each hit overwrites the one before, so the scan ends on the slash that comes last in
        // reading order.
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                if (t.Zelle(r, c) == '/')
                    Letzter = {r, c};
        ASSERT_EQ(t.Finden('/'), Letzter);
    }
}

TEST(MatrixAufbauen, GleichwertigeSchluesseltexteGebenDasGleicheQuadrat)
{
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const auto Bezug = Aufgebaut(Modus, "255").Anzeigezellen();
        for (const std::string Text : {"255", "  255", "+255", "000255", "$FF", "xff", "0X00ff"})
            EXPECT_EQ(Aufgebaut(Modus, Text).Anzeigezellen(), Bezug) << Text;
        const auto Standard = Aufgebaut(Modus, "4711").Anzeigezellen();
        // None of these is a readable key, not even "abc", which lacks a hex prefix, so they all
        // give the square of the standard key.
        for (const std::string Text : {"255 ", "-$FF", "", "abc"})
            EXPECT_EQ(Aufgebaut(Modus, Text).Anzeigezellen(), Standard) << Text;
        // Without this, a key that was ignored altogether would pass both loops above.
        EXPECT_NE(Bezug, Standard);
    }
}

TEST(MatrixAufbauen, StandardmatrixFragtNichtNachDemSchluessel)
{
    Zeichentafel t;
    bool Gefragt = false;
    MatrixAufbauen(t, Alphabetmodus::Standardmatrix, [&] {
        Gefragt = true;
        return std::string("1");
    });
    EXPECT_FALSE(Gefragt);
    // A keyed mode must fetch the text exactly once, or a callback with side effects would repeat
    // them.
    int Fragen = 0;
    MatrixAufbauen(t, Alphabetmodus::Standardalphabet, [&] {
        ++Fragen;
        return std::string("1");
    });
    EXPECT_EQ(Fragen, 1);
}

} // namespace
} // namespace Quadratschrift
