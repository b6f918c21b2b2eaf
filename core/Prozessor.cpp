// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prozessor.h"

namespace Quadratschrift {

namespace {

// What this processor has, asked once.
Weg Eigene()
{
#if QUADRATSCHRIFT_X86_64
    __builtin_cpu_init();
    // The count's blocks of 16 bytes take POPCNT with the byte shuffle;
    // every processor with AVX2 has both.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("ssse3"))
        return Weg::Avx2;
    if (__builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt"))
        return Weg::Ssse3;
    return Weg::Sse2;
#else
    return Weg::Schlicht;
#endif
}

std::uint8_t EigeneNummer()
{
    static const auto Nummer = static_cast<std::uint8_t>(Eigene());
    return Nummer;
}

} // namespace

namespace Prozessorprobe::Intern {
std::atomic<std::uint8_t> Hoechste{0};
std::atomic<std::uint64_t> Fehlgriffe{0};

std::uint8_t Erfragen()
{
    const std::uint8_t n = EigeneNummer();
    std::uint8_t Ungefragt = 0;
    Hoechste.compare_exchange_strong(Ungefragt, static_cast<std::uint8_t>(n + 1), std::memory_order_relaxed);
    return static_cast<std::uint8_t>(Hoechste.load(std::memory_order_relaxed) - 1);
}
} // namespace Prozessorprobe::Intern

bool Hat(Weg w)
{
    return w == Weg::Schnell
           || static_cast<std::uint8_t>(w) <= Prozessorprobe::Intern::Hoechstnummer();
}

Weg Stufe(Weg w)
{
    const auto Hoechste = static_cast<Weg>(Prozessorprobe::Intern::Hoechstnummer());
    return w == Weg::Schnell || w > Hoechste ? Hoechste : w;
}

std::string_view Wegname(Weg w)
{
    switch (w) {
    case Weg::Schlicht:
        return "Schlicht";
    case Weg::Sse2:
        return "Sse2";
    case Weg::Ssse3:
        return "Ssse3";
    case Weg::Avx2:
        return "Avx2";
    case Weg::Schnell:
        break;
    }
    return "Schnell";
}

namespace Prozessorprobe {

void Verbergen(Weg Hoechste)
{
    const auto n = static_cast<std::uint8_t>(Hoechste);
    Intern::Hoechste.store(static_cast<std::uint8_t>((n < EigeneNummer() ? n : EigeneNummer()) + 1),
                           std::memory_order_relaxed);
}

void Zuruecksetzen() { Intern::Hoechste.store(static_cast<std::uint8_t>(EigeneNummer() + 1), std::memory_order_relaxed); }

} // namespace Prozessorprobe

std::vector<Weg> VorhandeneStufen()
{
    std::vector<Weg> Da;
    for (const Weg w : Stufen)
        if (Hat(w))
            Da.push_back(w);
    return Da;
}

} // namespace Quadratschrift
