// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Signale.h"

#include "dateien/Zwischendateien.h"

#include <array>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// The signals whose default ends the program and that may come from outside
// at any time.
sigset_t BeendendeSignale()
{
    sigset_t Menge;
    sigemptyset(&Menge);
    for (const int Signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE, SIGXCPU,
                             SIGVTALRM, SIGPROF, SIGPWR, SIGIO, SIGSTKFLT})
        sigaddset(&Menge, Signal);
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        sigaddset(&Menge, Signal);
    return Menge;
}

// Those that a fault of the program raises, but that kill can send as well.
constexpr std::array Fehlersignale{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// What watched a fault signal before the library did.
std::array<struct sigaction, NSIG> Vorige{};

bool Ignoriert(int Signal)
{
    struct sigaction Bisher {};
    return ::sigaction(Signal, nullptr, &Bisher) == 0 && (Bisher.sa_flags & SA_SIGINFO) == 0
           && Bisher.sa_handler == SIG_IGN;
}

// The signals that end the program, less those the caller ignores.
sigset_t BeendendeNichtIgnorierte()
{
    sigset_t Menge = BeendendeSignale();
    for (int Signal = 1; Signal < NSIG; ++Signal)
        if (sigismember(&Menge, Signal) == 1 && Ignoriert(Signal))
            sigdelset(&Menge, Signal);
    return Menge;
}

[[noreturn]] void Beenden(int Signal)
{
    struct sigaction Standard {};
    Standard.sa_handler = SIG_DFL;
    sigemptyset(&Standard.sa_mask);
    ::sigaction(Signal, &Standard, nullptr);
    sigset_t Nur;
    sigemptyset(&Nur);
    sigaddset(&Nur, Signal);
    ::pthread_sigmask(SIG_UNBLOCK, &Nur, nullptr);
    ::raise(Signal);
    ::_exit(128 + Signal);
}

extern "C" void SignalBeenden(int Signal)
{
    ZwischendateienEntfernen();
    Beenden(Signal);
}

extern "C" void FehlersignalBeenden(int Signal, siginfo_t* Info, void*) { SignalWeitergeben(Signal, Info); }

} // namespace

void SignaleEinrichten()
{
    struct sigaction Aktion {};
    Aktion.sa_handler = SignalBeenden;
    // One signal at a time: a second one waits until the first has cleaned up.
    Aktion.sa_mask = BeendendeSignale();
    for (int Signal = 1; Signal < NSIG; ++Signal) {
        if (sigismember(&Aktion.sa_mask, Signal) != 1 || Ignoriert(Signal))
            continue;
        ::sigaction(Signal, &Aktion, nullptr);
    }

    struct sigaction Fehler {};
    Fehler.sa_sigaction = FehlersignalBeenden;
    Fehler.sa_flags = SA_SIGINFO;
    Fehler.sa_mask = BeendendeSignale();
    for (const int Signal : Fehlersignale) {
        ::sigaction(Signal, nullptr, &Vorige[static_cast<std::size_t>(Signal)]);
        if (!Ignoriert(Signal))
            ::sigaction(Signal, &Fehler, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

void SignalWeitergeben(int Signal, siginfo_t* Info)
{
    const auto& Bisher = Vorige[static_cast<std::size_t>(Signal)];
    const bool Gesendet = Info == nullptr || Info->si_code <= 0 || Signal == SIGABRT;
    // One the caller ignored, sent by a process: ignored still (SIGBUS,
    // whose handler for mapped files is there in any case).
    if (Gesendet && (Bisher.sa_flags & SA_SIGINFO) == 0 && Bisher.sa_handler == SIG_IGN)
        return;
    ZwischendateienEntfernen();
    // Sent by a process (kill, raise, abort): returning would carry on.
    if (Gesendet)
        Beenden(Signal);
    // A fault: the instruction faults again once this returns, now for
    // whoever watched it before.
    ::sigaction(Signal, &Bisher, nullptr);
}

void AmRohrbruchEnden()
{
    ZwischendateienEntfernen();
    Beenden(SIGPIPE);
}

int SignaleDemHauptfadenGeben()
{
    const sigset_t Menge = BeendendeNichtIgnorierte();
    const int Kanal = ::signalfd(-1, &Menge, SFD_CLOEXEC | SFD_NONBLOCK);
    if (Kanal < 0)
        return -1;
    ::pthread_sigmask(SIG_BLOCK, &Menge, nullptr);
    return Kanal;
}

void SignalAusKanal(int Kanal)
{
    signalfd_siginfo Info{};
    if (::read(Kanal, &Info, sizeof Info) != static_cast<ssize_t>(sizeof Info))
        return;
    SignalBeenden(static_cast<int>(Info.ssi_signo));
}

Signalsperre::Signalsperre()
{
    // Also those of faults, which kill may send: held back, they can't come
    // between a named file and its entry. A real fault in here still ends
    // the program, by the default.
    sigset_t Menge = BeendendeSignale();
    for (const int Signal : Fehlersignale)
        sigaddset(&Menge, Signal);
    ::pthread_sigmask(SIG_BLOCK, &Menge, &Vorher);
}

Signalsperre::~Signalsperre() { ::pthread_sigmask(SIG_SETMASK, &Vorher, nullptr); }

} // namespace Quadratschrift::Dateien
