// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// What the command line asks of the key search and the pair steps.
struct Suchangaben {
    bool Suchen = false;    // --suchen
    bool Schritte = false;  // --schritte
    std::optional<std::string> Anfang;  // --anfang, the bytes as given
    std::int64_t Von = std::numeric_limits<std::int32_t>::min();  // --bereich
    std::int64_t Bis = std::numeric_limits<std::int32_t>::max();
    unsigned Threads = 0;               // -j; 0: every core the process may use
    std::optional<std::size_t> Anzahl;  // --anzahl
    bool Gesetzt = false;  // one of --anfang, --bereich, -j, --anzahl was given
    bool Knacken = false;  // --knacken
    double Zeit = 60;      // --zeit, seconds
    bool NurSuche = false;  // --bereich or --anzahl was given
    bool ZeitGesetzt = false;
};

// The values of the options; each fails with the reason it can't be taken.
Ergebnis<void, Bedienfehler> BereichLesen(std::string_view Wert, Suchangaben& s);
Ergebnis<void, Bedienfehler> ThreadsLesen(std::string_view Wert, Suchangaben& s);
Ergebnis<void, Bedienfehler> AnzahlLesen(std::string_view Wert, Suchangaben& s);
Ergebnis<void, Bedienfehler> ZeitLesen(std::string_view Wert, Suchangaben& s);

// The options that don't go together, once the whole line is read.
// ModusGewaehlt: whether -a was given.
Ergebnis<void, Bedienfehler> SuchangabenPruefen(const Optionen& o, bool ModusGewaehlt);

} // namespace Quadratschrift::Kommandozeile
