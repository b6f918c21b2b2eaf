#include "core/Paarschritte.h"

#include "core/Paarregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

namespace Quadratschrift {

Zeilenschritte ZeileInSchritten(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d)
{
    Zeilenschritte s;
    s.Aufgefuellt = Zeile;
    if (s.Aufgefuellt.size() % 2 != 0)
        s.Aufgefuellt.push_back(Fuellzeichen);

    const auto Finden = [&Tafel](Tafelzeichen x) { return Tafel.Finden(x); };
    std::string Ergebnis;
    for (std::size_t j = 0; j + 1 < s.Aufgefuellt.size(); j += 2) {
        const Paarergebnis r = PaarUmwandeln(s.Aufgefuellt[j], s.Aufgefuellt[j + 1], Tafel, Modus, d, Finden);
        Paarschritt p;
        p.Gelesen = s.Aufgefuellt.substr(j, 2);
        p.Geregelt = {r.Erstes, r.Zweites};
        p.Ergebnis = {r.b1, r.b2};
        p.Regel = r.Regel;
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
