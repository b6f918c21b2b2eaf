// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// Exit status of a search stopped by Ctrl+C, after it printed the best
// keys found so far: as a shell reports a program ended by SIGINT.
inline constexpr int Abgebrochen = 130;

struct Suchergebnis {
    int Code = 0;       // 0: keys reported, 1: none or a read error, Abgebrochen
    std::string Bytes;  // the report, for AUSGABE
};

// --suchen: tries every key of the range on the text of EINGABE, on all
// threads, with a progress line on a terminal; Ctrl+C ends it early.
// Messages go to standard error at once.
Suchergebnis SucheAusfuehren(const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
