// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MatrixAufbau.h"

#include "core/Alphabete.h"
#include "core/Schluessel.h"
#include "core/Zeichentafel.h"
#include "core/Zufallsgenerator.h"

namespace Quadratschrift {

void ErsteSchritte(Zeichentafel& Tafel)
{
    Tafel.Zeichenfolge.clear();
    for (char Buchstabe = 'A'; Buchstabe <= 'Z'; ++Buchstabe)
        Tafel.Zeichenfolge.push_back(Buchstabe);
    Tafel.Zuruecksetzen(5);
    Tafel.Zeichenfolge.erase(9, 1);  // the "J"
}

// Every one of the N * N cells must hold Marke on entry: with one already taken, the search for
// the last character's place would never end. Zeichenfolge needs at least N * N characters, or
// at() throws.
void Zufallsfuellung(Zeichentafel& Tafel, Zufallsgenerator& Generator)
{
    const int N = Tafel.Seitenlaenge;
    const auto n = static_cast<std::uint32_t>(N);
    for (int i = 0; i < N * N; ++i) {
        int Zeile = 0;
        int Spalte = 0;
        // A taken cell costs two more draws, row before column, so the same start value gives the
        // same square only while this order stays.
        do {
            Zeile = static_cast<int>(Generator.Zufallszahl(n)) + 1;
            Spalte = static_cast<int>(Generator.Zufallszahl(n)) + 1;
        } while (Tafel.Zellen[Zeile][Spalte] != Marke);
        Tafel.Zellen[Zeile][Spalte] = Tafel.Zeichenfolge.at(static_cast<std::size_t>(i));
    }
    Tafel.RandVervollstaendigen();
}

void MatrixAufbauen(Zeichentafel& Tafel, Alphabetmodus Modus, const Schluesselabfrage& Abfrage)
{
    ErsteSchritte(Tafel);
    if (Modus == Alphabetmodus::Standardmatrix) {
        // Returns before the key is needed, so Abfrage isn't called in this mode.
        Tafel.StandardtafelLaden();
        return;
    }

    Zufallsgenerator Generator;
    Generator.Setzen(Startwert(Abfrage ? Abfrage() : std::string(StandardschluesselText)));

    if (Modus == Alphabetmodus::ErweitertesAlphabet) {
        // Replaces the 25 letters from ErsteSchritte before the filling reads them.
        Tafel.Zeichenfolge = ErweitertesAlphabet;
        Tafel.Zuruecksetzen(10);
    }
    Zufallsfuellung(Tafel, Generator);
}

} // namespace Quadratschrift
