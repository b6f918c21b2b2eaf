// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Alphabete.h"
#include "core/Zeichentafel.h"
#include "core/Zufallsgenerator.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Quadratschrift {

// The keyed fill of an N x N square as the key search needs it: the same
// draws and the same rule as Zufallsfuellung, but it keeps where each
// character went instead of a bordered table, and it can stop after any
// number of characters and go on later. Cells are numbered row by row from
// 0 (cell = row * N + column, both from 0).
template <int N>
class Schnellfuellung {
public:
    static constexpr int Felder = N * N;
    static constexpr std::string_view Alphabet = N == 5 ? Standardalphabet : ErweitertesAlphabet;
    // The marker stands in the extended alphabet: the cell it is put in
    // still counts as free, so a later character may take it.
    static constexpr int Markenindex = static_cast<int>(Alphabet.find(Marke));
    static constexpr bool MitMarke = Markenindex >= 0;
    // The one character that stands twice in the extended alphabet, the
    // slash: its first and its second index, or -1.
    static constexpr int DoppelErstes = [] {
        for (std::size_t i = 0; i < Alphabet.size(); ++i)
            if (Alphabet.find(Alphabet[i], i + 1) != std::string_view::npos)
                return static_cast<int>(i);
        return -1;
    }();
    static constexpr int DoppelZweites =
        DoppelErstes < 0 ? -1 : static_cast<int>(Alphabet.find(Alphabet[DoppelErstes], DoppelErstes + 1));

    void Beginnen(std::int32_t Schluessel)
    {
        Stand = static_cast<std::uint32_t>(Schluessel);  // as the generator is seeded
        Gesetzt = 0;
        Besetzt.fill(0);
    }

    // Places the characters from the next one up to Ziel - 1 (Ziel <= Felder).
    void FuellenBis(int Ziel)
    {
        if constexpr (MitMarke) {
            if (Gesetzt <= Markenindex && Markenindex < Ziel) {
                Setzen(Markenindex);
                Orte[Markenindex] = FreiesFeld();
                ++Gesetzt;
            }
        }
        Setzen(Ziel);
    }

    // Where the character with this index of the alphabet was put; for the
    // marker, the cell it was put in, which a later character may have taken.
    int Ort(int Index) const { return Orte[static_cast<std::size_t>(Index)]; }

    bool Belegt(int Feld) const { return Besetzt[static_cast<std::size_t>(Feld)] != 0; }

    // The one cell still free once the fill is complete (the marker's), or
    // -1 when every cell was taken.
    int FreiesFeldAmEnde() const
    {
        for (int Feld = 0; Feld < Felder; ++Feld)
            if (!Belegt(Feld))
                return Feld;
        return -1;
    }

    // The character in each cell once the fill is complete; the one cell no
    // character other than the marker took reads as the marker.
    std::array<Tafelzeichen, Felder> Inhalt() const
    {
        std::array<Tafelzeichen, Felder> Zellen;
        Zellen.fill(Marke);
        for (int i = 0; i < Felder; ++i)
            if (i != Markenindex)
                Zellen[Orte[static_cast<std::size_t>(i)]] = Alphabet[static_cast<std::size_t>(i)];
        return Zellen;
    }

private:
    // Draws a row, then a column, until the cell is free.
    int FreiesFeld()
    {
        for (;;) {
            const int Feld = Ziehen();
            if (!Belegt(Feld))
                return Feld;
        }
    }

    // Two draws of the generator, a row and then a column. The second state
    // is computed from the first one's predecessor directly, so that the
    // two multiplications don't wait for each other.
    static constexpr std::uint32_t A = Zufallsgenerator::Multiplikator;
    static constexpr std::uint32_t C = Zufallsgenerator::Inkrement;
    static constexpr std::uint32_t A2 = A * A;
    static constexpr std::uint32_t C2 = A * C + C;

    static unsigned Zahl(std::uint32_t Zustand)
    {
        return static_cast<unsigned>((static_cast<std::uint64_t>(Zustand) * N) >> 32);
    }

    int Ziehen()
    {
        const std::uint32_t Erster = Stand * A + C;
        Stand = Stand * A2 + C2;
        return static_cast<int>(Zahl(Erster) * N + Zahl(Stand));
    }

    static constexpr std::uint32_t A3 = A2 * A;
    static constexpr std::uint32_t C3 = C2 * A + C;
    static constexpr std::uint32_t A4 = A2 * A2;
    static constexpr std::uint32_t C4 = C2 * A2 + C2;

    // One attempt: the cell is written every time and only counts when it
    // was free, so that no branch depends on the draw.
    void Versuch(std::uint32_t Zeilenstand, std::uint32_t Spaltenstand, int& i)
    {
        const unsigned Feld = Zahl(Zeilenstand) * N + Zahl(Spaltenstand);
        const int Frei = Besetzt[Feld] ^ 1;
        Besetzt[Feld] = 1;
        Orte[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Feld);
        i += Frei;
    }

    // Two attempts per round: their four states all come from the state
    // before them, so the generator's chain of multiplications is a
    // quarter as long.
    void Setzen(int Ziel)
    {
        std::uint32_t s = Stand;
        int i = Gesetzt;
        // Without the marker the last character can only go to the one cell
        // still free, however many draws it would take to hit it (25 on
        // average of the square's 95): it is put there at once. The
        // generator's state is not kept right then, but no draw follows the
        // last character.
        const int Gezogen = !MitMarke && Ziel == Felder ? Felder - 1 : Ziel;
        while (i < Gezogen) {
            Versuch(s * A + C, s * A2 + C2, i);
            if (i >= Gezogen) {
                s = s * A2 + C2;
                break;
            }
            Versuch(s * A3 + C3, s * A4 + C4, i);
            s = s * A4 + C4;
        }
        if (i < Ziel) {
            for (int Feld = 0; Feld < Felder; ++Feld)
                if (!Belegt(Feld))
                    Orte[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Feld);
            Besetzt[Orte[static_cast<std::size_t>(i)]] = 1;
            ++i;
        }
        Gesetzt = i;
        Stand = s;
    }

    std::uint32_t Stand = 0;
    int Gesetzt = 0;
    std::array<std::uint8_t, Felder> Besetzt{};  // 1 where a character other than the marker stands
    std::array<std::uint8_t, Felder> Orte{};
};

} // namespace Quadratschrift
