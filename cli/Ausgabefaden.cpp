// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Ausgabefaden.h"

#include <csignal>
#include <system_error>
#include <utility>

#include <pthread.h>
#include <sched.h>

namespace Quadratschrift::Kommandozeile {

// Writes output buffers in order, on a thread of its own where more than one processor is
// available and otherwise on the caller's. The caller fills the current buffer and hands it over;
// its index goes into a queue, from which the writing loop takes the oldest, writes it and marks
// it free. One mutex guards queue, states and flags, and one condition variable serves both
// directions. Failures and exceptions are kept until the caller's next hand-over or the end.
std::size_t Prozessorzahl()
{
    cpu_set_t Menge;
    CPU_ZERO(&Menge);
    // A failed query counts as one processor, so no writing thread is started.
    if (::sched_getaffinity(0, sizeof Menge, &Menge) != 0)
        return 1;
    return static_cast<std::size_t>(CPU_COUNT(&Menge));
}

bool MehrereProzessoren() { return Prozessorzahl() >= 2; }

std::thread OhneSignaleStarten(std::function<void()> Arbeit)
{
    // Every signal but those of a fault in the thread's own work is held
    // back in the new thread, which inherits the mask in force here.
    sigset_t Alle;
    sigfillset(&Alle);
    for (const int Fehler : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS})
        sigdelset(&Alle, Fehler);
    // Blocking before the start leaves no moment in which the new thread runs with these signals
    // open.
    sigset_t Vorher;
    ::pthread_sigmask(SIG_BLOCK, &Alle, &Vorher);
    std::thread Faden;
    try {
        Faden = std::thread(std::move(Arbeit));
    } catch (const std::system_error&) {
        // No thread to be had (a limit of processes or of memory): the
        // caller does the work itself.
    }
    ::pthread_sigmask(SIG_SETMASK, &Vorher, nullptr);
    return Faden;
}

Ausgabefaden::Ausgabefaden(Schreiber Schreiben, std::size_t Groesse, Vorbereitung Vorbereiten)
    : Schreiben_(std::move(Schreiben))
    , Vorbereiten_(std::move(Vorbereiten))
    , Puffergroesse(Groesse)
    , Nebenher(MehrereProzessoren())
{
    for (auto& p : Puffer_)
        p = std::make_unique_for_overwrite<char[]>(Puffergroesse);
}

Ausgabefaden::~Ausgabefaden()
{
    if (!Faden.joinable())
        return;
    {
        const std::lock_guard Gesperrt(Sperre);
        Fehlgeschlagen = true;  // left by an exception: what waits is not written
        Schluss = true;
    }
    Geaendert.notify_all();
    Faden.join();
}

void Ausgabefaden::Schreibschleife()
{
    std::unique_lock Gesperrt(Sperre);
    for (;;) {
        Geaendert.wait(Gesperrt, [this] { return !Reihe.empty() || Schluss; });
        // Awake with an empty queue means Schluss is set; buffers still queued are dealt with
        // before the loop ends.
        if (Reihe.empty())
            return;
        const std::size_t i = Reihe.front();
        bool Gelungen = false;
        if (!Fehlgeschlagen) {
            // The lock is released while writing so that the caller can fill and queue other
            // buffers meanwhile.
            Gesperrt.unlock();
            try {
                Gelungen = Schreiben(i);
            } catch (...) {
                Gesperrt.lock();
                Ausnahme = std::current_exception();
                Gesperrt.unlock();
            }
            Gesperrt.lock();
        }
        // An exception leaves Gelungen false and so counts as a failure. Later buffers are still
        // taken off and freed unwritten, or a caller waiting for a free one would never wake.
        Fehlgeschlagen = Fehlgeschlagen || !Gelungen;
        Reihe.pop_front();
        Zustaende[i] = Zustand::Frei;
        Geaendert.notify_all();
    }
}

bool Ausgabefaden::Schreiben(std::size_t Puffer)
{
    // Read without the lock: a queued buffer and its length are not touched by the caller until it
    // is Frei again.
    std::string_view Bytes(Puffer_[Puffer].get(), Laengen[Puffer]);
    if (Vorzubereiten[Puffer])
        Bytes = Vorbereiten_(Bytes);
    return Schreiben_(Bytes);
}

bool Ausgabefaden::Einreihen(std::size_t Laenge, bool Vorbereiten)
{
    Laengen[Fuellend] = Laenge;
    Vorzubereiten[Fuellend] = Vorbereiten;
    if (!Faden.joinable()) {
        if (Fehlgeschlagen)
            return false;
        Fehlgeschlagen = Laenge != 0 && !Schreiben(Fuellend);
        return !Fehlgeschlagen;
    }
    std::unique_lock Gesperrt(Sperre);
    // An empty hand-over queues nothing and keeps the same buffer, but still reports an earlier
    // failure.
    if (Laenge != 0) {
        Zustaende[Fuellend] = Zustand::Wartend;
        Reihe.push_back(Fuellend);
        Geaendert.notify_all();
        // With buffer 0 being written and 1 queued, handing over 2 gives (2 + 1) % 3 = 0, so the
        // caller waits until 0 is written.
        Fuellend = (Fuellend + 1) % Puffer_.size();
        Geaendert.wait(Gesperrt, [this] { return Zustaende[Fuellend] == Zustand::Frei; });
    }
    if (Ausnahme)
        std::rethrow_exception(std::exchange(Ausnahme, nullptr));
    return !Fehlgeschlagen;
}

bool Ausgabefaden::Abgeben(std::size_t Laenge, bool Vorbereiten)
{
    if (Nebenher && !Faden.joinable() && !Fehlgeschlagen) {
        Faden = OhneSignaleStarten([this] { Schreibschleife(); });
        Nebenher = Faden.joinable();  // where none can be started, this thread writes
    }
    return Einreihen(Laenge, Vorbereiten);
}

bool Ausgabefaden::Beenden(std::size_t Laenge, bool Vorbereiten)
{
    // The result can be dropped, as the flag is read again below, after the join.
    Einreihen(Laenge, Vorbereiten);
    if (Faden.joinable()) {
        {
            const std::lock_guard Gesperrt(Sperre);
            Schluss = true;
        }
        Geaendert.notify_all();
        Faden.join();
        if (Ausnahme)
            std::rethrow_exception(std::exchange(Ausnahme, nullptr));
    }
    return !Fehlgeschlagen;
}

} // namespace Quadratschrift::Kommandozeile
