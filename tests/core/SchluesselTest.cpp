// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Schluessel.h"

#include "core/Zufallsgenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quadratschrift {
namespace {

// Pins how a key text becomes a number and which draws a seed then yields. Each named case goes
// through SchluesselUmwandeln, which returns no value for unreadable text, and through Startwert,
// which puts Standardschluessel in its place. The generator is tested apart from that, with seeds
// given directly as numbers.
struct Schluesselfall {
    const char* Name;
    std::string Text;
    std::optional<std::int32_t> Wert;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Schluesselfall; otherwise a failing case would be printed as raw bytes.
void PrintTo(const Schluesselfall& f, std::ostream* os) { *os << f.Name; }

class Schluesseltext : public testing::TestWithParam<Schluesselfall> {};

TEST_P(Schluesseltext, WirdUmgewandelt)
{
    EXPECT_EQ(SchluesselUmwandeln(GetParam().Text), GetParam().Wert) << GetParam().Text;
    // The fallback depends on a missing value and not on zero: "0" must give the seed 0, while
    // "12a" gives Standardschluessel.
    EXPECT_EQ(Startwert(GetParam().Text), GetParam().Wert.value_or(Standardschluessel));
}

constexpr auto Ungueltig = std::nullopt;

// Hex digits are a 32-bit pattern, so $FFFFFFFF is -1, and leading zeros don't count towards the
// limit of eight digits. The smallest number is written as -2147483647 - 1 because 2147483648
// doesn't fit into a 32-bit int before the minus applies. The null byte case needs its explicit
// length 2, or the text would end as the valid key "1". The names become parts of test names, so
// they must be unique and free of spaces and marks.
INSTANTIATE_TEST_SUITE_P(
    Formen, Schluesseltext,
    testing::Values(
        Schluesselfall{"Dezimal", "4711", 4711}, Schluesselfall{"Null", "0", 0},
        Schluesselfall{"FuehrendeNullen", "000815", 815}, Schluesselfall{"Plus", "+12", 12},
        Schluesselfall{"Minus", "-12", -12}, Schluesselfall{"FuehrendeLeerzeichen", "   99", 99},
        Schluesselfall{"Groesste", "2147483647", 2147483647},
        Schluesselfall{"Kleinste", "-2147483648", -2147483647 - 1},
        Schluesselfall{"EinsUeberDerGroessten", "2147483648", Ungueltig},
        Schluesselfall{"EinsUnterDerKleinsten", "-2147483649", Ungueltig},
        Schluesselfall{"SehrLang", std::string(255, '9'), Ungueltig},
        Schluesselfall{"NullenVorDerGroessten", "0000000000002147483647", 2147483647},
        Schluesselfall{"Dollar", "$1F", 31}, Schluesselfall{"KleinesX", "xff", 255},
        Schluesselfall{"GrossesX", "XfF", 255}, Schluesselfall{"NullX", "0x10", 16},
        Schluesselfall{"NullGrossX", "0X10", 16}, Schluesselfall{"HexMitLeerzeichen", "  $A", 10},
        Schluesselfall{"AchtHexziffern", "$7FFFFFFF", 2147483647},
        Schluesselfall{"OberstesBitGesetzt", "$FFFFFFFF", -1},
        Schluesselfall{"OberstesBitGesetzt2", "0x80000000", -2147483647 - 1},
        Schluesselfall{"HexNullenZaehlenNicht", "$000000000000FFFFFFFF", -1},
        Schluesselfall{"NeunHexziffern", "$100000000", Ungueltig},
        Schluesselfall{"Leer", "", Ungueltig}, Schluesselfall{"NurLeerzeichen", "   ", Ungueltig},
        Schluesselfall{"NurVorzeichen", "-", Ungueltig}, Schluesselfall{"NurPlus", "+", Ungueltig},
        Schluesselfall{"NurPraefix", "$", Ungueltig}, Schluesselfall{"NurNullX", "0x", Ungueltig},
        Schluesselfall{"VorzeichenVorPraefix", "-$10", Ungueltig},
        Schluesselfall{"PlusVorPraefix", "+0x10", Ungueltig},
        Schluesselfall{"LeerzeichenAmEnde", "4711 ", Ungueltig},
        Schluesselfall{"LeerzeichenNachVorzeichen", "- 5", Ungueltig},
        Schluesselfall{"Tabulator", "\t5", Ungueltig}, Schluesselfall{"Buchstabe", "12a", Ungueltig},
        Schluesselfall{"HexOhneHexziffer", "$G", Ungueltig}, Schluesselfall{"Doppelvorzeichen", "--1", Ungueltig},
        Schluesselfall{"Komma", "1,5", Ungueltig}, Schluesselfall{"Umlaut", "1\xE4", Ungueltig},
        Schluesselfall{"NullByte", std::string("1\0", 2), Ungueltig}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Standardschluessel, IstVierstelligUndSeinText)
{
    EXPECT_GE(Standardschluessel, 1000);
    EXPECT_LE(Standardschluessel, 9999);
    // Number and text are separate constants and must agree, as the square is built from the text
    // while Startwert falls back on the number.
    EXPECT_EQ(SchluesselUmwandeln(StandardschluesselText), Standardschluessel);
}

// The draws for a seed, pinned: every keyed square depends on them. A draw
// is the upper half of the product of the new state and n; the state modulo
// n would give 1 4 7 0 7 2 from the seed 0. With n = 2^32 - 1 a draw is the
// state less one, so those rows pin the states themselves.
TEST(Zufallsgenerator, ZiehtWieImmer)
{
    // For the seed 0 the third state is 3698175007, as the row with n = 0xFFFFFFFF shows; times 10
    // and divided by 2^32 that is 8.6, hence the 8 in the first row.
    const struct {
        std::int32_t Startwert;
        std::uint32_t n;
        std::vector<std::uint32_t> Zahlen;
    } Faelle[] = {
        {0, 10, {0, 0, 8, 2, 2, 6}},
        {4711, 5, {4, 2, 4, 2, 3, 4, 0, 2}},
        {-1, 10, {9, 2, 5, 1, 8, 0}},
        {0x7FFFFFFF, 100, {46, 70, 1, 63, 37, 52, 97, 45}},
        {0, 0xFFFFFFFFu, {0, 134775813u, 3698175006u}},
        {4711, 0xFFFFFFFFu, {3568662531u, 2576181268u, 3524648041u}},
        {-1, 0xFFFFFFFFu, {4160191483u, 866343916u, 2231304097u}},  // seeded with the pattern 0xFFFFFFFF
    };
    for (const auto& f : Faelle) {
        // A fresh generator for each row keeps the state of one seed out of the next.
        Zufallsgenerator g;
        g.Setzen(f.Startwert);
        std::vector<std::uint32_t> Gezogen;
        // Every draw moves the state on, so the order counts, and the length of the row sets how
        // many are taken.
        for (std::size_t i = 0; i < f.Zahlen.size(); ++i)
            Gezogen.push_back(g.Zufallszahl(f.n));
        EXPECT_EQ(Gezogen, f.Zahlen) << f.Startwert << ", n = " << f.n;
    }
}

} // namespace
} // namespace Quadratschrift
