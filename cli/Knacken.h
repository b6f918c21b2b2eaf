// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Suche.h"

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// --knacken: finds the 5 x 5 square of the text of EINGABE by restarts on
// all threads until the square is sure, the time is up or Ctrl+C comes, with
// a progress line on a terminal. Messages go to standard error at once.
Suchergebnis KnackenAusfuehren(const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
