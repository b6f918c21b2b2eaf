// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace Quadratschrift::Dateien {

// Every signal that ends the program, also one sent with kill that stands
// for a fault (SIGSEGV, SIGBUS, SIGABRT, ...), first removes a temporary file
// that has a name, then ends the program by that same signal; a fault of the
// program itself goes on to whoever watched it before (the default, or a
// sanitizer). A signal that the caller ignored stays ignored. SIGXFSZ is
// ignored, so that a file-size limit is a write error like a full disk.
void SignaleEinrichten();

// The part of the handler that a handler of the library's own (SIGBUS of a
// mapped file) hands a signal on to that isn't its own.
void SignalWeitergeben(int Signal, siginfo_t* Info);

// Ends the program quietly, as a closed pipe ends it.
[[noreturn]] void AmRohrbruchEnden();

// For a program with threads: called before the first one starts, it holds
// back the signals that end the program in every thread, and gives them to a
// descriptor (signalfd) that the main thread reads between its tasks with
// SignalAusKanal; so a signal never cuts a write that the main thread does.
// -1 where that can't be set up.
int SignaleDemHauptfadenGeben();
// Reads the signal that has come and ends the program by it, as the handlers
// of SignaleEinrichten do.
void SignalAusKanal(int Kanal);

// Holds back the signals that end the program for as long as it lasts, those
// that kill sends for a fault among them: an overwrite of old content that
// stops half-way would leave neither text.
class Signalsperre {
public:
    Signalsperre();
    ~Signalsperre();
    Signalsperre(const Signalsperre&) = delete;
    Signalsperre& operator=(const Signalsperre&) = delete;

private:
    sigset_t Vorher{};
};

} // namespace Quadratschrift::Dateien
