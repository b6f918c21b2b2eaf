#pragma once

// Inside the library: the kinds of place that a Textziel writes to.

#include "Dateifehler.h"

#include <optional>
#include <string_view>

namespace Quadratschrift::Dateien {

class Zielart {
public:
    virtual ~Zielart() = default;
    virtual std::optional<Dateifehler> Schreiben(std::string_view Bytes) = 0;
    virtual std::optional<Dateifehler> Abschliessen() = 0;
};

// What a write that failed with this errno is to the user.
Dateifehler Schreibfehler(int Fehler);

} // namespace Quadratschrift::Dateien
