#include "Paarschritte.h"

#include "Zeichentafel.h"
#include "Zeilenumwandlung.h"

namespace Quadratschrift {

Zeilenschritte ZeileInSchritten(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d)
{
    Zeilenschritte s;
    s.Aufgefuellt = Zeile;
    if (s.Aufgefuellt.size() % 2 != 0)
        s.Aufgefuellt.push_back(Fuellzeichen);

    const int Schritt = static_cast<int>(d);
    std::string Ergebnis;
    for (std::size_t j = 0; j + 1 < s.Aufgefuellt.size(); j += 2) {
        Paarschritt p;
        p.Gelesen = s.Aufgefuellt.substr(j, 2);
        Tafelzeichen a1 = p.Gelesen[0];
        Tafelzeichen a2 = p.Gelesen[1];
        if (IstFuenfMalFuenf(Modus)) {
            a1 = a1 == 'J' ? 'I' : a1;
            a2 = a2 == 'J' ? 'I' : a2;
        }
        if (a1 == a2)
            a2 = Fuellzeichen;
        p.Geregelt = {a1, a2};

        const Feld f1 = Tafel.Finden(a1);
        const Feld f2 = Tafel.Finden(a2);
        if (f1.ImQuadrat() && f2.ImQuadrat() && f1.Zeile == f2.Zeile) {
            p.Regel = Paarregel::Zeile;
            p.Ergebnis = {Tafel.Zelle(f1.Zeile, f1.Spalte + Schritt), Tafel.Zelle(f2.Zeile, f2.Spalte + Schritt)};
        } else if (f1.ImQuadrat() && f2.ImQuadrat() && f1.Spalte == f2.Spalte) {
            p.Regel = Paarregel::Spalte;
            p.Ergebnis = {Tafel.Zelle(f1.Zeile + Schritt, f1.Spalte), Tafel.Zelle(f2.Zeile + Schritt, f2.Spalte)};
        } else if (f1.ImQuadrat() && f2.ImQuadrat()) {
            p.Regel = Paarregel::Rechteck;
            p.Ergebnis = {Tafel.Zelle(f1.Zeile, f2.Spalte), Tafel.Zelle(f2.Zeile, f1.Spalte)};
        } else {
            p.Regel = Paarregel::Unveraendert;
            p.Ergebnis = p.Geregelt;
        }
        Ergebnis += p.Ergebnis;
        s.Paare.push_back(std::move(p));
    }
    if (d == Richtung::Decodieren) {
        Wiederherstellen(Ergebnis);
        s.Wiederhergestellt = std::move(Ergebnis);
    }
    return s;
}

} // namespace Quadratschrift
