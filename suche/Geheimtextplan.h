// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Deutschwertung.h"
#include "suche/Schnellfuellung.h"

#include "core/Grundtypen.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace Quadratschrift::Suchplan {

// Where a character of a pair is looked up: the index of a character that
// stands once in the alphabet, or one of these.
constexpr std::uint8_t DoppeltesZeichen = 254;  // stands twice: the later of its two cells
constexpr std::uint8_t MarkenZeichen = 255;     // the one cell that reads as the marker

// One pair of the ciphertext after the merge and the doubles rule.
struct Planpaar {
    bool ImQuadrat = false;
    Tafelzeichen Roh1 = 0;  // the pair as it stands, copied when not in the square
    Tafelzeichen Roh2 = 0;
    std::uint8_t Code1 = 0;
    std::uint8_t Code2 = 0;
    // A slash of the ciphertext may come from either of its two cells, and
    // the pair "//" (which a run reads as "/Q") from both (see Lesarten).
    bool Mehrdeutig = false;
    bool Strichpaar = false;  // the pair was "//" before the doubles rule
};

struct Planzeile {
    std::size_t Erstes = 0;  // index of the first pair
    std::size_t Paare = 0;
    bool Ganz = false;  // all its pairs are in the plan: it is restored to its end and a '\n' follows
};

// The cells a pair at (Ort1, Ort2) decodes to: the left neighbours in a
// common row, the upper ones in a common column, else the other corners.
template <int N>
constexpr std::pair<int, int> Klarfelder(int Ort1, int Ort2)
{
    const int z1 = Ort1 / N;
    const int s1 = Ort1 % N;
    const int z2 = Ort2 / N;
    const int s2 = Ort2 % N;
    if (z1 == z2)
        return {z1 * N + (s1 + N - 1) % N, z2 * N + (s2 + N - 1) % N};
    if (s1 == s2)
        return {((z1 + N - 1) % N) * N + s1, ((z2 + N - 1) % N) * N + s2};
    return {z1 * N + s2, z2 * N + s1};
}

// Klarfelder of every pair of cells, the first cell in the low byte: the
// first look decodes a pair with one table read.
template <int N>
inline constexpr auto Klarfeldtafel = [] {
    std::array<std::uint16_t, static_cast<std::size_t>(N) * N * N * N> t{};
    for (int a = 0; a < N * N; ++a)
        for (int b = 0; b < N * N; ++b) {
            const auto [t1, t2] = Klarfelder<N>(a, b);
            t[static_cast<std::size_t>(a * N * N + b)] = static_cast<std::uint16_t>(t1 | t2 << 8);
        }
    return t;
}();

template <int N>
unsigned Klarfeldpaar(int Ort1, int Ort2)
{
    return Klarfeldtafel<N>[static_cast<std::size_t>(Ort1) * N * N + static_cast<std::size_t>(Ort2)];
}

// Where each code is looked up once the fill is complete.
template <int N>
struct Lagen {
    // Only the codes of the alphabet and the two special ones are ever read.
    std::array<std::uint8_t, 256> Ort;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<Tafelzeichen, static_cast<std::size_t>(N) * N> Inhalt;

    explicit Lagen(const Schnellfuellung<N>& f) : Inhalt(f.Inhalt())
    {
        using F = Schnellfuellung<N>;
        for (int i = 0; i < N * N; ++i)
            Ort[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(f.Ort(i));
        // The lookup finds the later of two equal cells in row-major order,
        // and the marker in the one cell no other character took.
        if constexpr (F::MitMarke)
            Ort[MarkenZeichen] = static_cast<std::uint8_t>(f.FreiesFeldAmEnde());
        if constexpr (F::DoppelErstes >= 0)
            Ort[DoppeltesZeichen] = static_cast<std::uint8_t>(std::max(f.Ort(F::DoppelErstes), f.Ort(F::DoppelZweites)));
    }
};

// The pairs of cells a pair of the plan may be read from: the ones a run
// looks up, and where the ciphertext has a slash, either slash cell. The
// pair "//" is read as the two slash cells in either order, or as a run
// reads it after the doubles rule, a slash and the "Q". The readings come
// in the order of the alphabet, not by which slash cell is the later one,
// so that a key and its partner (whose later slash cell may be the other
// one) read every text alike.
template <int N, typename Orte>
int Lesarten(const Planpaar& p, const Orte& Ort, std::array<std::pair<int, int>, 4>& Felder)
{
    const int a = Ort(p.Code1);
    const int b = Ort(p.Code2);
    Felder[0] = {a, b};
    if constexpr (Schnellfuellung<N>::DoppelErstes < 0) {
        return 1;
    } else {
        if (!p.Mehrdeutig)
            return 1;
        const int x = Ort(Schnellfuellung<N>::DoppelErstes);
        const int y = Ort(Schnellfuellung<N>::DoppelZweites);
        if (p.Strichpaar) {
            Felder = {{{x, b}, {y, b}, {x, y}, {y, x}}};
            return 4;
        }
        if (p.Code1 == DoppeltesZeichen && p.Code2 == DoppeltesZeichen) {
            Felder = {{{x, y}, {y, x}}};  // after the doubles rule only "//" has two slashes
            return 2;
        }
        if (p.Code1 == DoppeltesZeichen) {
            Felder = {{{x, b}, {y, b}}};
            return 2;
        }
        Felder = {{{a, x}, {a, y}}};
        return 2;
    }
}

template <int N>
int Lesarten(const Planpaar& p, const Lagen<N>& L, std::array<std::pair<int, int>, 4>& Felder)
{
    return Lesarten<N>(p, [&L](int Code) -> int { return L.Ort[static_cast<std::size_t>(Code)]; }, Felder);
}

// The plan of a ciphertext: its pairs after the merge and the doubles rule,
// line by line, as far as a score or a known start needs them, each with
// the codes its characters are looked up by; and the decoding of the plan
// by a complete square.
class Geheimtextplan {
public:
    // Bedarf: how many decoded characters the plan must reach.
    Geheimtextplan(Alphabetmodus Modus, std::string_view Text, std::size_t Bedarf);

    Alphabetmodus Modus;
    int N;
    std::string_view Alphabet;
    std::array<int, 256> Index{};  // code of each byte, or -1 when not in the square
    std::vector<Planpaar> Paare;
    std::vector<Planzeile> Zeilen;
    std::size_t Laenge = 0;         // characters the plan decodes, '\n's included
    bool Entschluesselbar = false;  // some pair of the plan is in the square

    // The plan's text up to Bis characters (or a pair more): Paar(z, j, n)
    // for the j-th pair of each line z, n characters into the text, and
    // Zeilenende(n) after each line that the plan holds whole, which counts
    // as one character. Returns the number of characters. Decodieren and
    // the looks' steps both go this way, so the looks' steps are the text's.
    template <typename JePaar, typename JeZeilenende>
    std::size_t Gehen(std::size_t Bis, const JePaar& Paar, const JeZeilenende& Zeilenende) const
    {
        std::size_t n = 0;
        for (const Planzeile& z : Zeilen) {
            if (n >= Bis)
                break;
            std::size_t j = 0;
            for (; j < z.Paare && n < Bis; ++j, n += 2)
                Paar(z, j, n);
            if (z.Ganz && j == z.Paare)
                Zeilenende(n++);
        }
        return n;
    }

    // The text up to Bis characters (or a pair more), restored, with a '\n'
    // after each line that the plan holds whole; Ziel holds Laenge + 2. With
    // Waehlen a pair with a slash is read as it reads best by that score
    // (LesartWaehlen), else as a run reads it.
    template <int Seite>
    std::size_t Decodieren(const Lagen<Seite>& L, char* Ziel, std::size_t Bis, const Deutschwertung* Waehlen) const
    {
        const auto Paar = [&](const Planzeile& z, std::size_t j, std::size_t n) {
            const Planpaar& p = Paare[z.Erstes + j];
            if (p.ImQuadrat && Waehlen != nullptr && p.Mehrdeutig) {
                LesartWaehlen(p, L, *Waehlen, Ziel, n);
            } else if (p.ImQuadrat) {
                const auto [t1, t2] = Klarfelder<Seite>(L.Ort[p.Code1], L.Ort[p.Code2]);
                Ziel[n] = L.Inhalt[static_cast<std::size_t>(t1)];
                Ziel[n + 1] = L.Inhalt[static_cast<std::size_t>(t2)];
            } else {
                Ziel[n] = p.Roh1;
                Ziel[n + 1] = p.Roh2;
            }
        };
        const std::size_t n = Gehen(Bis, Paar, [Ziel](std::size_t Stelle) { Ziel[Stelle] = '\n'; });
        // Only the last line may be cut off: its last "Q" is not at its end.
        Wiederherstellen({Ziel, n}, false);
        return n;
    }

private:
    // Of the readings of a pair with a slash, the one whose two characters
    // cost least after the two characters before them: the true key's text
    // is German under one of them, and a score of the run's reading alone
    // may lose it.
    template <int Seite>
    static void LesartWaehlen(const Planpaar& p, const Lagen<Seite>& L, const Deutschwertung& Wertung, char* Ziel,
                              std::size_t n)
    {
        std::array<std::pair<int, int>, 4> Felder{};
        const int Anzahl = Lesarten(p, L, Felder);
        Deutschwertung::Stand Davor = Wertung.Beginn();
        for (std::size_t i = n >= 2 ? n - 2 : 0; i < n; ++i)
            Wertung.Zeichenkosten(Davor, Ziel[i]);
        std::uint32_t Beste = std::numeric_limits<std::uint32_t>::max();
        for (int i = 0; i < Anzahl; ++i) {
            const auto [t1, t2] = Klarfelder<Seite>(Felder[static_cast<std::size_t>(i)].first,
                                                    Felder[static_cast<std::size_t>(i)].second);
            const Tafelzeichen c1 = L.Inhalt[static_cast<std::size_t>(t1)];
            const Tafelzeichen c2 = L.Inhalt[static_cast<std::size_t>(t2)];
            Deutschwertung::Stand s = Davor;
            const std::uint32_t k = Wertung.Zeichenkosten(s, c1) + Wertung.Zeichenkosten(s, c2);
            if (k < Beste) {
                Beste = k;
                Ziel[n] = c1;
                Ziel[n + 1] = c2;
            }
        }
    }
};

} // namespace Quadratschrift::Suchplan
