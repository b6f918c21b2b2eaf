// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Schluesselsuche.h"

#include "core/Grundtypen.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quadratschrift {

// How sure a reported key is, from the run's own evidence.
enum class Sicherheit {
    Sicher,    // no wrong key of the whole key space can be expected to come near it
    Unsicher,  // above where the best wrong key is expected, but not clearly
    Rauschen,  // a wrong key can be expected to read as well
};

// The word the filter's report and the window's list show for it:
// "sicher", "unsicher" or "Rauschen".
const char* Einschaetzung(Sicherheit s);

// How many of its best hits a run keeps for Einschaetzen, whatever it
// reports: the wrong keys among them show how the scores of wrong keys
// fall off.
inline constexpr std::size_t Probenzahl = 64;

// How many different ciphers the keys of a mode give: in the extended mode
// a key and its partner are one.
double Schluesselraum(Alphabetmodus Modus);

// The words for a run's best hits (sorted, best first, as many as the run
// kept), after Durchsucht keys.
//
// Without a known start, for each hit the wrong keys are the hits that
// decode differently. Their scores fall off exponentially at the top, with
// a scale fitted to them; the best wrong key of the whole key space is
// expected that scale times ln(space / keys searched) above the best wrong
// one of the run, and a hit is "sicher" when it stands at least
// Sicherheitsfaktor scales above that (a wrong key gets that far above the
// others in about one search of 2^10), and at least Mindestabstand bits
// over the characters scored. With too few wrong keys for a fit the scale
// and the place of the best wrong key come from measurements (Rauschwertung).
//
// With a known start, the word comes from the number of wrong keys that
// can be expected to fit the start by chance over the keys searched: none
// (less than one in 2^10) makes an exact hit "sicher", at most one
// "unsicher"; with more, the hits are chance fits ranked by their scores,
// and the words are as without a start.
struct Befund {
    Sicherheit Wort = Sicherheit::Rauschen;
    // Where the best wrong key of the whole space is expected, the scale of
    // the wrong keys' tail, and how far above the first "sicher" begins, in
    // the units of the score (hundredths of a bit a character); minus
    // infinity where nothing is known of them (no wrong key in a search of
    // the whole space).
    double Rauschen = 0;
    double Skala = 0;
    double Abstand = 0;
    // The fit itself: the best wrong key's score in the run and the scale
    // before it was widened by its error (0 where too few wrong keys).
    double BesteFalsche = 0;
    double Fit = 0;
};
std::vector<Befund> Einschaetzen(const Schluesselsuche& Suche, const std::vector<Suchtreffer>& Beste,
                                 std::uint64_t Durchsucht);

// The measured place of the best wrong key over all 2^32 keys on a text
// of Zeichen characters that the square deciphers, for searches that saw
// too few wrong keys to tell.
std::int32_t Rauschwertung(Alphabetmodus Modus, std::size_t Zeichen);

} // namespace Quadratschrift
