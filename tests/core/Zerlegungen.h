// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace Quadratschrift {

// A way to cut a text into pieces: the places of the cuts, ascending.
struct Zerlegung {
    std::vector<std::size_t> Schnitte;
    const char* Art;
};

// Every way of cutting a text of Laenge bytes in two, and the cut into
// single bytes: a piece ends wherever a test may need it to.
inline std::vector<Zerlegung> Zerlegungen(std::size_t Laenge)
{
    std::vector<Zerlegung> Alle;
    for (std::size_t k = 0; k <= Laenge; ++k)
        Alle.push_back({{k}, "two pieces"});
    Zerlegung Einzeln{{}, "single bytes"};
    for (std::size_t k = 1; k < Laenge; ++k)
        Einzeln.Schnitte.push_back(k);
    Alle.push_back(std::move(Einzeln));
    return Alle;
}

} // namespace Quadratschrift
