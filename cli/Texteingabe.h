#pragma once

#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <string>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// EINGABE read as a run reads it: by the file rules, a note on what a zero
// byte cuts off, and with -u converted from UTF-8. The text is Windows-1252,
// with '\n' after each line but maybe the last.
Ergebnis<std::string, Lauffehler> TextEinlesen(const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
