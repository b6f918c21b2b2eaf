// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Prozessor.h"

#if QUADRATSCHRIFT_X86_64
#include <immintrin.h>
#endif

namespace Quadratschrift {

namespace {

// 0x80..0x9F; the unassigned five keep their own value.
constexpr std::array<char32_t, 32> Oberteil = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t Bytereihenfolgezeichen = 0xFEFF;

struct Zuordnung {
    char32_t Zeichen;
    unsigned char Byte;
};

// The characters of 0x80..0x9F that lie elsewhere in Unicode, sorted by
// character for a binary search.
constexpr auto Verlegte = [] {
    std::array<Zuordnung, 27> Tafel{};
    std::size_t n = 0;
    for (std::size_t k = 0; k < Oberteil.size(); ++k)
        if (Oberteil[k] != 0x80 + k)
            Tafel[n++] = {Oberteil[k], static_cast<unsigned char>(0x80 + k)};
    std::sort(Tafel.begin(), Tafel.end(), [](Zuordnung a, Zuordnung b) { return a.Zeichen < b.Zeichen; });
    return Tafel;
}();

constexpr std::size_t Utf8Laenge(char32_t z) { return z < 0x80 ? 1 : z < 0x800 ? 2 : z < 0x10000 ? 3 : 4; }

// Writes the UTF-8 form of z (Utf8Laenge bytes) to Ziel.
constexpr void Utf8Schreiben(char32_t z, char* Ziel)
{
    switch (Utf8Laenge(z)) {
    case 1:
        Ziel[0] = static_cast<char>(z);
        break;
    case 2:
        Ziel[0] = static_cast<char>(0xC0 | (z >> 6));
        Ziel[1] = static_cast<char>(0x80 | (z & 0x3F));
        break;
    case 3:
        Ziel[0] = static_cast<char>(0xE0 | (z >> 12));
        Ziel[1] = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        Ziel[2] = static_cast<char>(0x80 | (z & 0x3F));
        break;
    default:
        Ziel[0] = static_cast<char>(0xF0 | (z >> 18));
        Ziel[1] = static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        Ziel[2] = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        Ziel[3] = static_cast<char>(0x80 | (z & 0x3F));
        break;
    }
}

// The UTF-8 forms of the bytes 0x80 to 0x9F, padded to four bytes so that
// each is copied whole; the other bytes' forms are reckoned.
struct Utf8Form {
    std::array<char, 4> Bytes;
    unsigned char Laenge;
};

constexpr auto Utf8Formen = [] {
    std::array<Utf8Form, Oberteil.size()> Tafel{};
    for (std::size_t i = 0; i < Tafel.size(); ++i) {
        Utf8Schreiben(Oberteil[i], Tafel[i].Bytes.data());
        Tafel[i].Laenge = static_cast<unsigned char>(Utf8Laenge(Oberteil[i]));
    }
    return Tafel;
}();

constexpr std::uint64_t Hochbits = 0x8080808080808080u;

// The number of the first byte of a word (as read from memory) that has its
// high bit set, 8 when none has; Hoch holds only high bits.
unsigned ErstesHochbit(std::uint64_t Hoch)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<unsigned>(std::countr_zero(Hoch)) / 8;
    else
        return static_cast<unsigned>(std::countl_zero(Hoch)) / 8;
}

#if QUADRATSCHRIFT_X86_64
// What a look at the bytes has found so far.
struct Befundstand {
    std::size_t Zeilenenden = 0;
    bool Hoch = false;
    bool Null = false;
};

bool HatAvx2()
{
    static const bool Vorhanden = __builtin_cpu_supports("avx2");
    return Vorhanden;
}

// TeilPruefen's blocks at 32 bytes a step where the processor has AVX2, as
// its blocks of 16 do; returns where they stopped, with 32 bytes or fewer
// left.
__attribute__((target("avx2"))) const char* BloeckePruefen32(const char* Anfang, const char* const Ende,
                                                             Befundstand& Stand)
{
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
__attribute__((target("avx2"))) const char* AsciiBloecke32(const char* Anfang, const char* const Ende)
{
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
#endif

} // namespace

// One pass: the line ends by the file rules (an LF, and a CR that no LF
// follows inside the range; one at its end counts, and its LF, if the next
// range begins with one, is then not counted again by the caller), whether
// every byte is ASCII, and whether one is a zero byte.
Teilbefund TeilPruefen(std::string_view Bytes, Weg w)
{
    const char* Anfang = Bytes.data();
    const char* const Ende = Anfang + Bytes.size();
    std::size_t Anzahl = 0;
    unsigned Oder = 0;
    bool Null = false;
#if QUADRATSCHRIFT_X86_64
    if (w == Weg::Schnell && HatAvx2()) {
        Befundstand Stand;
        Anfang = BloeckePruefen32(Anfang, Ende, Stand);
        Anzahl = Stand.Zeilenenden;
        Oder = Stand.Hoch ? 0x80u : 0u;
        Null = Stand.Null;
    }
    // Sixteen bytes a step, each lane counting down its LFs and its CRs
    // with no LF after them (read from the next byte on, so 17 must be
    // there) for up to 127 steps; then the lanes are summed.
    const __m128i Lf = _mm_set1_epi8('\n');
    const __m128i Cr = _mm_set1_epi8('\r');
    const __m128i Nullen = _mm_setzero_si128();
    __m128i Alle = _mm_setzero_si128();
    __m128i Nullstellen = _mm_setzero_si128();
    while (w == Weg::Schnell && Ende - Anfang >= 17) {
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
        Anzahl += static_cast<std::size_t>(_mm_cvtsi128_si64(Summen)) + static_cast<std::size_t>(_mm_extract_epi16(Summen, 4));
    }
    Oder |= static_cast<unsigned>(_mm_movemask_epi8(Alle)) != 0 ? 0x80u : 0u;
    Null = Null || _mm_movemask_epi8(Nullstellen) != 0;
#else
    (void)w;
#endif
    for (; Anfang != Ende; ++Anfang) {
        const auto b = static_cast<unsigned char>(*Anfang);
        Oder |= b;
        Null = Null || b == 0;
        if (b == '\n' || (b == '\r' && (Anfang + 1 == Ende || Anfang[1] != '\n')))
            ++Anzahl;
    }
    return {(Oder & 0x80u) == 0, Null, Anzahl};
}

bool NurAscii(std::string_view Bytes, Weg w)
{
    const char* Anfang = Bytes.data();
    const char* const Ende = Anfang + Bytes.size();
#if QUADRATSCHRIFT_X86_64
    if (w == Weg::Schnell && HatAvx2()) {
        Anfang = AsciiBloecke32(Anfang, Ende);
        if (Anfang == nullptr)
            return false;
    }
    for (; w == Weg::Schnell && Ende - Anfang >= 16; Anfang += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang));
        if ((_mm_movemask_epi8(v) | _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) != 0)
            return false;
    }
#else
    (void)w;
#endif
    for (; Anfang != Ende; ++Anfang) {
        const auto b = static_cast<unsigned char>(*Anfang);
        if (b == 0 || b >= 0x80)
            return false;
    }
    return true;
}

namespace {

enum class Folgenart { Zeichen, Offen, Ungueltig };

struct Folge {
    Folgenart Art;
    std::size_t Laenge = 0;
    char32_t Wert = 0;
};

// The UTF-8 sequence that begins at p with a byte of 0x80 or more, of which
// n bytes are at hand. Malformed are overlong forms, surrogates and values
// beyond U+10FFFF; a sequence whose bytes so far are sound but too few is
// open.
Folge FolgeLesen(const unsigned char* p, std::size_t n)
{
    const unsigned b0 = p[0];
    std::size_t Folgebytes = 0;
    char32_t z = 0;
    char32_t Mindestwert = 0;
    if ((b0 & 0xE0) == 0xC0) {
        Folgebytes = 1;
        z = b0 & 0x1F;
        Mindestwert = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        Folgebytes = 2;
        z = b0 & 0x0F;
        Mindestwert = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        Folgebytes = 3;
        z = b0 & 0x07;
        Mindestwert = 0x10000;
    } else {
        return {Folgenart::Ungueltig};
    }
    for (std::size_t k = 1; k <= Folgebytes; ++k) {
        if (k >= n)
            return {Folgenart::Offen};
        if ((p[k] & 0xC0) != 0x80)
            return {Folgenart::Ungueltig};
        z = z << 6 | (p[k] & 0x3F);
    }
    if (z < Mindestwert || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
        return {Folgenart::Ungueltig};
    return {Folgenart::Zeichen, Folgebytes + 1, z};
}


#if QUADRATSCHRIFT_X86_64
// Blocks of 16 bytes with the byte shuffle of SSSE3, which nearly every
// x86-64 processor has; asked once at run time.
bool HatSsse3()
{
    static const bool Vorhanden = __builtin_cpu_supports("ssse3");
    return Vorhanden;
}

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

// Windows-1252 to UTF-8 while no byte of 0x80..0x9F comes: every block
// without a branch on its bytes, ASCII and Latin-1 alike. Returns where it
// stopped; Ziel needs room for two bytes per byte and 16 more.
__attribute__((target("ssse3"))) const unsigned char* Cp1252ZuUtf8Bloecke(const unsigned char* Quelle,
                                                                          const unsigned char* Ende, char*& Ziel)
{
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

// For each pattern of first bytes among eight, the shuffle that leaves them
// out and closes the gaps.
constexpr Schiebung Verdichtungen = Schiebungen([](unsigned m, std::array<std::uint8_t, 16>& Muster) {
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

// UTF-8 to Windows-1252 while the blocks hold nothing but ASCII and the
// two-byte forms of Latin-1's upper half: every such block without a branch
// on its bytes. A form may be cut between two blocks; its first byte is then
// read with the last block, and the next block's first lane takes it as
// the byte before. Any other block stops it. Returns where it stopped;
// Ziel needs room for the bytes read and 16 more.
__attribute__((target("ssse3"))) const unsigned char* Utf8ZuCp1252Bloecke(const unsigned char* Quelle,
                                                                          const unsigned char* Ende, char*& Ziel)
{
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

// The same 32 bytes a step where the processor has AVX2: the tests as in
// blocks of 16, the four groups of eight bytes closed up one after the other.
__attribute__((target("avx2"))) const unsigned char* Utf8ZuCp1252Bloecke32(const unsigned char* Quelle,
                                                                           const unsigned char* Ende, char*& Ziel)
{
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
#endif

struct Schnell {
    const unsigned char* Quelle;
    char* Ziel;
};

// From Quelle on: runs of ASCII a word at a time, and every other byte by
// Anderes, which takes what begins there and moves both pointers on, or
// says false to stop there. Blocks of 16 bytes go first where the processor
// has SSSE3 (from UTF-8 when AusUtf8, else to it); the stretch where they
// can't, the scalar way, then blocks again. Stops at Ende or where Anderes
// stops.
template <bool AusUtf8, typename Einzeln>
Schnell InLaeufen(const unsigned char* Quelle, const unsigned char* const Ende, char* Ziel, Weg w,
                  const Einzeln& Anderes)
{
    for (;;) {
        const unsigned char* Bis = Ende;
#if QUADRATSCHRIFT_X86_64
        if (w == Weg::Schnell && HatSsse3()) {
            if constexpr (AusUtf8) {
                if (HatAvx2())
                    Quelle = Utf8ZuCp1252Bloecke32(Quelle, Ende, Ziel);
                Quelle = Utf8ZuCp1252Bloecke(Quelle, Ende, Ziel);
            } else
                Quelle = Cp1252ZuUtf8Bloecke(Quelle, Ende, Ziel);
            if (Ende - Quelle >= 32)
                Bis = Quelle + 16;
        }
#else
        (void)w;
#endif
        while (Quelle < Bis) {
            if (Ende - Quelle >= 8) {
                std::uint64_t Wort;
                std::memcpy(&Wort, Quelle, 8);
                std::memcpy(Ziel, &Wort, 8);
                const std::uint64_t Hoch = Wort & Hochbits;
                const unsigned n = ErstesHochbit(Hoch);
                Quelle += n;
                Ziel += n;
                if (Hoch == 0)
                    continue;
            } else if (*Quelle < 0x80) {
                *Ziel++ = static_cast<char>(*Quelle++);
                continue;
            }
            if (!Anderes(Quelle, Ende, Ziel))
                return {Quelle, Ziel};
        }
        if (Quelle == Ende)
            return {Quelle, Ziel};
    }
}

// The characters that need no lookup, from Quelle on: ASCII and the upper
// half of Latin-1 (two bytes each, as the umlauts are), whose byte is the
// character. Stops at Ende or at the first other sequence, also one that
// Ende cuts off.
Schnell SchnellLesen(const unsigned char* Quelle, const unsigned char* const Ende, char* Ziel, Weg w)
{
    return InLaeufen<true>(Quelle, Ende, Ziel, w, [](const unsigned char*& q, const unsigned char* e, char*& z) {
        const unsigned b0 = q[0];
        if (e - q < 2 || (q[1] & 0xC0) != 0x80 || !(b0 == 0xC3 || (b0 == 0xC2 && q[1] >= 0xA0)))
            return false;
        *z++ = static_cast<char>((b0 & 0x03) << 6 | (q[1] & 0x3F));
        q += 2;
        return true;
    });
}

} // namespace

char32_t Cp1252ZuUnicode(unsigned char Byte)
{
    if (Byte >= 0x80 && Byte <= 0x9F)
        return Oberteil[Byte - 0x80u];
    return Byte;
}

std::optional<unsigned char> UnicodeZuCp1252(char32_t Zeichen)
{
    if (Zeichen < 0x80 || (Zeichen >= 0xA0 && Zeichen <= 0xFF))
        return static_cast<unsigned char>(Zeichen);
    if (Zeichen <= 0x9F)  // only the unassigned five stand for themselves
        return Oberteil[Zeichen - 0x80] == Zeichen ? std::optional(static_cast<unsigned char>(Zeichen)) : std::nullopt;
    const auto* Fund = std::lower_bound(Verlegte.begin(), Verlegte.end(), Zeichen,
                                        [](Zuordnung a, char32_t z) { return a.Zeichen < z; });
    if (Fund != Verlegte.end() && Fund->Zeichen == Zeichen)
        return Fund->Byte;
    return std::nullopt;
}

char* Cp1252ZuUtf8(std::string_view Text, char* Ziel, Weg w)
{
    const auto* Quelle = reinterpret_cast<const unsigned char*>(Text.data());
    const auto* const Ende = Quelle + Text.size();

    // A byte of the upper half; those of Latin-1 (as the umlauts) by
    // reckoning, the others from the table.
    const auto Oben = [](const unsigned char*& q, const unsigned char*, char*& z) {
        const unsigned char b = *q++;
        if (b >= 0xA0) {
            z[0] = static_cast<char>(0xC0 | b >> 6);
            z[1] = static_cast<char>(0x80 | (b & 0x3F));
            z += 2;
            return true;
        }
        const Utf8Form& Form = Utf8Formen[b - 0x80u];
        std::memcpy(z, Form.Bytes.data(), 4);
        z += Form.Laenge;
        return true;
    };
    return InLaeufen<false>(Quelle, Ende, Ziel, w, Oben).Ziel;
}

void Cp1252ZuUtf8(std::string_view Text, std::string& Utf8, Weg w)
{
    const std::size_t Anfang = Utf8.size();
    Utf8.resize(Anfang + Utf8Hoechstlaenge(Text.size()));
    Utf8.resize(static_cast<std::size_t>(Cp1252ZuUtf8(Text, Utf8.data() + Anfang, w) - Utf8.data()));
}

std::string Cp1252ZuUtf8(std::string_view Text, Weg w)
{
    std::string Utf8;
    Cp1252ZuUtf8(Text, Utf8, w);
    return Utf8;
}

std::string Cp1252ZuUtf8(std::string_view Text) { return Cp1252ZuUtf8(Text, Weg::Schnell); }

std::string ZeichenAlsUtf8(char32_t Zeichen)
{
    std::string Utf8(Utf8Laenge(Zeichen), '\0');
    Utf8Schreiben(Zeichen, Utf8.data());
    return Utf8;
}

Utf8Leser::Utf8Leser(Bytereihenfolge Marke, Weg w, Stellen Orte)
    : MarkeUebergehen(Marke == Bytereihenfolge::Uebergehen)
    , StellenZaehlen(Orte == Stellen::Zaehlen)
    , Schnellweg(w)
{
}

void Utf8Leser::Weiterzaehlen(const char* Anfang, const char* Ende)
{
    if (Anfang == Ende || !StellenZaehlen)
        return;
    // Each byte of the converted text is one character. The LF of a CR LF
    // cut between two pieces was counted with its CR.
    Zeilenzaehlen(Anfang, Ende, TeilPruefen(std::string_view(Anfang, static_cast<std::size_t>(Ende - Anfang)),
                                           Schnellweg).Zeilenenden);
}

void Utf8Leser::Zeilenzaehlen(const char* Anfang, const char* Ende, std::size_t Zeilenenden)
{
    if (!StellenZaehlen)
        return;
    const bool LfDerLetzten = NachCr && *Anfang == '\n';
    NachCr = Ende[-1] == '\r';
    const std::size_t n = Zeilenenden - (LfDerLetzten ? 1 : 0);
    const char* Letzter = Ende;
    while (Letzter != Anfang && Letzter[-1] != '\n' && Letzter[-1] != '\r')
        --Letzter;
    if (Letzter != Anfang || LfDerLetzten) {
        Zeile += n;
        Spalte = static_cast<std::size_t>(Ende - Letzter) + 1;
    } else {
        Spalte += static_cast<std::size_t>(Ende - Anfang);
    }
}

bool Utf8Leser::Ablegen(char32_t Wert, char*& Ziel, const char* Start)
{
    if (ErstesZeichen && Ziel == Start) {
        ErstesZeichen = false;
        if (Wert == Bytereihenfolgezeichen && MarkeUebergehen)
            return true;
    }
    const auto Byte = UnicodeZuCp1252(Wert);
    if (!Byte)
        return false;
    *Ziel++ = static_cast<char>(*Byte);
    return true;
}

bool Utf8Leser::Ruhend() const { return Stand && Restlaenge == 0; }

void Utf8Leser::Ueberspringen(std::string_view Ascii, const Teilbefund& Befund)
{
    if (Ascii.empty())
        return;
    ErstesZeichen = false;
    Zeilenzaehlen(Ascii.data(), Ascii.data() + Ascii.size(), Befund.Zeilenenden);
}

void Utf8Leser::Ueberspringen(std::string_view Ascii, std::size_t NeueZeilen)
{
    if (Ascii.empty())
        return;
    // As TeilPruefen counts: the LF of the CR before, too.
    const bool LfDerLetzten = NachCr && Ascii.front() == '\n';
    Ueberspringen(Ascii, Teilbefund{true, false, NeueZeilen + (LfDerLetzten ? 1 : 0)});
}

Utf8Leser::Folgenstand Utf8Leser::RestVollenden(const unsigned char*& p, const unsigned char* Ende, char*& Ziel,
                                                const char* Start)
{
    std::array<unsigned char, 4> Bytes = Rest;
    std::size_t n = Restlaenge;
    for (const auto* q = p; n < Bytes.size() && q != Ende; ++q)
        Bytes[n++] = *q;
    const Folge f = FolgeLesen(Bytes.data(), n);
    if (f.Art == Folgenart::Offen) {  // the whole piece continues the sequence
        Rest = Bytes;
        Restlaenge = n;
        p = Ende;
        return {};
    }
    if (f.Art == Folgenart::Ungueltig)
        return {true, std::nullopt};
    p += f.Laenge - Restlaenge;
    Restlaenge = 0;
    if (!Ablegen(f.Wert, Ziel, Start))
        return {false, f.Wert};
    return {};
}

Utf8Leser::Folgenstand Utf8Leser::Lesen(const unsigned char* p, const unsigned char* Ende, char*& Ziel,
                                        const char* Start)
{
    // The common characters the fast way, each other one by itself.
    while (p != Ende) {
        const Schnell s = SchnellLesen(p, Ende, Ziel, Schnellweg);
        p = s.Quelle;
        Ziel = s.Ziel;
        if (p == Ende)
            break;
        const Folge f = FolgeLesen(p, static_cast<std::size_t>(Ende - p));
        if (f.Art == Folgenart::Offen) {
            Restlaenge = static_cast<std::size_t>(Ende - p);
            std::memcpy(Rest.data(), p, Restlaenge);
            break;
        }
        if (f.Art == Folgenart::Ungueltig)
            return {true, std::nullopt};
        p += f.Laenge;
        if (!Ablegen(f.Wert, Ziel, Start))
            return {false, f.Wert};
    }
    return {};
}

char* Utf8Leser::Schreiben(std::string_view Stueck, char* const Start, const Teilbefund* Befund)
{
    char* Ziel = Start;
    const auto* p = reinterpret_cast<const unsigned char*>(Stueck.data());
    const auto* const Ende = p + Stueck.size();

    Folgenstand Fehler;
    if (Restlaenge > 0 && p != Ende)
        Fehler = RestVollenden(p, Ende, Ziel, Start);
    if (!Fehler.Ungueltig && !Fehler.OhneByte)
        Fehler = Lesen(p, Ende, Ziel, Start);

    if (Fehler.Ungueltig || Fehler.OhneByte) {
        Weiterzaehlen(Start, Ziel);
        Stand = Umwandlungsfehler{Zeile, Spalte, Fehler.Ungueltig, Fehler.OhneByte.value_or(0)};
        return Ziel;
    }
    // Read to its end, the piece has its line ends where its text has them:
    // a CR and an LF are ASCII in both, and no byte of a sequence is either.
    if (Befund == nullptr)
        Weiterzaehlen(Start, Ziel);
    else if (Ziel != Start)
        Zeilenzaehlen(Start, Ziel, Befund->Zeilenenden);
    if (Ziel != Start)
        ErstesZeichen = false;
    return Ziel;
}

Ergebnis<void, Umwandlungsfehler> Utf8Leser::Umwandeln(std::string_view Stueck, std::string& Text)
{
    if (!Stand)
        return Stand;
    const std::size_t Anfang = Text.size();
    Text.resize(Anfang + Cp1252Hoechstlaenge(Stueck.size()));
    char* const Ende = Schreiben(Stueck, Text.data() + Anfang, nullptr);
    Text.resize(static_cast<std::size_t>(Ende - Text.data()));
    return Stand;
}

Ergebnis<char*, Umwandlungsfehler> Utf8Leser::Umwandeln(std::string_view Stueck, char* Ziel, const Teilbefund* Befund)
{
    if (!Stand)
        return Stand.Fehler();
    char* const Ende = Schreiben(Stueck, Ziel, Befund);
    if (!Stand)
        return Stand.Fehler();
    return Ende;
}

Ergebnis<void, Umwandlungsfehler> Utf8Leser::Beenden()
{
    if (Stand && Restlaenge > 0)
        Stand = Umwandlungsfehler{Zeile, Spalte, true, 0};
    return Stand;
}

Ergebnis<std::string, Umwandlungsfehler> Utf8ZuCp1252(std::string_view Utf8, Utf8Leser::Bytereihenfolge Marke, Weg w)
{
    std::string Text;
    Utf8Leser Leser(Marke, w);
    auto Gelesen = Leser.Umwandeln(Utf8, Text);
    if (Gelesen)
        Gelesen = Leser.Beenden();
    if (!Gelesen)
        return Gelesen.Fehler();
    return Text;
}

bool SiehtNachUtf8Aus(std::string_view Bytes, bool GehtWeiter)
{
    bool Mehrbyte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* const Ende = p + Bytes.size();
    while (p != Ende) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const Folge f = FolgeLesen(p, static_cast<std::size_t>(Ende - p));
        if (f.Art == Folgenart::Offen)
            return GehtWeiter && Mehrbyte;
        if (f.Art == Folgenart::Ungueltig)
            return false;
        Mehrbyte = true;
        p += f.Laenge;
    }
    return Mehrbyte;
}

} // namespace Quadratschrift
