// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Rangfolge.h"

#include "suche/Wortwertung.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quadratschrift {

double Gewichtsanteil(std::size_t Zeichen)
{
    const double Anteil = (static_cast<double>(Ohnegewicht) - static_cast<double>(Zeichen))
                          / static_cast<double>(Ohnegewicht - Vollgewicht);
    return std::clamp(Anteil, 0.0, 1.0);
}

double Wortgewicht(Alphabetmodus Modus, std::size_t Zeichen)
{
    return (IstFuenfMalFuenf(Modus) ? 0.7 : 0.35) * Gewichtsanteil(Zeichen);
}

std::int32_t Endwertung(std::int32_t Trigramme, std::int32_t Woerter, double Gewicht)
{
    return static_cast<std::int32_t>(std::lround((1 - Gewicht) * Trigramme + Gewicht * Woerter));
}

std::vector<Suchtreffer> Rangfolge(const Schluesselsuche& Suche, std::vector<Suchtreffer> Treffer, double Gewicht)
{
    if (Gewicht < 0)
        Gewicht = Wortgewicht(Suche.Modus(), Suche.Wertungszeichen());
    if (Gewicht > 0) {
        const Wortwertung Woerter(Suche.Modus());
        for (Suchtreffer& t : Treffer)
            t.Wertung = Endwertung(t.Wertung, Woerter.Wertung(Suche.Entschluesselt(t.Schluessel)), Gewicht);
    }
    std::sort(Treffer.begin(), Treffer.end(), Vorrangig);
    return Treffer;
}

} // namespace Quadratschrift
