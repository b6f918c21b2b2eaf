// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Schluesselsuche.h"

#include "suche/Anfangspruefung.h"
#include "suche/Geheimtextplan.h"
#include "suche/Schnellfuellung.h"
#include "suche/Vorschau.h"

#include "core/Alphabete.h"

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

using namespace Suchplan;

struct Schluesselsuche::Daten {
    Deutschwertung Wertung;
    Geheimtextplan Plan;
    std::optional<Anfangspruefung> Anfang;  // with a known start
    Vorschau Blicke;                        // without one

    Daten(Alphabetmodus m, std::string_view Text, std::optional<std::string> a);

    template <int Seite>
    std::uint64_t Suchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                         const std::atomic<bool>* Abbruch, Weg w) const;
    template <int Seite>
    void Bewerten(const Schnellfuellung<Seite>& Fuellung, std::int32_t Schluessel, std::string& Puffer,
                  Bestenliste& Treffer, Weg w) const;
    std::optional<std::array<std::uint32_t, 2>> Erstschranke(std::int32_t Schluessel) const;
    template <int Seite>
    std::array<std::optional<std::uint32_t>, 2> Vorschaukosten(std::int32_t Schluessel, Weg w) const;
    template <int Seite>
    std::string Entschluesseln(std::int32_t Schluessel) const;
};

Schluesselsuche::Daten::Daten(Alphabetmodus m, std::string_view Text, std::optional<std::string> a)
    : Wertung(m), Plan(m, Text, std::max(Deutschwertung::Wertungslaenge, a ? a->size() : 0)),
      Blicke(Plan, Wertung, !IstFuenfMalFuenf(m) && !a)
{
    if (a)
        Anfang.emplace(Plan, std::move(*a));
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

std::optional<std::array<std::uint32_t, 2>> Schluesselsuche::Daten::Erstschranke(std::int32_t Schluessel) const
{
    if (Blicke.Schrankenschritt() == 0)
        return std::nullopt;
    Schnellfuellung<10> f;
    f.Beginnen(Schluessel);
    f.FuellenBis(Blicke.Schrankenschritt());
    const std::uint32_t Untergrenze = Blicke.Schranke(f, std::numeric_limits<std::uint32_t>::max());
    f.FuellenBis(Schnellfuellung<10>::Felder);
    std::string Puffer(Plan.Laenge + 2, '\0');
    const std::size_t n = Plan.Decodieren(Lagen<10>(f), Puffer.data(), Vorschau::Laengen[0], &Wertung);
    return std::array<std::uint32_t, 2>{Untergrenze,
                                        Wertung.AnfangsKosten(std::string_view(Puffer.data(), n), Vorschau::Laengen[0])};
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
        const int Bestanden = Blicke.Blicke<Seite, true>(f, Kosten);
        for (int i = 0; i < Bestanden; ++i)
            Ergebnis[static_cast<std::size_t>(i)] = Kosten[static_cast<std::size_t>(i)];
        return Ergebnis;
    }
    std::string Puffer(Plan.Laenge + 2, '\0');
    const Lagen<Seite> L(f);
    for (std::size_t i = 0; i < Vorschau::Laengen.size(); ++i) {
        const std::size_t n = Plan.Decodieren(L, Puffer.data(), Vorschau::Laengen[i], &Wertung);
        const std::uint32_t Kosten = Wertung.AnfangsKosten(std::string_view(Puffer.data(), n), Vorschau::Laengen[i]);
        if (Kosten > Blicke.Schwellen()[i])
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
    if (!Anfang && w == Weg::Schnell && Blicke.Blicke(Fuellung, Kosten) < 2)
        return;
    const Lagen<Seite> L(Fuellung);
    if (Anfang) {
        if (!Anfang->Passt(L))
            return;
    } else if (w == Weg::Schlicht) {
        for (std::size_t i = 0; i < Vorschau::Laengen.size(); ++i) {
            const std::size_t n = Plan.Decodieren(L, Puffer.data(), Vorschau::Laengen[i], &Wertung);
            if (Wertung.AnfangsKosten(std::string_view(Puffer.data(), n), Vorschau::Laengen[i]) > Blicke.Schwellen()[i])
                return;
        }
    }
    const std::size_t n = Plan.Decodieren(L, Puffer.data(), Plan.Laenge, &Wertung);
    Treffer.Anbieten({Schluessel, Wertung.Wertung(std::string_view(Puffer.data(), n))});
}

template <int Seite>
std::uint64_t Schluesselsuche::Daten::Suchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                                             const std::atomic<bool>* Abbruch, Weg w) const
{
    if (Von > Bis || (Anfang && !Anfang->Moeglich()))
        return Von > Bis ? 0 : static_cast<std::uint64_t>(Bis - Von + 1);
    Schnellfuellung<Seite> f;
    std::string Puffer(Plan.Laenge + 2, '\0');
    std::uint64_t Versucht = 0;
    for (std::int64_t Schluessel = Von; Schluessel <= Bis; ++Schluessel) {
        if ((Versucht & 1023u) == 0 && Abbruch != nullptr && Abbruch->load(std::memory_order_relaxed))
            break;
        ++Versucht;
        const auto k = static_cast<std::int32_t>(Schluessel);
        f.Beginnen(k);
        if (Anfang && !Anfang->Fuellen(f))
            continue;
        if constexpr (Seite == 10) {
            if (Blicke.Schrankenschritt() > 0 && w == Weg::Schnell) {
                f.FuellenBis(Blicke.Schrankenschritt());
                if (Blicke.Schranke(f, Blicke.Schwellen()[0]) > Blicke.Schwellen()[0])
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
    std::string Puffer(Plan.Laenge + 2, '\0');
    Puffer.resize(Plan.Decodieren(Lagen<Seite>(f), Puffer.data(), Plan.Laenge, nullptr));
    return Puffer;
}

Schluesselsuche::Schluesselsuche(Alphabetmodus Modus, std::string_view Geheimtext, std::optional<std::string> Anfang)
    : d(std::make_unique<Daten>(Modus, Geheimtext, std::move(Anfang)))
{
}

Schluesselsuche::~Schluesselsuche() = default;

bool Schluesselsuche::Moeglich() const { return !d->Anfang || d->Anfang->Moeglich(); }

bool Schluesselsuche::Entschluesselbar() const { return d->Plan.Entschluesselbar; }

Alphabetmodus Schluesselsuche::Modus() const { return d->Plan.Modus; }

std::size_t Schluesselsuche::Wertungszeichen() const { return std::min(d->Plan.Laenge, Deutschwertung::Wertungslaenge); }

std::size_t Schluesselsuche::Quadratzeichen() const
{
    std::size_t n = 0;
    d->Plan.Gehen(
        Deutschwertung::Wertungslaenge,
        [&](const Planzeile& z, std::size_t j, std::size_t Stelle) {
            if (d->Plan.Paare[z.Erstes + j].ImQuadrat)
                n += std::min<std::size_t>(2, Deutschwertung::Wertungslaenge - Stelle);
        },
        [](std::size_t) {});
    return n;
}

std::optional<double> Schluesselsuche::Zufallsbits() const
{
    if (!d->Anfang)
        return std::nullopt;
    return d->Anfang->Zufallsbits();
}

std::uint64_t Schluesselsuche::Durchsuchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                                           const std::atomic<bool>* Abbruch, Weg w) const
{
    return d->Plan.N == 5 ? d->Suchen<5>(Von, Bis, Treffer, Abbruch, w) : d->Suchen<10>(Von, Bis, Treffer, Abbruch, w);
}

std::array<std::optional<std::uint32_t>, 2> Schluesselsuche::Vorschaukosten(std::int32_t Schluessel, Weg w) const
{
    return d->Plan.N == 5 ? d->Vorschaukosten<5>(Schluessel, w) : d->Vorschaukosten<10>(Schluessel, w);
}

std::optional<std::array<std::uint32_t, 2>> Schluesselsuche::Erstschranke(std::int32_t Schluessel) const
{
    return d->Erstschranke(Schluessel);
}

std::string Schluesselsuche::Entschluesselt(std::int32_t Schluessel) const
{
    return d->Plan.N == 5 ? d->Entschluesseln<5>(Schluessel) : d->Entschluesseln<10>(Schluessel);
}

namespace {
constexpr std::int64_t Halbraum = std::int64_t{1} << 31;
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

} // namespace Quadratschrift
