#include "Zeichentafel.h"

#include <stdexcept>

namespace Quadratschrift {

void Zeichentafel::Zuruecksetzen(int N)
{
    if (N < 1 || N + 2 > Tafelgroesse)
        throw std::out_of_range("Seitenlaenge");
    Seitenlaenge = N;
    for (int Zeile = 0; Zeile <= N + 1; ++Zeile)
        for (int Spalte = 0; Spalte <= N + 1; ++Spalte)
            Tafel[Zeile][Spalte] = Marke;
}

void Zeichentafel::StandardtafelLaden()
{
    for (std::size_t Zeile = 0; Zeile < 7; ++Zeile)
        for (std::size_t Spalte = 0; Spalte < 7; ++Spalte)
            Tafel[Zeile][Spalte] = Standardtafel[Zeile * 7 + Spalte];
}

void Zeichentafel::RandVervollstaendigen()
{
    const int N = Seitenlaenge;
    for (int k = 1; k <= N; ++k) {
        Tafel[k][0] = Tafel[k][N];
        Tafel[k][N + 1] = Tafel[k][1];
    }
    for (int k = 1; k <= N; ++k) {
        Tafel[0][k] = Tafel[N][k];
        Tafel[N + 1][k] = Tafel[1][k];
    }
}

Feld Zeichentafel::Finden(Tafelzeichen x) const
{
    Feld Ergebnis;
    for (int Zeile = 1; Zeile <= Seitenlaenge; ++Zeile)
        for (int Spalte = 1; Spalte <= Seitenlaenge; ++Spalte)
            if (Tafel[Zeile][Spalte] == x)
                Ergebnis = {Zeile, Spalte};
    return Ergebnis;
}

Tafelzeichen Zeichentafel::Zelle(int Zeile, int Spalte) const
{
    return Tafel.at(static_cast<std::size_t>(Zeile)).at(static_cast<std::size_t>(Spalte));
}

} // namespace Quadratschrift
