#pragma once

#include <optional>
#include <string>

namespace Quadratschrift {
class Zeichentafel;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;

struct Schrittbericht {
    std::string Bytes;                  // what goes to AUSGABE
    std::optional<std::string> Fehler;  // set when nothing may be written
};

// --schritte: for every line of EINGABE, its pairs one by one, the rule
// each took, and when decoding the restored line, as the bytes of AUSGABE.
Schrittbericht SchritteBearbeiten(const Zeichentafel& Tafel, const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
