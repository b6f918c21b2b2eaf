// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quadratschrift {

// One character of 8 bits in the Windows-1252 code page. Characters are
// compared by their code, so case matters.
using Tafelzeichen = char;

enum class Alphabetmodus { Standardmatrix, Standardalphabet, ErweitertesAlphabet };

// The step taken in the same-row and same-column rules.
enum class Richtung : std::int32_t { Codieren = +1, Decodieren = -1 };

inline constexpr bool IstFuenfMalFuenf(Alphabetmodus Modus)
{
    return Modus != Alphabetmodus::ErweitertesAlphabet;
}

} // namespace Quadratschrift
