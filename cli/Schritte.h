// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Lauf.h"
#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <string>

namespace Quadratschrift {
class Zeichentafel;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;
class Texteingabe;

// --schritte: for every line of the input, its pairs one by one, the rule
// each took, and when decoding the restored line, as the bytes of AUSGABE
// to Schreiben, line after line as they are read. A failure to read or
// convert ends it (the lines before it may have gone out already); when
// Schreiben fails, it stops at once and succeeds, as a run does.
Ergebnis<void, Lauffehler> SchritteBearbeiten(Texteingabe& Eingabe, const Zeichentafel& Tafel, const Optionen& o,
                                              const Schreiber& Schreiben);

} // namespace Quadratschrift::Kommandozeile
