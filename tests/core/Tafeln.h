// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Zeichentafel.h"

#include <string>

namespace Quadratschrift {

// The table a run builds for this mode and the key as the user typed it.
inline Zeichentafel Aufgebaut(Alphabetmodus Modus, const std::string& Schluessel = std::string(StandardschluesselText))
{
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [&] { return Schluessel; });
    return t;
}

} // namespace Quadratschrift
