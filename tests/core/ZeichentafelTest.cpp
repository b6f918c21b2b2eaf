// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeichentafel.h"

#include "core/MatrixAufbau.h"

#include <gtest/gtest.h>

#include <string>

namespace Quadratschrift {
namespace {

// Checks the square of characters and the border around it, where each edge repeats the opposite
// inner edge and the corners hold Marke. PruefeRandregel tests that rule for the table's own side
// length, on a built table and on one filled by hand. The other tests cover the lookup by
// character, the range check of Zelle and a rebuild at a smaller size.
void PruefeRandregel(const Zeichentafel& t)
{
    const int N = t.Seitenlaenge;
    for (int k = 1; k <= N; ++k) {
        EXPECT_EQ(t.Zelle(k, 0), t.Zelle(k, N)) << "row " << k;
        EXPECT_EQ(t.Zelle(k, N + 1), t.Zelle(k, 1)) << "row " << k;
        EXPECT_EQ(t.Zelle(0, k), t.Zelle(N, k)) << "column " << k;
        EXPECT_EQ(t.Zelle(N + 1, k), t.Zelle(1, k)) << "column " << k;
    }
    for (const auto& [r, c] : {std::pair{0, 0}, {0, N + 1}, {N + 1, 0}, {N + 1, N + 1}})
        EXPECT_EQ(t.Zelle(r, c), Marke);
}

TEST(Zeichentafel, StandardtafelIstGeladenUndErfuelltDieRandregel)
{
    Zeichentafel t;
    MatrixAufbauen(t, Alphabetmodus::Standardmatrix, {});
    EXPECT_EQ(t.Seitenlaenge, 5);
    // Side 5 plus one border cell at either end.
    EXPECT_EQ(t.Anzeigegroesse(), 7);
    EXPECT_EQ(t.Anzeigezellen(), Standardtafel);
    EXPECT_EQ(t.Zeichenfolge, "ABCDEFGHIKLMNOPQRSTUVWXYZ");
    PruefeRandregel(t);
}

TEST(Zeichentafel, JedeGrossbuchstabeAusserJGenauEinmalImInnenfeld)
{
    Zeichentafel t;
    MatrixAufbauen(t, Alphabetmodus::Standardmatrix, {});
    for (char x = 'A'; x <= 'Z'; ++x) {
        const Feld f = t.Finden(x);
        // The 25 cells have no room for J, so the lookup must report it as outside the square.
        if (x == 'J') {
            EXPECT_FALSE(f.ImQuadrat());
            continue;
        }
        ASSERT_TRUE(f.ImQuadrat()) << x;
        EXPECT_GE(f.Zeile, 1);
        EXPECT_LE(f.Zeile, 5);
        EXPECT_GE(f.Spalte, 1);
        EXPECT_LE(f.Spalte, 5);
        EXPECT_EQ(t.Zelle(f.Zeile, f.Spalte), x);
    }
    // The asterisk does stand in the table, as the corner mark, but corners are not searched, so
    // it yields {0, 0} like the absent characters.
    for (char x : std::string("aj09 *\xC4"))
        EXPECT_EQ(t.Finden(x), (Feld{0, 0})) << x;
}

TEST(Zeichentafel, FindenLiefertDenLetztenTrefferUndNieDenRand)
{
    Zeichentafel t;
    t.Zuruecksetzen(5);
    // The two places tell the search order apart: row by row the last match is {4, 1}, while
    // column by column it would be {2, 4}.
    t.Zellen[2][4] = 'x';
    t.Zellen[4][1] = 'x';
    t.Zellen[0][1] = 'y';  // border only
    t.Zellen[6][6] = 'z';  // corner only
    EXPECT_EQ(t.Finden('x'), (Feld{4, 1}));
    EXPECT_EQ(t.Finden('y'), (Feld{0, 0}));
    EXPECT_EQ(t.Finden('z'), (Feld{0, 0}));
}

TEST(Zeichentafel, RandVervollstaendigenKopiertGegenueberliegendeKanten)
{
    Zeichentafel t;
    t.Zuruecksetzen(3);
    const std::string Innen = "abcdefghi";
    // Fills row by row from cell (1, 1): i = 5 gives row 1 + 5 / 3 = 2 and column 1 + 5 % 3 = 3,
    // which gets 'f'.
    for (int i = 0; i < 9; ++i)
        t.Zellen[1 + i / 3][1 + i % 3] = Innen[static_cast<std::size_t>(i)];
    t.RandVervollstaendigen();
    // The top line repeats the inner row "ghi" and the bottom one "abc"; in "cabca" the inner row
    // "abc" has its last character before it and its first after it.
    EXPECT_EQ(t.Anzeigezellen(), "*ghi*"
                              "cabca"
                              "fdefd"
                              "ighig"
                              "*abc*");
    PruefeRandregel(t);
}

// Both builds use the same table. A 5 x 5 square with its border covers indices 0 to 6, so a cell
// whose row or column is 7 or more must keep what the extended build left there.
TEST(Zeichentafel, FuenfMalFuenfNachErweitertLaesstZeilenUndSpaltenJenseitsStehen)
{
    Zeichentafel t;
    MatrixAufbauen(t, Alphabetmodus::ErweitertesAlphabet, [] { return std::string("1"); });
    const auto Vorher = t.Zellen;
    MatrixAufbauen(t, Alphabetmodus::Standardmatrix, {});
    for (int r = 0; r < Tafelgroesse; ++r)
        for (int c = 0; c < Tafelgroesse; ++c)
            if (r >= 7 || c >= 7) {
                EXPECT_EQ(t.Zellen[r][c], Vorher[r][c]) << r << "," << c;
            }
}

// Each failing call has one bad index beside a valid 0, so row and column are checked separately,
// one past the upper end and one below zero; 11 is the last valid index.
TEST(Zeichentafel, ZelleAusserhalbDerTafelIstEinBereichsfehler)
{
    Zeichentafel t;
    EXPECT_THROW((void)t.Zelle(12, 0), std::out_of_range);
    EXPECT_THROW((void)t.Zelle(0, -1), std::out_of_range);
    EXPECT_NO_THROW((void)t.Zelle(11, 11));
}

} // namespace
} // namespace Quadratschrift
