// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepagekerne.h"

#if QUADRATSCHRIFT_X86_64

namespace Quadratschrift::Codepagekerne {

// Sixteen bytes a step, each lane counting down its LFs and its CRs with no
// LF after them (read from the next byte on, so 17 must be there) for up to
// 127 steps; then the lanes are summed.
const char* PruefenSse2(const char* Anfang, const char* const Ende, Befundstand& Stand)
{
    Prozessorprobe::Betreten(Weg::Sse2);
    const __m128i Lf = _mm_set1_epi8('\n');
    const __m128i Cr = _mm_set1_epi8('\r');
    const __m128i Nullen = _mm_setzero_si128();
    __m128i Alle = _mm_setzero_si128();
    __m128i Nullstellen = _mm_setzero_si128();
    while (Ende - Anfang >= 17) {
        __m128i Spuren = _mm_setzero_si128();
        for (int k = 0; k < 127 && Ende - Anfang >= 17; ++k, Anfang += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang));
            const __m128i Danach = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang + 1));
            const __m128i CrAllein = _mm_andnot_si128(_mm_cmpeq_epi8(Danach, Lf), _mm_cmpeq_epi8(v, Cr));
            Spuren = _mm_sub_epi8(Spuren, _mm_cmpeq_epi8(v, Lf));
            Spuren = _mm_sub_epi8(Spuren, CrAllein);
            Alle = _mm_or_si128(Alle, v);
            Nullstellen = _mm_or_si128(Nullstellen, _mm_cmpeq_epi8(v, Nullen));
        }
        const __m128i Summen = _mm_sad_epu8(Spuren, Nullen);
        Stand.Zeilenenden += static_cast<std::size_t>(_mm_cvtsi128_si64(Summen))
                             + static_cast<std::size_t>(_mm_extract_epi16(Summen, 4));
    }
    Stand.Hoch = Stand.Hoch || _mm_movemask_epi8(Alle) != 0;
    Stand.Null = Stand.Null || _mm_movemask_epi8(Nullstellen) != 0;
    return Anfang;
}

const char* AsciiSse2(const char* Anfang, const char* const Ende)
{
    Prozessorprobe::Betreten(Weg::Sse2);
    for (; Ende - Anfang >= 16; Anfang += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang));
        if ((_mm_movemask_epi8(v) | _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) != 0)
            return nullptr;
    }
    return Anfang;
}

} // namespace Quadratschrift::Codepagekerne
#endif
