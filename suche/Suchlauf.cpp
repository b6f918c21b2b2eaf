// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Suchlauf.h"

#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <system_error>

#include <sched.h>

namespace Quadratschrift {

unsigned Kerne()
{
    cpu_set_t Menge;
    CPU_ZERO(&Menge);
    if (::sched_getaffinity(0, sizeof Menge, &Menge) == 0 && CPU_COUNT(&Menge) > 0)
        return static_cast<unsigned>(CPU_COUNT(&Menge));
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

std::uint64_t Groesse(const Schluesselbereich& b) { return static_cast<std::uint64_t>(b.Bis - b.Von + 1); }

std::uint64_t Summe(const std::vector<Schluesselbereich>& Teile)
{
    std::uint64_t n = 0;
    for (const auto& t : Teile)
        n += Groesse(t);
    return n;
}

} // namespace

Suchlauf::Suchlauf(const Schluesselsuche& Suche, std::int64_t Von, std::int64_t Bis, std::size_t Grenze,
                   unsigned Threads)
    : Suche(Suche), Teile(Suchbereiche(Suche.Modus(), Von, Bis)), Anzahl(Summe(Teile)), Grenze(Grenze)
{
    const unsigned n = Threads == 0 ? Kerne() : Threads;
    // Pieces small enough that all threads share even a small range and
    // that a stop is answered at once, large enough to cost nothing to hand out.
    Stueck = std::clamp<std::uint64_t>(Anzahl / (std::uint64_t{n} * 64), 256, 65536);
    Listen.assign(n, Bestenliste(Grenze));
    Zwischenlisten.assign(n, Bestenliste(Grenze));
    Arbeiter.reserve(n);
    // As many as can be started (a limit of processes or of memory may
    // allow fewer); with none, Ergebnis searches in the calling thread.
    try {
        for (std::size_t t = 0; t < n; ++t)
            Arbeiter.emplace_back([this, t] { Arbeiten(t); });
    } catch (const std::system_error&) {
    }
}

Suchlauf::~Suchlauf()
{
    Abbrechen();
    Arbeiter.clear();
}

void Suchlauf::Arbeiten(std::size_t Nummer)
{
    while (!Abbruch.load(std::memory_order_relaxed)) {
        const std::uint64_t a = Naechstes.fetch_add(Stueck);
        if (a >= Anzahl)
            break;
        const std::uint64_t Bisher = Listen[Nummer].Angeboten();
        Versucht += Teilstueck(a, std::min(a + Stueck, Anzahl) - 1, Listen[Nummer]);
        if (Listen[Nummer].Angeboten() != Bisher) {
            const std::lock_guard Sperre(Zwischensperre);
            Zwischenlisten[Nummer] = Listen[Nummer];
        }
    }
    ++Beendet;
}

std::uint64_t Suchlauf::Teilstueck(std::uint64_t Erster, std::uint64_t Letzter, Bestenliste& Treffer)
{
    std::uint64_t n = 0;
    std::uint64_t Beginn = 0;  // where the part begins in the count over all parts
    for (const auto& t : Teile) {
        const std::uint64_t a = std::max(Erster, Beginn);
        const std::uint64_t b = std::min(Letzter, Beginn + Groesse(t) - 1);
        if (a <= b)
            n += Suche.Durchsuchen(t.Von + static_cast<std::int64_t>(a - Beginn), t.Von + static_cast<std::int64_t>(b - Beginn),
                                   Treffer, &Abbruch);
        Beginn += Groesse(t);
    }
    return n;
}

Bestenliste Suchlauf::Ergebnis()
{
    if (Arbeiter.empty() && Beendet.load() == 0)
        Arbeiten(0);
    for (auto& a : Arbeiter)
        if (a.joinable())
            a.join();
    Bestenliste Alle(Grenze);
    for (const auto& l : Listen)
        Alle.Aufnehmen(l);
    return Alle;
}

Bestenliste Suchlauf::Zwischenstand() const
{
    const std::lock_guard Sperre(Zwischensperre);
    Bestenliste Alle(Grenze);
    for (const auto& l : Zwischenlisten)
        Alle.Aufnehmen(l);
    return Alle;
}

std::string Komma(double Wert, const char* Format)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, Format, Wert);
    std::string s = Text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string Dauertext(double Sekunden)
{
    const long long s = std::llround(Sekunden);
    char Text[48];
    if (s >= 3600)
        std::snprintf(Text, sizeof Text, "%lld:%02lld:%02lld h", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(Text, sizeof Text, "%lld:%02lld min", s / 60, s % 60);
    return Text;
}

std::string Fortschrittstext(std::uint64_t Getan, std::uint64_t Gesamt, double Sekunden)
{
    const double Anteil = Gesamt == 0 ? 1.0 : static_cast<double>(Getan) / static_cast<double>(Gesamt);
    const double Rate = Sekunden > 0 ? static_cast<double>(Getan) / Sekunden : 0.0;
    std::string Zeile = Komma(100 * Anteil, "%5.1f") + " %  ·  ";
    Zeile += Rate >= 1e6 ? Komma(Rate / 1e6, "%.1f") + " Mio." : Komma(Rate / 1e3, "%.1f") + " Tsd.";
    Zeile += " Schlüssel/s  ·  noch ";
    Zeile += Rate > 0 ? Dauertext(static_cast<double>(Gesamt - std::min(Getan, Gesamt)) / Rate) : std::string("?");
    return Zeile;
}

std::string ErsteZeile(Alphabetmodus Modus, std::string_view Geheim, std::int32_t Schluessel, std::size_t Laenge)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Modus, [Schluessel] { return std::to_string(Schluessel); });
    // Two characters more, so that the end of the shown part is restored as
    // within the line and not as its last place.
    std::string Zeile = ZeileUmwandeln(Geheim.substr(0, Laenge + 2), Tafel, Modus, Richtung::Decodieren, true);
    if (Zeile.size() > Laenge)
        Zeile.resize(Laenge);
    return Zeile;
}

std::vector<std::vector<Suchtreffer>> NachQuadratGruppiert(Alphabetmodus Modus, const std::vector<Suchtreffer>& Treffer)
{
    std::vector<std::vector<Suchtreffer>> Gruppen;
    std::map<std::string, std::size_t> Quadrate;
    for (const Suchtreffer& t : Treffer) {
        Zeichentafel Tafel;
        MatrixAufbauen(Tafel, Modus, [&t] { return std::to_string(t.Schluessel); });
        const auto [Ort, Neu] = Quadrate.try_emplace(Tafel.Anzeigezellen(), Gruppen.size());
        if (Neu)
            Gruppen.emplace_back();
        Gruppen[Ort->second].push_back(t);
    }
    return Gruppen;
}

} // namespace Quadratschrift
