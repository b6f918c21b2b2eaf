// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pair table read a word at a time, for the loops of Zeilenumwandlung.cpp
// and Zeilenstrom.cpp. Not part of the core's interface.

#include <bit>
#include <cstdint>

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

} // namespace Quadratschrift::Paarwoerter
