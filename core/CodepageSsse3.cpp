// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepagekerne.h"

#if QUADRATSCHRIFT_X86_64

#include <algorithm>

namespace Quadratschrift::Codepagekerne {

namespace {

// For each pattern of the upper-half bytes among eight, the shuffle that
// takes their two-byte forms, laid out as (first, second) pairs, into UTF-8
// order: the second byte of an ASCII pair is left out.
constexpr Schiebung Aufweitungen = Schiebungen([](unsigned m, std::array<std::uint8_t, 16>& Muster) {
    unsigned j = 0;
    for (unsigned k = 0; k < 8; ++k) {
        Muster[j++] = static_cast<std::uint8_t>(2 * k);
        if ((m >> k & 1) != 0)
            Muster[j++] = static_cast<std::uint8_t>(2 * k + 1);
    }
    return j;
});


} // namespace

// Windows-1252 to UTF-8 while no byte of 0x80..0x9F comes: every block
// without a branch on its bytes, ASCII and Latin-1 alike. Returns where it
// stopped; Ziel needs room for two bytes per byte and 16 more.
__attribute__((target("ssse3"))) const unsigned char* Cp1252ZuUtf8Ssse3(const unsigned char* Quelle, const unsigned char* Ende,
                                                                       char*& Ziel)
{
    Prozessorprobe::Betreten(Weg::Ssse3);
    char* z = Ziel;
    const char* const Raumende = Ziel + 2 * (Ende - Quelle) + 16;
    const __m128i E0 = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i Achtzig = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i Vierzig = _mm_set1_epi8(0x40);
    const __m128i C2 = _mm_set1_epi8(static_cast<char>(0xC2));
    const __m128i Bf = _mm_set1_epi8(static_cast<char>(0xBF));
    for (; Ende - Quelle >= 16; Quelle += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Quelle));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, E0), Achtzig)) != 0)
            break;  // 0x80..0x9F: three bytes, or unassigned
        const __m128i Hoch = _mm_cmplt_epi8(v, _mm_setzero_si128());
        const auto Maske = static_cast<unsigned>(_mm_movemask_epi8(Hoch));
        // First bytes: ASCII as it is, the upper half 0xC2 or 0xC3; second
        // bytes: 0x80..0xBF, zero for ASCII.
        const __m128i Erste = _mm_or_si128(
            _mm_andnot_si128(Hoch, v),
            _mm_and_si128(Hoch, _mm_sub_epi8(C2, _mm_cmpeq_epi8(_mm_and_si128(v, Vierzig), Vierzig))));
        const __m128i Zweite = _mm_and_si128(_mm_and_si128(v, Bf), Hoch);
        const unsigned m0 = Maske & 0xFF;
        const unsigned m1 = Maske >> 8;
        const __m128i Unten = _mm_shuffle_epi8(_mm_unpacklo_epi8(Erste, Zweite),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(Aufweitungen.Muster[m0].data())));
        const __m128i Oben = _mm_shuffle_epi8(_mm_unpackhi_epi8(Erste, Zweite),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(Aufweitungen.Muster[m1].data())));
        // The filter writes here into the buffers its writing thread has
        // read from: asked for well ahead, their lines are here when the
        // stores come.
        _mm_prefetch(z + std::min<std::ptrdiff_t>(2048, Raumende - z), _MM_HINT_T0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(z), Unten);
        z += Aufweitungen.Laenge[m0];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(z), Oben);
        z += Aufweitungen.Laenge[m1];
    }
    Ziel = z;
    return Quelle;
}

// UTF-8 to Windows-1252 while the blocks hold nothing but ASCII and the
// two-byte forms of Latin-1's upper half: every such block without a branch
// on its bytes. A form may be cut between two blocks; its first byte is then
// read with the last block, and the next block's first lane takes it as
// the byte before. Any other block stops it. Returns where it stopped;
// Ziel needs room for the bytes read and 16 more.
__attribute__((target("ssse3"))) const unsigned char* Utf8ZuCp1252Ssse3(const unsigned char* Quelle, const unsigned char* Ende,
                                                                       char*& Ziel)
{
    Prozessorprobe::Betreten(Weg::Ssse3);
    char* z = Ziel;
    const auto Gleich = [](__m128i a, int b) { return _mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(b))); };
    const auto Und = [](__m128i a, int b) { return _mm_and_si128(a, _mm_set1_epi8(static_cast<char>(b))); };
    const auto Maske = [](__m128i a) { return static_cast<unsigned>(_mm_movemask_epi8(a)); };
    __m128i Vorher = _mm_setzero_si128();
    unsigned OffenesErstes = 0;  // 1 when the last block ended with a first byte
    // Quelle moves on by 16 whatever the block holds, so that the next
    // block's load waits for nothing of this one.
    for (; Ende - Quelle >= 16; Quelle += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Quelle));
        const __m128i Davor = _mm_alignr_epi8(v, Vorher, 15);
        const __m128i Folge = Gleich(Und(v, 0xC0), 0x80);
        const unsigned Hoch = Maske(v);
        const unsigned Erste = Maske(Gleich(Und(v, 0xFE), 0xC2));
        const unsigned Folgen = Maske(Folge);
        // A second byte after 0xC3 is its character less 0x40, after 0xC2
        // its character itself; elsewhere a second byte is a fault.
        const __m128i w = _mm_add_epi8(v, Und(Gleich(Davor, 0xC3), 0x40));
        // 0x80..0x9F, which only 0xC2 before a second byte below 0xA0 gives
        // (the first bytes stay 0xC2 or 0xC3 in w): a C1 control, which the
        // code page holds elsewhere or not at all.
        const unsigned Steuer = Maske(Gleich(Und(w, 0xE0), 0x80));
        const unsigned Erwartet = ((Erste << 1) & 0xFFFF) | OffenesErstes;  // the lanes after a first byte
        if (Hoch != (Erste | Folgen) || ((Folgen ^ Erwartet) | Steuer) != 0)
            break;
        Verdichten(z, w, Erste & 0xFF);
        Verdichten(z, _mm_srli_si128(w, 8), Erste >> 8);
        Vorher = v;
        OffenesErstes = Erste >> 15;
    }
    Ziel = z;
    // A first byte left open goes back to the slower way with its block.
    return Quelle - OffenesErstes;
}


} // namespace Quadratschrift::Codepagekerne
#endif
