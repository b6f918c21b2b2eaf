// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <variant>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// Why no key could be had: a file or a terminal that couldn't be read
// (Lauffehler), or a text that is no key (Bedienfehler, a mistake of the call).
using Schluesselfehler = std::variant<Lauffehler, Bedienfehler>;

// Fetches the key text where the call asked for it, into o.Schluessel: the
// first line of --schluesseldatei, or a line typed on the terminal with
// --schluessel-abfragen, which is not shown while it is typed. The text is
// then checked as -s would be, but the message never shows it. Nothing to
// do for the other ways.
Ergebnis<void, Schluesselfehler> SchluesselHolen(Optionen& o);

} // namespace Quadratschrift::Kommandozeile
