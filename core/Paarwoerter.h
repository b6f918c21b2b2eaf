// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pair table read a word at a time, and the steps of the restoration in
// blocks of 16 bytes, for the loops of Zeilenumwandlung.cpp and
// Zeilenstrom.cpp. Not part of the core's interface.

#include "core/Prozessor.h"

#include <bit>
#include <cstdint>

#if QUADRATSCHRIFT_X86_64
#include <emmintrin.h>
#endif

namespace Quadratschrift::Paarwoerter {

constexpr std::uint64_t Einsen = 0x0101010101010101u;
constexpr std::uint64_t Hochbits = Einsen << 7;

// The index of the pair (a1, a2) in a Paarumwandler's table.
constexpr unsigned Index(unsigned a1, unsigned a2) { return a1 | a2 << 8; }

inline void Schreiben(std::uint16_t Paar, char* Ziel)
{
    Ziel[0] = static_cast<char>(Paar & 0xFF);
    Ziel[1] = static_cast<char>(Paar >> 8);
}

// Four pairs read as one little-endian word, their results as one. Always
// inlined: a call in the loops over words costs a tenth of their speed.
[[gnu::always_inline]] inline std::uint64_t VierPaare(const std::uint16_t* Paare, std::uint64_t Wort)
{
    return std::uint64_t{Paare[Wort & 0xFFFF]} | std::uint64_t{Paare[Wort >> 16 & 0xFFFF]} << 16
           | std::uint64_t{Paare[Wort >> 32 & 0xFFFF]} << 32 | std::uint64_t{Paare[Wort >> 48]} << 48;
}

// The high bit of every byte of the word that equals x, and of no other.
// Exact, unlike the quicker (v - Einsen) & ~v test, whose borrow may also
// mark a byte above a true one: a loop that visits every marked byte needs
// every mark to be true.
constexpr std::uint64_t Gleiche(std::uint64_t Wort, unsigned char x)
{
    constexpr std::uint64_t Sieben = Einsen * 0x7F;
    const std::uint64_t v = Wort ^ (Einsen * x);
    return ~(((v & Sieben) + Sieben) | v) & Hochbits;
}

// The number of the byte of a high-bit mark, in memory order on a
// little-endian machine.
inline unsigned Stelle(std::uint64_t Marken) { return static_cast<unsigned>(std::countr_zero(Marken)) / 8; }

#if QUADRATSCHRIFT_X86_64
// Ja in the bytes the mask sets, Nein in the others.
[[gnu::always_inline]] inline __m128i Waehlen(__m128i Maske, __m128i Ja, __m128i Nein)
{
    return _mm_or_si128(_mm_and_si128(Maske, Ja), _mm_andnot_si128(Maske, Nein));
}

// Each byte of the block that Kopien marks takes the nearest byte before it
// that is not marked, in four steps of doubling reach; a run of marks from
// the block's start takes zeros, which the caller fills from the block
// before.
[[gnu::always_inline]] inline __m128i VonVorneFuellen(__m128i y, __m128i Kopien)
{
    y = Waehlen(Kopien, _mm_slli_si128(y, 1), y);
    Kopien = _mm_and_si128(Kopien, _mm_slli_si128(Kopien, 1));
    y = Waehlen(Kopien, _mm_slli_si128(y, 2), y);
    Kopien = _mm_and_si128(Kopien, _mm_slli_si128(Kopien, 2));
    y = Waehlen(Kopien, _mm_slli_si128(y, 4), y);
    Kopien = _mm_and_si128(Kopien, _mm_slli_si128(Kopien, 4));
    return Waehlen(Kopien, _mm_slli_si128(y, 8), y);
}
#endif

} // namespace Quadratschrift::Paarwoerter
