#pragma once

#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <string>

namespace Quadratschrift {
class Zeichentafel;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// --schritte: for every line of EINGABE, its pairs one by one, the rule
// each took, and when decoding the restored line, as the bytes of AUSGABE;
// on a failure nothing may be written.
Ergebnis<std::string, Lauffehler> SchritteBearbeiten(const Zeichentafel& Tafel, const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
