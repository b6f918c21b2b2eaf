// SPDX-License-Identifier: GPL-3.0-or-later
// The kernels of the code page's fast paths, each tier's in a file of its
// own (CodepageSse2.cpp, CodepageSsse3.cpp, CodepageAvx2.cpp): only
// Codepage.cpp calls them, and only for a tier that Stufe gives.
#pragma once

#include "core/Prozessor.h"

#if QUADRATSCHRIFT_X86_64
#include <array>
#include <cstddef>
#include <cstdint>

#include <immintrin.h>

namespace Quadratschrift::Codepagekerne {

// What a look at the bytes has found so far.
struct Befundstand {
    std::size_t Zeilenenden = 0;
    bool Hoch = false;
    bool Null = false;
};

// TeilPruefen's blocks of 16 bytes (SSE2) and of 32 (AVX2), from Anfang
// on; they add what they find to Stand and return where they stopped, with
// 16 or 32 bytes or fewer left.
const char* PruefenSse2(const char* Anfang, const char* Ende, Befundstand& Stand);
const char* PruefenAvx2(const char* Anfang, const char* Ende, Befundstand& Stand);

// NurAscii's blocks: where they stopped, or nullptr at a block with another
// byte than ASCII or with a zero byte.
const char* AsciiSse2(const char* Anfang, const char* Ende);
const char* AsciiAvx2(const char* Anfang, const char* Ende);

// Windows-1252 to UTF-8 while no byte of 0x80..0x9F comes (SSSE3). Returns
// where it stopped; Ziel needs room for two bytes per byte and 16 more.
const unsigned char* Cp1252ZuUtf8Ssse3(const unsigned char* Quelle, const unsigned char* Ende, char*& Ziel);

// UTF-8 to Windows-1252 while the blocks hold nothing but ASCII and the
// two-byte forms of Latin-1's upper half, 16 bytes a step (SSSE3) or 32
// (AVX2). Returns where it stopped; Ziel needs room for the bytes read and
// 16 more.
const unsigned char* Utf8ZuCp1252Ssse3(const unsigned char* Quelle, const unsigned char* Ende, char*& Ziel);
const unsigned char* Utf8ZuCp1252Avx2(const unsigned char* Quelle, const unsigned char* Ende, char*& Ziel);

// A byte shuffle for each pattern of eight bits, and how many bytes it
// gives; the lanes after those are zero.
struct Schiebung {
    std::array<std::array<std::uint8_t, 16>, 256> Muster{};
    std::array<std::uint8_t, 256> Laenge{};
};

// Reihe(m, Muster) writes the lanes that pattern m takes and gives their number.
template <typename Reihenfolge>
constexpr Schiebung Schiebungen(const Reihenfolge& Reihe)
{
    Schiebung t;
    for (unsigned m = 0; m < 256; ++m) {
        unsigned j = Reihe(m, t.Muster[m]);
        t.Laenge[m] = static_cast<std::uint8_t>(j);
        for (; j < 16; ++j)
            t.Muster[m][j] = 0x80;
    }
    return t;
}


// For each pattern of first bytes among eight, the shuffle that leaves them
// out and closes the gaps.
inline constexpr Schiebung Verdichtungen = Schiebungen([](unsigned m, std::array<std::uint8_t, 16>& Muster) {
    unsigned j = 0;
    for (unsigned k = 0; k < 8; ++k)
        if ((m >> k & 1) == 0)
            Muster[j++] = static_cast<std::uint8_t>(k);
    return j;
});

// Eight bytes of a block without the first bytes that Erste marks.
__attribute__((always_inline, target("ssse3"))) inline void Verdichten(char*& z, __m128i Acht, unsigned Erste)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z),
                     _mm_shuffle_epi8(Acht, _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                                Verdichtungen.Muster[Erste].data()))));
    z += Verdichtungen.Laenge[Erste];
}


} // namespace Quadratschrift::Codepagekerne
#endif
