// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Geheimtextplan.h"
#include "suche/Schnellfuellung.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quadratschrift::Suchplan {

// A character of the start, where it falls: the indices of the characters
// in the square that decode to it. Offen: no check (not covered by the
// start, or the marker, whose cell is known only at the end).
struct Zellpruefung {
    bool Offen = true;
    std::uint8_t Anzahl = 0;
    std::array<std::uint8_t, 3> Indizes{};
};

struct Paarpruefung {
    std::uint8_t Code1 = 0;
    std::uint8_t Code2 = 0;
    int Frueh = 0;  // one character of the pair is placed once this many are
    int Ab = 0;     // both are
    Zellpruefung Erste;
    Zellpruefung Zweite;
};

// A pair of the square that the start covers, with the characters each of
// its places may decode to so that the restored text reads the start there
// (Bis: how many of its two places the start reaches).
struct Anfangspaar {
    std::size_t Paar = 0;
    int Bis = 0;
    std::array<std::string, 2> Erlaubt;
};

// The checks of a known start of the plain text: which characters each
// pair must decode to so that the restored text begins with it, the checks
// of the pairs during the fill, and the check of a complete square.
class Anfangspruefung {
public:
    Anfangspruefung(const Geheimtextplan& Plan, std::string Anfang);

    // False when no key can give the start: its line ends, its length or a
    // character that no square can yield don't fit the text.
    bool Moeglich() const { return Zugeordnet; }

    // The binary logarithm of the share of squares that decode the start.
    double Zufallsbits() const;

    // Whether the fill of a key, stopped at each of Schritte, passes the
    // checks due there: false drops the key, and never one that gives the start.
    template <int Seite>
    [[gnu::always_inline]] bool Fuellen(Schnellfuellung<Seite>& f) const
    {
        std::size_t Aktiv = 0;
        for (const int Schritt : Pruefschritte) {
            f.FuellenBis(Schritt);
            while (Aktiv < Pruefpaare.size() && Pruefpaare[Aktiv].Frueh <= Schritt)
                ++Aktiv;
            for (std::size_t i = 0; i < Aktiv; ++i)
                if (!Besteht(Pruefpaare[i], f, Schritt))
                    return false;
        }
        return true;
    }

    // Whether a complete square decodes the start under some reading of its slashes.
    template <int Seite>
    bool Passt(const Lagen<Seite>& L) const
    {
        std::array<std::pair<int, int>, 4> Felder{};
        for (const Anfangspaar& a : Anfangspaare) {
            const int Anzahl = Lesarten(Plan.Paare[a.Paar], L, Felder);
            bool Ja = false;
            for (int i = 0; i < Anzahl && !Ja; ++i) {
                const auto [t1, t2] = Klarfelder<Seite>(Felder[static_cast<std::size_t>(i)].first,
                                                        Felder[static_cast<std::size_t>(i)].second);
                Ja = a.Erlaubt[0].find(L.Inhalt[static_cast<std::size_t>(t1)]) != std::string::npos
                     && (a.Bis < 2 || a.Erlaubt[1].find(L.Inhalt[static_cast<std::size_t>(t2)]) != std::string::npos);
            }
            if (!Ja)
                return false;
        }
        return true;
    }

private:
    bool Zuordnen();
    void Ordnen();
    std::optional<Zellpruefung> Zelle(std::string_view Moegliche) const;

    // Whether a pair can still decode to what the start needs, Gesetzt
    // characters into the fill. It never rules out a key that gives the
    // start: a character's cell, once placed, never changes (the pairs
    // checked here have no marker, the one character whose cell another may
    // take), a cell that holds another character never becomes free, and a
    // character not yet placed can only land in a free cell. So "placed
    // elsewhere" and "cell taken by another" are final, and everything else
    // is let through.
    //
    // With one of the pair's two characters placed, its cell P alone bounds
    // where the pair decodes to, wherever the other one lands (see
    // Klarfelder): the first place in P's row or right above P when P is the
    // first character's, in P's row or column when it is the second's; the
    // second place the other way round. A character that must be decoded
    // and is placed already has to stand there.
    template <int Seite>
    static bool Besteht(const Paarpruefung& p, const Schnellfuellung<Seite>& f, int Gesetzt)
    {
        // The 5 x 5 squares check a pair only once both are placed (see Ordnen).
        if (Seite == 5 || Gesetzt >= p.Ab) {
            const auto [t1, t2] = Klarfelder<Seite>(f.Ort(p.Code1), f.Ort(p.Code2));
            auto Passt = [&](const Zellpruefung& z, int Feld) {
                if (z.Offen)
                    return true;
                bool Ja = false;
                for (std::uint8_t i = 0; i < z.Anzahl; ++i) {
                    const int Index = z.Indizes[i];
                    Ja |= Index < Gesetzt ? f.Ort(Index) == Feld : !f.Belegt(Feld);
                }
                return Ja;
            };
            return Passt(p.Erste, t1) && Passt(p.Zweite, t2);
        }
        const bool ErstesDa = p.Code1 < Gesetzt;
        const int P = f.Ort(ErstesDa ? p.Code1 : p.Code2);
        const int Zeile = P / Seite;
        const int Spalte = P % Seite;
        const int Darueber = ((Zeile + Seite - 1) % Seite) * Seite + Spalte;
        auto Moeglich = [&](const Zellpruefung& z, bool InSpalte) {
            if (z.Offen)
                return true;
            bool Ja = false;
            for (std::uint8_t i = 0; i < z.Anzahl; ++i) {
                const int Index = z.Indizes[i];
                const int Feld = f.Ort(Index);
                Ja |= Index >= Gesetzt || Feld / Seite == Zeile || (InSpalte ? Feld % Seite == Spalte : Feld == Darueber);
            }
            return Ja;
        };
        return Moeglich(p.Erste, !ErstesDa) && Moeglich(p.Zweite, ErstesDa);
    }

    const Geheimtextplan& Plan;
    std::string Anfang;
    bool Zugeordnet = true;
    std::vector<Anfangspaar> Anfangspaare;
    std::vector<Paarpruefung> Pruefpaare;  // sorted by Frueh
    std::vector<int> Pruefschritte;        // after how many characters to check
};

} // namespace Quadratschrift::Suchplan
