// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A command's long work on a text of many megabytes (reading a file,
// converting it, enciphering, writing) runs on a thread of its own while the
// window's event loop goes on: the window repaints, and takes the close box
// and the signals that end the program, while the command waits for its
// work. The command itself stays where it is until the work has ended, so
// that it goes on as before with the result.
//
// The work gets a flag that says it should stop; work that must not stop
// half-way (a save) doesn't look at it, and the command then waits for its
// end in any case.

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

class QEventLoop;

namespace Quadratschrift::Oberflaeche {

class TNebenlauf {
public:
    TNebenlauf() = default;
    TNebenlauf(const TNebenlauf&) = delete;
    TNebenlauf& operator=(const TNebenlauf&) = delete;

    // Runs Arbeit on a thread of its own and the event loop until it has
    // ended; where no thread can be started, here. Gives its result, or none
    // once Abbrechen was called or the event loop was told to end: then the
    // work was asked to stop and has ended too. An exception of the work is
    // thrown here.
    template <class Arbeit>
    auto Ausfuehren(Arbeit&& Tun) -> std::optional<decltype(Tun(std::declval<const std::atomic<bool>&>()))>
    {
        std::optional<decltype(Tun(std::declval<const std::atomic<bool>&>()))> Ergebnis;
        if (!Laufen([&](const std::atomic<bool>& Abbruch) { Ergebnis.emplace(Tun(Abbruch)); }))
            Ergebnis.reset();
        return Ergebnis;
    }

    // Whether work runs now.
    bool Laeuft() const { return Schleife != nullptr; }
    // Asks the work that runs to stop, and lets Ausfuehren return without a
    // result once it has; nothing where none runs.
    void Abbrechen();

private:
    bool Laufen(const std::function<void(const std::atomic<bool>&)>& Arbeit);

    std::atomic<bool> Abbruch{false};
    QEventLoop* Schleife = nullptr;  // while work runs
};

} // namespace Quadratschrift::Oberflaeche
