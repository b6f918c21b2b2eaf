// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Quadratknacker.h"

#include "core/Alphabete.h"
#include "core/Schluesselwort.h"
#include "suche/Deutschwertung.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quadratschrift {

namespace {

constexpr std::uint8_t Luecke = 25;  // anything but a letter of the square
constexpr std::uint8_t Q = 15;  // the numbers of "Q" and "X" in the standard alphabet
constexpr std::uint8_t X = 22;

// Flags of a position of the decoded text.
constexpr std::uint8_t Erste = 1;   // a line's first
constexpr std::uint8_t Letzte = 2;  // a padded line's last
constexpr std::uint8_t Zweite = 4;  // the second of its pair

// Quarter bits for a filler "X" left out: its letter is gone from the
// reading, so that a square that makes them everywhere would read too cheaply.
constexpr std::uint32_t Fuellkosten = 4;
// A line decoded to begin with "Q" makes a decoding run fail: such a square
// reads as badly as noise.
constexpr std::uint32_t Startstrafe = 80;

// The pairs a score reads: the start of a long text tells the square as
// well as the whole, and every move costs a pass over them.
constexpr std::size_t Hoechstpaare = 300;

constexpr std::size_t Sicherheitsbuchstaben = 70;

// Quarter bits a letter of the known start costs a restart's walk when it
// comes out wrong (10 bits, about what an unlikely letter costs).
constexpr std::uint32_t Anfangsstrafe = 40;

// Moves of one restart, and of the walk that looks for other readings.
constexpr unsigned Schritte = 1'000'000;
constexpr unsigned Nachbarschritte = 60'000;
// Quarter bits by which every other reading near a square must cost more
// for it to be sure.
constexpr std::uint32_t Eindeutigkeit = 16;
// Quarter bits by which a square close to the one found may read worse by
// quadgrams and still be chosen for its trigrams and words: the near misses
// differ by a few bits, while over a short text the trigrams and words
// alone may prefer a square that quadgrams rate clearly worse.
constexpr std::uint32_t Polierspanne = 16;
// How much more a text's cost by words counts than its cost by letters in
// the last choice: the words' cost is in quarter bits as well.
constexpr std::uint32_t Wortgewicht = 1;

std::uint8_t Symbol(char c)
{
    const auto i = Standardalphabet.find(c);
    return i == std::string_view::npos ? Luecke : static_cast<std::uint8_t>(i);
}

// The generator of a restart: splitmix64, fast and good enough to draw moves.
class Wuerfel {
public:
    explicit Wuerfel(std::uint64_t Saat) : Stand(Saat) {}
    std::uint64_t Naechste()
    {
        std::uint64_t z = (Stand += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0..n-1.
    unsigned Zahl(unsigned n) { return static_cast<unsigned>(((Naechste() >> 32) * n) >> 32); }
    // [0, 1).
    double Bruch() { return static_cast<double>(Naechste() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t Stand;
};

// One change of a square. Most are swaps of two cells; the others move
// whole rows and columns, which a square half right often needs as a whole.
void Ziehen(Knackquadrat& q, Wuerfel& w)
{
    const unsigned Art = w.Zahl(100);
    auto Zelle = [&q](unsigned z, unsigned s) -> std::uint8_t& { return q[z * 5 + s]; };
    if (Art < 88) {
        const unsigned a = w.Zahl(25);
        const unsigned b = (a + 1 + w.Zahl(24)) % 25;
        std::swap(q[a], q[b]);
        return;
    }
    const unsigned a = w.Zahl(5);
    const unsigned b = (a + 1 + w.Zahl(4)) % 5;
    const Knackquadrat Alt = q;
    switch (Art) {
    case 88: case 89:  // two rows swapped
        for (unsigned s = 0; s < 5; ++s)
            std::swap(Zelle(a, s), Zelle(b, s));
        break;
    case 90: case 91:  // two columns swapped
        for (unsigned z = 0; z < 5; ++z)
            std::swap(Zelle(z, a), Zelle(z, b));
        break;
    case 92:  // mirrored top to bottom
        for (unsigned z = 0; z < 5; ++z)
            for (unsigned s = 0; s < 5; ++s)
                Zelle(z, s) = Alt[(4 - z) * 5 + s];
        break;
    case 93:  // mirrored left to right
        for (unsigned z = 0; z < 5; ++z)
            for (unsigned s = 0; s < 5; ++s)
                Zelle(z, s) = Alt[z * 5 + 4 - s];
        break;
    case 94:  // transposed
        for (unsigned z = 0; z < 5; ++z)
            for (unsigned s = 0; s < 5; ++s)
                Zelle(z, s) = Alt[s * 5 + z];
        break;
    case 95: case 96:  // one row shifted
        for (unsigned s = 0; s < 5; ++s)
            Zelle(a, s) = Alt[a * 5 + (s + b) % 5];
        break;
    case 97: case 98:  // one column shifted
        for (unsigned z = 0; z < 5; ++z)
            Zelle(z, a) = Alt[((z + b) % 5) * 5 + a];
        break;
    default:  // turned by half a circle
        std::reverse(q.begin(), q.end());
        break;
    }
}

// Where the two letters of a pair's plain text stand, by where its two
// ciphertext letters stand (cells 0..24 row by row): the decoding rules once
// for every two cells, so that decoding a pair is two look-ups. A row's left
// neighbour, a column's upper one, or the other corner in one's own row.
constexpr std::array<std::array<std::uint8_t, 2>, 625> Entschluesselungsstellen = [] {
    std::array<std::array<std::uint8_t, 2>, 625> t{};
    for (unsigned a = 0; a < 25; ++a)
        for (unsigned b = 0; b < 25; ++b) {
            const unsigned ra = a / 5, ca = a % 5, rb = b / 5, cb = b % 5;
            unsigned x = ra * 5 + cb, y = rb * 5 + ca;
            if (ra == rb) {
                x = ra * 5 + (ca + 4) % 5;
                y = rb * 5 + (cb + 4) % 5;
            } else if (ca == cb) {
                x = (ra + 4) % 5 * 5 + ca;
                y = (rb + 4) % 5 * 5 + cb;
            }
            t[a * 25 + b] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        }
    return t;
}();

// The order of two readings: fewer letters of the start wrong, then cheaper.
bool Besser(const Lesung& a, const Lesung& b)
{
    return a.Fehlstellen != b.Fehlstellen ? a.Fehlstellen < b.Fehlstellen : a.Kosten < b.Kosten;
}

// Calls Tun with q's rows and columns in every order, all 120 x 120 of
// them, the order of q itself among them.
template <typename Aufgabe>
void JedeOrdnung(const Knackquadrat& q, Aufgabe&& Tun)
{
    std::array<std::size_t, 5> Zeilen = {0, 1, 2, 3, 4};
    do {
        std::array<std::size_t, 5> Spalten = {0, 1, 2, 3, 4};
        do {
            Knackquadrat n{};
            for (std::size_t z = 0; z < 5; ++z)
                for (std::size_t sp = 0; sp < 5; ++sp)
                    n[z * 5 + sp] = q[Zeilen[z] * 5 + Spalten[sp]];
            Tun(n);
        } while (std::next_permutation(Spalten.begin(), Spalten.end()));
    } while (std::next_permutation(Zeilen.begin(), Zeilen.end()));
}

} // namespace

std::string Quadratbuchstaben(const Knackquadrat& q)
{
    std::string s(25, ' ');
    for (std::size_t i = 0; i < 25; ++i)
        s[i] = Standardalphabet[q[i]];
    return s;
}

std::optional<Knackquadrat> QuadratAusBuchstaben(std::string_view Buchstaben)
{
    if (Buchstaben.size() != 25)
        return std::nullopt;
    Knackquadrat q{};
    std::array<bool, 25> Gesehen{};
    for (std::size_t i = 0; i < 25; ++i) {
        const std::uint8_t s = Symbol(Buchstaben[i]);
        if (s == Luecke || Gesehen[s])
            return std::nullopt;
        Gesehen[s] = true;
        q[i] = s;
    }
    return q;
}

Quadratknacker::Quadratknacker(std::string_view Geheimtext, std::optional<std::string_view> Start)
{
    // The lines as a run counts them: a last empty line after '\n' is none.
    std::size_t Beginn = 0;
    while (Beginn < Geheimtext.size()) {
        const auto Ende = std::min(Geheimtext.find('\n', Beginn), Geheimtext.size());
        Zeilen.emplace_back(Geheimtext.substr(Beginn, Ende - Beginn));
        Beginn = Ende + 1;
    }
    for (const std::string& z : Zeilen) {
        if (Paare.size() >= Hoechstpaare)
            break;
        std::string Zeile = z;
        if (Zeile.size() % 2 != 0)
            Zeile += Fuellzeichen;
        for (std::size_t j = 0; j < Zeile.size(); j += 2) {
            char a1 = Zeile[j] == 'J' ? 'I' : Zeile[j];
            char a2 = Zeile[j + 1] == 'J' ? 'I' : Zeile[j + 1];
            if (a1 == a2)
                a2 = Fuellzeichen;
            const std::uint8_t s1 = Symbol(a1);
            const std::uint8_t s2 = Symbol(a2);
            const std::uint8_t Art1 = j == 0 ? Erste : 0;
            const std::uint8_t Art2 = Zweite | (j + 2 == Zeile.size() ? Letzte : 0);
            if (Paare.size() == Hoechstpaare)
                break;
            if (s1 != Luecke && s2 != Luecke) {
                Paarstellen.push_back(static_cast<std::uint32_t>(Fest.size()));
                Paare.push_back({s1, s2});
            }
            Fest.push_back(s1);
            Fest.push_back(s2);
            Arten.push_back(Art1);
            Arten.push_back(Art2);
        }
    }
    if (Start) {
        MitAnfang = true;
        Anfang = Quadratschreibung(*Start);
        for (const char c : Anfang)
            AnfangsSymbole.push_back(Symbol(c));
    }
}

bool Quadratknacker::Moeglich() const
{
    if (!MitAnfang)
        return true;
    if (AnfangsSymbole.empty())
        return false;
    std::size_t Gelesen = 0;
    for (const std::uint8_t s : Fest)
        Gelesen += s != Luecke ? 1 : 0;
    return AnfangsSymbole.size() <= Gelesen;
}

Lesung Quadratknacker::Lesen(const Knackquadrat& q) const
{
    std::vector<std::uint8_t> d = Fest;
    return Lesen(q, d);
}

Lesung Quadratknacker::Lesen(const Knackquadrat& q, std::vector<std::uint8_t>& d) const
{
    std::array<std::uint8_t, 25> Stelle{};
    for (std::uint8_t i = 0; i < 25; ++i)
        Stelle[q[i]] = i;
    for (std::size_t k = 0; k < Paare.size(); ++k) {
        const auto [a, b] = Paare[k];
        const auto [x, y] = Entschluesselungsstellen[Stelle[a] * 25u + Stelle[b]];
        d[Paarstellen[k]] = q[x];
        d[Paarstellen[k] + 1] = q[y];
    }

    return Werten(d);
}

Lesung Quadratknacker::Werten(const std::vector<std::uint8_t>& d, std::uint32_t* Dreikosten, std::string* Gelesen) const
{
    if (Gelesen != nullptr)
        Gelesen->clear();
    const char* const Vier = Deutschstatistik::Vier;
    const char* const Drei = Deutschstatistik::Fuenf;
    Lesung l;
    unsigned t1 = Luecke, t2 = Luecke;  // the trigrams' context at the start, as after a gap
    unsigned h = 0;                     // the last three letters, for the quadgrams
    unsigned d1 = Luecke, d2 = Luecke;  // the last two, for the trigrams alone
    std::uint32_t Dreiallein = 0;
    std::uint8_t Vorher = Luecke;       // the character before, as restored
    const std::size_t n = d.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t c = d[i];
        const std::uint8_t f = Arten[i];
        if (f & Erste)
            Vorher = Luecke;
        if (c == Q && (f & Zweite)) {
            // The program's filler: the second of a double, or a line's padding.
            c = f & Letzte ? Luecke : Vorher;
        } else if (c == Q && (f & Erste)) {
            l.Kosten += Startstrafe;
            continue;
        } else if (c == X && (f & Zweite) && ((f & Letzte) || d[i + 1] == Vorher)) {
            // Other tools' filler: between two equal letters, or padding.
            l.Kosten += Fuellkosten;
            continue;
        }
        if (c == Luecke) {
            Vorher = Luecke;
            continue;
        }
        if (l.Zeichen < 3) {
            l.Kosten += static_cast<unsigned>(Drei[(t1 * 26 + t2) * 26 + c] - '0');
            t1 = t2;
            t2 = c;
        } else {
            l.Kosten += static_cast<unsigned>(Vier[h * 25 + c] - '0');
        }
        h = (h * 25 + c) % 15625;
        if (Gelesen != nullptr)
            *Gelesen += Standardalphabet[c];
        if (Dreikosten != nullptr) {
            Dreiallein += static_cast<unsigned>(Drei[(d1 * 26 + d2) * 26 + c] - '0');
            d1 = d2;
            d2 = c;
        }
        if (l.Zeichen < AnfangsSymbole.size() && c != AnfangsSymbole[l.Zeichen])
            ++l.Fehlstellen;
        ++l.Zeichen;
        Vorher = c;
    }
    if (l.Zeichen < AnfangsSymbole.size())
        l.Fehlstellen += static_cast<std::uint32_t>(AnfangsSymbole.size() - l.Zeichen);
    if (Dreikosten != nullptr)
        *Dreikosten = Dreiallein;
    return l;
}

Neustartende Quadratknacker::Neustart(std::uint64_t Saat, const std::atomic<bool>* Abbruch,
                                      std::chrono::steady_clock::time_point Frist) const
{
    Wuerfel w(Saat);
    Knackquadrat q{};
    for (std::uint8_t i = 0; i < 25; ++i)
        q[i] = i;
    for (unsigned i = 24; i > 0; --i)
        std::swap(q[i], q[w.Zahl(i + 1)]);

    std::vector<std::uint8_t> d = Fest;
    Lesung Jetzt = Lesen(q, d);
    Neustartende Bestes{q, Jetzt};
    // The temperature falls in a straight line through the range where a
    // square half right still finds its way and a wrong one does not hold
    // it: measured on German texts, it is a little higher for longer texts,
    // whose moves cost more.
    const double Mitte = 16.0 + 0.08 * static_cast<double>(Buchstaben());
    const double Oben = Mitte * 1.4;
    const double Unten = Mitte * 0.6;
    for (unsigned s = 0; s < Schritte; ++s) {
        if ((s & 4095u) == 0
            && ((Abbruch != nullptr && Abbruch->load(std::memory_order_relaxed)) || std::chrono::steady_clock::now() >= Frist))
            break;
        const double T = Oben - (Oben - Unten) * static_cast<double>(s) / Schritte;
        Knackquadrat Neu = q;
        Ziehen(Neu, w);
        const Lesung l = Lesen(Neu, d);
        // The walk itself may pass through squares that get letters of the
        // start wrong, each at a high cost: forbidden, they would wall a
        // restart in near its first square that fits.
        const std::uint64_t Kosten = l.Kosten + std::uint64_t{Anfangsstrafe} * l.Fehlstellen;
        const std::uint64_t Bisher = Jetzt.Kosten + std::uint64_t{Anfangsstrafe} * Jetzt.Fehlstellen;
        const bool Nehmen = Kosten <= Bisher || w.Bruch() < std::exp(-static_cast<double>(Kosten - Bisher) / T);
        if (!Nehmen)
            continue;
        q = Neu;
        Jetzt = l;
        if (Besser(Jetzt, Bestes.Wert))
            Bestes = {q, Jetzt};
    }
    Bestes.Quadrat = Polieren(Bestes.Quadrat);
    Lesen(Bestes.Quadrat, d);
    Bestes.Endkosten = Endkosten(d, &Bestes.Wert);
    return Bestes;
}

std::uint64_t Quadratknacker::Endkosten(const std::vector<std::uint8_t>& d, Lesung* Wert) const
{
    std::uint32_t Dreikosten = 0;
    std::string Gelesen;
    const Lesung l = Werten(d, &Dreikosten, &Gelesen);
    if (Wert != nullptr)
        *Wert = l;
    return std::uint64_t{l.Kosten} + Dreikosten + std::uint64_t{Wortgewicht} * Woerter.Kosten(Gelesen);
}

std::uint64_t Quadratknacker::Endkosten(const Knackquadrat& q) const
{
    std::vector<std::uint8_t> d = Fest;
    Lesen(q, d);
    return Endkosten(d);
}

Knackquadrat Quadratknacker::Polieren(const Knackquadrat& q) const
{
    std::vector<std::uint8_t> d = Fest;
    const Lesung Eigen = Lesen(q, d);
    Knackquadrat Bestes = q;
    std::uint64_t BesteKosten = Endkosten(d);
    auto Pruefen = [&](const Knackquadrat& n) {
        const Lesung m = Lesen(n, d);
        if (m.Fehlstellen > Eigen.Fehlstellen || m.Kosten > Eigen.Kosten + Polierspanne)
            return;
        const std::uint64_t Kosten = Endkosten(d);
        if (Kosten < BesteKosten) {
            Bestes = n;
            BesteKosten = Kosten;
        }
    };
    JedeOrdnung(q, Pruefen);
    for (std::size_t a = 0; a < 25; ++a)
        for (std::size_t b = a + 1; b < 25; ++b) {
            Knackquadrat n = q;
            std::swap(n[a], n[b]);
            Pruefen(n);
        }
    return Bestes;
}

std::optional<std::uint32_t> Quadratknacker::Nachbarabstand(const Knackquadrat& q, std::uint64_t Saat) const
{
    std::vector<std::uint8_t> Eigen = Fest;
    const Lesung l = Lesen(q, Eigen);
    std::vector<std::uint8_t> d = Fest;
    std::optional<std::uint32_t> Abstand;
    auto Naeher = [&Abstand, &l](const Lesung& m) {
        const std::uint32_t Mehr = m.Kosten > l.Kosten ? m.Kosten - l.Kosten : 0;
        if (!Abstand || Mehr < *Abstand)
            Abstand = Mehr;
    };
    // Rows and columns in another order keep every rectangle and change only
    // the pairs in one row or one column: a square found with two rows or
    // columns the wrong way round reads almost as well. All 120 x 120 orders.
    JedeOrdnung(q, [&](const Knackquadrat& n) {
        const Lesung m = Lesen(n, d);
        if (m.Fehlstellen <= l.Fehlstellen && d != Eigen)
            Naeher(m);
    });

    Wuerfel w(Saat);
    Knackquadrat Jetzt = q;
    Lesung Wert = l;
    const double T = 0.6 * (16.0 + 0.08 * static_cast<double>(Buchstaben()));
    for (unsigned s = 0; s < Nachbarschritte; ++s) {
        Knackquadrat Neu = Jetzt;
        Ziehen(Neu, w);
        const Lesung m = Lesen(Neu, d);
        if (m.Fehlstellen > l.Fehlstellen)
            continue;
        if (d != Eigen)
            Naeher(m);
        if (m.Kosten <= Wert.Kosten || w.Bruch() < std::exp(-static_cast<double>(m.Kosten - Wert.Kosten) / T)) {
            Jetzt = Neu;
            Wert = m;
        }
    }
    return Abstand;
}

std::string Quadratknacker::Entschluesselt(const Knackquadrat& q) const
{
    // The square as the keyword mode builds it from its 25 letters.
    Zeichentafel Tafel;
    WortquadratAufbauen(Tafel, Quadratbuchstaben(q), Alphabetmodus::Standardalphabet);
    std::string Text;
    for (const std::string& z : Zeilen) {
        // Restored as a run restores, but a line decoded to begin with "Q",
        // which makes a run fail, keeps that "Q".
        std::string Zeile = ZeileUmwandeln(z, Tafel, Alphabetmodus::Standardalphabet, Richtung::Decodieren, false);
        Wiederherstellen(Zeile);
        Text += Zeile;
        Text += '\n';
    }
    return Text;
}

std::int32_t Quadratknacker::Wertung(const Lesung& l)
{
    return Deutschwertung::Wertung(l.Kosten, l.Zeichen);
}

std::int32_t Quadratknacker::Rauschgrenze(std::size_t Buchstaben)
{
    // The best score the solver reached on texts of random letters of that
    // length (15 threads, 10 s each), less a margin for longer runs:
    // below it a score says nothing. Between the lengths measured the line
    // runs straight; beyond them it stays.
    struct Punkt {
        double Buchstaben;
        double Wertung;
    };
    static constexpr std::array<Punkt, 8> Gemessen = {{
        {20, -150}, {40, -250}, {60, -360}, {80, -420}, {100, -470}, {150, -550}, {300, -630}, {600, -670},
    }};
    const auto n = static_cast<double>(Buchstaben);
    if (n <= Gemessen.front().Buchstaben)
        return static_cast<std::int32_t>(Gemessen.front().Wertung);
    for (std::size_t i = 1; i < Gemessen.size(); ++i) {
        const Punkt a = Gemessen[i - 1], b = Gemessen[i];
        if (n <= b.Buchstaben)
            return static_cast<std::int32_t>(std::lround(a.Wertung + (b.Wertung - a.Wertung) * (n - a.Buchstaben) / (b.Buchstaben - a.Buchstaben)));
    }
    return static_cast<std::int32_t>(Gemessen.back().Wertung);
}

Sicherheit Quadratknacker::Einschaetzen(const Lesung& l, unsigned Gleiche, std::optional<std::uint32_t> Abstand) const
{
    const std::int32_t w = Wertung(l);
    const std::int32_t Grenze = Rauschgrenze(l.Zeichen);
    if (w < Grenze)
        return Sicherheit::Rauschen;
    // Sure only where a wrong square can't come close: below 70 letters a
    // square that is wrong may read better than the right one, and a square
    // found by one restart alone may be a near miss. A bit a letter above
    // noise, and found twice, it was never wrong on the texts measured.
    if (l.Zeichen >= Sicherheitsbuchstaben && w >= Grenze + 100 && Gleiche >= 2
        && (!Abstand || *Abstand >= Eindeutigkeit))
        return Sicherheit::Sicher;
    return Sicherheit::Unsicher;
}

} // namespace Quadratschrift
