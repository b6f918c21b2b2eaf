// SPDX-License-Identifier: GPL-3.0-or-later
// The solver of any 5 x 5 square on German texts it never saw: for each
// length, the ten texts of bench/Knacktexte.h cut to so many letters, half
// under random squares and half under keyword squares, half enciphered by
// the program's own rules ("Q" for a double) and half as other tools do
// ("X" between a double, "X" to pad). Each run gets every core and at most
// SEKUNDEN (60); it stops early once three restarts agree. A text counts
// as found when the square decodes it as the right square does. The table:
// letters, found, median time with its range, and how often "sicher" stood
// beside a wrong square. Each line also shows the score of the right square:
// a wrong square found above it is the model's miss, one below it the
// search's.
//
//   build/bench/quadratschrift_knack_benchmark [-j THREADS] [-t TEXT,...] [SEKUNDEN [LAENGE...]]
//
// -j and -t (texts counted from 1) are for trying a change on a few texts
// with fewer cores; the table of the README is made without them.

#include "suche/Knacklauf.h"

#include "core/Alphabete.h"
#include "core/Schluesselwort.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include "Knacktexte.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Quadratschrift;

// The letters of a text as the 5 x 5 square writes them.
std::string Buchstaben(std::string_view Text)
{
    return WortquadratPlanen(Text, Alphabetmodus::Standardalphabet).Gelesen;
}

// Other tools' way: an X between the two letters of a double pair, an X
// to pad.
std::string MitX(const std::string& Klartext)
{
    std::string s;
    for (const char c : Klartext) {
        if (s.size() % 2 == 1 && s.back() == c)
            s += 'X';
        s += c;
    }
    if (s.size() % 2 == 1)
        s += 'X';
    return s;
}

constexpr std::array<std::string_view, 5> Woerter = {"Sonnenblume", "Wanderschuh", "Kaffeetasse", "Zugspitze",
                                                      "Morgenrot"};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned Threads = 0;
    std::vector<bool> Gewaehlt(Knacktexte::Texte.size(), true);
    int a = 1;
    for (; a + 1 < argc; a += 2) {
        const std::string Option = argv[a];
        if (Option == "-j") {
            Threads = static_cast<unsigned>(std::atoi(argv[a + 1]));
        } else if (Option == "-t") {
            std::fill(Gewaehlt.begin(), Gewaehlt.end(), false);
            for (const char* t = argv[a + 1]; *t != '\0';) {
                char* Ende = nullptr;
                const long n = std::strtol(t, &Ende, 10);
                if (Ende == t)
                    break;
                if (n >= 1 && static_cast<std::size_t>(n) <= Gewaehlt.size())
                    Gewaehlt[static_cast<std::size_t>(n - 1)] = true;
                t = *Ende == ',' ? Ende + 1 : Ende;
            }
        } else {
            break;
        }
    }
    const double Sekunden = a < argc ? std::atof(argv[a]) : 60.0;
    std::vector<std::size_t> Laengen;
    for (int i = a + 1; i < argc; ++i)
        Laengen.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
    if (Laengen.empty())
        Laengen = {100, 80, 60, 40};

    std::mt19937_64 Zufall(20270105);
    std::vector<std::string> Quadrate;
    for (std::size_t i = 0; i < Knacktexte::Texte.size(); ++i) {
        if (i % 2 == 1) {
            Quadrate.push_back(WortquadratPlanen(Woerter[i / 2], Alphabetmodus::Standardalphabet).Zeichenfolge());
            continue;
        }
        std::string q(Standardalphabet);
        std::shuffle(q.begin(), q.end(), Zufall);
        Quadrate.push_back(q);
    }

    struct Zeile {
        std::size_t Laenge = 0;
        int Gefunden = 0;
        int FalschSicher = 0;
        int RichtigSicher = 0;
        std::vector<double> Zeiten;
    };
    std::vector<Zeile> Tabelle;
    for (const std::size_t Laenge : Laengen) {
        Zeile z;
        z.Laenge = Laenge;
        for (std::size_t i = 0; i < Knacktexte::Texte.size(); ++i) {
            if (!Gewaehlt[i])
                continue;
            const std::string Klar = Buchstaben(Knacktexte::Texte[i]).substr(0, Laenge);
            const bool X = i % 4 >= 2;
            Zeichentafel Tafel;
            WortquadratAufbauen(Tafel, Quadrate[i], Alphabetmodus::Standardalphabet);
            const std::string Geheim = ZeileUmwandeln(X ? MitX(Klar) : Klar, Tafel, Alphabetmodus::Standardalphabet,
                                                      Richtung::Codieren, false);
            const Quadratknacker Knacker(Geheim, std::nullopt);
            Knackgrenzen Grenzen;
            Grenzen.Sekunden = Sekunden;
            Grenzen.Threads = Threads;
            Knacklauf Lauf(Knacker, Grenzen);
            const Knackstand s = Lauf.Ergebnis();
            const double t = Lauf.Sekunden();
            const Knackquadrat Rechtes = *QuadratAusBuchstaben(Quadrate[i]);
            const bool Richtig = s.Quadrat && s.Text == Knacker.Entschluesselt(Rechtes);
            z.Gefunden += Richtig ? 1 : 0;
            z.FalschSicher += !Richtig && s.Einschaetzung == Sicherheit::Sicher ? 1 : 0;
            z.RichtigSicher += Richtig && s.Einschaetzung == Sicherheit::Sicher ? 1 : 0;
            z.Zeiten.push_back(t);
            std::printf("%3zu Buchstaben, Text %zu (%s, %s): %-8s %5.1f s, %4llu Neustarts, %u gleich, Wertung %d (richtig %d), %s\n",
                        Laenge, i + 1, i % 2 == 1 ? "Wort" : "zufällig", X ? "X" : "Q", Richtig ? "gefunden" : "falsch",
                        t, static_cast<unsigned long long>(s.Neustarts), s.Gleiche,
                        s.Quadrat ? Quadratknacker::Wertung(s.Wert) : 0,
                        Quadratknacker::Wertung(Knacker.Lesen(Rechtes)), Einschaetzung(s.Einschaetzung));
            std::fflush(stdout);
        }
        if (!z.Zeiten.empty())
            Tabelle.push_back(z);
    }
    std::printf("\n| Buchstaben | gefunden | Zeit (Median, Spanne) | falsch „sicher“ | gefunden und „sicher“ |\n"
                "|---:|---:|---|---:|---:|\n");
    for (const Zeile& z : Tabelle)
        std::printf("| %zu | %d von %zu | %.1f s (%.1f–%.1f s) | %d | %d |\n", z.Laenge, z.Gefunden, z.Zeiten.size(),
                    Median(z.Zeiten), *std::min_element(z.Zeiten.begin(), z.Zeiten.end()),
                    *std::max_element(z.Zeiten.begin(), z.Zeiten.end()), z.FalschSicher, z.RichtigSicher);
    return 0;
}
