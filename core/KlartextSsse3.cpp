// SPDX-License-Identifier: GPL-3.0-or-later
// The count's kernel of the tier of SSSE3 (with POPCNT), which the tier of
// AVX2 takes as well.
#include "core/Klartext.h"

#if QUADRATSCHRIFT_X86_64
#include <tmmintrin.h>
#endif

namespace Quadratschrift {

#if QUADRATSCHRIFT_X86_64
// 64 bytes at a time. Each byte's classes come from two shuffles of its
// lower half into the tables, one for each half of the bytes (a shuffle
// gives zero where the index has its high bit, which is the byte's own), and
// the bit of its upper half. Then the pairs of all lines in the 64 bytes at
// once, by their bits: a line that begins at an even place has the firsts of
// its pairs at the even places, one at an odd place at the odd ones. A
// branch on whether the bytes hold a line end would miss at most of them.
__attribute__((target("ssse3,popcnt"))) const unsigned char* Klartextzaehlung::Bloecke(const unsigned char* p,
                                                                                      const unsigned char* const Ende)
{
    Prozessorprobe::Betreten(Weg::Ssse3);
    const auto Laden = [](const std::array<std::uint8_t, 16>& t) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data()));
    };
    const __m128i FremdUnten = Laden(Fremde.Unten);
    const __m128i FremdOben = Laden(Fremde.Oben);
    const __m128i NirgendsUnten = Laden(Nirgends.Unten);
    const __m128i NirgendsOben = Laden(Nirgends.Oben);
    const __m128i Bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m128i Unterhaelfte = _mm_set1_epi8(0x0F);
    const __m128i IndexMaske = _mm_set1_epi8(static_cast<char>(0x8F));
    const __m128i Hochbit = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i Lf = _mm_set1_epi8('\n');
    const __m128i Cr = _mm_set1_epi8('\r');
    constexpr std::uint64_t Gerade = 0x5555555555555555u;

    const unsigned char* const Anfang = p;
    std::uint64_t Wartet = Offen ? 1 : 0;
    std::uint64_t ErstesFremd = Erstes & FremdBit;  // of the first that waits
    std::uint64_t Paarzahl = 0;                     // copied pairs
    std::uint64_t Einzelne = 0;                     // copied last characters of odd lines
    std::uint64_t Zeichenzahl = 0;
    __m128i NirgendsGesehen = _mm_setzero_si128();
    for (; Ende - p >= 64; p += 64) {
        std::uint64_t Fremd = 0;  // a bit per byte
        std::uint64_t Umbruch = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j));
            const __m128i Index = _mm_and_si128(v, IndexMaske);
            const __m128i IndexOben = _mm_xor_si128(Index, Hochbit);
            const __m128i Bit = _mm_shuffle_epi8(Bits, _mm_and_si128(_mm_srli_epi16(v, 4), Unterhaelfte));
            const __m128i F = _mm_and_si128(
                _mm_or_si128(_mm_shuffle_epi8(FremdUnten, Index), _mm_shuffle_epi8(FremdOben, IndexOben)), Bit);
            const __m128i N = _mm_and_si128(
                _mm_or_si128(_mm_shuffle_epi8(NirgendsUnten, Index), _mm_shuffle_epi8(NirgendsOben, IndexOben)), Bit);
            const __m128i U = _mm_or_si128(_mm_cmpeq_epi8(v, Lf), _mm_cmpeq_epi8(v, Cr));
            NirgendsGesehen = _mm_or_si128(NirgendsGesehen, _mm_andnot_si128(U, N));
            Fremd |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(F, Bit)))} << (16 * j);
            Umbruch |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(U))} << (16 * j);
        }
        const std::uint64_t Zeichen = ~Umbruch;
        // A first waiting from before takes the first byte as its partner,
        // so the line there goes on as one begun at an odd place.
        const std::uint64_t Anfaenge = Zeichen & ~((Zeichen << 1) | Wartet);
        // The lines begun at an even place: the addition runs through each
        // of them from its start and stops at the line end after it.
        const std::uint64_t AbGerade = ((Zeichen + (Anfaenge & Gerade)) ^ Zeichen) & Zeichen;
        const std::uint64_t Erste = (AbGerade & Gerade) | (Zeichen & ~AbGerade & ~Gerade);
        Paarzahl += Wartet & Zeichen & (ErstesFremd | Fremd);
        Einzelne += Wartet & Umbruch & ErstesFremd;
        // A first before a line end pairs with the filler, which is in
        // every square: it counts for itself. The one at the last place
        // waits for the next bytes.
        Paarzahl += static_cast<std::uint64_t>(__builtin_popcountll(Erste & (Zeichen >> 1) & (Fremd | Fremd >> 1)));
        Einzelne += static_cast<std::uint64_t>(__builtin_popcountll(Erste & (Umbruch >> 1) & Fremd));
        Zeichenzahl += static_cast<std::uint64_t>(__builtin_popcountll(Zeichen));
        Wartet = Erste >> 63;
        ErstesFremd = Fremd >> 63;
    }
    Alle += Zeichenzahl;
    Kopiert += 2 * Paarzahl + Einzelne;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(NirgendsGesehen, _mm_setzero_si128())) != 0xFFFF)
        Gesehen |= NirgendsBit;
    Offen = Wartet != 0;
    // What waits is the last byte read.
    if (Offen && p != Anfang)
        Gesehen |= Erstes = Klasse[p[-1]];
    return p;
}
#else
const unsigned char* Klartextzaehlung::Bloecke(const unsigned char* p, const unsigned char*) { return p; }
#endif

} // namespace Quadratschrift
