// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The signals that end the window program reach it through a descriptor
// (Dateien::SignaleDemHauptfadenGeben), which the main thread reads between
// its tasks and then ends the program by the signal. A save that runs on a
// thread of its own must not be cut by that: while a TSignalaufschub lives,
// a signal that comes waits, and ends the program once the last one is gone.

namespace Quadratschrift::Oberflaeche {

// Takes the signals from the descriptor from now on; once per program.
void SignaleAnnehmen(int Kanal);

class TSignalaufschub {
public:
    TSignalaufschub();
    ~TSignalaufschub();
    TSignalaufschub(const TSignalaufschub&) = delete;
    TSignalaufschub& operator=(const TSignalaufschub&) = delete;
};

} // namespace Quadratschrift::Oberflaeche
