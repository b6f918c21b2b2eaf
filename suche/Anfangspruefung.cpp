// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Anfangspruefung.h"

#include "core/Textregeln.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quadratschrift::Suchplan {

namespace {
// The pairs checked before the square is complete; more would cost more
// than they save, since almost every wrong key fails at the first ones.
constexpr std::size_t HoechstePruefpaare = 24;
} // namespace

Anfangspruefung::Anfangspruefung(const Geheimtextplan& p, std::string a) : Plan(p), Anfang(std::move(a))
{
    Zugeordnet = Zuordnen();
    if (Zugeordnet)
        Ordnen();
}

std::optional<Zellpruefung> Anfangspruefung::Zelle(std::string_view Moegliche) const
{
    Zellpruefung z;
    z.Offen = false;
    for (const char c : Moegliche) {
        if (c == Marke && Plan.Index[static_cast<unsigned char>(c)] == MarkenZeichen) {
            z.Offen = true;  // which cell reads as the marker is known only at the end
            return z;
        }
        for (std::size_t i = 0; i < Plan.Alphabet.size(); ++i)
            if (Plan.Alphabet[i] == c)
                z.Indizes[z.Anzahl++] = static_cast<std::uint8_t>(i);
    }
    if (z.Anzahl == 0)
        return std::nullopt;  // no square decodes to it
    return z;
}

// Which characters each pair must decode to so that the restored text
// begins with the start. The restoration of a place depends only on what
// it decodes to and on the character restored before it, which is the
// start's own where the start is to be read; so each place has a fixed set
// of characters, and the start is read exactly when every place gets one
// of its set. False when no key can give the start.
bool Anfangspruefung::Zuordnen()
{
    const std::string& A = Anfang;
    if (A.size() > Plan.Laenge)
        return false;
    // The character itself, or a "Q" where the restoration turns one into it.
    auto Roh = [&A](std::size_t k, std::size_t Stelle, std::size_t Zeilenlaenge) {
        std::string m;
        const char c = A[k];
        if (c != Fuellzeichen)
            m.push_back(c);
        const bool AusQ = Stelle + 1 == Zeilenlaenge ? c == Leerzeichen
                          : Stelle == 0              ? c == Fuellzeichen
                                                     : c == A[k - 1];
        if (AusQ)
            m.push_back(Fuellzeichen);
        return m;
    };

    std::size_t k = 0;
    for (const Planzeile& z : Plan.Zeilen) {
        const std::size_t Zeilenlaenge = z.Ganz ? z.Paare * 2 : 0;  // a cut line has no last place
        for (std::size_t j = 0; j < z.Paare && k < A.size(); ++j) {
            const Planpaar& p = Plan.Paare[z.Erstes + j];
            Anfangspaar Ap;
            Ap.Paar = z.Erstes + j;
            for (; Ap.Bis < 2 && k < A.size(); ++Ap.Bis, ++k) {
                if (A[k] == '\n')
                    return false;
                std::string m = Roh(k, 2 * j + static_cast<std::size_t>(Ap.Bis), Zeilenlaenge);
                if (!p.ImQuadrat) {
                    if (m.find(Ap.Bis == 0 ? p.Roh1 : p.Roh2) == std::string::npos)
                        return false;
                } else if (!Zelle(m)) {
                    return false;
                }
                Ap.Erlaubt[static_cast<std::size_t>(Ap.Bis)] = std::move(m);
            }
            if (p.ImQuadrat)
                Anfangspaare.push_back(std::move(Ap));
        }
        if (k < A.size() && z.Ganz) {
            if (A[k] != '\n')
                return false;
            ++k;
        }
    }
    return true;
}

// The checks during the fill, for the pairs whose cells a run looks up
// alone (no slash, no marker). A place of a pair becomes a sharp test once
// its pair's two characters and the characters it must decode to are
// placed: then it lets about one key in the square's size through, while
// before it only rules out a cell taken by another. So each pair is checked
// from when its own two characters are placed, and the fill stops at each
// step where a place becomes sharp; the checks are chosen by when they do,
// the earliest first, since a start whose first characters are placed late
// (digits, marks) would else let the fill run on before any check decides.
// A pair with a slash or the marker waits for the complete square.
void Anfangspruefung::Ordnen()
{
    std::vector<Paarpruefung> Alle;
    std::vector<int> Scharf;  // of each check, the first step at which one of its places is sharp
    const auto ScharfAb = [](const Zellpruefung& z, int Ab) {
        int Schritt = Ab;
        for (std::uint8_t i = 0; i < z.Anzahl; ++i)
            Schritt = std::max(Schritt, z.Indizes[i] + 1);
        return z.Offen ? std::numeric_limits<int>::max() : Schritt;
    };
    for (const Anfangspaar& a : Anfangspaare) {
        const Planpaar& p = Plan.Paare[a.Paar];
        if (p.Code1 >= DoppeltesZeichen || p.Code2 >= DoppeltesZeichen)
            continue;
        Paarpruefung Pruefung;
        Pruefung.Code1 = p.Code1;
        Pruefung.Code2 = p.Code2;
        Pruefung.Erste = *Zelle(a.Erlaubt[0]);
        if (a.Bis == 2)
            Pruefung.Zweite = *Zelle(a.Erlaubt[1]);
        if (Pruefung.Erste.Offen && Pruefung.Zweite.Offen)
            continue;
        Pruefung.Ab = std::max(p.Code1, p.Code2) + 1;
        // In the 5 x 5 squares a row or column is a fifth of the square: a
        // check of one character lets too many keys through to pay.
        Pruefung.Frueh = Plan.N == 5 ? Pruefung.Ab : std::min(p.Code1, p.Code2) + 1;
        Alle.push_back(Pruefung);
    }
    std::vector<std::size_t> Reihe(Alle.size());
    for (std::size_t i = 0; i < Reihe.size(); ++i)
        Reihe[i] = i;
    const auto Erstes = [&](std::size_t i) {
        return std::min(ScharfAb(Alle[i].Erste, Alle[i].Frueh), ScharfAb(Alle[i].Zweite, Alle[i].Frueh));
    };
    std::stable_sort(Reihe.begin(), Reihe.end(), [&](std::size_t x, std::size_t y) { return Erstes(x) < Erstes(y); });
    if (Reihe.size() > HoechstePruefpaare)
        Reihe.resize(HoechstePruefpaare);
    for (const std::size_t i : Reihe)
        Pruefpaare.push_back(Alle[i]);
    std::stable_sort(Pruefpaare.begin(), Pruefpaare.end(), [](const auto& x, const auto& y) { return x.Frueh < y.Frueh; });
    for (const auto& p : Pruefpaare) {
        Pruefschritte.push_back(p.Frueh);
        Pruefschritte.push_back(p.Ab);
        int Voll = p.Ab;
        for (const Zellpruefung* z : {&p.Erste, &p.Zweite})
            if (!z->Offen) {
                Voll = std::max(Voll, ScharfAb(*z, p.Ab));
                // In the 5 x 5 squares more stops cost more than they save.
                if (Plan.N == 10) {
                    Pruefschritte.push_back(ScharfAb(*z, p.Frueh));
                    Pruefschritte.push_back(ScharfAb(*z, p.Ab));
                }
            }
        Pruefschritte.push_back(Voll);
    }
    std::sort(Pruefschritte.begin(), Pruefschritte.end());
    Pruefschritte.erase(std::unique(Pruefschritte.begin(), Pruefschritte.end()), Pruefschritte.end());
}

// A place of a pair decodes to each cell of the square about alike, so to
// one of its allowed characters in their share of the cells; a pair read
// in several ways fits when one reading does, at most their number times
// as often.
double Anfangspruefung::Zufallsbits() const
{
    const auto Zellen = static_cast<double>(Plan.Alphabet.size());
    double Bits = 0;
    for (const Anfangspaar& a : Anfangspaare) {
        double Anteil = 1;
        for (int i = 0; i < a.Bis; ++i) {
            std::size_t Treffer = 0;
            for (const char c : a.Erlaubt[static_cast<std::size_t>(i)])
                Treffer += static_cast<std::size_t>(std::count(Plan.Alphabet.begin(), Plan.Alphabet.end(), c));
            Anteil *= static_cast<double>(Treffer) / Zellen;
        }
        const Planpaar& p = Plan.Paare[a.Paar];
        Anteil *= !p.Mehrdeutig ? 1 : p.Strichpaar ? 4 : 2;  // as many as Lesarten gives
        Bits += std::log2(std::min(Anteil, 1.0));
    }
    return Bits;
}

} // namespace Quadratschrift::Suchplan
