// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Mitrechner.h"

#include "cli/Ausgabefaden.h"

#include <utility>

namespace Quadratschrift::Kommandozeile {

// Runs one task at a time on a second thread, with one mutex and one condition variable for both
// directions. Beginnen stores the task and sets Laufend, Schleife runs it and clears Laufend, and
// Abwarten sleeps until then. Abwarten must come before the next Beginnen, which would otherwise
// replace Arbeit_ while it may be running.
Mitrechner::Mitrechner()
    : Faden(OhneSignaleStarten([this] { Schleife(); }))
{
}

Mitrechner::~Mitrechner()
{
    {
        const std::lock_guard Gesperrt(Sperre);
        Schluss = true;
    }
    Geaendert.notify_all();
    if (Faden.joinable())
        Faden.join();
}

void Mitrechner::Schleife()
{
    std::unique_lock Gesperrt(Sperre);
    for (;;) {
        Geaendert.wait(Gesperrt, [this] { return Laufend || Schluss; });
        // Work still pending wins over Schluss: it is run first, and the next pass leaves the
        // loop.
        if (!Laufend)
            return;
        // Unlocked while the task runs, so that Frei can answer meanwhile.
        Gesperrt.unlock();
        std::exception_ptr Geworfen;
        try {
            Arbeit_();
        } catch (...) {
            Geworfen = std::current_exception();
        }
        Gesperrt.lock();
        Ausnahme = std::move(Geworfen);
        Laufend = false;
        Geaendert.notify_all();
    }
}

void Mitrechner::Beginnen(Aufgabe Arbeit)
{
    // Where no thread could be started, the work is done at once.
    if (!Faden.joinable()) {
        try {
            Arbeit();
        } catch (...) {
            // Kept for Abwarten, as with a thread; Laufend stays false, so nothing waits.
            Ausnahme = std::current_exception();
        }
        return;
    }
    {
        const std::lock_guard Gesperrt(Sperre);
        Arbeit_ = std::move(Arbeit);
        Laufend = true;
    }
    Geaendert.notify_all();
}

bool Mitrechner::Frei()
{
    const std::lock_guard Gesperrt(Sperre);
    return !Laufend;
}

void Mitrechner::Abwarten()
{
    std::unique_lock Gesperrt(Sperre);
    Geaendert.wait(Gesperrt, [this] { return !Laufend; });
    // The exchange empties Ausnahme, so a later Abwarten doesn't throw it again.
    if (Ausnahme)
        std::rethrow_exception(std::exchange(Ausnahme, nullptr));
}

} // namespace Quadratschrift::Kommandozeile
