// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Quadratschrift::Kommandozeile {

// A thread that computes one piece of work at a time for the run's thread,
// which hands it over, goes on with its own and then waits for it. The
// thread holds back the signals that end the program, as the writing
// thread does. Where no thread can be started, the work is done in the
// run's thread as it is handed over.
class Mitrechner {
public:
    using Aufgabe = std::function<void()>;

    Mitrechner();
    ~Mitrechner();
    Mitrechner(const Mitrechner&) = delete;
    Mitrechner& operator=(const Mitrechner&) = delete;

    // Starts Arbeit, which must stay valid until Abwarten.
    void Beginnen(Aufgabe Arbeit);
    // Waits until the work begun is done; what it threw is thrown here.
    void Abwarten();
    // Whether the work begun is done: then Abwarten won't wait.
    bool Frei();

private:
    void Schleife();

    std::mutex Sperre;
    std::condition_variable Geaendert;
    Aufgabe Arbeit_;
    bool Laufend = false;
    bool Schluss = false;
    std::exception_ptr Ausnahme;
    std::thread Faden;
};

} // namespace Quadratschrift::Kommandozeile
