// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the library: the kinds of place that a Textziel writes to.

#include "dateien/Dateifehler.h"

#include "core/Ergebnis.h"

#include <string_view>

namespace Quadratschrift::Dateien {

class Zielart {
public:
    virtual ~Zielart() = default;
    virtual Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) = 0;
    virtual Ergebnis<void, Dateifehler> Abschliessen() = 0;
};

// All bytes written to the descriptor, or the failure as the user sees it.
Ergebnis<void, Dateifehler> AnKanalSchreiben(int Kanal, std::string_view Bytes);

} // namespace Quadratschrift::Dateien
