// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace Quadratschrift::Kommandozeile {

// While a search runs, Ctrl+C stops it, and it then reports what it has;
// there is no half-written file yet that the filter's own handler would
// have to remove. Afterwards the filter's handling is back, so that a
// second Ctrl+C ends a long report. A caller who ignores SIGINT keeps it
// ignored.
class Unterbrechung {
public:
    Unterbrechung();
    ~Unterbrechung();
    Unterbrechung(const Unterbrechung&) = delete;
    Unterbrechung& operator=(const Unterbrechung&) = delete;

    // Whether Ctrl+C came since the search began.
    static bool Unterbrochen();

private:
    struct sigaction Bisher {};
    bool Eingerichtet = false;
};

} // namespace Quadratschrift::Kommandozeile
