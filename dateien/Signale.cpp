#include "dateien/Signale.h"

#include "dateien/Zwischendateien.h"

#include <pthread.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// The signals whose default ends the program and that may come from outside
// at any time; those of a fault in the program itself stay with their
// defaults (and with the sanitizers that watch them).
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

} // namespace

void SignaleEinrichten()
{
    struct sigaction Aktion {};
    Aktion.sa_handler = SignalBeenden;
    // One signal at a time: a second one waits until the first has cleaned up.
    Aktion.sa_mask = BeendendeSignale();
    for (int Signal = 1; Signal < NSIG; ++Signal) {
        if (sigismember(&Aktion.sa_mask, Signal) != 1)
            continue;
        struct sigaction Bisher {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (::sigaction(Signal, nullptr, &Bisher) == 0 && Bisher.sa_handler == SIG_IGN)
            continue;
        ::sigaction(Signal, &Aktion, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

void AmRohrbruchEnden()
{
    ZwischendateienEntfernen();
    Beenden(SIGPIPE);
}

Signalsperre::Signalsperre()
{
    const sigset_t Menge = BeendendeSignale();
    ::pthread_sigmask(SIG_BLOCK, &Menge, &Vorher);
}

Signalsperre::~Signalsperre() { ::pthread_sigmask(SIG_SETMASK, &Vorher, nullptr); }

} // namespace Quadratschrift::Dateien
