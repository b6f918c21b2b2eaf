// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Schluesselsuche.h"

#include "core/Grundtypen.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quadratschrift {

// How many of its best hits by the trigram score a run without a known
// start keeps for the final order: the right key of a short text may stand
// far down that list, and scoring its words lifts it.
inline constexpr std::size_t Kandidatenzahl = 16384;

// How much the word score (Wortwertung) weighs in a hit's final score,
// against the trigram score (Deutschwertung), by mode and by the characters
// scored: measured on held-out German prose (the search benchmark's
// --wortgewicht). Short texts need the words; from Vollgewicht characters on
// the weight falls, and from Ohnegewicht on the trigrams decide alone, as
// they do reliably there, and the words of wrong keys are measured for them.
inline constexpr std::size_t Vollgewicht = 40;
inline constexpr std::size_t Ohnegewicht = 80;
double Wortgewicht(Alphabetmodus Modus, std::size_t Zeichen);
// The share of the full weight that a text of so many characters gets.
double Gewichtsanteil(std::size_t Zeichen);

// The final score of a decoded text from its two scores, in their unit
// (minus 100 times the bits a character): (1 - Gewicht) * Trigramme +
// Gewicht * Woerter, rounded.
std::int32_t Endwertung(std::int32_t Trigramme, std::int32_t Woerter, double Gewicht);

// The final order of a run's hits: each hit's score becomes its final
// score, and the list is sorted by it (Vorrangig). Gewicht < 0: Wortgewicht's.
std::vector<Suchtreffer> Rangfolge(const Schluesselsuche& Suche, std::vector<Suchtreffer> Treffer, double Gewicht = -1);

} // namespace Quadratschrift
