// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the core: the rules for one pair, for the pair table, the plain
// form of the rules and the steps shown to learners alike.

#include "core/Grundtypen.h"
#include "core/Paarschritte.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

namespace Quadratschrift {

inline constexpr Tafelzeichen Zusammengelegt = 'J';  // the 5 x 5 squares have no J ...
inline constexpr Tafelzeichen ZusammengelegtZu = 'I';  // ... and read it as I

// One pair after the J and doubles rules, its result and the rule it took.
struct Paarergebnis {
    Tafelzeichen Erstes;
    Tafelzeichen Zweites;
    Tafelzeichen b1;
    Tafelzeichen b2;
    Paarregel Regel;
};

// Steps 1 and 2 for one pair: the J and doubles rules.
inline void PaarVorbereiten(Tafelzeichen& a1, Tafelzeichen& a2, Alphabetmodus Modus)
{
    if (IstFuenfMalFuenf(Modus)) {
        if (a1 == Zusammengelegt)
            a1 = ZusammengelegtZu;
        if (a2 == Zusammengelegt)
            a2 = ZusammengelegtZu;
    }
    if (a1 == a2)
        a2 = Fuellzeichen;
}

// Steps 1 to 4 for one pair; Finden is whatever lookup of a character's cell
// the caller has.
template <typename Suche>
Paarergebnis PaarUmwandeln(Tafelzeichen a1, Tafelzeichen a2, const Zeichentafel& Tafel, Alphabetmodus Modus,
                           Richtung d, const Suche& Finden)
{
    PaarVorbereiten(a1, a2, Modus);

    const Feld f1 = Finden(a1);
    const Feld f2 = Finden(a2);
    if (!f1.ImQuadrat() || !f2.ImQuadrat())
        return {a1, a2, a1, a2, Paarregel::Unveraendert};
    const int Schritt = static_cast<int>(d);
    if (f1.Zeile == f2.Zeile)
        return {a1, a2, Tafel.Zelle(f1.Zeile, f1.Spalte + Schritt), Tafel.Zelle(f2.Zeile, f2.Spalte + Schritt),
                Paarregel::Zeile};
    if (f1.Spalte == f2.Spalte)
        return {a1, a2, Tafel.Zelle(f1.Zeile + Schritt, f1.Spalte), Tafel.Zelle(f2.Zeile + Schritt, f2.Spalte),
                Paarregel::Spalte};
    return {a1, a2, Tafel.Zelle(f1.Zeile, f2.Spalte), Tafel.Zelle(f2.Zeile, f1.Spalte), Paarregel::Rechteck};
}

} // namespace Quadratschrift
