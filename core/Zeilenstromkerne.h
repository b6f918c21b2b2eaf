// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The line stream's kernel of the tier of SSE2, in blocks of 16 bytes, and
// the pieces it shares with the plain loop of Zeilenstrom.cpp, which alone
// includes it: always inlined there, for the loop keeps its state in
// registers. Not part of the core's interface.

#include "core/Paarwoerter.h"
#include "core/Prozessor.h"
#include "core/Zeilenumwandlung.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if QUADRATSCHRIFT_X86_64
#include <emmintrin.h>
#endif

namespace Quadratschrift::Zeilenstromkerne {

using namespace Paarwoerter;

inline constexpr auto Q = static_cast<unsigned char>(Fuellzeichen);

// The bytes that end a line (LF, CR) or the text (NUL).
// By arithmetic, for the loop over words, where a branch would miss at
// every line's end.
constexpr bool IstEnde(unsigned char c)
{
    return ((static_cast<unsigned>(c < 14) & (0x2401u >> (c & 15u))) & 1u) != 0;
}

// What a "Q" at a line's start copies: nothing, so it stays a "Q".
inline constexpr int Zeilenanfang = Q;

// The results of two words of pairs, one after the other.
[[gnu::always_inline]] inline void Ergebnisse(const std::uint16_t* Tafel, std::uint64_t Erstes, std::uint64_t Zweites,
                                              char* z)
{
    const std::uint64_t Ergebnis1 = VierPaare(Tafel, Erstes);
    const std::uint64_t Ergebnis2 = VierPaare(Tafel, Zweites);
    std::memcpy(z, &Ergebnis1, 8);
    std::memcpy(z + 8, &Ergebnis2, 8);
}

inline char* ZeilenendeSchreiben(char* Ziel)
{
    Ziel[0] = '\r';
    Ziel[1] = '\n';
    return Ziel + 2;
}

#if QUADRATSCHRIFT_X86_64
// The same for 16 result bytes of one line at once, in steps of doubling
// reach (1, 2, 4, 8): half the work per byte of the word's way. Letzte marks
// a last byte after which the line ends; Vorher becomes the block's last
// byte, or stays when the whole block is a run of "Q"s from its start.
//
// KurzeLaeufe: no pair's result is "QQ", so no run of "Q"s is longer than
// two (the second of one pair and the first of the next), and two steps
// find the byte before every run. That holds for every square the program
// builds, for "Q" is in each of them and its neighbour never is a "Q".
template <bool KurzeLaeufe>
inline __m128i BlockWiederherstellen(__m128i v, int& Vorher, __m128i Letzte)
{
    const __m128i IstQ = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(Q)));
    Letzte = _mm_and_si128(IstQ, Letzte);
    const __m128i Kopien = _mm_andnot_si128(Letzte, IstQ);
    const auto Kopiemarken = static_cast<unsigned>(_mm_movemask_epi8(Kopien));
    __m128i y;
    if constexpr (KurzeLaeufe) {
        // The bytes that stay, the space of a last "Q", and zeros where
        // the copies go, which an or then fills: each copy takes the byte
        // before it, and the one before that when that is a copy too (no
        // run is longer). Fewer steps than choosing by mask twice.
        const __m128i Bleibend = _mm_or_si128(_mm_andnot_si128(IstQ, v),
                                              _mm_and_si128(Letzte, _mm_set1_epi8(Leerzeichen)));
        y = _mm_or_si128(Bleibend, _mm_and_si128(Kopien, _mm_slli_si128(Bleibend, 1)));
        y = _mm_or_si128(Bleibend, _mm_and_si128(Kopien, _mm_slli_si128(y, 1)));
    } else {
        y = Waehlen(Letzte, _mm_set1_epi8(Leerzeichen), VonVorneFuellen(v, Kopien));
    }

    // Most blocks begin with a byte that is no copy: then each "Q" has its
    // byte inside the block, and the block waits for none before it. The
    // run from the block's start, when there is one, takes the slow way.
    if ((Kopiemarken & 1u) == 0) [[likely]] {
        Vorher = _mm_extract_epi16(y, 7) >> 8;
        return y;
    }
    const auto Lauf = static_cast<unsigned>(std::countr_one(Kopiemarken));
    const int Davor = Vorher;
    Vorher = Lauf == 16 ? Davor : _mm_extract_epi16(y, 7) >> 8;
    const __m128i Stellen = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i ImLauf = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(Lauf)), Stellen);
    return Waehlen(ImLauf, _mm_set1_epi8(static_cast<char>(Davor)), y);
}

// 0xFF for the bytes that end a line or the text, 0 for the others.
inline constexpr auto Endemarken = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned c = 0; c < 256; ++c)
        t[c] = IstEnde(static_cast<unsigned char>(c)) ? 0xFF : 0;
    return t;
}();

// The mark of byte n - 1 of a block (n from 1 to 16), read from a row of
// bytes that has one at its 16th: the processor can't forward a byte
// stored for _mm_set1_epi8 to the wider load that follows it.
inline __m128i Stellenmarke(unsigned n)
{
    alignas(32) static constexpr std::array<std::uint8_t, 32> Marke = {0, 0, 0, 0, 0, 0, 0, 0,
                                                                      0, 0, 0, 0, 0, 0, 0, 0xFF};
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Marke.data() + 16 - n));
}
#endif

#if QUADRATSCHRIFT_X86_64
// The bytes below 14 of the block at p, exactly, in one compare.
[[gnu::always_inline]] inline unsigned Steuermaske(const unsigned char* p)
{
    const __m128i Roh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(Roh, _mm_set1_epi8(13)), Roh)));
}

// The 16 bytes of the block of the words Erstes and Zweites, restored and
// written at z; Letzte and Vorher as for BlockWiederherstellen.
template <bool KurzeLaeufe>
[[gnu::always_inline]] inline void BlockSchreiben(const std::uint16_t* Tafel, std::uint64_t Erstes,
                                                  std::uint64_t Zweites, int& Vorher, __m128i Letzte, char* z)
{
    const __m128i Ergebnis = BlockWiederherstellen<KurzeLaeufe>(
        _mm_set_epi64x(static_cast<long long>(VierPaare(Tafel, Zweites)), static_cast<long long>(VierPaare(Tafel, Erstes))),
        Vorher, Letzte);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z), Ergebnis);
}

// The block's line up to its end at byte p, and the line end after it;
// returns where the next line is written. Encoding has written the block's
// pairs already.
template <bool Wiederherstellend, bool KurzeLaeufe>
[[gnu::always_inline]] inline char* BisZeilenende(const std::uint16_t* Tafel, const unsigned char* q, unsigned p,
                                                  std::uint64_t Erstes, std::uint64_t Zweites, int& Vorher, char* z)
{
    const unsigned Gueltig = p + (p & 1u);
    if constexpr (Wiederherstellend) {
        // The line end becomes the filler of an odd last character;
        // after an even one it stands where nothing valid follows.
        // Without a branch on which word it is in, which would miss
        // half the time.
        const unsigned Bit = 8 * (p % 8);
        const std::uint64_t Maske = std::uint64_t{0xFF} << Bit;
        const std::uint64_t Fueller = std::uint64_t{Q} << Bit;
        const std::uint64_t ImErsten = std::uint64_t{0} - static_cast<std::uint64_t>(p < 8);
        Erstes = (Erstes & ~(Maske & ImErsten)) | (Fueller & ImErsten);
        Zweites = (Zweites & ~(Maske & ~ImErsten)) | (Fueller & ~ImErsten);
        if (Gueltig != 0)
            BlockSchreiben<KurzeLaeufe>(Tafel, Erstes, Zweites, Vorher, Stellenmarke(Gueltig), z);
    } else {
        // An odd last character pairs with the filler; after an even
        // one that pair lies where the line end goes. What stands past
        // the valid bytes is overwritten next.
        const unsigned Letztes = p & ~1u;
        Schreiben(Tafel[Index(q[Letztes], Q)], z + Letztes);
    }
    return ZeilenendeSchreiben(z + Gueltig);
}

// The loop over words two at a time, in blocks of 16 bytes: one compare
// finds the control characters of the block, and the restoration takes
// blocks of 16 bytes; 17 bytes must be there, for the one after the block.
// Stops before the last 17, and before a zero byte or a control character
// that ends nothing, which the pair by pair step takes.
template <bool Wiederherstellend, bool KurzeLaeufe>
[[gnu::always_inline]] inline void InBloecken(const std::uint16_t* Tafel, const unsigned char*& q,
                                              const unsigned char* Ende, char*& z, int& Vorher, bool& Begonnen,
                                              std::uint64_t& Zeilen)
{
    Prozessorprobe::Betreten(Weg::Sse2);
    // The control characters of a block the loop may reach (0 for one it
    // won't).
    const auto Vorab = [&](const unsigned char* p) { return Ende - p >= 17 ? Steuermaske(p) : 0u; };
    unsigned Steuer = Vorab(q);
    unsigned Naechste = Vorab(q + 16);
    while (Ende - q >= 17) {
        // The block after the next one's, read two blocks ahead: the branch
        // on a block's marks then finds them known when it comes, and where
        // it misses (at a line end) the processor has gone less far the
        // wrong way: a tenth faster than reading them with the block.
        const bool Voraus = Ende - q >= 49;
        const unsigned Uebernaechste = Voraus ? Steuermaske(q + 32) : 0;
        std::uint64_t Erstes;
        std::uint64_t Zweites;
        std::memcpy(&Erstes, q, 8);
        std::memcpy(&Zweites, q + 8, 8);
        // Encoding writes the results of the block's eight pairs as they
        // stand before the branch on its line ends: a line end only mends
        // them, so where that branch misses, the work before it stands and
        // the way after it is short (8 % faster; when restoring, the same
        // measured slower).
        if constexpr (!Wiederherstellend)
            Ergebnisse(Tafel, Erstes, Zweites, z);
        if (Steuer == 0) {
            if constexpr (Wiederherstellend)
                BlockSchreiben<KurzeLaeufe>(Tafel, Erstes, Zweites, Vorher,
                                            _mm_slli_si128(_mm_cvtsi32_si128(Endemarken[q[16]]), 15), z);
            z += 16;
            q += 16;
            Begonnen = true;
            if (Voraus) {
                Steuer = Naechste;
                Naechste = Uebernaechste;
            } else {
                Steuer = Vorab(q);
                Naechste = Vorab(q + 16);
            }
            continue;
        }
        const auto p = static_cast<unsigned>(std::countr_zero(Steuer));
        // The line end and the byte after it in one read: where the next
        // line begins then follows from that read alone, not from another
        // after it, and the loop goes on sooner after the missed branch.
        std::uint16_t Zwei;
        std::memcpy(&Zwei, q + p, 2);
        const auto c = static_cast<unsigned char>(Zwei & 0xFF);
        if (c != '\n' && c != '\r')
            break;
        z = BisZeilenende<Wiederherstellend, KurzeLaeufe>(Tafel, q, p, Erstes, Zweites, Vorher, z);
        q += p + 1 + static_cast<unsigned>(Zwei == ('\r' | '\n' << 8));
        ++Zeilen;
        Vorher = Zeilenanfang;
        Begonnen = false;
        Steuer = Vorab(q);
        Naechste = Vorab(q + 16);
    }
}
#endif

} // namespace Quadratschrift::Zeilenstromkerne
