// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/MatrixAufbau.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

// The decodings of each pair of a text by the plain rules over the table of
// the key, the run's own first and then, for the first pairs up to Bis
// characters, the other readings of its slashes: a pair with a slash read
// from either slash cell, a pair "//" from both in either order or from
// one of them and the "Q". Each line's pairs, line by line.
inline std::vector<std::vector<std::vector<std::string>>> Paarlesarten(std::string_view Text, Alphabetmodus Modus,
                                                                        std::int32_t Schluessel, std::size_t Bis)
{
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [Schluessel] { return std::to_string(Schluessel); });
    std::vector<Feld> Striche;
    for (int r = 1; r <= t.Seitenlaenge; ++r)
        for (int c = 1; c <= t.Seitenlaenge; ++c)
            if (t.Zelle(r, c) == '/')
                Striche.push_back({r, c});
    auto Klar = [&t](Feld f1, Feld f2) {
        if (f1.Zeile == f2.Zeile)
            return std::string{t.Zelle(f1.Zeile, f1.Spalte - 1), t.Zelle(f2.Zeile, f2.Spalte - 1)};
        if (f1.Spalte == f2.Spalte)
            return std::string{t.Zelle(f1.Zeile - 1, f1.Spalte), t.Zelle(f2.Zeile - 1, f2.Spalte)};
        return std::string{t.Zelle(f1.Zeile, f2.Spalte), t.Zelle(f2.Zeile, f1.Spalte)};
    };
    std::vector<std::vector<std::vector<std::string>>> Zeilen;
    std::size_t Stelle = 0;
    for (const auto Zeile : TextZuZeilen(Text)) {
        std::string z(Zeile);
        if (z.size() % 2 != 0)
            z.push_back('Q');
        auto& Paare = Zeilen.emplace_back();
        for (std::size_t j = 0; j < z.size(); j += 2, Stelle += 2) {
            std::vector<std::string> Moeglich = {ZeileUmwandeln(z.substr(j, 2), t, Modus, Richtung::Decodieren, false)};
            const bool Innen = t.Finden(z[j]).ImQuadrat() && t.Finden(z[j + 1]).ImQuadrat();
            if (Stelle < Bis && Innen && Striche.size() == 2) {
                if (z[j] == '/' && z[j + 1] == '/') {
                    for (const Feld f : Striche)
                        Moeglich.push_back(Klar(f, t.Finden('Q')));
                    Moeglich.push_back(Klar(Striche[0], Striche[1]));
                    Moeglich.push_back(Klar(Striche[1], Striche[0]));
                } else if (z[j] == '/' || z[j + 1] == '/') {
                    const auto Felder = [&](char c) { return c == '/' ? Striche : std::vector<Feld>{t.Finden(c)}; };
                    for (const Feld f1 : Felder(z[j]))
                        for (const Feld f2 : Felder(z[j + 1]))
                            Moeglich.push_back(Klar(f1, f2));
                }
            }
            Paare.push_back(Moeglich);
        }
        ++Stelle;
    }
    return Zeilen;
}

// A line of raw pairs restored as a run restores it; Ganz: it is the whole
// line, so that a last "Q" is its end.
inline std::string Wiederhergestellt(std::string Roh, bool Ganz)
{
    Wiederherstellen(Roh, Ganz);
    return Roh;
}

// Every reading of a text's first Bis characters, each as a run prints it.
inline std::vector<std::string> Lesarten(std::string_view Text, Alphabetmodus Modus, std::int32_t Schluessel, std::size_t Bis)
{
    std::vector<std::string> Alle = {""};
    for (const auto& Paare : Paarlesarten(Text, Modus, Schluessel, Bis)) {
        std::vector<std::string> Zeilen = {""};
        for (const auto& Moeglich : Paare) {
            std::vector<std::string> Weiter;
            for (const auto& z : Zeilen)
                for (const auto& m : Moeglich)
                    Weiter.push_back(z + m);
            Zeilen = std::move(Weiter);
        }
        std::vector<std::string> Weiter;
        for (const auto& a : Alle)
            for (const auto& z : Zeilen)
                Weiter.push_back(a + Wiederhergestellt(z, true) + '\n');
        std::sort(Weiter.begin(), Weiter.end());
        Weiter.erase(std::unique(Weiter.begin(), Weiter.end()), Weiter.end());
        Alle = std::move(Weiter);
    }
    return Alle;
}

// Whether the text may begin with the start under the key: a search through
// the readings pair by pair that gives up on one as soon as its restored
// text leaves the start, so that a text full of slashes stays cheap.
inline bool KannBeginnen(std::string_view Text, Alphabetmodus Modus, std::int32_t Schluessel, std::string_view Anfang)
{
    const auto Zeilen = Paarlesarten(Text, Modus, Schluessel, Anfang.size());
    // Zeile, Paar: where the reading goes on; Davor: the lines before, restored; Roh: this line so far.
    auto Weiter = [&](auto& Selbst, std::size_t Zeile, std::size_t Paar, const std::string& Davor,
                      const std::string& Roh) -> bool {
        const bool Ganz = Zeile < Zeilen.size() && Paar == Zeilen[Zeile].size();
        const std::string Bisher = Davor + Wiederhergestellt(Roh, Ganz) + (Ganz ? "\n" : "");
        const std::size_t n = std::min(Bisher.size(), Anfang.size());
        if (Bisher.compare(0, n, Anfang.substr(0, n)) != 0)
            return false;
        if (Bisher.size() >= Anfang.size())
            return true;
        if (Zeile == Zeilen.size())
            return false;  // the text ends before the start does
        if (Ganz)
            return Selbst(Selbst, Zeile + 1, 0, Bisher, "");
        for (const auto& m : Zeilen[Zeile][Paar])
            if (Selbst(Selbst, Zeile, Paar + 1, Davor, Roh + m))
                return true;
        return false;
    };
    return Weiter(Weiter, 0, 0, "", "");
}

} // namespace Quadratschrift
