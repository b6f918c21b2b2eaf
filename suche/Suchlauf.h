// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A key search as the filter and the window run it: the ranges of keys
// handed out to worker threads, the progress another thread may watch, and
// what a reported key is shown with.

#include "suche/Schluesselsuche.h"

#include "core/Grundtypen.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Quadratschrift {

// Every core the process may use.
unsigned Kerne();

// Searches Von..Bis with a Schluesselsuche on worker threads, from the
// moment it is made: the parts that Suchbereiche leaves, so that in the
// extended mode a key whose partner is searched is not (each hit stands
// for its partner too). The search object must outlive it. Any thread may
// watch it and stop it; the destructor stops the workers and waits for them,
// so no thread outlives the run. Where fewer threads can be started than
// asked for, fewer search; where none can, Ergebnis searches in the
// calling thread.
class Suchlauf {
public:
    // Threads 0: one per core. Grenze: how many of the best hits each thread
    // keeps (0: all).
    Suchlauf(const Schluesselsuche& Suche, std::int64_t Von, std::int64_t Bis, std::size_t Grenze, unsigned Threads = 0);
    ~Suchlauf();
    Suchlauf(const Suchlauf&) = delete;
    Suchlauf& operator=(const Suchlauf&) = delete;

    // Ends the run after the key each worker has at hand.
    void Abbrechen() { Abbruch.store(true); }
    bool Abgebrochen() const { return Abbruch.load(); }
    bool Fertig() const { return Beendet.load() >= Arbeiter.size(); }

    // Keys tried so far, and of how many that the run tries.
    std::uint64_t Getan() const { return Versucht.load(std::memory_order_relaxed); }
    std::uint64_t Gesamt() const { return Anzahl; }

    // Waits for the workers; then the best hits of them all.
    Bestenliste Ergebnis();

    // While the run goes on: the best hits of the pieces done so far.
    Bestenliste Zwischenstand() const;

private:
    void Arbeiten(std::size_t Nummer);

    // Searches the keys Erster..Letzter of the parts, counted from 0 over them all.
    std::uint64_t Teilstueck(std::uint64_t Erster, std::uint64_t Letzter, Bestenliste& Treffer);

    const Schluesselsuche& Suche;
    const std::vector<Schluesselbereich> Teile;
    const std::uint64_t Anzahl;
    const std::size_t Grenze;
    std::uint64_t Stueck = 0;
    std::atomic<std::uint64_t> Naechstes{0};
    std::atomic<std::uint64_t> Versucht{0};
    std::atomic<std::size_t> Beendet{0};
    std::atomic<bool> Abbruch{false};
    std::vector<Bestenliste> Listen;
    // Each worker's list as it stood after its last piece with a new hit.
    mutable std::mutex Zwischensperre;
    std::vector<Bestenliste> Zwischenlisten;
    std::vector<std::jthread> Arbeiter;  // last: the workers start once all else is set
};

// The progress as one line of text (UTF-8): the share done, the keys per
// second and the time left.
std::string Fortschrittstext(std::uint64_t Getan, std::uint64_t Gesamt, double Sekunden);

// A number by a printf format with a decimal comma, as German writes it.
std::string Komma(double Wert, const char* Format);

// A duration as the progress shows it: "m:ss min" or "h:mm:ss h".
std::string Dauertext(double Sekunden);

// The first line of a key's decoded text, by the program's own build and
// rules; Geheim is the first line of the ciphertext. At most Laenge characters.
std::string ErsteZeile(Alphabetmodus Modus, std::string_view Geheim, std::int32_t Schluessel, std::size_t Laenge);

// The hits grouped by the square their key gives: keys of one group decode
// everything alike. The groups keep the order of their first hits, and each
// group the order of the hits.
std::vector<std::vector<Suchtreffer>> NachQuadratGruppiert(Alphabetmodus Modus, const std::vector<Suchtreffer>& Treffer);

} // namespace Quadratschrift
