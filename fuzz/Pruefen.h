// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"
#include "core/Prozessor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Quadratschrift {

// The modes the targets run in.
inline constexpr std::array<Alphabetmodus, 3> Modi = {Alphabetmodus::Standardmatrix, Alphabetmodus::Standardalphabet,
                                                      Alphabetmodus::ErweitertesAlphabet};

// What an input's first byte picks: the number of a mode in Modi, a
// direction, and what is left of the byte for a target's own choices.
struct Erstwahl {
    std::size_t ModusNr;
    Richtung d;
    std::size_t Rest;
};

constexpr Erstwahl ErstesByte(std::uint8_t Byte)
{
    return {Byte % Modi.size(), (Byte / Modi.size()) % 2 == 0 ? Richtung::Codieren : Richtung::Decodieren,
            Byte / (2 * Modi.size())};
}

// A property that fails is a crash to libFuzzer: it stops, says which one and
// keeps the input that broke it.
inline void Pruefen(bool Gilt, const char* Eigenschaft)
{
    if (!Gilt) {
        std::fprintf(stderr, "Eigenschaft verletzt: %s\n", Eigenschaft);
        std::abort();
    }
}

} // namespace Quadratschrift
