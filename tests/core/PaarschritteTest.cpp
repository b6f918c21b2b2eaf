// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Paarschritte.h"

#include "Tafeln.h"

#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <random>

namespace Quadratschrift {
namespace {

// Holds the step-by-step account of ZeileInSchritten against the result of ZeileUmwandeln for the
// same line, table, mode and direction. Fixed cases pin the padding, the adjusted pair and the
// rule chosen; random lines then compare whole results in three modes. Ergebnisse joins the pairs'
// results, which must equal a run without restoring.
std::string Ergebnisse(const Zeilenschritte& s)
{
    std::string e;
    for (const auto& p : s.Paare)
        e += p.Ergebnis;
    return e;
}

TEST(Paarschritte, ZeigenJedeRegelWieDieUmwandlung)
{
    const Zeichentafel Matrix = Aufgebaut(Alphabetmodus::Standardmatrix);
    // The standard table: row 1 S G R A U, column 1 S K L Q Z.
    struct Fall {
        const char* Zeile;
        Richtung d;
        const char* Aufgefuellt;
        const char* Geregelt;  // of the first pair
        Paarregel Regel;
    };
    // "S" is padded to "SQ", and as both letters stand in column 1 the column rule applies. Two
    // spaces still become " Q", since doubles are split before the square is consulted, but then
    // the pair stays unchanged because the square has no space.
    const Fall Faelle[] = {
        {"SG", Richtung::Codieren, "SG", "SG", Paarregel::Zeile},
        {"SK", Richtung::Codieren, "SK", "SK", Paarregel::Spalte},
        {"SE", Richtung::Codieren, "SE", "SE", Paarregel::Rechteck},
        {"JA", Richtung::Codieren, "JA", "IA", Paarregel::Rechteck},
        {"EE", Richtung::Codieren, "EE", "EQ", Paarregel::Rechteck},
        {"S", Richtung::Codieren, "SQ", "SQ", Paarregel::Spalte},
        {"s1", Richtung::Codieren, "s1", "s1", Paarregel::Unveraendert},
        {"  ", Richtung::Codieren, "  ", " Q", Paarregel::Unveraendert},
        {"GRAQ", Richtung::Decodieren, "GRAQ", "GR", Paarregel::Zeile},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Zeile);
        const auto s = ZeileInSchritten(f.Zeile, Matrix, Alphabetmodus::Standardmatrix, f.d);
        EXPECT_EQ(s.Aufgefuellt, f.Aufgefuellt);
        // Stops the test here, since Paare[0] below must not be read from an empty list.
        ASSERT_FALSE(s.Paare.empty());
        EXPECT_EQ(s.Paare[0].Gelesen, std::string(f.Aufgefuellt).substr(0, 2));
        EXPECT_EQ(s.Paare[0].Geregelt, f.Geregelt);
        EXPECT_EQ(s.Paare[0].Regel, f.Regel);
        const bool Decodieren = f.d == Richtung::Decodieren;
        // The last argument asks for restoring, which is wanted only when decoding; an encoded
        // line is compared raw.
        const std::string Lauf = ZeileUmwandeln(f.Zeile, Matrix, Alphabetmodus::Standardmatrix, f.d, Decodieren);
        EXPECT_EQ(Decodieren ? s.Wiederhergestellt : Ergebnisse(s), Lauf);
    }
}

TEST(Paarschritte, ZusammenGenauDieZeileDesLaufs)
{
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 Zufall(5);
    // Q, J, space and slash stand here more than once so that padding, doubles and the J rule come
    // up often.
    const std::string Vorrat = "ABCDEFGHIJKLMNOPQRSTUVWXYZQQJJ  abz09*//\xE4\xDF";
    for (const auto Modus : {Alphabetmodus::Standardmatrix, Alphabetmodus::Standardalphabet,
                             Alphabetmodus::ErweitertesAlphabet}) {
        const Zeichentafel t = Aufgebaut(Modus, "815");
        for (int i = 0; i < 300; ++i) {
            std::string Zeile;
            for (std::size_t n = Zufall() % 30; n > 0; --n)
                Zeile.push_back(Vorrat[Zufall() % Vorrat.size()]);
            for (const auto d : {Richtung::Codieren, Richtung::Decodieren}) {
                const bool Decodieren = d == Richtung::Decodieren;
                const auto s = ZeileInSchritten(Zeile, t, Modus, d);
                const std::string Lauf = ZeileUmwandeln(Zeile, t, Modus, d, Decodieren);
                EXPECT_EQ(Decodieren ? s.Wiederhergestellt : Ergebnisse(s), Lauf) << Zeile;
                // Rounds up for the padded last pair: 7 characters give 4 pairs, and an empty line
                // gives none.
                EXPECT_EQ(s.Paare.size(), (Zeile.size() + 1) / 2);
            }
        }
    }
}

} // namespace
} // namespace Quadratschrift
