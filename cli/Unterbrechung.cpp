// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Unterbrechung.h"

#include <atomic>

namespace Quadratschrift::Kommandozeile {

namespace {

std::atomic<bool> Gekommen{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void SucheUnterbrechen(int /*Signal*/) { Gekommen.store(true); }

} // namespace

Unterbrechung::Unterbrechung()
{
    if (::sigaction(SIGINT, nullptr, &Bisher) != 0 || Bisher.sa_handler == SIG_IGN)
        return;
    struct sigaction Aktion {};
    Aktion.sa_handler = SucheUnterbrechen;
    sigemptyset(&Aktion.sa_mask);
    Eingerichtet = ::sigaction(SIGINT, &Aktion, nullptr) == 0;
}

Unterbrechung::~Unterbrechung()
{
    if (Eingerichtet)
        ::sigaction(SIGINT, &Bisher, nullptr);
}

bool Unterbrechung::Unterbrochen() { return Gekommen.load(); }

} // namespace Quadratschrift::Kommandozeile
