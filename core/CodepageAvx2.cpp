// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepagekerne.h"

#if QUADRATSCHRIFT_X86_64

namespace Quadratschrift::Codepagekerne {

// TeilPruefen's blocks at 32 bytes a step where the processor has AVX2, as
// its blocks of 16 do; returns where they stopped, with 32 bytes or fewer
// left.
__attribute__((target("avx2"))) const char* PruefenAvx2(const char* Anfang, const char* const Ende, Befundstand& Stand)
{
    Prozessorprobe::Betreten(Weg::Avx2);
    const __m256i Lf = _mm256_set1_epi8('\n');
    const __m256i Cr = _mm256_set1_epi8('\r');
    const __m256i Nullen = _mm256_setzero_si256();
    __m256i Alle = _mm256_setzero_si256();
    __m256i Nullstellen = _mm256_setzero_si256();
    while (Ende - Anfang >= 33) {
        __m256i Spuren = _mm256_setzero_si256();
        for (int k = 0; k < 127 && Ende - Anfang >= 33; ++k, Anfang += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Anfang));
            const __m256i Danach = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Anfang + 1));
            const __m256i CrAllein = _mm256_andnot_si256(_mm256_cmpeq_epi8(Danach, Lf), _mm256_cmpeq_epi8(v, Cr));
            Spuren = _mm256_sub_epi8(Spuren, _mm256_cmpeq_epi8(v, Lf));
            Spuren = _mm256_sub_epi8(Spuren, CrAllein);
            Alle = _mm256_or_si256(Alle, v);
            Nullstellen = _mm256_or_si256(Nullstellen, _mm256_cmpeq_epi8(v, Nullen));
        }
        const __m256i Summen = _mm256_sad_epu8(Spuren, Nullen);
        Stand.Zeilenenden += static_cast<std::size_t>(_mm256_extract_epi64(Summen, 0))
                             + static_cast<std::size_t>(_mm256_extract_epi64(Summen, 1))
                             + static_cast<std::size_t>(_mm256_extract_epi64(Summen, 2))
                             + static_cast<std::size_t>(_mm256_extract_epi64(Summen, 3));
    }
    Stand.Hoch = Stand.Hoch || _mm256_movemask_epi8(Alle) != 0;
    Stand.Null = Stand.Null || _mm256_movemask_epi8(Nullstellen) != 0;
    return Anfang;
}

// NurAscii's blocks of 128 bytes where the processor has AVX2: the or of
// all bytes has no high bit, and their least is no zero. Returns where they
// stopped, or nullptr at a block with another byte.
__attribute__((target("avx2"))) const char* AsciiAvx2(const char* Anfang, const char* const Ende)
{
    Prozessorprobe::Betreten(Weg::Avx2);
    for (; Ende - Anfang >= 128; Anfang += 128) {
        const auto* p = reinterpret_cast<const __m256i*>(Anfang);
        const __m256i a = _mm256_loadu_si256(p);
        const __m256i b = _mm256_loadu_si256(p + 1);
        const __m256i c = _mm256_loadu_si256(p + 2);
        const __m256i d = _mm256_loadu_si256(p + 3);
        const __m256i Oder = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
        const __m256i Kleinste = _mm256_min_epu8(_mm256_min_epu8(a, b), _mm256_min_epu8(c, d));
        if ((_mm256_movemask_epi8(Oder) | _mm256_movemask_epi8(_mm256_cmpeq_epi8(Kleinste, _mm256_setzero_si256())))
            != 0)
            return nullptr;
    }
    return Anfang;
}

namespace {

// Helpers of the blocks of 32 bytes, which take their processor features
// (a lambda would not).
__attribute__((always_inline, target("avx2"))) inline __m256i Gleich32(__m256i a, int b)
{
    return _mm256_cmpeq_epi8(a, _mm256_set1_epi8(static_cast<char>(b)));
}
__attribute__((always_inline, target("avx2"))) inline __m256i Und32(__m256i a, int b)
{
    return _mm256_and_si256(a, _mm256_set1_epi8(static_cast<char>(b)));
}
__attribute__((always_inline, target("avx2"))) inline std::uint32_t Maske32(__m256i a)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(a));
}


} // namespace

// The same 32 bytes a step where the processor has AVX2: the tests as in
// blocks of 16, the four groups of eight bytes closed up one after the other.
__attribute__((target("avx2"))) const unsigned char* Utf8ZuCp1252Avx2(const unsigned char* Quelle, const unsigned char* Ende,
                                                                      char*& Ziel)
{
    Prozessorprobe::Betreten(Weg::Avx2);
    char* z = Ziel;
    __m256i Vorher = _mm256_setzero_si256();
    std::uint32_t OffenesErstes = 0;
    for (; Ende - Quelle >= 32; Quelle += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Quelle));
        // Each byte's byte before: the lanes of 16 shifted by one, each
        // taking the last byte of the half before it.
        const __m256i Davor = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(Vorher, v, 0x21), 15);
        const std::uint32_t Hoch = Maske32(v);
        const std::uint32_t Erste = Maske32(Gleich32(Und32(v, 0xFE), 0xC2));
        const std::uint32_t Folgen = Maske32(Gleich32(Und32(v, 0xC0), 0x80));
        const __m256i w = _mm256_add_epi8(v, Und32(Gleich32(Davor, 0xC3), 0x40));
        const std::uint32_t Steuer = Maske32(Gleich32(Und32(w, 0xE0), 0x80));
        const std::uint32_t Erwartet = (Erste << 1) | OffenesErstes;
        if (Hoch != (Erste | Folgen) || ((Folgen ^ Erwartet) | Steuer) != 0)
            break;
        const __m128i Unten = _mm256_castsi256_si128(w);
        const __m128i Oben = _mm256_extracti128_si256(w, 1);
        Verdichten(z, Unten, Erste & 0xFF);
        Verdichten(z, _mm_srli_si128(Unten, 8), Erste >> 8 & 0xFF);
        Verdichten(z, Oben, Erste >> 16 & 0xFF);
        Verdichten(z, _mm_srli_si128(Oben, 8), Erste >> 24);
        Vorher = v;
        OffenesErstes = Erste >> 31;
    }
    Ziel = z;
    return Quelle - OffenesErstes;
}

} // namespace Quadratschrift::Codepagekerne
#endif
