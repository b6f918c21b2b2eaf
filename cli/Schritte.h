#pragma once

#include "Lauf.h"

namespace Quadratschrift {
class Zeichentafel;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// --schritte: for every line of EINGABE, its pairs one by one, the rule
// each took, and when decoding the restored line, as the bytes of AUSGABE.
Laufergebnis SchritteBearbeiten(const Zeichentafel& Tafel, const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
