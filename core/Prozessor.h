// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

// Which processor's fast paths are built: those of x86-64, where SSE2 is
// always there and the tiers above it are asked for at run time (see Hat).
// Everywhere else the plain code runs alone.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUADRATSCHRIFT_X86_64 1
#else
#define QUADRATSCHRIFT_X86_64 0
#endif

namespace Quadratschrift {

// Which way a function with fast paths takes: one tier of the processor's
// instructions, in rising order, each using what the ones below it have
// and more; or Schnell, the best tier this processor has. Every tier gives
// the result of the plain one, which the tests hold the others against. A
// function uses a tier's kernels as far as it has them: where it has none
// of its own for a tier, that of the next tier below it runs.
enum class Weg : std::uint8_t {
    Schlicht,  // bytes and words of 64 bits only
    Sse2,      // blocks of 16 bytes
    Ssse3,     // and their byte shuffle
    Avx2,      // blocks of 32 bytes
    Schnell,
};

inline constexpr std::array<Weg, 4> Stufen = {Weg::Schlicht, Weg::Sse2, Weg::Ssse3, Weg::Avx2};

// Whether this processor has the instructions of w (Schlicht and Schnell it
// always has). The one place that asks the processor.
bool Hat(Weg w);
// The tier that w stands for: Schnell the best this processor has, any
// other itself, as far as the processor has it (the best it has, beyond).
// Every function with fast paths takes its tier from here.
Weg Stufe(Weg w);
// The tier's name, as the tests print it.
std::string_view Wegname(Weg w);
// The tiers this processor has, the plain one first: what the tests and
// fuzz targets run, each held against the plain one.
std::vector<Weg> VorhandeneStufen();

// For the tests: a tier's kernels note that they run, and those of a tier
// that Hat denies count as a fault, so that a kernel reached without the
// check of its processor shows on a processor that has it.
namespace Prozessorprobe {

namespace Intern {
// The best tier that Hat admits, as its number + 1; 0 until the processor
// has been asked, which Erfragen does.
extern std::atomic<std::uint8_t> Hoechste;
extern std::atomic<std::uint64_t> Fehlgriffe;
std::uint8_t Erfragen();
inline std::uint8_t Hoechstnummer()
{
    const std::uint8_t n = Hoechste.load(std::memory_order_relaxed);
    return n != 0 ? static_cast<std::uint8_t>(n - 1) : Erfragen();
}
} // namespace Intern

// The tiers above Hoechste are denied by Hat as on a processor that lacks
// them, until Zuruecksetzen.
void Verbergen(Weg Hoechste);
void Zuruecksetzen();
// How often a kernel of a tier that Hat denied has run.
inline std::uint64_t Fehlgriffe() { return Intern::Fehlgriffe.load(std::memory_order_relaxed); }

// Called by every kernel as it begins.
inline void Betreten(Weg w)
{
    if (static_cast<std::uint8_t>(w) > Intern::Hoechstnummer())
        Intern::Fehlgriffe.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Prozessorprobe

} // namespace Quadratschrift
