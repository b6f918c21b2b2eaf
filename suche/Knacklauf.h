// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solver as the filter and the window run it: independent restarts on
// worker threads until the best square is found often enough, the time is
// up or the run is stopped; the best so far may be watched from any thread.

#include "suche/Quadratknacker.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quadratschrift {

// The best square of a run so far.
struct Knackstand {
    std::optional<Knackquadrat> Quadrat;  // none before the first restart has ended
    Lesung Wert;
    std::uint64_t Endkosten = 0;  // what restarts' squares compare by
    std::string Text;        // its decoded text, as a decoding run prints it
    unsigned Gleiche = 0;    // restarts that ended on that text
    std::optional<std::uint32_t> Abstand;  // to the nearest other reading, once found twice
    std::uint64_t Neustarts = 0;  // restarts ended so far
    Sicherheit Einschaetzung = Sicherheit::Rauschen;
};

struct Knackgrenzen {
    double Sekunden = 60;
    unsigned Threads = 0;             // 0: one per core
    std::uint64_t Neustarts = 0;      // at most so many restarts (0: no limit)
    std::uint64_t Saat = 1;           // restart i draws its square from Saat + i
    unsigned Genug = 3;               // restarts on one text that end the run, unless it reads like noise
};

class Knacklauf {
public:
    // The solver must outlive the run, which starts at once, on fewer
    // threads where not all can be started, and where none can, in
    // Ergebnis on the calling one.
    Knacklauf(const Quadratknacker& Knacker, const Knackgrenzen& Grenzen);
    ~Knacklauf();
    Knacklauf(const Knacklauf&) = delete;
    Knacklauf& operator=(const Knacklauf&) = delete;

    // Ends the run; each worker stops within a few milliseconds.
    void Abbrechen()
    {
        Gestoppt.store(true);
        Abbruch.store(true);
    }
    // Whether Abbrechen ended it, and not the time, the restarts or a sure square.
    bool Abgebrochen() const { return Gestoppt.load(); }
    bool Fertig() const { return Beendet.load() >= Gestartet; }
    double Sekunden() const;
    double Zeitgrenze() const { return Grenzen.Sekunden; }

    Knackstand Stand() const;
    // Waits for the workers; then the best of all restarts.
    Knackstand Ergebnis();

private:
    void Arbeiten();
    void Aufnehmen(const Neustartende& Ende);

    const Quadratknacker& Knacker;
    const Knackgrenzen Grenzen;
    const std::chrono::steady_clock::time_point Beginn;
    const std::chrono::steady_clock::time_point Frist;
    const unsigned Threadzahl;
    std::size_t Gestartet = 0;  // the workers that could be started, fewer where threads ran out
    std::atomic<std::uint64_t> Naechster{0};
    std::atomic<std::size_t> Beendet{0};
    std::atomic<bool> Abbruch{false};
    std::atomic<bool> Gestoppt{false};
    mutable std::mutex Schutz;
    Knackstand Bestes;
    std::vector<std::jthread> Arbeiter;  // last: the workers start once all else is set
};

} // namespace Quadratschrift
