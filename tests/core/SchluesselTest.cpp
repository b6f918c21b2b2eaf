#include "Schluessel.h"

#include "Zufallsgenerator.h"

#include <gtest/gtest.h>

#include <string>

namespace Quadratschrift {
namespace {

struct Schluesselfall {
    const char* Name;
    std::string Text;
    std::optional<std::int32_t> Wert;
};

void PrintTo(const Schluesselfall& f, std::ostream* os) { *os << f.Name; }

class Schluesseltext : public testing::TestWithParam<Schluesselfall> {};

TEST_P(Schluesseltext, WirdUmgewandelt)
{
    EXPECT_EQ(SchluesselUmwandeln(GetParam().Text), GetParam().Wert) << GetParam().Text;
    EXPECT_EQ(Startwert(GetParam().Text), GetParam().Wert.value_or(Standardschluessel));
}

constexpr auto Ungueltig = std::nullopt;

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
    EXPECT_EQ(SchluesselUmwandeln(StandardschluesselText), Standardschluessel);
}

TEST(Zufallsgenerator, ErsteZustaende)
{
    Zufallsgenerator g;
    g.Setzen(0);
    const std::uint32_t AbNull[] = {1u, 134775814u, 3698175007u};
    for (auto Stand : AbNull) {
        (void)g.Zufallszahl(1);
        EXPECT_EQ(g.Stand(), Stand);
    }
    g.Setzen(4711);
    for (auto Stand : {3568662532u, 2576181269u, 3524648042u}) {
        (void)g.Zufallszahl(5);
        EXPECT_EQ(g.Stand(), Stand);
    }
    g.Setzen(-1);
    EXPECT_EQ(g.Stand(), 0xFFFFFFFFu);
}

TEST(Zufallsgenerator, ZahlIstDerObereTeilDesProdukts)
{
    Zufallsgenerator g;
    g.Setzen(0);
    EXPECT_EQ(g.Zufallszahl(10), 0u);  // state 1
    EXPECT_EQ(g.Zufallszahl(10), static_cast<std::uint32_t>((134775814ull * 10) >> 32));
    g.Setzen(-2);  // next state 0xFFFFFFFF * ... wraps
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(g.Zufallszahl(7), 7u);
}

} // namespace
} // namespace Quadratschrift
