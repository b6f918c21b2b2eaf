// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Vorschau.h"

#include "core/Textregeln.h"

#include <algorithm>

namespace Quadratschrift::Suchplan {

Vorschau::Vorschau(const Geheimtextplan& p, const Deutschwertung& w, bool MitSchranke) : Plan(p), Wertung(w)
{
    // Measured on 712 sentences of German prose of another kind than the
    // statistics' (a technical FAQ, with paths and commands): its first 24
    // characters cost at most 5.3 bits a character in the 5 x 5 squares
    // and 7.8 in the extended one, its first 96 at most 4.7 and 6.6; the
    // text of a wrong key costs 6.8 and 8.8 on average. The first look is
    // lenient, since it only saves the second, longer one, which a wrong key
    // practically never passes. The second look allows at least what the
    // first does: a text shorter than the first look is never held to the
    // limit measured on 96 characters, which a few characters of German
    // may well exceed. The costs are in quarter bits, hence the factor 4.
    const std::array<double, 2> Bits = Plan.N == 5 ? std::array<double, 2>{6.0, 5.6} : std::array<double, 2>{8.0, 7.0};
    for (std::size_t i = 0; i < Laengen.size(); ++i)
        Grenzen[i] = static_cast<std::uint32_t>(static_cast<double>(std::min(Laengen[i], Plan.Laenge)) * Bits[i] * 4);
    Grenzen[1] = std::max(Grenzen[1], Grenzen[0]);
    Aufstellen();
    if (MitSchranke)
        SchrankeAufstellen();
}

// The steps of Decodieren up to the second look's length, each place with
// what its restoration needs: a "Q" becomes the character before it, a
// space at a line's end, and stays at a line's start. The first look's
// steps are the first of them, since Decodieren's steps don't depend on
// how far it goes.
void Vorschau::Aufstellen()
{
    const auto Schritt = [this](const Planzeile& z, std::size_t j, std::size_t) {
        const Planpaar& p = Plan.Paare[z.Erstes + j];
        Blickschritt b;
        b.Was = !p.ImQuadrat    ? Blickschritt::Roh
                : p.Mehrdeutig ? Blickschritt::Mehrdeutig
                : p.Code1 == MarkenZeichen || p.Code2 == MarkenZeichen ? Blickschritt::MitMarke
                                                                         : Blickschritt::Quadrat;
        b.Code1 = p.Code1;
        b.Code2 = p.Code2;
        b.Roh1 = p.Roh1;
        b.Roh2 = p.Roh2;
        b.Zeilenanfang = j == 0;
        b.Zeilenletzte = z.Ganz && j + 1 == z.Paare;
        b.Paar = static_cast<std::uint32_t>(z.Erstes + j);
        Blick.push_back(b);
    };
    const auto Zeilenende = [this](std::size_t) {
        Blickschritt b;
        b.Was = Blickschritt::Zeilenende;
        Blick.push_back(b);
    };
    const std::size_t n = Plan.Gehen(Laengen[1], Schritt, Zeilenende);
    Blickzahl = {std::min(n, Laengen[0]), std::min(n, Laengen[1])};
    const std::size_t Zahl = Blickzahl[1];
    std::size_t Stelle = 0;
    for (Blickschritt& b : Blick) {
        const std::size_t Breite = b.Was == Blickschritt::Zeilenende ? 1 : 2;
        b.Gewertet = static_cast<std::uint8_t>(Stelle >= Zahl ? 0 : std::min(Breite, Zahl - Stelle));
        for (std::size_t i = 0; i < 2; ++i)
            b.Grenze[i] = Stelle + i < Blickzahl[0] ? Grenzen[0] : Grenzen[1];
        Stelle += Breite;
    }
    while (!Blick.empty() && Blick.back().Gewertet == 0)
        Blick.pop_back();
    if (Plan.N == 5 && Wertung.NurSymbole()) {
        for (std::size_t i = 0; i < Indexsymbole.size(); ++i)
            Indexsymbole[i] = static_cast<std::uint8_t>(Wertung.Symbol(Plan.Alphabet[i]));
        FlachAufstellen();
    }
}

void Vorschau::FlachAufstellen()
{
    constexpr std::size_t n = Flachblick::Paare;
    if (Wertung.Symbolanzahl() != Flachblick::Symbole || Blickzahl[0] != 2 * n || Blick.size() < n)
        return;
    for (std::size_t k = 0; k < n; ++k) {
        const Blickschritt& b = Blick[k];
        if (b.Was != Blickschritt::Quadrat || b.Zeilenanfang != (k == 0) || b.Zeilenletzte)
            return;
        Flach.Code1[k] = b.Code1;
        Flach.Code2[k] = b.Code2;
    }
    Flach.Da = true;
}

// From the step on where every character still to be placed costs as the
// marker does, and no earlier than the first look's pairs of the square
// are placed, or not at all.
void Vorschau::SchrankeAufstellen()
{
    int Ab = static_cast<int>(Plan.Alphabet.size());
    while (Ab > 0 && Wertung.Gleichwertig(Plan.Alphabet[static_cast<std::size_t>(Ab - 1)], Marke)
           && Plan.Alphabet[static_cast<std::size_t>(Ab - 1)] != Fuellzeichen)
        --Ab;
    int Hoechster = -1;
    std::size_t Stelle = 0;
    for (const Blickschritt& b : Blick) {
        if (Stelle >= Blickzahl[0])
            break;
        if (b.Was == Blickschritt::Quadrat)
            Hoechster = std::max({Hoechster, int{b.Code1}, int{b.Code2}});
        Stelle += b.Was == Blickschritt::Zeilenende ? 1 : 2;
    }
    const int Schritt = std::max(Ab, Hoechster + 1);
    if (Hoechster < 0 || Schritt >= static_cast<int>(Plan.Alphabet.size()))
        return;
    Schrittzahl = Schritt;
    // The least each character costs after any two symbols: the same for
    // every search of the extended mode.
    static const std::array<std::uint8_t, 256> Tafel = [this] {
        std::array<std::uint8_t, 256> t{};
        for (unsigned z = 0; z < 256; ++z) {
            std::uint32_t Wenigste = std::numeric_limits<std::uint32_t>::max();
            for (unsigned a = 0; a < Wertung.Symbolanzahl(); ++a)
                for (unsigned b = 0; b < Wertung.Symbolanzahl(); ++b) {
                    Deutschwertung::Stand st{a, b};
                    Wenigste = std::min(Wenigste, Wertung.Zeichenkosten(st, static_cast<char>(z)));
                }
            t[z] = static_cast<std::uint8_t>(Wenigste);
        }
        return t;
    }();
    Mindestkosten = &Tafel;
}

// The cost of the first look as Flachblick has it, and its last two symbols.
std::uint32_t Vorschau::FlachKosten(const Schnellfuellung<5>& f, const std::array<std::uint8_t, 25>& Zellen,
                                                  std::array<unsigned, 2>& Davor) const
{
    const Flachblick& F = Flach;
    constexpr unsigned M = Flachblick::Symbole;
    const unsigned Q = Wertung.Symbol(Fuellzeichen);
    const Deutschwertung::Stand Beginn = Wertung.Beginn();
    unsigned Zweites = Beginn.b;             // the second symbol of the pair before
    unsigned Paar = Beginn.a * M + Beginn.b;  // both of them, as Symbolkosten takes them
    unsigned c1 = 0;
    unsigned c2 = 0;
    std::uint32_t Summe = 0;
    for (std::size_t k = 0; k < Flachblick::Paare; ++k) {
        const unsigned t = Klarfeldpaar<5>(f.Ort(F.Code1[k]), f.Ort(F.Code2[k]));
        c1 = Zellen[t & 0xFFu];
        c2 = Zellen[t >> 8];
        if (k > 0)  // the line's first "Q" stays
            c1 = c1 == Q ? Zweites : c1;
        c2 = c2 == Q ? c1 : c2;
        Summe += Wertung.Trigrammkosten(Paar * M + c1) + Wertung.Trigrammkosten((Zweites * M + c1) * M + c2);
        Zweites = c2;
        Paar = c1 * M + c2;
    }
    Davor = {c1, c2};
    return Summe;
}

// A lower bound of the first look's cost Schrankenschritt characters into
// the extended square's fill, or more than Grenze. From there
// on every character still to be placed, and the marker, costs as much as
// any other of them wherever it stands (rare marks all), so a free cell
// reads as the marker does. A pair whose cells are not known yet (a code
// not placed, the marker, a slash) adds nothing, and a character after it,
// whose context is not known, the least it costs after anything; every
// other character adds what the look adds for it.
std::uint32_t Vorschau::Schranke(const Schnellfuellung<10>& f, std::uint32_t Grenze) const
{
    using F = Schnellfuellung<10>;
    const int Gesetzt = Schrittzahl;
    std::array<char, F::Felder> Inhalt;  // NOLINT(cppcoreguidelines-pro-type-member-init): every cell is set
    Inhalt.fill(Marke);
    for (int i = 0; i < F::Markenindex; ++i)
        Inhalt[static_cast<std::size_t>(f.Ort(i))] = F::Alphabet[static_cast<std::size_t>(i)];
    for (int i = F::Markenindex + 1; i < Gesetzt; ++i)
        Inhalt[static_cast<std::size_t>(f.Ort(i))] = F::Alphabet[static_cast<std::size_t>(i)];
    std::uint32_t Summe = 0;
    std::size_t Stelle = 0;
    Deutschwertung::Stand s = Wertung.Beginn();
    int Sicher = 2;  // how many characters before are known in their symbols
    bool VorBekannt = true;
    char Vor = 0;
    // False once the bound exceeds Grenze.
    const auto Zaehlen = [&](bool Bekannt, char c, bool Anfang, bool Letzte) {
        ++Stelle;
        if (Bekannt && c == Fuellzeichen) {
            if (Letzte) {
                c = Leerzeichen;
            } else if (!Anfang) {
                c = Vor;
                Bekannt = VorBekannt;
            }
        }
        Vor = c;
        VorBekannt = Bekannt;
        if (!Bekannt) {
            Sicher = 0;
            return true;
        }
        // After a character not known, a digit's place in its run is not known either.
        const std::uint32_t k = Wertung.Zeichenkosten(s, c);
        Summe += Sicher == 2 ? k : (*Mindestkosten)[static_cast<unsigned char>(c)];
        Sicher = c >= '0' && c <= '9' && Sicher == 0 ? 0 : std::min(Sicher + 1, 2);
        return Summe <= Grenze;
    };
    for (const Blickschritt& b : Blick) {
        if (Stelle >= Blickzahl[0])
            break;
        if (b.Was == Blickschritt::Zeilenende) {
            if (!Zaehlen(true, '\n', false, false))
                return Summe;
            continue;
        }
        char c1 = b.Roh1;
        char c2 = b.Roh2;
        const bool Bekannt = b.Was == Blickschritt::Roh || (b.Code1 < Gesetzt && b.Code2 < Gesetzt);
        if (Bekannt && b.Was != Blickschritt::Roh) {
            const unsigned t = Klarfeldpaar<10>(f.Ort(b.Code1), f.Ort(b.Code2));
            c1 = Inhalt[t & 0xFFu];
            c2 = Inhalt[t >> 8];
        }
        if (!Zaehlen(Bekannt, c1, b.Zeilenanfang, false)
            || (Stelle < Blickzahl[0] && !Zaehlen(Bekannt, c2, false, b.Zeilenletzte)))
            return Summe;
    }
    return Summe;
}

} // namespace Quadratschrift::Suchplan
