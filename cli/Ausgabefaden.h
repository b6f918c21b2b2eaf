// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace Quadratschrift::Kommandozeile {

// The processors this process may run on, and whether it may run on more
// than one.
std::size_t Prozessorzahl();
bool MehrereProzessoren();
// A thread that holds back the signals that end the program, so that they
// come to the main thread as they would without it. None (not joinable)
// where no thread can be started: then the caller does the work itself.
std::thread OhneSignaleStarten(std::function<void()> Arbeit);

// The run's output, written beside the computing: three buffers in turn,
// one being filled, one waiting and one being written by a thread of its
// own, so that the computing of the next piece and the kernel's work of
// taking the last one overlap. With one processor only the same buffers are
// written as they are handed over, on the one thread. The bytes go to
// Schreiben in the order they were handed over, and after the first one
// that fails nothing more is written.
//
// A buffer handed over with Vorbereiten is first given to Vorbereitung, on
// the same thread, and what that gives is written instead: the work of
// taking the computed bytes into the form of the file (-u's UTF-8) is then
// done beside the computing too, in memory that stays with the writing.
//
// The thread starts with the first buffer handed over before the last, so
// that an output of one buffer is written without it. It holds back the
// signals that end the program, so that they come to the main thread as
// they did without it; it ends before Beenden returns, so that what follows
// a run (the file's replacement) has one thread again.
class Ausgabefaden {
public:
    using Schreiber = std::function<bool(std::string_view)>;
    // The bytes to write for a buffer's bytes, valid until the next call.
    using Vorbereitung = std::function<std::string_view(std::string_view)>;

    Ausgabefaden(Schreiber Schreiben, std::size_t Puffergroesse, Vorbereitung Vorbereiten = {});
    ~Ausgabefaden();
    Ausgabefaden(const Ausgabefaden&) = delete;
    Ausgabefaden& operator=(const Ausgabefaden&) = delete;

    // The buffer to fill, Groesse() bytes.
    char* Puffer() { return Puffer_[Fuellend].get(); }
    std::size_t Groesse() const { return Puffergroesse; }

    // Hands over the first Laenge bytes of the buffer and waits for the next
    // one to be free. False once a write has failed: the run stops then.
    bool Abgeben(std::size_t Laenge, bool Vorbereiten = false);
    // Hands over the last buffer, waits until everything handed over is
    // written, and ends the thread. False when a write failed.
    bool Beenden(std::size_t Laenge = 0, bool Vorbereiten = false);

private:
    enum class Zustand { Frei, Wartend };
    void Schreibschleife();  // the writing thread
    bool Schreiben(std::size_t Puffer);
    bool Einreihen(std::size_t Laenge, bool Vorbereiten);

    Schreiber Schreiben_;
    Vorbereitung Vorbereiten_;
    std::size_t Puffergroesse;
    std::array<std::unique_ptr<char[]>, 3> Puffer_;
    std::array<Zustand, 3> Zustaende{Zustand::Frei, Zustand::Frei, Zustand::Frei};
    // What of each buffer handed over is written, and whether it is prepared first.
    std::array<std::size_t, 3> Laengen{};
    std::array<bool, 3> Vorzubereiten{};
    bool Nebenher;  // there is a processor for the thread
    std::size_t Fuellend = 0;

    std::mutex Sperre;
    std::condition_variable Geaendert;
    std::deque<std::size_t> Reihe;  // the buffers handed over, oldest first
    bool Fehlgeschlagen = false;
    bool Schluss = false;
    std::exception_ptr Ausnahme;  // from the writing thread, raised again on this one
    std::thread Faden;
};

} // namespace Quadratschrift::Kommandozeile
