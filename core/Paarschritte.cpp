// SPDX-License-Identifier: GPL-3.0-or-later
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

std::string_view Regelname(Paarregel r)
{
    switch (r) {
    case Paarregel::Zeile: return "Zeile";
    case Paarregel::Spalte: return "Spalte";
    case Paarregel::Rechteck: return "Rechteck";
    case Paarregel::Unveraendert: return "unver\xE4ndert";
    }
    return {};
}

std::vector<std::string> Schrittzeilen(const Zeilenschritte& s, std::size_t Nummer, Richtung d,
                                       Zeichenwandler Zeichen, std::string_view Pfeil)
{
    std::vector<std::string> Zeilen;
    Zeilen.reserve(s.Paare.size() + 2);
    Zeilen.push_back("Zeile " + std::to_string(Nummer) + ": " + Zeichen(s.Aufgefuellt));
    for (const Paarschritt& p : s.Paare) {
        // Appended piece by piece: g++ 12 warns, wrongly, of overlapping
        // copies (-Wrestrict) in a chain of + that begins with a literal.
        std::string Zeile = "  ";
        Zeile += Zeichen(p.Gelesen);
        if (p.Geregelt != p.Gelesen) {
            Zeile += ' ';
            Zeile += Zeichen(p.Geregelt);
        }
        Zeile += Pfeil;
        Zeile += Zeichen(p.Ergebnis) + "  " + Zeichen(Regelname(p.Regel));
        Zeilen.push_back(std::move(Zeile));
    }
    if (d == Richtung::Decodieren)
        Zeilen.push_back("  wiederhergestellt: " + Zeichen(s.Wiederhergestellt));
    return Zeilen;
}

Schrittfelder FelderDesSchritts(const Paarschritt& p, const Zeichentafel& Tafel, Richtung d)
{
    Schrittfelder f;
    const Feld a1 = Tafel.Finden(p.Geregelt.at(0));
    const Feld a2 = Tafel.Finden(p.Geregelt.at(1));
    if (p.Regel == Paarregel::Unveraendert) {
        for (const Feld a : {a1, a2})
            if (a.ImQuadrat())
                f.Paar.push_back(a);
        return f;
    }
    f.Paar = {a1, a2};
    const int Schritt = static_cast<int>(d);
    const int N = Tafel.Seitenlaenge;
    // The interior cell that a border cell repeats.
    const auto Innen = [N](int i) { return i == 0 ? N : i == N + 1 ? 1 : i; };
    for (const Feld a : {a1, a2}) {
        Feld b;
        switch (p.Regel) {
        case Paarregel::Zeile: b = {a.Zeile, a.Spalte + Schritt}; break;
        case Paarregel::Spalte: b = {a.Zeile + Schritt, a.Spalte}; break;
        default: b = a == a1 ? Feld{a1.Zeile, a2.Spalte} : Feld{a2.Zeile, a1.Spalte}; break;
        }
        f.Ergebnis.push_back(b);
        const Feld Gegenstueck{Innen(b.Zeile), Innen(b.Spalte)};
        if (Gegenstueck != b)
            f.Ergebnis.push_back(Gegenstueck);
    }
    return f;
}

} // namespace Quadratschrift
