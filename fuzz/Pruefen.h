// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>

namespace Quadratschrift {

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
