// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The square from a keyword on the command line: -w WORT or --wortdatei
// DATEI in place of -s, over -a standardalphabet (5 x 5, also without -a)
// or -a erweitert (10 x 10).

#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <string>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// What only the whole command line can tell of the word: what it can't go
// with, its length, its code page. Turns a -w word given as UTF-8 (-u) into
// Windows-1252, and sets the 5 x 5 square where no -a chose one.
Ergebnis<void, Bedienfehler> WortangabenPruefen(Optionen& o, bool ModusGewaehlt);

// The word of --wortdatei in Windows-1252: the file's first line, read by
// the file rules (UTF-8 with -u). A file that can't be read, a line too long
// for the keyword prompt, or one that isn't UTF-8 under -u is a failure.
Ergebnis<std::string, Lauffehler> WortdateiLesen(const std::string& Datei, bool Utf8);

} // namespace Quadratschrift::Kommandozeile
