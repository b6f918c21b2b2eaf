// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Deutschwertung.h"
#include "suche/Geheimtextplan.h"
#include "suche/Schnellfuellung.h"

#include "core/Alphabete.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Quadratschrift::Suchplan {

// One step of the looks, in the order of the decoded text: a pair (with
// how its places are restored) or the '\n' after a line.
struct Blickschritt {
    enum Art : std::uint8_t { Quadrat, MitMarke, Mehrdeutig, Roh, Zeilenende };
    Art Was = Quadrat;
    std::uint8_t Code1 = 0;
    std::uint8_t Code2 = 0;
    Tafelzeichen Roh1 = 0;
    Tafelzeichen Roh2 = 0;
    bool Zeilenanfang = false;  // its first place begins a line: a "Q" there stays
    bool Zeilenletzte = false;  // its second place ends a line: a "Q" there is a space
    std::uint8_t Gewertet = 0;  // how many of its characters the looks score
    // The threshold after each of its places: the first look's while the
    // place is in it, else the second's.
    std::array<std::uint32_t, 2> Grenze{};
    std::uint32_t Paar = 0;     // for Mehrdeutig, the pair of the plan
};

// The 5 x 5 squares' first look where it is twelve pairs of the square on
// one line, the usual case, in one pass without an exit: the pairs are
// independent of each other but for their symbols and a "Q"'s choice, so
// their loads overlap. Almost every key fails the look, and one test at
// its end (with no cost negative, the sum passes the threshold exactly when
// every part of it does) is predicted right where a test after each
// character mispredicts once per key.
struct Flachblick {
    static constexpr unsigned Symbole = 26;  // of the statistics, known to the compiler
    static constexpr std::size_t Paare = 12;
    bool Da = false;
    std::array<std::uint8_t, Paare> Code1{};
    std::array<std::uint8_t, Paare> Code2{};
};

// The looks at the start of a key's decoded text before it is scored in
// full: its first 24 and 96 characters, each with the most it may cost,
// scored straight from the fill; and in the extended square a bound of
// the first look before the fill is complete.
class Vorschau {
public:
    // Schranke: whether to set up the bound of the extended square.
    Vorschau(const Geheimtextplan& Plan, const Deutschwertung& Wertung, bool MitSchranke);

    static constexpr std::array<std::size_t, 2> Laengen = {24, 96};
    // The most each look may cost, in quarter bits (Deutschwertung's unit).
    const std::array<std::uint32_t, 2>& Schwellen() const { return Grenzen; }
    // How many characters each look scores.
    const std::array<std::size_t, 2>& Zeichen() const { return Blickzahl; }
    // How many characters of the extended square are placed when the
    // bound is checked (0: never).
    int Schrankenschritt() const { return Schrittzahl; }

    // Both looks straight from the fill, with the same decoding and the
    // same costs as Decodieren and AnfangsKosten give: the cells each pair
    // decodes to from a table, each character restored and scored as it
    // comes, and no further once the sum exceeds the threshold of the look
    // it belongs to (no cost is negative). Returns how many looks the key
    // passed; with Buch, Kosten: the cost of each look passed. In the 5 x 5
    // squares a character's cost depends on symbols alone, so the looks go
    // in symbols there (InSymbolen), else in characters (InZeichen).
    template <int Seite, bool Buch = false>
    int Blicke(const Schnellfuellung<Seite>& f, std::array<std::uint32_t, 2>& Kosten) const;

    // A lower bound of the first look's cost Schrankenschritt characters
    // into the extended square's fill, or more than Grenze.
    std::uint32_t Schranke(const Schnellfuellung<10>& f, std::uint32_t Grenze) const;

private:
    template <int Seite>
    struct InZeichen;
    struct InSymbolen;
    template <int Seite, bool Buch, typename Art>
    int Gehen(const Schnellfuellung<Seite>& f, std::array<std::uint32_t, 2>& Kosten) const;
    // The two characters a step's pair decodes to (not for a line end).
    template <int Seite, typename Art>
    void Entziffern(const Blickschritt& s, const Schnellfuellung<Seite>& f, Art& a, typename Art::Wert& c1,
                    typename Art::Wert& c2) const;

    void Aufstellen();
    void FlachAufstellen();
    void SchrankeAufstellen();
    std::uint32_t FlachKosten(const Schnellfuellung<5>& f, const std::array<std::uint8_t, 25>& Zellen,
                              std::array<unsigned, 2>& Davor) const;

    const Geheimtextplan& Plan;
    const Deutschwertung& Wertung;
    std::array<std::uint32_t, 2> Grenzen{};
    std::vector<Blickschritt> Blick;         // both looks, step by step
    std::array<std::size_t, 2> Blickzahl{};  // how many characters each look scores
    int Schrittzahl = 0;
    const std::array<std::uint8_t, 256>* Mindestkosten = nullptr;
    std::array<std::uint8_t, 25> Indexsymbole{};  // 5 x 5: the symbol of each character of the square
    Flachblick Flach;
};

// The looks in characters: each cell holds its character, and a character
// costs what Zeichenkosten says after the two restored before it. A pair
// with a slash is read as it reads best after the two characters before
// it as decoded (see LesartWaehlen).
template <int Seite>
struct Vorschau::InZeichen {
    using F = Schnellfuellung<Seite>;
    using Wert = char;
    static constexpr bool Flach = false;

    const Deutschwertung& Wertung;
    const Schnellfuellung<Seite>& f;
    std::array<char, F::Felder> Zellen;  // NOLINT(cppcoreguidelines-pro-type-member-init): every cell is set
    Deutschwertung::Stand s;
    static constexpr char Fuell = Fuellzeichen;
    static constexpr char Leer = Leerzeichen;
    static constexpr char Zeile = '\n';
    std::array<char, 2> Roh{};  // the two characters before as decoded, not yet restored
    int Rohzahl = 0;

    InZeichen(const Vorschau& v, const Schnellfuellung<Seite>& Fuellung) : Wertung(v.Wertung), f(Fuellung), s(Wertung.Beginn())
    {
        // The content of each cell, as Inhalt gives it, in two loops around
        // the marker without a test in them.
        constexpr int Marke1 = F::MitMarke ? F::Markenindex : F::Felder;
        if constexpr (F::MitMarke)
            Zellen.fill(Marke);
        for (int i = 0; i < Marke1; ++i)
            Zellen[static_cast<std::size_t>(f.Ort(i))] = F::Alphabet[static_cast<std::size_t>(i)];
        for (int i = Marke1 + 1; i < F::Felder; ++i)
            Zellen[static_cast<std::size_t>(f.Ort(i))] = F::Alphabet[static_cast<std::size_t>(i)];
    }
    char Ungedeckt(char c) const { return c; }
    std::uint32_t Kosten(char c, bool = false) { return Wertung.Zeichenkosten(s, c); }
    void Decodiert(char c)
    {
        Roh[0] = Roh[1];
        Roh[1] = c;
        Rohzahl += Rohzahl < 2 ? 1 : 0;
    }
    int OrtVon(int Code) const
    {
        if constexpr (F::DoppelErstes >= 0)
            if (Code == DoppeltesZeichen)
                return std::max(f.Ort(F::DoppelErstes), f.Ort(F::DoppelZweites));
        if constexpr (F::MitMarke)
            if (Code == MarkenZeichen)
                return f.FreiesFeldAmEnde();
        return f.Ort(Code);
    }
    void Mehrdeutig(const Planpaar& p, char& c1, char& c2) const
    {
        std::array<std::pair<int, int>, 4> Felder{};
        const int Anzahl = Lesarten<Seite>(p, [this](int Code) { return OrtVon(Code); }, Felder);
        Deutschwertung::Stand Davor = Wertung.Beginn();
        for (int i = 2 - Rohzahl; i < 2; ++i)
            Wertung.Zeichenkosten(Davor, Roh[static_cast<std::size_t>(i)]);
        std::uint32_t Beste = std::numeric_limits<std::uint32_t>::max();
        for (int i = 0; i < Anzahl; ++i) {
            const auto [f1, f2] = Felder[static_cast<std::size_t>(i)];
            const unsigned t = Klarfeldpaar<Seite>(f1, f2);
            const char d1 = Zellen[t & 0xFFu];
            const char d2 = Zellen[t >> 8];
            Deutschwertung::Stand z = Davor;
            const std::uint32_t k = Wertung.Zeichenkosten(z, d1) + Wertung.Zeichenkosten(z, d2);
            if (k < Beste) {
                Beste = k;
                c1 = d1;
                c2 = d2;
            }
        }
    }
};

// The looks in the 5 x 5 squares' symbols: there a restored "Q" has the
// symbol of the character before it, a space and a line end share one, and
// no pair has a slash or the marker.
struct Vorschau::InSymbolen {
    using Wert = unsigned;
    static constexpr bool Flach = true;

    const Deutschwertung& Wertung;
    const Schnellfuellung<5>& f;
    std::array<std::uint8_t, 25> Zellen;  // NOLINT(cppcoreguidelines-pro-type-member-init): every cell is set
    unsigned Fuell;
    unsigned Leer;
    unsigned Zeile;
    unsigned M;
    unsigned b;   // the symbol before
    unsigned ab;  // the two before, as Symbolkosten takes them

    InSymbolen(const Vorschau& v, const Schnellfuellung<5>& Fuellung)
        : Wertung(v.Wertung), f(Fuellung), Fuell(Wertung.Symbol(Fuellzeichen)), Leer(Wertung.Symbol(Leerzeichen)),
          Zeile(Wertung.Symbol('\n')), M(Wertung.Symbolanzahl()), b(Wertung.Beginn().b),
          ab(Wertung.Beginn().a * M + Wertung.Beginn().b)
    {
        for (int i = 0; i < 25; ++i)
            Zellen[static_cast<std::size_t>(f.Ort(i))] = v.Indexsymbole[static_cast<std::size_t>(i)];
    }
    unsigned Ungedeckt(char c) const { return Wertung.Symbol(c); }
    std::uint32_t Kosten(unsigned c, bool Zeilenende = false)
    {
        const std::uint32_t k = Zeilenende ? Wertung.Zeilenendkosten(ab) : Wertung.Symbolkosten(ab, c);
        ab = b * M + c;
        b = c;
        return k;
    }
    void Decodiert(unsigned) {}
    int OrtVon(int Code) const { return f.Ort(Code); }
    void Mehrdeutig(const Planpaar&, unsigned&, unsigned&) const {}
};

template <int Seite, bool Buch>
int Vorschau::Blicke(const Schnellfuellung<Seite>& f, std::array<std::uint32_t, 2>& Kosten) const
{
    if constexpr (Seite == 5)
        if (Wertung.NurSymbole())
            return Gehen<Seite, Buch, InSymbolen>(f, Kosten);
    return Gehen<Seite, Buch, InZeichen<Seite>>(f, Kosten);
}

template <int Seite, typename Art>
[[gnu::always_inline]] inline void Vorschau::Entziffern(const Blickschritt& s, const Schnellfuellung<Seite>& f, Art& a,
                                                       typename Art::Wert& c1, typename Art::Wert& c2) const
{
    switch (s.Was) {
    case Blickschritt::Roh:
        c1 = a.Ungedeckt(s.Roh1);
        c2 = a.Ungedeckt(s.Roh2);
        break;
    case Blickschritt::Quadrat: {
        const unsigned t = Klarfeldpaar<Seite>(f.Ort(s.Code1), f.Ort(s.Code2));
        c1 = a.Zellen[t & 0xFFu];
        c2 = a.Zellen[t >> 8];
        break;
    }
    case Blickschritt::MitMarke: {
        const unsigned t = Klarfeldpaar<Seite>(a.OrtVon(s.Code1), a.OrtVon(s.Code2));
        c1 = a.Zellen[t & 0xFFu];
        c2 = a.Zellen[t >> 8];
        break;
    }
    case Blickschritt::Mehrdeutig:
        a.Mehrdeutig(Plan.Paare[s.Paar], c1, c2);
        break;
    case Blickschritt::Zeilenende:
        break;
    }
}

template <int Seite, bool Buch, typename Art>
int Vorschau::Gehen(const Schnellfuellung<Seite>& f, std::array<std::uint32_t, 2>& Kosten) const
{
    using Wert = typename Art::Wert;
    Art a(*this, f);
    std::uint32_t Summe = 0;
    std::size_t Stelle = 0;
    Wert Vor{};  // the character before, restored
    const auto Zaehlen = [&](Wert c, bool Anfang, bool Letzte, std::uint32_t Grenze, bool Zeilenende = false) {
        if (c == a.Fuell)
            c = Letzte ? a.Leer : Anfang ? c : Vor;
        Vor = c;
        if constexpr (Buch)
            if (Stelle++ == Blickzahl[0])
                Kosten[0] = Summe;
        Summe += a.Kosten(c, Zeilenende);
        return Summe <= Grenze;
    };
    // How many looks a key passed that fails here.
    const auto Bestanden = [&Stelle, this] { return Buch && Stelle > Blickzahl[0] ? 1 : 0; };
    auto Schritt = Blick.begin();
    if constexpr (Art::Flach) {
        if (Flach.Da) {
            std::array<unsigned, 2> Davor{};
            Summe = FlachKosten(f, a.Zellen, Davor);
            if (Summe > Grenzen[0])
                return 0;
            // On after the first look, as if the loop had got there.
            Stelle = Blickzahl[0];
            Schritt += static_cast<std::ptrdiff_t>(Flachblick::Paare);
            a.b = Vor = Davor[1];
            a.ab = Davor[0] * a.M + a.b;
        }
    }
    for (; Schritt != Blick.end(); ++Schritt) {
        const Blickschritt& s = *Schritt;
        if (s.Was == Blickschritt::Zeilenende) {
            a.Decodiert(a.Zeile);
            if (!Zaehlen(a.Zeile, false, false, s.Grenze[0], true))
                return Bestanden();
            continue;
        }
        Wert c1{};
        Wert c2{};
        Entziffern(s, f, a, c1, c2);
        a.Decodiert(c1);
        a.Decodiert(c2);
        if (!Zaehlen(c1, s.Zeilenanfang, false, s.Grenze[0]))
            return Bestanden();
        if (s.Gewertet == 2 && !Zaehlen(c2, false, s.Zeilenletzte, s.Grenze[1]))
            return Bestanden();
    }
    if constexpr (Buch) {
        if (Stelle == Blickzahl[0])
            Kosten[0] = Summe;
        Kosten[1] = Summe;
    }
    // A text shorter than the first look: the second one's threshold for the same characters.
    return Summe > Grenzen[1] ? 1 : 2;
}

} // namespace Quadratschrift::Suchplan
