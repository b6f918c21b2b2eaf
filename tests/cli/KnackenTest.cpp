// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programmlauf.h"

#include <string>
#include <vector>

namespace {

using Knacken = Programmlauf;

// German the statistics never saw, enciphered by the filter itself under a
// keyword square and under one of the tools that write X for a double.
constexpr std::string_view Brief =
    "LIEBEMARTAWIRSINDGUTANGEKOMMENDASHOTELLIEGTDIREKTAMSEEUNDVONUNSEREMZIMMERSEHENWIRDIEBERGEMORGEN"
    "WOLLENWIRMITDEMSCHIFFZURINSELFAHRENWENNDASWETTERHAELT";

} // namespace

TEST_F(Knacken, FindetDasQuadratUndDenText)
{
    const auto Geheim = Starten({"-a", "standardalphabet", "-w", "Sommerferien"}, std::string(Brief) + "\n");
    ASSERT_EQ(Geheim.Code, 0) << Geheim.Fehler;
    const auto Klar = Starten({"-d", "-a", "standardalphabet", "-w", "Sommerferien"}, Geheim.Aus);
    const auto r = Starten({"--knacken", "-j", "4", "--zeit", "120"}, Geheim.Aus);
    ASSERT_EQ(r.Code, 0) << r.Fehler;
    const auto Zeilenende = r.Aus.find("\r\n");
    ASSERT_NE(Zeilenende, std::string::npos) << r.Aus;
    const std::string Kopf = r.Aus.substr(0, Zeilenende);
    EXPECT_EQ(Kopf.find('\t'), 25u) << Kopf;
    EXPECT_EQ(r.Aus.substr(Zeilenende + 2), Klar.Aus);
    // The square's letters as a word give the same text back.
    const auto Wieder = Starten({"-d", "-a", "standardalphabet", "-w", Kopf.substr(0, 25)}, Geheim.Aus);
    EXPECT_EQ(Wieder.Aus, Klar.Aus);
}

TEST_F(Knacken, AnfangZufallUndTexteOhneBuchstabenpaar)
{
    // Random letters: whatever square comes out reads like noise, and says so.
    const auto Zufall = Starten({"--knacken", "-j", "2", "--zeit", "1"}, "QKVHZMBXPWGYTCFDLROUNESAIKZQXVWMBHYPGTFC\n");
    EXPECT_EQ(Zufall.Code, 0) << Zufall.Fehler;
    EXPECT_NE(Zufall.Aus.find("\tRauschen\r\n"), std::string::npos) << Zufall.Aus;
    EXPECT_NE(Zufall.Fehler.find("(Rauschen)"), std::string::npos) << Zufall.Fehler;
    // The start holds even where the rest is noise.
    const auto Anfang = Starten({"--knacken", "-j", "2", "--zeit", "2", "--anfang", "Hallo, Jürgen!", "-u"},
                                "QKVHZMBXPWGYTCFDLROUNESAIKZQXVWMBHYPGTFC\n");
    EXPECT_EQ(Anfang.Code, 0) << Anfang.Fehler;
    EXPECT_NE(Anfang.Aus.find("\r\nHALLOIUERGEN"), std::string::npos) << Anfang.Aus;

    struct Fall {
        const char* Eingabe;
        std::vector<std::string> Mehr;
        const char* Meldung;
    };
    const Fall Faelle[] = {
        {"\n\n", {}, "enthält keinen Geheimtext"},
        {"123 456, 789!\n", {}, "kein Paar aus zwei Großbuchstaben"},
        {"ABCDEFGH\n", {"--anfang", "12:30"}, "keinen Buchstaben des Quadrats"},
        {"ABCDEFGH\n", {"--anfang", "ABCDEFGHIKL"}, "mehr Buchstaben, als der Text hat"},
    };
    for (const auto& f : Faelle) {
        std::vector<std::string> Argumente = {"--knacken", "--zeit", "1"};
        Argumente.insert(Argumente.end(), f.Mehr.begin(), f.Mehr.end());
        const auto r = Starten(Argumente, f.Eingabe);
        EXPECT_EQ(r.Code, 1) << f.Meldung;
        EXPECT_EQ(r.Aus, "");
        EXPECT_NE(r.Fehler.find(f.Meldung), std::string::npos) << r.Fehler;
    }
}

TEST_F(Knacken, FalscheAufrufe)
{
    struct Fall {
        std::vector<std::string> Argumente;
        const char* Meldung;
    };
    const Fall Faelle[] = {
        {{"--knacken", "--suchen"}, "--knacken und --suchen schließen einander aus"},
        {{"--knacken", "--schritte"}, "--knacken und --schritte schließen einander aus"},
        {{"--knacken", "-t"}, "--knacken und -t schließen einander aus"},
        {{"--knacken", "-s", "5"}, "-s passt nicht dazu"},
        {{"--knacken", "-w", "WORT"}, "-w passt nicht dazu"},
        {{"--knacken", "-a", "erweitert"}, "nur mit -a standardalphabet"},
        {{"--knacken", "-a", "standardmatrix"}, "nur mit -a standardalphabet"},
        {{"--knacken", "--bereich", "0:5"}, "gelten nur mit --suchen"},
        {{"--knacken", "--anzahl", "3"}, "gelten nur mit --suchen"},
        {{"--zeit", "5"}, "--zeit gilt nur mit --knacken"},
        {{"--suchen", "--zeit", "5"}, "--zeit gilt nur mit --knacken"},
        {{"--knacken", "--zeit", "0"}, "--zeit nimmt Sekunden"},
        {{"--knacken", "--zeit", "1.5"}, "--zeit nimmt Sekunden"},
        {{"--knacken", "--anfang", ""}, "ist leer"},
        {{"--anfang", "X"}, "gelten nur mit --suchen oder --knacken"},
    };
    for (const auto& f : Faelle) {
        const auto r = Starten(f.Argumente, "ABCD\n");
        EXPECT_EQ(r.Code, 2) << f.Meldung;
        EXPECT_EQ(r.Aus, "");
        EXPECT_NE(r.Fehler.find(f.Meldung), std::string::npos) << r.Fehler;
    }
}
