// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Knacklauf.h"
#include "suche/Quadratknacker.h"

#include "core/Schluesselwort.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quadratschrift;

namespace {

// The cipher of a text under a keyword square, by the program's own encoding.
std::string Verschluesseln(std::string_view Klartext, std::string_view Wort)
{
    Zeichentafel Tafel;
    WortquadratAufbauen(Tafel, Wort, Alphabetmodus::Standardalphabet);
    return ZeileUmwandeln(Klartext, Tafel, Alphabetmodus::Standardalphabet, Richtung::Codieren, false);
}

Knackquadrat Wortquadrat(std::string_view Wort)
{
    return *QuadratAusBuchstaben(WortquadratPlanen(Wort, Alphabetmodus::Standardalphabet).Zeichenfolge());
}

// One thread and a fixed seed: the restarts, not the time, decide, so the
// result is the same on a slow machine.
Knackstand Knacken(const Quadratknacker& k, std::uint64_t Neustarts, unsigned Genug = 3)
{
    Knackgrenzen g;
    g.Sekunden = 3600;
    g.Threads = 1;
    g.Neustarts = Neustarts;
    g.Saat = 105;
    g.Genug = Genug;
    Knacklauf Lauf(k, g);
    return Lauf.Ergebnis();
}

} // namespace

TEST(Quadratknacker, QuadratAusBuchstaben)
{
    const std::string Alphabet = "ABCDEFGHIKLMNOPQRSTUVWXYZ";
    const auto q = QuadratAusBuchstaben("PLAYFIREXMBCDGHKNOQSTUVWZ");
    ASSERT_TRUE(q);
    EXPECT_EQ(Quadratbuchstaben(*q), "PLAYFIREXMBCDGHKNOQSTUVWZ");
    for (const std::string& Falsch : std::vector<std::string>{Alphabet.substr(1), Alphabet + "A", "ABCDEFGHIJLMNOPQRSTUVWXYZ",
                                                              "ABCDEFGHIKLMNOPQRSTUVWXYY", "abcdefghiklmnopqrstuvwxyz"})
        EXPECT_FALSE(QuadratAusBuchstaben(Falsch)) << Falsch;
}

// The program's "Q" and other tools' "X" read as the letters they stand
// for: the same plain text costs the same however the filler came in.
TEST(Quadratknacker, FuellerWerdenAlsFuellerGelesen)
{
    const Knackquadrat q = Wortquadrat("PLAYFAIR EXAMPLE");
    // HALLO WELT: the program writes HA LQ OW EL TQ, other tools HA LX LO WE LT.
    const Quadratknacker Eigen(Verschluesseln("HALLOWELT", "PLAYFAIR EXAMPLE"), std::nullopt);
    const Quadratknacker Fremd(Verschluesseln("HALXLOWELT", "PLAYFAIR EXAMPLE"), std::nullopt);
    const Quadratknacker Ohne(Verschluesseln("HALOWELT", "PLAYFAIR EXAMPLE"), std::nullopt);
    const Lesung e = Eigen.Lesen(q), f = Fremd.Lesen(q), o = Ohne.Lesen(q);
    EXPECT_EQ(e.Zeichen, 9u);
    EXPECT_EQ(f.Zeichen, 9u);
    EXPECT_EQ(o.Zeichen, 8u);
    // The filler left out, with its small cost.
    EXPECT_EQ(f.Kosten, e.Kosten + 4);
    // An X between two different letters is a letter.
    const Quadratknacker Text(Verschluesseln("TEXTE", "PLAYFAIR EXAMPLE"), std::nullopt);
    EXPECT_EQ(Text.Lesen(q).Zeichen, 5u);
    EXPECT_EQ(Eigen.Entschluesselt(q), "HALLOWELT \n");
}

TEST(Quadratknacker, WasNichtImQuadratStehtBleibtUndZaehltNicht)
{
    // Small letters and marks are no letters of the square: their pairs are
    // copied, and a text of nothing else has nothing to break.
    EXPECT_FALSE(Quadratknacker("abc, def!\n", std::nullopt).Entschluesselbar());
    const Quadratknacker k(Verschluesseln("DAS IST", "SCHLUESSEL") + "\nxy\n", std::nullopt);
    EXPECT_TRUE(k.Entschluesselbar());
    EXPECT_EQ(k.Buchstaben(), 6u);  // "DA", "IS" and "TQ"; "S " stays as it is
    const Knackquadrat q = Wortquadrat("SCHLUESSEL");
    EXPECT_EQ(k.Entschluesselt(q), "DAS IST \nxy\n");
}

TEST(Quadratknacker, AnfangMussPassen)
{
    const std::string g = Verschluesseln("TREFFENAMBAHNHOF", "NORDSEE");
    EXPECT_TRUE(Quadratknacker(g, "Treffen am").Moeglich());
    EXPECT_EQ(Quadratknacker(g, "Gr\xFC\xDF" "e, J\xF6rg").Anfangsbuchstaben(), "GRUESSEIOERG");
    EXPECT_FALSE(Quadratknacker(g, "12. 3.").Moeglich());                        // no letter
    EXPECT_FALSE(Quadratknacker(g, "TREFFEN AM BAHNHOF UM ZEHN").Moeglich());  // longer than the text
    // The known square gives the start; one that does not is never taken.
    const Quadratknacker k(g, "TREFFEN");
    EXPECT_EQ(k.Lesen(Wortquadrat("NORDSEE")).Fehlstellen, 0u);
    EXPECT_GT(k.Lesen(Wortquadrat("OSTSEE")).Fehlstellen, 0u);
    const Knackstand s = Knacken(k, 2);
    ASSERT_TRUE(s.Quadrat);
    EXPECT_EQ(s.Text.substr(0, 7), "TREFFEN");
}

TEST(Quadratknacker, EinBekannterAnfangHilft)
{
    // 60 letters and their first 17 known: half the restarts at least find
    // the rest. A restart that could never get a letter of the start wrong on
    // its way stayed near the first square that fitted it: none of these
    // eight found the text.
    const std::string Klartext = "NACHDEMERGEGANGENWARSASSENWIRNOCHLANGEIMGARTENUNDREDETENUEB";
    const Quadratknacker k(Verschluesseln(Klartext, "SOMMERABEND"), "Nachdem er gegangen");
    const std::string Richtig = k.Entschluesselt(Wortquadrat("SOMMERABEND"));
    unsigned Gefunden = 0;
    for (std::uint64_t Saat = 1; Saat <= 8; ++Saat) {
        const Neustartende e = k.Neustart(Saat);
        Gefunden += e.Wert.Fehlstellen == 0 && k.Entschluesselt(e.Quadrat) == Richtig ? 1 : 0;
    }
    EXPECT_GE(Gefunden, 4u);
}

TEST(Quadratknacker, BrichtEinenDeutschenTextAufEinemThread)
{
    // 150 letters of German prose the statistics never saw, under a random-looking square.
    const std::string Klartext = "WIRHABENUNSNUNENTSCHLOSSENDASALTEHAUSAMWALDRANDZUVERKAUFENDENNDIEKINDERWOHNENLAENGST"
                                 "INDERSTADTUNDDERGARTENMACHTUNSINZWISCHENMEHRMUEHEALSFREUDEIMSOMMER";
    ASSERT_EQ(Klartext.size(), 150u);
    const std::string Wort = "QMFKZBTXHVWAROPEYSCNGDULI";  // a square wholly at random
    const Quadratknacker k(Verschluesseln(Klartext, Wort), std::nullopt);
    const Knackstand s = Knacken(k, 12, 2);
    ASSERT_TRUE(s.Quadrat);
    EXPECT_EQ(s.Text, k.Entschluesselt(Wortquadrat(Wort)));
    EXPECT_EQ(s.Einschaetzung, Sicherheit::Sicher);
    EXPECT_LT(s.Neustarts, 12u);  // stopped once two restarts had found it
}

TEST(Quadratknacker, ZufallsbuchstabenSindRauschen)
{
    const std::string Rauschen = "QKVHZMBXPWGYTCFDLROUNESAIKZQXVWMBHYPGTFC";
    ASSERT_EQ(Rauschen.size(), 40u);
    const Quadratknacker k(Rauschen, std::nullopt);
    const Knackstand s = Knacken(k, 2);
    ASSERT_TRUE(s.Quadrat);
    EXPECT_EQ(s.Einschaetzung, Sicherheit::Rauschen);
}

TEST(Quadratknacker, NieSicherUnterSiebzigBuchstaben)
{
    // A square that gives real German of 60 letters is still only "unsicher":
    // at that length a wrong square may read as well.
    const std::string Klartext = "DERBRIEFKAMERSTNACHDREIWOCHENANUNDDANNWARALLESSCHONVORBEIAB";
    const Quadratknacker k(Verschluesseln(Klartext, "BRIEFTAUBE"), std::nullopt);
    const Lesung l = k.Lesen(Wortquadrat("BRIEFTAUBE"));
    EXPECT_EQ(k.Einschaetzen(l, 100, std::nullopt), Sicherheit::Unsicher);
}

TEST(Quadratknacker, PolierenFindetDieOrdnungDerZeilenUndSpalten)
{
    // Rows and columns of the right square in another order: the rectangles
    // decode as before, the pairs in one row or column otherwise.
    const std::string Klartext = "WIRHABENUNSNUNENTSCHLOSSENDASALTEHAUSAMWALDRANDZUVERKAUFENDENNDIEKINDERWOHNENLAENGST"
                                 "INDERSTADTUNDDERGARTENMACHTUNSINZWISCHENMEHRMUEHEALSFREUDEIMSOMMER";
    const std::string Wort = "QMFKZBTXHVWAROPEYSCNGDULI";
    const Quadratknacker k(Verschluesseln(Klartext, Wort), std::nullopt);
    const std::string Richtig = k.Entschluesselt(Wortquadrat(Wort));
    for (const std::string& Verstellt : std::vector<std::string>{
             "QMFKZWAROPBTXHVEYSCNGDULI",   // rows 2 and 3 swapped
             "KMFQZHTXBVOARWPCYSENLDUGI",   // columns 1 and 4 swapped
             "ULIGDFKZQMROPWASCNEYXHVBT"})  // rows reordered, columns shifted
        EXPECT_EQ(k.Entschluesselt(k.Polieren(*QuadratAusBuchstaben(Verstellt))), Richtig) << Verstellt;
}

TEST(Quadratknacker, PolierenLiestWoerter)
{
    // The keyword square's last column put before its third makes
    // "NACHDEMER" read "NACHDEMOR", which quadgrams rate better by 2.5 bits;
    // the words ("nachdem er gegangen") tell the right square.
    const std::string Klartext = "NACHDEMERGEGANGENWARSASSENWIRNOCHLANGEIMGARTENUNDREDETENUEBERDIEALTENZEITEN";
    const Knackquadrat Rechtes = Wortquadrat("SOMMERABEND");
    const Quadratknacker k(Verschluesseln(Klartext, "SOMMERABEND"), std::nullopt);
    const Knackquadrat Verstellt = *QuadratAusBuchstaben("SORMEABCNDFGKHILPUQTVWZXY");
    ASSERT_LT(k.Lesen(Verstellt).Kosten, k.Lesen(Rechtes).Kosten);
    ASSERT_NE(k.Entschluesselt(Verstellt), k.Entschluesselt(Rechtes));
    EXPECT_EQ(k.Entschluesselt(k.Polieren(Verstellt)), k.Entschluesselt(Rechtes));
    EXPECT_LT(k.Endkosten(Rechtes), k.Endkosten(Verstellt));
}
