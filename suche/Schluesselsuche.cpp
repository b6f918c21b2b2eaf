// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Schluesselsuche.h"

#include "suche/Schnellfuellung.h"

#include "core/Alphabete.h"
#include "core/Paarregeln.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Quadratschrift {

void Bestenliste::Anbieten(const Suchtreffer& Neu)
{
    ++Gezaehlt;
    if (Grenze == 0) {
        Treffer.push_back(Neu);
        return;
    }
    // The heap's top is the worst kept hit.
    if (Treffer.size() == Grenze) {
        if (!Vorrangig(Neu, Treffer.front()))
            return;
        std::pop_heap(Treffer.begin(), Treffer.end(), Vorrangig);
        Treffer.back() = Neu;
    } else {
        Treffer.push_back(Neu);
    }
    std::push_heap(Treffer.begin(), Treffer.end(), Vorrangig);
}

void Bestenliste::Aufnehmen(const Bestenliste& Andere)
{
    for (const auto& t : Andere.Treffer)
        Anbieten(t);
    Gezaehlt += Andere.Gezaehlt - Andere.Treffer.size();
}

std::vector<Suchtreffer> Bestenliste::Sortiert() const
{
    std::vector<Suchtreffer> Liste = Treffer;
    std::sort(Liste.begin(), Liste.end(), Vorrangig);
    return Liste;
}

namespace {

// Where a character of a pair is looked up: the index of a character that
// stands once in the alphabet, or one of these.
constexpr std::uint8_t DoppeltesZeichen = 254;  // stands twice: the later of its two cells
constexpr std::uint8_t MarkenZeichen = 255;     // the one cell that reads as the marker

// One pair of the ciphertext after the merge and the doubles rule.
struct Planpaar {
    bool ImQuadrat = false;
    Tafelzeichen Roh1 = 0;  // the pair as it stands, copied when not in the square
    Tafelzeichen Roh2 = 0;
    std::uint8_t Code1 = 0;
    std::uint8_t Code2 = 0;
    // A slash of the ciphertext may come from either of its two cells, and
    // the pair "//" (which a run reads as "/Q") from both (see Lesarten).
    bool Mehrdeutig = false;
    bool Strichpaar = false;  // the pair was "//" before the doubles rule
};

struct Planzeile {
    std::size_t Erstes = 0;  // index of the first pair
    std::size_t Paare = 0;
    bool Ganz = false;  // all its pairs are in the plan: it is restored to its end and a '\n' follows
};

// A character of the start, where it falls: the indices of the characters
// in the square that decode to it. Offen: no check (not covered by the
// start, or the marker, whose cell is known only at the end).
struct Zellpruefung {
    bool Offen = true;
    std::uint8_t Anzahl = 0;
    std::array<std::uint8_t, 3> Indizes{};
};

struct Paarpruefung {
    std::uint8_t Code1 = 0;
    std::uint8_t Code2 = 0;
    int Frueh = 0;  // one character of the pair is placed once this many are
    int Ab = 0;     // both are
    Zellpruefung Erste;
    Zellpruefung Zweite;
};

// A pair of the square that the start covers, with the characters each of
// its places may decode to so that the restored text reads the start there
// (Bis: how many of its two places the start reaches).
struct Anfangspaar {
    std::size_t Paar = 0;
    int Bis = 0;
    std::array<std::string, 2> Erlaubt;
};

// The pairs checked before the square is complete; more would cost more
// than they save, since almost every wrong key fails at the first ones.
constexpr std::size_t HoechstePruefpaare = 24;

// The cells a pair at (Ort1, Ort2) decodes to: the left neighbours in a
// common row, the upper ones in a common column, else the other corners.
template <int N>
constexpr std::pair<int, int> Klarfelder(int Ort1, int Ort2)
{
    const int z1 = Ort1 / N;
    const int s1 = Ort1 % N;
    const int z2 = Ort2 / N;
    const int s2 = Ort2 % N;
    if (z1 == z2)
        return {z1 * N + (s1 + N - 1) % N, z2 * N + (s2 + N - 1) % N};
    if (s1 == s2)
        return {((z1 + N - 1) % N) * N + s1, ((z2 + N - 1) % N) * N + s2};
    return {z1 * N + s2, z2 * N + s1};
}

// Klarfelder of every pair of cells, the first cell in the low byte: the
// first look decodes a pair with one table read.
template <int N>
constexpr auto Klarfeldtafel = [] {
    std::array<std::uint16_t, static_cast<std::size_t>(N) * N * N * N> t{};
    for (int a = 0; a < N * N; ++a)
        for (int b = 0; b < N * N; ++b) {
            const auto [t1, t2] = Klarfelder<N>(a, b);
            t[static_cast<std::size_t>(a * N * N + b)] = static_cast<std::uint16_t>(t1 | t2 << 8);
        }
    return t;
}();

template <int N>
unsigned Klarfeldpaar(int Ort1, int Ort2)
{
    return Klarfeldtafel<N>[static_cast<std::size_t>(Ort1) * N * N + static_cast<std::size_t>(Ort2)];
}

// One step of the first look, in the order of the decoded text: a pair
// (with how its places are restored) or the '\n' after a line.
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

// Where each code is looked up once the fill is complete.
template <int N>
struct Lagen {
    // Only the codes of the alphabet and the two special ones are ever read.
    std::array<std::uint8_t, 256> Ort;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<Tafelzeichen, static_cast<std::size_t>(N) * N> Inhalt;

    explicit Lagen(const Schnellfuellung<N>& f) : Inhalt(f.Inhalt())
    {
        using F = Schnellfuellung<N>;
        for (int i = 0; i < N * N; ++i)
            Ort[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(f.Ort(i));
        // The lookup finds the later of two equal cells in row-major order,
        // and the marker in the one cell no other character took.
        if constexpr (F::MitMarke)
            Ort[MarkenZeichen] = static_cast<std::uint8_t>(f.FreiesFeldAmEnde());
        if constexpr (F::DoppelErstes >= 0)
            Ort[DoppeltesZeichen] = static_cast<std::uint8_t>(std::max(f.Ort(F::DoppelErstes), f.Ort(F::DoppelZweites)));
    }
};

} // namespace


namespace {

// The pairs of cells a pair of the plan may be read from: the ones a run
// looks up, and where the ciphertext has a slash, either slash cell. The
// pair "//" is read as the two slash cells in either order, or as a run
// reads it after the doubles rule, a slash and the "Q". The readings come
// in the order of the alphabet, not by which slash cell is the later one,
// so that a key and its partner (whose later slash cell may be the other
// one) read every text alike.
template <int N, typename Orte>
int Lesarten(const Planpaar& p, const Orte& Ort, std::array<std::pair<int, int>, 4>& Felder)
{
    const int a = Ort(p.Code1);
    const int b = Ort(p.Code2);
    Felder[0] = {a, b};
    if constexpr (Schnellfuellung<N>::DoppelErstes < 0) {
        return 1;
    } else {
        if (!p.Mehrdeutig)
            return 1;
        const int x = Ort(Schnellfuellung<N>::DoppelErstes);
        const int y = Ort(Schnellfuellung<N>::DoppelZweites);
        if (p.Strichpaar) {
            Felder = {{{x, b}, {y, b}, {x, y}, {y, x}}};
            return 4;
        }
        if (p.Code1 == DoppeltesZeichen && p.Code2 == DoppeltesZeichen) {
            Felder = {{{x, y}, {y, x}}};  // after the doubles rule only "//" has two slashes
            return 2;
        }
        if (p.Code1 == DoppeltesZeichen) {
            Felder = {{{x, b}, {y, b}}};
            return 2;
        }
        Felder = {{{a, x}, {a, y}}};
        return 2;
    }
}

template <int N>
int Lesarten(const Planpaar& p, const Lagen<N>& L, std::array<std::pair<int, int>, 4>& Felder)
{
    return Lesarten<N>(p, [&L](int Code) -> int { return L.Ort[static_cast<std::size_t>(Code)]; }, Felder);
}

} // namespace

struct Schluesselsuche::Daten {
    Alphabetmodus Modus;
    int N;
    std::string_view Alphabet;
    std::array<int, 256> Index{};  // code of each byte, or -1 when not in the square
    std::optional<std::string> Anfang;
    bool Moeglich = true;
    bool Entschluesselbar = false;  // some pair of the plan is in the square

    std::vector<Planpaar> Paare;
    std::vector<Planzeile> Zeilen;
    std::size_t Laenge = 0;  // characters the plan decodes, '\n's included

    std::vector<Anfangspaar> Anfangspaare;
    std::vector<Paarpruefung> Pruefpaare;  // sorted by Ab
    std::vector<int> Pruefschritte;        // after how many characters to check

    Deutschwertung Wertung;
    // The looks at the start of a key's text before it is scored in full:
    // how many characters, and the most bits each may cost on average.
    static constexpr std::array<std::size_t, 2> Vorschau = {24, 96};
    std::array<double, 2> Vorschaubits{};
    std::array<std::uint32_t, 2> Schwellen{};  // in quarter bits, the unit of Deutschwertung's costs
    std::vector<Blickschritt> Blick;           // both looks, step by step
    std::array<std::size_t, 2> Blickzahl{};    // how many characters each look scores
    // The extended square's fill is checked against a bound of the first
    // look once this many characters are placed (0: never).
    int Schrankenschritt = 0;
    const std::array<std::uint8_t, 256>* Mindestkosten = nullptr;
    std::array<std::uint8_t, 25> Indexsymbole{};  // 5 x 5: the symbol of each character of the square
    Flachblick Flach;

    Daten(Alphabetmodus m, std::string_view Text, std::optional<std::string> a);
    void PlanAufstellen(std::string_view Text);
    void AnfangPruefen();
    bool AnfangZuordnen();
    void PruefungenOrdnen();
    void BlickAufstellen();
    void FlachAufstellen();
    void SchrankeAufstellen();
    std::optional<Zellpruefung> Zelle(std::string_view Moegliche) const;

    template <int Seite>
    std::uint64_t Suchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                         const std::atomic<bool>* Abbruch, Weg w) const;
    template <typename JePaar, typename JeZeilenende>
    std::size_t PlanGehen(std::size_t Bis, const JePaar& Paar, const JeZeilenende& Zeilenende) const;
    template <int Seite>
    std::size_t Decodieren(const Lagen<Seite>& L, char* Ziel, std::size_t Bis, bool Waehlen) const;
    template <int Seite>
    void LesartWaehlen(const Planpaar& p, const Lagen<Seite>& L, char* Ziel, std::size_t n) const;
    template <int Seite>
    bool Besteht(const Paarpruefung& p, const Schnellfuellung<Seite>& f, int Gesetzt) const;
    template <int Seite>
    bool AnfangPasst(const Lagen<Seite>& L) const;
    template <int Seite, bool Buch = false>
    int Blicke(const Schnellfuellung<Seite>& f, std::array<std::uint32_t, 2>& Kosten) const;
    std::uint32_t FlachKosten(const Schnellfuellung<5>& f, const std::array<std::uint8_t, 25>& Zellen,
                              std::array<unsigned, 2>& Davor) const;
    template <bool Buch>
    int BlickeInSymbolen(const Schnellfuellung<5>& f, std::array<std::uint32_t, 2>& Kosten) const;
    template <bool Buch>
    int BlickeAmEnde(std::size_t Stelle, std::uint32_t Summe, std::array<std::uint32_t, 2>& Kosten) const;
    std::uint32_t Schranke(const Schnellfuellung<10>& f, std::uint32_t Grenze) const;
    std::optional<std::array<std::uint32_t, 2>> Erstschranke(std::int32_t Schluessel) const;
    template <int Seite>
    std::array<std::optional<std::uint32_t>, 2> Vorschaukosten(std::int32_t Schluessel, Weg w) const;
    template <int Seite>
    void Bewerten(const Schnellfuellung<Seite>& Fuellung, std::int32_t Schluessel, std::string& Puffer,
                  Bestenliste& Treffer, Weg w) const;
    template <int Seite>
    std::string Entschluesseln(std::int32_t Schluessel) const;
};

Schluesselsuche::Daten::Daten(Alphabetmodus m, std::string_view Text, std::optional<std::string> a)
    : Modus(m), N(IstFuenfMalFuenf(m) ? 5 : 10), Alphabet(N == 5 ? Standardalphabet : ErweitertesAlphabet),
      Anfang(std::move(a)), Wertung(m)
{
    Index.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        const auto b = static_cast<unsigned char>(Alphabet[i]);
        if (Alphabet[i] == Marke)
            Index[b] = MarkenZeichen;
        else
            Index[b] = Index[b] < 0 ? static_cast<int>(i) : DoppeltesZeichen;
    }
    PlanAufstellen(Text);
    if (Anfang)
        AnfangPruefen();
    // Measured on 712 sentences of German prose of another kind than the
    // statistics' (a technical FAQ, with paths and commands): its first 24
    // characters cost at most 5.3 bits a character in the 5 x 5 squares
    // and 7.8 in the extended one, its first 96 at most 4.7 and 6.6; the
    // text of a wrong key costs 6.8 and 8.8 on average. The first look is
    // lenient, since it only saves the second, longer one, which a wrong key
    // practically never passes. The costs are in quarter bits, hence the
    // factor 4.
    Vorschaubits = N == 5 ? std::array<double, 2>{6.0, 5.6} : std::array<double, 2>{8.0, 7.0};
    for (std::size_t i = 0; i < Vorschau.size(); ++i)
        Schwellen[i] = static_cast<std::uint32_t>(static_cast<double>(std::min(Vorschau[i], Laenge)) * Vorschaubits[i] * 4);
    BlickAufstellen();
    if (N == 10 && !Anfang)
        SchrankeAufstellen();
}

// The steps of Decodieren up to the second look's length, each place with
// what its restoration needs: a "Q" becomes the character before it, a
// space at a line's end, and stays at a line's start. The first look's
// steps are the first of them, since Decodieren's steps don't depend on
// how far it goes.
void Schluesselsuche::Daten::BlickAufstellen()
{
    const auto Schritt = [this](const Planzeile& z, std::size_t j, std::size_t) {
        const Planpaar& p = Paare[z.Erstes + j];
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
    const std::size_t n = PlanGehen(Vorschau[1], Schritt, Zeilenende);
    Blickzahl = {std::min(n, Vorschau[0]), std::min(n, Vorschau[1])};
    const std::size_t Zahl = Blickzahl[1];
    std::size_t Stelle = 0;
    for (Blickschritt& b : Blick) {
        const std::size_t Breite = b.Was == Blickschritt::Zeilenende ? 1 : 2;
        b.Gewertet = static_cast<std::uint8_t>(Stelle >= Zahl ? 0 : std::min(Breite, Zahl - Stelle));
        for (std::size_t i = 0; i < 2; ++i)
            b.Grenze[i] = Stelle + i < Blickzahl[0] ? Schwellen[0] : Schwellen[1];
        Stelle += Breite;
    }
    while (!Blick.empty() && Blick.back().Gewertet == 0)
        Blick.pop_back();
    if (N == 5 && Wertung.NurSymbole()) {
        for (std::size_t i = 0; i < Indexsymbole.size(); ++i)
            Indexsymbole[i] = static_cast<std::uint8_t>(Wertung.Symbol(Alphabet[i]));
        FlachAufstellen();
    }
}

void Schluesselsuche::Daten::FlachAufstellen()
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
void Schluesselsuche::Daten::SchrankeAufstellen()
{
    int Ab = static_cast<int>(Alphabet.size());
    while (Ab > 0 && Wertung.Gleichwertig(Alphabet[static_cast<std::size_t>(Ab - 1)], Marke)
           && Alphabet[static_cast<std::size_t>(Ab - 1)] != Fuellzeichen)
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
    if (Hoechster < 0 || Schritt >= static_cast<int>(Alphabet.size()))
        return;
    Schrankenschritt = Schritt;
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

void Schluesselsuche::Daten::PlanAufstellen(std::string_view Text)
{
    const std::size_t Bedarf = std::max(Deutschwertung::Wertungslaenge, Anfang ? Anfang->size() : 0);
    for (const std::string_view Zeile : TextZuZeilen(Text)) {
        if (Laenge >= Bedarf)
            break;
        Planzeile z;
        z.Erstes = Paare.size();
        for (std::size_t j = 0; j < Zeile.size() && Laenge < Bedarf; j += 2) {
            Tafelzeichen a1 = Zeile[j];
            Tafelzeichen a2 = j + 1 < Zeile.size() ? Zeile[j + 1] : Fuellzeichen;
            Planpaar p;
            p.Strichpaar = a1 == a2 && Index[static_cast<unsigned char>(a1)] == DoppeltesZeichen;
            PaarVorbereiten(a1, a2, Modus);
            p.Roh1 = a1;
            p.Roh2 = a2;
            const int i1 = Index[static_cast<unsigned char>(a1)];
            const int i2 = Index[static_cast<unsigned char>(a2)];
            p.ImQuadrat = i1 >= 0 && i2 >= 0;
            p.Code1 = static_cast<std::uint8_t>(std::max(i1, 0));
            p.Code2 = static_cast<std::uint8_t>(std::max(i2, 0));
            p.Mehrdeutig = p.ImQuadrat && (i1 == DoppeltesZeichen || i2 == DoppeltesZeichen);
            Entschluesselbar |= p.ImQuadrat;
            Paare.push_back(p);
            Laenge += 2;
        }
        z.Paare = Paare.size() - z.Erstes;
        z.Ganz = z.Paare * 2 >= Zeile.size();
        Laenge += z.Ganz ? 1 : 0;
        Zeilen.push_back(z);
    }
}

std::size_t Schluesselsuche::Textbedarf(std::size_t Anfangslaenge)
{
    // The plan ends once it decodes Bedarf characters, and it decodes at
    // least as many as it reads (a filler and a line end count too): so it
    // reads no further than the partner of the pair that begins before
    // Bedarf. One more, and a line cut off at the end of what was read never
    // looks whole.
    return std::max(Deutschwertung::Wertungslaenge, Anfangslaenge) + 2;
}

std::optional<Zellpruefung> Schluesselsuche::Daten::Zelle(std::string_view Moegliche) const
{
    Zellpruefung z;
    z.Offen = false;
    for (const char c : Moegliche) {
        if (c == Marke && Index[static_cast<unsigned char>(c)] == MarkenZeichen) {
            z.Offen = true;  // which cell reads as the marker is known only at the end
            return z;
        }
        for (std::size_t i = 0; i < Alphabet.size(); ++i)
            if (Alphabet[i] == c)
                z.Indizes[z.Anzahl++] = static_cast<std::uint8_t>(i);
    }
    if (z.Anzahl == 0)
        return std::nullopt;  // no square decodes to it
    return z;
}

void Schluesselsuche::Daten::AnfangPruefen()
{
    Moeglich = AnfangZuordnen();
    if (Moeglich)
        PruefungenOrdnen();
}

// Which characters each pair must decode to so that the restored text
// begins with the start. The restoration of a place depends only on what
// it decodes to and on the character restored before it, which is the
// start's own where the start is to be read; so each place has a fixed set
// of characters, and the start is read exactly when every place gets one
// of its set. False when no key can give the start.
bool Schluesselsuche::Daten::AnfangZuordnen()
{
    const std::string& A = *Anfang;
    if (A.size() > Laenge)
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
    for (const Planzeile& z : Zeilen) {
        const std::size_t Zeilenlaenge = z.Ganz ? z.Paare * 2 : 0;  // a cut line has no last place
        for (std::size_t j = 0; j < z.Paare && k < A.size(); ++j) {
            const Planpaar& p = Paare[z.Erstes + j];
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
void Schluesselsuche::Daten::PruefungenOrdnen()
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
        const Planpaar& p = Paare[a.Paar];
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
        Pruefung.Frueh = N == 5 ? Pruefung.Ab : std::min(p.Code1, p.Code2) + 1;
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
                if (N == 10) {
                    Pruefschritte.push_back(ScharfAb(*z, p.Frueh));
                    Pruefschritte.push_back(ScharfAb(*z, p.Ab));
                }
            }
        Pruefschritte.push_back(Voll);
    }
    std::sort(Pruefschritte.begin(), Pruefschritte.end());
    Pruefschritte.erase(std::unique(Pruefschritte.begin(), Pruefschritte.end()), Pruefschritte.end());
}

// Of the readings of a pair with a slash, the one whose two characters cost
// least after the two characters before them: the true key's text is German
// under one of them, and a score of the run's reading alone may lose it.
template <int Seite>
void Schluesselsuche::Daten::LesartWaehlen(const Planpaar& p, const Lagen<Seite>& L, char* Ziel, std::size_t n) const
{
    std::array<std::pair<int, int>, 4> Felder{};
    const int Anzahl = Lesarten(p, L, Felder);
    Deutschwertung::Stand Davor = Wertung.Beginn();
    for (std::size_t i = n >= 2 ? n - 2 : 0; i < n; ++i)
        Wertung.Zeichenkosten(Davor, Ziel[i]);
    std::uint32_t Beste = std::numeric_limits<std::uint32_t>::max();
    for (int i = 0; i < Anzahl; ++i) {
        const auto [t1, t2] = Klarfelder<Seite>(Felder[static_cast<std::size_t>(i)].first,
                                                Felder[static_cast<std::size_t>(i)].second);
        const Tafelzeichen c1 = L.Inhalt[static_cast<std::size_t>(t1)];
        const Tafelzeichen c2 = L.Inhalt[static_cast<std::size_t>(t2)];
        Deutschwertung::Stand s = Davor;
        const std::uint32_t k = Wertung.Zeichenkosten(s, c1) + Wertung.Zeichenkosten(s, c2);
        if (k < Beste) {
            Beste = k;
            Ziel[n] = c1;
            Ziel[n + 1] = c2;
        }
    }
}

// The plan's text up to Bis characters (or a pair more): Paar(z, j, n) for
// the j-th pair of each line z, n characters into the text, and
// Zeilenende(n) after each line that the plan holds whole, which counts as
// one character. Returns the number of characters. Decodieren and the
// look's steps both go this way, so the look's steps are the text's.
template <typename JePaar, typename JeZeilenende>
std::size_t Schluesselsuche::Daten::PlanGehen(std::size_t Bis, const JePaar& Paar,
                                              const JeZeilenende& Zeilenende) const
{
    std::size_t n = 0;
    for (const Planzeile& z : Zeilen) {
        if (n >= Bis)
            break;
        std::size_t j = 0;
        for (; j < z.Paare && n < Bis; ++j, n += 2)
            Paar(z, j, n);
        if (z.Ganz && j == z.Paare)
            Zeilenende(n++);
    }
    return n;
}

// The text up to Bis characters (or a pair more), restored, with a '\n'
// after each line that the plan holds whole. Waehlen: a pair with a slash
// is read as LesartWaehlen chooses, else as a run reads it.
template <int Seite>
std::size_t Schluesselsuche::Daten::Decodieren(const Lagen<Seite>& L, char* Ziel, std::size_t Bis, bool Waehlen) const
{
    const auto Paar = [&](const Planzeile& z, std::size_t j, std::size_t n) {
        const Planpaar& p = Paare[z.Erstes + j];
        if (p.ImQuadrat && Waehlen && p.Mehrdeutig) {
            LesartWaehlen(p, L, Ziel, n);
        } else if (p.ImQuadrat) {
            const auto [t1, t2] = Klarfelder<Seite>(L.Ort[p.Code1], L.Ort[p.Code2]);
            Ziel[n] = L.Inhalt[static_cast<std::size_t>(t1)];
            Ziel[n + 1] = L.Inhalt[static_cast<std::size_t>(t2)];
        } else {
            Ziel[n] = p.Roh1;
            Ziel[n + 1] = p.Roh2;
        }
    };
    const std::size_t n = PlanGehen(Bis, Paar, [Ziel](std::size_t Stelle) { Ziel[Stelle] = '\n'; });
    // Only the last line may be cut off: its last "Q" is not at its end.
    Wiederherstellen({Ziel, n}, false);
    return n;
}

// Whether a pair can still decode to what the start needs, Gesetzt
// characters into the fill. It never rules out a key that gives the start:
// a character's cell, once placed, never changes (the pairs checked here
// have no marker, the one character whose cell another may take), a cell
// that holds another character never becomes free, and a character not yet
// placed can only land in a free cell. So "placed elsewhere" and "cell
// taken by another" are final, and everything else is let through.
//
// With one of the pair's two characters placed, its cell P alone bounds
// where the pair decodes to, wherever the other one lands (see Klarfelder):
// the first place in P's row or right above P when P is the first
// character's, in P's row or column when it is the second's; the second
// place the other way round. A character that must be decoded and is
// placed already has to stand there.
template <int Seite>
bool Schluesselsuche::Daten::Besteht(const Paarpruefung& p, const Schnellfuellung<Seite>& f, int Gesetzt) const
{
    // The 5 x 5 squares check a pair only once both are placed (see PruefungenOrdnen).
    if (Seite == 5 || Gesetzt >= p.Ab) {
        const auto [t1, t2] = Klarfelder<Seite>(f.Ort(p.Code1), f.Ort(p.Code2));
        auto Passt = [&](const Zellpruefung& z, int Feld) {
            if (z.Offen)
                return true;
            bool Ja = false;
            for (std::uint8_t i = 0; i < z.Anzahl; ++i) {
                const int Index = z.Indizes[i];
                Ja |= Index < Gesetzt ? f.Ort(Index) == Feld : !f.Belegt(Feld);
            }
            return Ja;
        };
        return Passt(p.Erste, t1) && Passt(p.Zweite, t2);
    }
    const bool ErstesDa = p.Code1 < Gesetzt;
    const int P = f.Ort(ErstesDa ? p.Code1 : p.Code2);
    const int Zeile = P / Seite;
    const int Spalte = P % Seite;
    const int Darueber = ((Zeile + Seite - 1) % Seite) * Seite + Spalte;
    auto Moeglich = [&](const Zellpruefung& z, bool InSpalte) {
        if (z.Offen)
            return true;
        bool Ja = false;
        for (std::uint8_t i = 0; i < z.Anzahl; ++i) {
            const int Index = z.Indizes[i];
            const int Feld = f.Ort(Index);
            Ja |= Index >= Gesetzt || Feld / Seite == Zeile || (InSpalte ? Feld % Seite == Spalte : Feld == Darueber);
        }
        return Ja;
    };
    return Moeglich(p.Erste, !ErstesDa) && Moeglich(p.Zweite, ErstesDa);
}

template <int Seite>
bool Schluesselsuche::Daten::AnfangPasst(const Lagen<Seite>& L) const
{
    std::array<std::pair<int, int>, 4> Felder{};
    for (const Anfangspaar& a : Anfangspaare) {
        const int Anzahl = Lesarten(Paare[a.Paar], L, Felder);
        bool Ja = false;
        for (int i = 0; i < Anzahl && !Ja; ++i) {
            const auto [t1, t2] = Klarfelder<Seite>(Felder[static_cast<std::size_t>(i)].first,
                                                    Felder[static_cast<std::size_t>(i)].second);
            Ja = a.Erlaubt[0].find(L.Inhalt[static_cast<std::size_t>(t1)]) != std::string::npos
                 && (a.Bis < 2 || a.Erlaubt[1].find(L.Inhalt[static_cast<std::size_t>(t2)]) != std::string::npos);
        }
        if (!Ja)
            return false;
    }
    return true;
}

// The end of the looks' plan, reached with Summe after Stelle characters:
// the costs kept where asked for, and how many looks the key passed.
template <bool Buch>
int Schluesselsuche::Daten::BlickeAmEnde(std::size_t Stelle, std::uint32_t Summe,
                                         std::array<std::uint32_t, 2>& Kosten) const
{
    if constexpr (Buch) {
        if (Stelle == Blickzahl[0])
            Kosten[0] = Summe;
        Kosten[1] = Summe;
    }
    // A text shorter than the first look: the second one's threshold for the same characters.
    return Summe > Schwellen[1] ? 1 : 2;
}

// Both looks straight from the fill, with the same decoding and the same
// costs as Decodieren and AnfangsKosten give: the cells each pair decodes
// to from a table, each character restored and scored as it comes, and no
// further once the sum exceeds the threshold of the look it belongs to (no
// cost is negative). Returns how many looks the key passed; Kosten: the
// cost of each look passed.
template <int Seite, bool Buch>
int Schluesselsuche::Daten::Blicke(const Schnellfuellung<Seite>& f, std::array<std::uint32_t, 2>& Kosten) const
{
    using F = Schnellfuellung<Seite>;
    if constexpr (Seite == 5)
        if (Wertung.NurSymbole())
            return BlickeInSymbolen<Buch>(f, Kosten);
    // The content of each cell, as Inhalt gives it, in two loops around the
    // marker without a test in them.
    std::array<char, F::Felder> Inhalt;  // NOLINT(cppcoreguidelines-pro-type-member-init): every cell is set
    constexpr int Marke1 = F::MitMarke ? F::Markenindex : F::Felder;
    if constexpr (F::MitMarke)
        Inhalt.fill(Marke);
    for (int i = 0; i < Marke1; ++i)
        Inhalt[static_cast<std::size_t>(f.Ort(i))] = F::Alphabet[static_cast<std::size_t>(i)];
    for (int i = Marke1 + 1; i < F::Felder; ++i)
        Inhalt[static_cast<std::size_t>(f.Ort(i))] = F::Alphabet[static_cast<std::size_t>(i)];
    const auto OrtVon = [&f](int Code) -> int {
        if constexpr (F::DoppelErstes >= 0)
            if (Code == DoppeltesZeichen)
                return std::max(f.Ort(F::DoppelErstes), f.Ort(F::DoppelZweites));
        if constexpr (F::MitMarke)
            if (Code == MarkenZeichen)
                return f.FreiesFeldAmEnde();
        return f.Ort(Code);
    };
    std::uint32_t Summe = 0;
    std::size_t Stelle = 0;
    Deutschwertung::Stand s = Wertung.Beginn();
    char Vor = 0;  // the character before, restored
    // The two characters before as decoded, not yet restored, which a pair
    // with a slash is read after (LesartWaehlen).
    std::array<char, 2> Roh{};
    int Rohzahl = 0;
    const auto Weiter = [&](char c) {
        Roh[0] = Roh[1];
        Roh[1] = c;
        Rohzahl += Rohzahl < 2 ? 1 : 0;
    };
    const auto Zaehlen = [&](char c, bool Anfang, bool Letzte, std::uint32_t Grenze) {
        if (c == Fuellzeichen)
            c = Letzte ? Leerzeichen : Anfang ? c : Vor;
        Vor = c;
        if constexpr (Buch)
            if (Stelle++ == Blickzahl[0])
                Kosten[0] = Summe;
        Summe += Wertung.Zeichenkosten(s, c);
        return Summe <= Grenze;
    };
    // How many looks a key passed that fails here.
    const auto Bestanden = [&Stelle, this] { return Buch && Stelle > Blickzahl[0] ? 1 : 0; };
    for (const Blickschritt& b : Blick) {
        char c1 = 0;
        char c2 = 0;
        switch (b.Was) {
        case Blickschritt::Zeilenende:
            Weiter('\n');
            if (!Zaehlen('\n', false, false, b.Grenze[0]))
                return Bestanden();
            continue;
        case Blickschritt::Roh:
            c1 = b.Roh1;
            c2 = b.Roh2;
            break;
        case Blickschritt::Quadrat: {
            const unsigned t = Klarfeldpaar<Seite>(f.Ort(b.Code1), f.Ort(b.Code2));
            c1 = Inhalt[t & 0xFFu];
            c2 = Inhalt[t >> 8];
            break;
        }
        case Blickschritt::MitMarke: {
            const unsigned t = Klarfeldpaar<Seite>(OrtVon(b.Code1), OrtVon(b.Code2));
            c1 = Inhalt[t & 0xFFu];
            c2 = Inhalt[t >> 8];
            break;
        }
        case Blickschritt::Mehrdeutig: {
            std::array<std::pair<int, int>, 4> Felder{};
            const int Anzahl = Lesarten<Seite>(Paare[b.Paar], OrtVon, Felder);
            Deutschwertung::Stand Davor = Wertung.Beginn();
            for (int i = 2 - Rohzahl; i < 2; ++i)
                Wertung.Zeichenkosten(Davor, Roh[static_cast<std::size_t>(i)]);
            std::uint32_t Beste = std::numeric_limits<std::uint32_t>::max();
            for (int i = 0; i < Anzahl; ++i) {
                const auto [f1, f2] = Felder[static_cast<std::size_t>(i)];
                const unsigned t = Klarfeldpaar<Seite>(f1, f2);
                const char d1 = Inhalt[t & 0xFFu];
                const char d2 = Inhalt[t >> 8];
                Deutschwertung::Stand z = Davor;
                const std::uint32_t k = Wertung.Zeichenkosten(z, d1) + Wertung.Zeichenkosten(z, d2);
                if (k < Beste) {
                    Beste = k;
                    c1 = d1;
                    c2 = d2;
                }
            }
            break;
        }
        }
        Weiter(c1);
        Weiter(c2);
        if (!Zaehlen(c1, b.Zeilenanfang, false, b.Grenze[0]))
            return Bestanden();
        if (b.Gewertet == 2 && !Zaehlen(c2, false, b.Zeilenletzte, b.Grenze[1]))
            return Bestanden();
    }
    return BlickeAmEnde<Buch>(Stelle, Summe, Kosten);
}

// Blicke for the 5 x 5 squares, in symbols: there a restored "Q" has the
// symbol of the character before it, a space and a line end share one, and
// no pair has a slash or the marker.
template <bool Buch>
int Schluesselsuche::Daten::BlickeInSymbolen(const Schnellfuellung<5>& f, std::array<std::uint32_t, 2>& Kosten) const
{
    std::array<std::uint8_t, 25> Zellen;  // NOLINT(cppcoreguidelines-pro-type-member-init): every cell is set
    for (int i = 0; i < 25; ++i)
        Zellen[static_cast<std::size_t>(f.Ort(i))] = Indexsymbole[static_cast<std::size_t>(i)];
    const unsigned Q = Wertung.Symbol(Fuellzeichen);
    const unsigned Leer = Wertung.Symbol(Leerzeichen);
    const unsigned Zeile = Wertung.Symbol('\n');
    const unsigned M = Wertung.Symbolanzahl();
    const Deutschwertung::Stand Beginn = Wertung.Beginn();
    unsigned b = Beginn.b;
    unsigned ab = Beginn.a * M + b;
    std::uint32_t Summe = 0;
    std::size_t Stelle = 0;
    const auto Zaehlen = [&](unsigned c, std::uint32_t Grenze) {
        if constexpr (Buch)
            if (Stelle++ == Blickzahl[0])
                Kosten[0] = Summe;
        Summe += Wertung.Symbolkosten(ab, c);
        ab = b * M + c;
        b = c;
        return Summe <= Grenze;
    };
    const auto Bestanden = [&Stelle, this] { return Buch && Stelle > Blickzahl[0] ? 1 : 0; };
    auto Schritt = Blick.begin();
    if (Flach.Da) {
        std::array<unsigned, 2> Davor{};
        Summe = FlachKosten(f, Zellen, Davor);
        if (Summe > Schwellen[0])
            return 0;
        // On after the first look, as if the loop had got there.
        Stelle = Blickzahl[0];
        Schritt += static_cast<std::ptrdiff_t>(Flachblick::Paare);
        b = Davor[1];
        ab = Davor[0] * M + b;
    }
    for (; Schritt != Blick.end(); ++Schritt) {
        const Blickschritt& s = *Schritt;
        unsigned c1;
        unsigned c2;
        if (s.Was == Blickschritt::Quadrat) {
            const unsigned t = Klarfeldpaar<5>(f.Ort(s.Code1), f.Ort(s.Code2));
            c1 = Zellen[t & 0xFFu];
            c2 = Zellen[t >> 8];
        } else if (s.Was == Blickschritt::Roh) {
            c1 = Wertung.Symbol(s.Roh1);
            c2 = Wertung.Symbol(s.Roh2);
        } else {
            if (!Zaehlen(Zeile, s.Grenze[0]))
                return Bestanden();
            continue;
        }
        if (c1 == Q && !s.Zeilenanfang)
            c1 = b;
        if (!Zaehlen(c1, s.Grenze[0]))
            return Bestanden();
        if (s.Gewertet == 2) {
            if (c2 == Q)
                c2 = s.Zeilenletzte ? Leer : c1;
            if (!Zaehlen(c2, s.Grenze[1]))
                return Bestanden();
        }
    }
    return BlickeAmEnde<Buch>(Stelle, Summe, Kosten);
}

// The cost of the first look as Flachblick has it, and its last two symbols.
std::uint32_t Schluesselsuche::Daten::FlachKosten(const Schnellfuellung<5>& f, const std::array<std::uint8_t, 25>& Zellen,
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
std::uint32_t Schluesselsuche::Daten::Schranke(const Schnellfuellung<10>& f, std::uint32_t Grenze) const
{
    using F = Schnellfuellung<10>;
    const int Gesetzt = Schrankenschritt;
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

std::optional<std::array<std::uint32_t, 2>> Schluesselsuche::Daten::Erstschranke(std::int32_t Schluessel) const
{
    if (Schrankenschritt == 0)
        return std::nullopt;
    Schnellfuellung<10> f;
    f.Beginnen(Schluessel);
    f.FuellenBis(Schrankenschritt);
    const std::uint32_t Untergrenze = Schranke(f, std::numeric_limits<std::uint32_t>::max());
    f.FuellenBis(Schnellfuellung<10>::Felder);
    std::string Puffer(Laenge + 2, '\0');
    const std::size_t n = Decodieren(Lagen<10>(f), Puffer.data(), Vorschau[0], true);
    return std::array<std::uint32_t, 2>{Untergrenze, Wertung.AnfangsKosten(std::string_view(Puffer.data(), n), Vorschau[0])};
}


// The cost of each look at a key's text, or none where the key failed it
// or did not get to it: w picks the search's own way or the plain decoding
// and score beside it.
template <int Seite>
std::array<std::optional<std::uint32_t>, 2> Schluesselsuche::Daten::Vorschaukosten(std::int32_t Schluessel, Weg w) const
{
    Schnellfuellung<Seite> f;
    f.Beginnen(Schluessel);
    f.FuellenBis(Schnellfuellung<Seite>::Felder);
    std::array<std::optional<std::uint32_t>, 2> Ergebnis;
    if (w == Weg::Schnell) {
        std::array<std::uint32_t, 2> Kosten{};
        const int Bestanden = Blicke<Seite, true>(f, Kosten);
        for (int i = 0; i < Bestanden; ++i)
            Ergebnis[static_cast<std::size_t>(i)] = Kosten[static_cast<std::size_t>(i)];
        return Ergebnis;
    }
    std::string Puffer(Laenge + 2, '\0');
    const Lagen<Seite> L(f);
    for (std::size_t i = 0; i < Vorschau.size(); ++i) {
        const std::size_t n = Decodieren(L, Puffer.data(), Vorschau[i], true);
        const std::uint32_t Kosten = Wertung.AnfangsKosten(std::string_view(Puffer.data(), n), Vorschau[i]);
        if (Kosten > Schwellen[i])
            break;
        Ergebnis[i] = Kosten;
    }
    return Ergebnis;
}

template <int Seite>
void Schluesselsuche::Daten::Bewerten(const Schnellfuellung<Seite>& Fuellung, std::int32_t Schluessel,
                                      std::string& Puffer, Bestenliste& Treffer, Weg w) const
{
    std::array<std::uint32_t, 2> Kosten{};
    if (!Anfang && w == Weg::Schnell && Blicke(Fuellung, Kosten) < 2)
        return;
    const Lagen<Seite> L(Fuellung);
    if (Anfang) {
        if (!AnfangPasst(L))
            return;
    } else if (w == Weg::Schlicht) {
        for (std::size_t i = 0; i < Vorschau.size(); ++i) {
            const std::size_t n = Decodieren(L, Puffer.data(), Vorschau[i], true);
            if (Wertung.AnfangsKosten(std::string_view(Puffer.data(), n), Vorschau[i]) > Schwellen[i])
                return;
        }
    }
    const std::size_t n = Decodieren(L, Puffer.data(), Laenge, true);
    Treffer.Anbieten({Schluessel, Wertung.Wertung(std::string_view(Puffer.data(), n))});
}

template <int Seite>
std::uint64_t Schluesselsuche::Daten::Suchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                                             const std::atomic<bool>* Abbruch, Weg w) const
{
    if (Von > Bis || !Moeglich)
        return Von > Bis ? 0 : static_cast<std::uint64_t>(Bis - Von + 1);
    Schnellfuellung<Seite> f;
    std::string Puffer(Laenge + 2, '\0');
    std::uint64_t Versucht = 0;
    for (std::int64_t Schluessel = Von; Schluessel <= Bis; ++Schluessel) {
        if ((Versucht & 1023u) == 0 && Abbruch != nullptr && Abbruch->load(std::memory_order_relaxed))
            break;
        ++Versucht;
        const auto k = static_cast<std::int32_t>(Schluessel);
        f.Beginnen(k);
        bool Weiter = true;
        std::size_t Aktiv = 0;
        for (const int Schritt : Pruefschritte) {
            f.FuellenBis(Schritt);
            while (Aktiv < Pruefpaare.size() && Pruefpaare[Aktiv].Frueh <= Schritt)
                ++Aktiv;
            for (std::size_t i = 0; i < Aktiv && Weiter; ++i)
                Weiter = Besteht(Pruefpaare[i], f, Schritt);
            if (!Weiter)
                break;
        }
        if (!Weiter)
            continue;
        if constexpr (Seite == 10) {
            if (Schrankenschritt > 0 && w == Weg::Schnell) {
                f.FuellenBis(Schrankenschritt);
                if (Schranke(f, Schwellen[0]) > Schwellen[0])
                    continue;
            }
        }
        f.FuellenBis(Schnellfuellung<Seite>::Felder);
        Bewerten(f, k, Puffer, Treffer, w);
    }
    return Versucht;
}

template <int Seite>
std::string Schluesselsuche::Daten::Entschluesseln(std::int32_t Schluessel) const
{
    Schnellfuellung<Seite> f;
    f.Beginnen(Schluessel);
    f.FuellenBis(Schnellfuellung<Seite>::Felder);
    std::string Puffer(Laenge + 2, '\0');
    Puffer.resize(Decodieren(Lagen<Seite>(f), Puffer.data(), Laenge, false));
    return Puffer;
}

Schluesselsuche::Schluesselsuche(Alphabetmodus Modus, std::string_view Geheimtext, std::optional<std::string> Anfang)
    : d(std::make_unique<Daten>(Modus, Geheimtext, std::move(Anfang)))
{
}

Schluesselsuche::~Schluesselsuche() = default;

bool Schluesselsuche::Moeglich() const { return d->Moeglich; }

bool Schluesselsuche::Entschluesselbar() const { return d->Entschluesselbar; }

Alphabetmodus Schluesselsuche::Modus() const { return d->Modus; }

std::size_t Schluesselsuche::Wertungszeichen() const { return std::min(d->Laenge, Deutschwertung::Wertungslaenge); }

std::uint64_t Schluesselsuche::Durchsuchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                                           const std::atomic<bool>* Abbruch, Weg w) const
{
    return d->N == 5 ? d->Suchen<5>(Von, Bis, Treffer, Abbruch, w) : d->Suchen<10>(Von, Bis, Treffer, Abbruch, w);
}

std::array<std::optional<std::uint32_t>, 2> Schluesselsuche::Vorschaukosten(std::int32_t Schluessel, Weg w) const
{
    return d->N == 5 ? d->Vorschaukosten<5>(Schluessel, w) : d->Vorschaukosten<10>(Schluessel, w);
}

std::optional<std::array<std::uint32_t, 2>> Schluesselsuche::Erstschranke(std::int32_t Schluessel) const
{
    return d->Erstschranke(Schluessel);
}

std::string Schluesselsuche::Entschluesselt(std::int32_t Schluessel) const
{
    return d->N == 5 ? d->Entschluesseln<5>(Schluessel) : d->Entschluesseln<10>(Schluessel);
}

namespace {
constexpr std::int64_t Halbraum = std::int64_t{1} << 31;
// A score this far (in hundredths of a bit a character) above the noise is
// sure: the best wrong key of a text lies up to this much above the mean
// of the texts measured.
constexpr std::int32_t Sicherheitsabstand = 50;
}

std::optional<std::int32_t> Partnerschluessel(Alphabetmodus Modus, std::int32_t Schluessel)
{
    if (IstFuenfMalFuenf(Modus))
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Schluessel) ^ 0x80000000u);
}

std::vector<Schluesselbereich> Suchbereiche(Alphabetmodus Modus, std::int64_t Von, std::int64_t Bis)
{
    if (Von > Bis)
        return {};
    if (IstFuenfMalFuenf(Modus) || Bis < 0 || Von >= 0)
        return {{Von, Bis}};
    // The negative keys from Von on whose partner (key + 2^31) lies in the
    // range too are tried as that partner.
    const std::int64_t Letzter = std::min(Bis - Halbraum, std::int64_t{-1});
    if (Letzter < Von)
        return {{Von, Bis}};
    std::vector<Schluesselbereich> Teile;
    if (Letzter < -1)
        Teile.push_back({Letzter + 1, -1});
    Teile.push_back({0, Bis});
    return Teile;
}

std::int32_t Rauschwertung(Alphabetmodus Modus, std::size_t Zeichen)
{
    // The best wrong score of a search grows by about the same for each
    // doubling of the keys; the search benchmark measures it in windows of
    // 2^20 and 2^24 keys on German texts and carries it on to 2^32 (the
    // mean over its texts, in bits a character): 3.09, 3.86, 4.08 and 4.63
    // at 20, 30, 40 and 60 letters in the 5 x 5 squares, 5.56, 6.04 and
    // 6.41 at 20, 30 and 40 characters in the extended one (there, at 60,
    // hardly a wrong key passes the first looks). The curve a - b / sqrt(n)
    // through them is within 0.1 bits of each.
    const bool Fuenf = IstFuenfMalFuenf(Modus);
    const double a = Fuenf ? 6.73 : 8.47;
    const double b = Fuenf ? 16.3 : 13.0;
    const double n = static_cast<double>(std::max<std::size_t>(Zeichen, 1));
    return -static_cast<std::int32_t>(std::lround(std::max(a - b / std::sqrt(n), 0.0) * 100));
}

Sicherheit Einschaetzen(Alphabetmodus Modus, std::int32_t Wertung, std::size_t Zeichen)
{
    const std::int32_t Grenze = Rauschwertung(Modus, Zeichen);
    if (Wertung <= Grenze)
        return Sicherheit::Rauschen;
    return Wertung - Grenze >= Sicherheitsabstand ? Sicherheit::Sicher : Sicherheit::Unsicher;
}

const char* Einschaetzung(Sicherheit s)
{
    switch (s) {
    case Sicherheit::Sicher:
        return "sicher";
    case Sicherheit::Unsicher:
        return "unsicher";
    case Sicherheit::Rauschen:
        break;
    }
    return "Rauschen";
}

} // namespace Quadratschrift
