// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeichentafel.h"

#include <stdexcept>

namespace Quadratschrift {

void Zeichentafel::Zuruecksetzen(int N)
{
    if (N < 1 || N + 2 > Tafelgroesse)
        throw std::out_of_range("Seitenlaenge");
    Seitenlaenge = N;
    for (int Zeile = 0; Zeile <= N + 1; ++Zeile)
        for (int Spalte = 0; Spalte <= N + 1; ++Spalte)
            Zellen[Zeile][Spalte] = Marke;
}

void Zeichentafel::StandardtafelLaden()
{
    for (std::size_t Zeile = 0; Zeile < 7; ++Zeile)
        for (std::size_t Spalte = 0; Spalte < 7; ++Spalte)
            Zellen[Zeile][Spalte] = Standardtafel[Zeile * 7 + Spalte];
}

void Zeichentafel::RandVervollstaendigen()
{
    const int N = Seitenlaenge;
    for (int k = 1; k <= N; ++k) {
        Zellen[k][0] = Zellen[k][N];
        Zellen[k][N + 1] = Zellen[k][1];
    }
    for (int k = 1; k <= N; ++k) {
        Zellen[0][k] = Zellen[N][k];
        Zellen[N + 1][k] = Zellen[1][k];
    }
}

Feld Zeichentafel::Finden(Tafelzeichen x) const
{
    Feld Ergebnis;
    for (int Zeile = 1; Zeile <= Seitenlaenge; ++Zeile)
        for (int Spalte = 1; Spalte <= Seitenlaenge; ++Spalte)
            if (Zellen[Zeile][Spalte] == x)
                Ergebnis = {Zeile, Spalte};
    return Ergebnis;
}

Tafelzeichen Zeichentafel::Zelle(int Zeile, int Spalte) const
{
    return Zellen.at(static_cast<std::size_t>(Zeile)).at(static_cast<std::size_t>(Spalte));
}

std::string Zeichentafel::Anzeigezellen() const
{
    const auto n = static_cast<std::size_t>(Anzeigegroesse());
    std::string Angezeigt;
    Angezeigt.reserve(n * n);
    for (std::size_t Zeile = 0; Zeile < n; ++Zeile)
        Angezeigt.append(Zellen.at(Zeile).data(), n);
    return Angezeigt;
}

std::string Zeichentafel::Anzeigetext() const
{
    const std::string Zellen = Anzeigezellen();
    const auto n = static_cast<std::size_t>(Anzeigegroesse());
    std::string Text;
    Text.reserve(Zellen.size() + n);
    for (std::size_t Anfang = 0; Anfang < Zellen.size(); Anfang += n)
        Text.append(Zellen, Anfang, n).push_back('\n');
    return Text;
}

} // namespace Quadratschrift
