// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Alphabete.h"
#include "core/Prozessor.h"
#include "core/Zeichentafel.h"
#include "core/Zufallsgenerator.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if QUADRATSCHRIFT_X86_64
#include <emmintrin.h>
#endif

namespace Quadratschrift {

// The keyed fill of an N x N square as the key search needs it: the same
// draws and the same rule as Zufallsfuellung, but it keeps where each
// character went instead of a bordered table, and it can stop after any
// number of characters and go on later. Cells are numbered row by row from
// 0 (cell = row * N + column, both from 0).
//
// The draws don't depend on the fill: draw j is the cell of the generator's
// steps 2j + 1 (its row) and 2j + 2 (its column) after the key. For the
// 5 x 5 square they are computed ahead, sixteen at a time and all from the
// state before them, and the fill only walks through them in order, each
// character taking the first draw whose cell is still free. Which draw a
// character takes, and so the square, is that of the build's loop, draw by
// draw. The larger square is filled draw by draw as it is drawn: see
// Setzen.
template <int N>
class Schnellfuellung {
public:
    static constexpr int Felder = N * N;
    static constexpr std::string_view Alphabet = N == 5 ? Standardalphabet : ErweitertesAlphabet;
    // The marker stands in the extended alphabet: the cell it is put in
    // still counts as free, so a later character may take it.
    static constexpr int Markenindex = static_cast<int>(Alphabet.find(Marke));
    static constexpr bool MitMarke = Markenindex >= 0;
    // The one character that stands twice in the extended alphabet, the
    // slash: its first and its second index, or -1.
    static constexpr int DoppelErstes = [] {
        for (std::size_t i = 0; i < Alphabet.size(); ++i)
            if (Alphabet.find(Alphabet[i], i + 1) != std::string_view::npos)
                return static_cast<int>(i);
        return -1;
    }();
    static constexpr int DoppelZweites =
        DoppelErstes < 0 ? -1 : static_cast<int>(Alphabet.find(Alphabet[DoppelErstes], DoppelErstes + 1));

    // The plain way computes the 5 x 5 square's draws one by one, without
    // SSE2; it gives the same squares and is what the fast way is held to.
    // w: blocks of 16 bytes from the tier of SSE2 on, or words only.
    explicit Schnellfuellung(Weg w = Weg::Schnell) : Vektoren(QUADRATSCHRIFT_X86_64 && Stufe(w) >= Weg::Sse2) {}

    void Beginnen(std::int32_t Schluessel)
    {
        Stand = static_cast<std::uint32_t>(Schluessel);  // as the generator is seeded
        Voraus = false;
        Gesetzt = 0;
        Bits = 0;
        Besetzt.fill(0);
    }

    // Places the characters from the next one up to Ziel - 1 (Ziel <= Felder).
    void FuellenBis(int Ziel)
    {
        if constexpr (!MitMarke) {
            // Without the marker the last character can only go to the one
            // cell still free, however many draws it would take to hit it
            // (25 on average of the square's 95): it is put there at once.
            // The draws are not kept right then, but none follows the last
            // character.
            const int Gezogen = Ziel == Felder ? Felder - 1 : Ziel;
            // A few characters draw by draw: a search that drops most keys
            // after them would compute most of a block in vain. Once draws
            // are computed ahead, the fill goes on from them; the block's
            // draws after the last character placed may be passed over:
            // they missed, and they would miss again.
            if (!Voraus && Gezogen - Gesetzt <= Kurz)
                Setzen(Gezogen);
            else if (Gesetzt < Gezogen)
                Dicht(Gezogen);
            if (Gesetzt < Ziel) {
                const int Feld = std::countr_one(Bits);
                Orte[static_cast<std::size_t>(Gesetzt++)] = static_cast<std::uint8_t>(Feld);
                Bits |= std::uint64_t{1} << Feld;
            }
        } else {
            if (Gesetzt <= Markenindex && Markenindex < Ziel) {
                Setzen(Markenindex);
                Orte[Markenindex] = static_cast<std::uint8_t>(FreiesFeld());
                ++Gesetzt;
            }
            Setzen(Ziel);
        }
    }

    // Where the character with this index of the alphabet was put; for the
    // marker, the cell it was put in, which a later character may have taken.
    int Ort(int Index) const { return Orte[static_cast<std::size_t>(Index)]; }

    bool Belegt(int Feld) const
    {
        if constexpr (AlsBits)
            return ((Bits >> Feld) & 1u) != 0;
        else
            return Besetzt[static_cast<std::size_t>(Feld)] != 0;
    }

    // The one cell still free once the fill is complete (the marker's), or
    // -1 when every cell was taken.
    int FreiesFeldAmEnde() const
    {
        for (int Feld = 0; Feld < Felder; ++Feld)
            if (!Belegt(Feld))
                return Feld;
        return -1;
    }

    // The character in each cell once the fill is complete; the one cell no
    // character other than the marker took reads as the marker.
    std::array<Tafelzeichen, Felder> Inhalt() const
    {
        std::array<Tafelzeichen, Felder> Zellen;
        Zellen.fill(Marke);
        for (int i = 0; i < Felder; ++i)
            if (i != Markenindex)
                Zellen[Orte[static_cast<std::size_t>(i)]] = Alphabet[static_cast<std::size_t>(i)];
        return Zellen;
    }

private:
    // The taken cells: bits in a register for the 5 x 5 square, a byte per
    // cell for the larger one.
    static constexpr bool AlsBits = Felder <= 64;
    static constexpr int Kurz = 8;  // characters placed draw by draw at most

    // The generator's k steps at once: state * Faktor[k] + Summand[k].
    static constexpr int Block = 16;  // draws computed at a time
    struct Sprung {
        std::array<std::uint32_t, 2 * Block + 1> Faktor{};
        std::array<std::uint32_t, 2 * Block + 1> Summand{};
        constexpr Sprung()
        {
            Faktor[0] = 1;
            for (std::size_t k = 1; k < Faktor.size(); ++k) {
                Faktor[k] = Faktor[k - 1] * Zufallsgenerator::Multiplikator;
                Summand[k] = Summand[k - 1] * Zufallsgenerator::Multiplikator + Zufallsgenerator::Inkrement;
            }
        }
    };
    static constexpr Sprung Spruenge{};

    static unsigned Zahl(std::uint32_t Zustand)
    {
        return static_cast<unsigned>((static_cast<std::uint64_t>(Zustand) * N) >> 32);
    }

    // ---- Draw by draw: the larger square, and the smaller one's first
    // characters.

    // Two draws of the generator, a row and then a column. The second state
    // is computed from the first one's predecessor directly, so that the
    // two multiplications don't wait for each other.
    static constexpr std::uint32_t A = Spruenge.Faktor[1];
    static constexpr std::uint32_t C = Spruenge.Summand[1];
    static constexpr std::uint32_t A2 = Spruenge.Faktor[2];
    static constexpr std::uint32_t C2 = Spruenge.Summand[2];
    static constexpr std::uint32_t A3 = Spruenge.Faktor[3];
    static constexpr std::uint32_t C3 = Spruenge.Summand[3];
    static constexpr std::uint32_t A4 = Spruenge.Faktor[4];
    static constexpr std::uint32_t C4 = Spruenge.Summand[4];

    int Ziehen()
    {
        const std::uint32_t Erster = Stand * A + C;
        Stand = Stand * A2 + C2;
        return static_cast<int>(Zahl(Erster) * N + Zahl(Stand));
    }

    // Draws a row, then a column, until the cell is free.
    int FreiesFeld()
    {
        for (;;) {
            const int Feld = Ziehen();
            if (!Belegt(Feld))
                return Feld;
        }
    }

    // One attempt: the cell is written every time and only counts when it
    // was free, so that no branch depends on the draw.
    void Versuch(std::uint32_t Zeilenstand, std::uint32_t Spaltenstand, int& i, std::uint64_t& b)
    {
        const unsigned Feld = Zahl(Zeilenstand) * N + Zahl(Spaltenstand);
        int Frei = 0;
        if constexpr (AlsBits) {
            const std::uint64_t Bit = std::uint64_t{1} << Feld;
            Frei = (b & Bit) == 0 ? 1 : 0;
            b |= Bit;
        } else {
            Frei = Besetzt[Feld] ^ 1;
            Besetzt[Feld] = 1;
        }
        Orte[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Feld);
        i += Frei;
    }

    // Two attempts per round: their four states all come from the state
    // before them, so the generator's chain of multiplications is a
    // quarter as long. Filled from blocks of draws computed ahead, as the
    // 5 x 5 square is, the larger one measured slower, not faster: its
    // hundred taken cells don't fit a register, and the table of them is
    // then read and written by draws whose cells are all known at once.
    // Scanning the last few free cells by whole blocks lost too: it pays
    // a mispredicted branch at every hit.
    void Setzen(int Ziel)
    {
        std::uint32_t s = Stand;
        int i = Gesetzt;
        std::uint64_t b = Bits;
        while (i < Ziel) {
            Versuch(s * A + C, s * A2 + C2, i, b);
            if (i >= Ziel) {
                s = s * A2 + C2;
                break;
            }
            Versuch(s * A3 + C3, s * A4 + C4, i, b);
            s = s * A4 + C4;
        }
        Bits = b;
        Gesetzt = i;
        Stand = s;
    }

    // ---- Draws computed ahead, a block at a time.

    // The next block of draws; the state is the generator's after its last.
    void Nachfuellen()
    {
#if QUADRATSCHRIFT_X86_64
        if (Vektoren) {
            NachfuellenSse2();
            return;
        }
#endif
        for (std::size_t j = 0; j < Block; ++j) {
            const std::uint32_t Zeile = Stand * Spruenge.Faktor[2 * j + 1] + Spruenge.Summand[2 * j + 1];
            const std::uint32_t Spalte = Stand * Spruenge.Faktor[2 * j + 2] + Spruenge.Summand[2 * j + 2];
            Zuege[j] = static_cast<std::uint8_t>(Zahl(Zeile) * N + Zahl(Spalte));
        }
        std::memcpy(Acht.data(), Zuege.data(), Block);
        Stand = Stand * Spruenge.Faktor[2 * Block] + Spruenge.Summand[2 * Block];
        Voraus = true;
    }

#if QUADRATSCHRIFT_X86_64
    // The factors and summands of two draws' rows (in the low halves of the
    // two 64-bit lanes) and of their columns, for each pair of the block.
    struct Vektorsprung {
        alignas(16) std::array<std::array<std::uint32_t, 4>, Block / 2> ZeileFaktor{};
        alignas(16) std::array<std::array<std::uint32_t, 4>, Block / 2> ZeileSummand{};
        alignas(16) std::array<std::array<std::uint32_t, 4>, Block / 2> SpalteFaktor{};
        alignas(16) std::array<std::array<std::uint32_t, 4>, Block / 2> SpalteSummand{};
        constexpr Vektorsprung()
        {
            for (std::size_t v = 0; v < Block / 2; ++v)
                for (std::size_t l = 0; l < 2; ++l) {
                    const std::size_t j = 2 * v + l;  // the draw
                    ZeileFaktor[v][2 * l] = Spruenge.Faktor[2 * j + 1];
                    ZeileSummand[v][2 * l] = Spruenge.Summand[2 * j + 1];
                    SpalteFaktor[v][2 * l] = Spruenge.Faktor[2 * j + 2];
                    SpalteSummand[v][2 * l] = Spruenge.Summand[2 * j + 2];
                }
        }
    };
    static constexpr Vektorsprung Vektorspruenge{};

    static __m128i Laden(const std::array<std::uint32_t, 4>& a)
    {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(a.data()));
    }

    // Two states per multiplication: SSE2 multiplies the low 32 bits of
    // each 64-bit lane into 64 bits. Whatever the sums carry into the upper
    // halves is never read: the next multiplication reads the low halves
    // only, which are the generator's states exactly.
    void NachfuellenSse2()
    {
        Prozessorprobe::Betreten(Weg::Sse2);
        const __m128i s = _mm_set1_epi32(static_cast<int>(Stand));
        const __m128i n = _mm_set1_epi32(N);
        __m128i z[Block / 2];
        for (std::size_t v = 0; v < Block / 2; ++v) {
            const __m128i Zeile = _mm_add_epi32(_mm_mul_epu32(s, Laden(Vektorspruenge.ZeileFaktor[v])),
                                                Laden(Vektorspruenge.ZeileSummand[v]));
            const __m128i Spalte = _mm_add_epi32(_mm_mul_epu32(s, Laden(Vektorspruenge.SpalteFaktor[v])),
                                                 Laden(Vektorspruenge.SpalteSummand[v]));
            const __m128i r = _mm_srli_epi64(_mm_mul_epu32(Zeile, n), 32);
            const __m128i c = _mm_srli_epi64(_mm_mul_epu32(Spalte, n), 32);
            const __m128i rN = N == 5 ? _mm_add_epi32(_mm_slli_epi32(r, 2), r)
                                      : _mm_add_epi32(_mm_slli_epi32(r, 3), _mm_add_epi32(r, r));
            z[v] = _mm_add_epi32(rN, c);  // the two cells in 32-bit lanes 0 and 2, zero beside them
        }
        // Lanes 0 and 2 to 16-bit lanes, twice, then to bytes: no value
        // exceeds 99, so no saturation changes one.
        const __m128i a = _mm_packs_epi32(_mm_packs_epi32(z[0], z[1]), _mm_packs_epi32(z[2], z[3]));
        const __m128i b = _mm_packs_epi32(_mm_packs_epi32(z[4], z[5]), _mm_packs_epi32(z[6], z[7]));
        const __m128i Alle = _mm_packus_epi16(a, b);
        _mm_store_si128(reinterpret_cast<__m128i*>(Zuege.data()), Alle);
        // The same in two words as well: read back from memory a byte at a
        // time, the draws would wait for the vector's store.
        Acht[0] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(Alle));
        Acht[1] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(Alle, Alle)));
        Stand = Stand * Spruenge.Faktor[2 * Block] + Spruenge.Summand[2 * Block];
        Voraus = true;
    }
#endif

    std::uint8_t Zug(std::size_t k) const { return static_cast<std::uint8_t>(Acht[k / 8] >> (8 * (k % 8))); }

    // ---- The 5 x 5 square, a block at a time.

    // Every draw's cell is marked and the character only moves on when it
    // was free, so that no branch depends on a draw; a whole block at a
    // time, without a test for the end, and what went beyond the end is
    // taken back. Up to the character Bis - 1.
    //
    // A block is always tried from its first draw, also when some of its
    // draws were looked at before: each of those either missed, and its
    // cell is still taken, or placed a character, and its cell is taken
    // now, so it misses again. (With the marker, whose cell stays free,
    // that would not hold.)
    void Dicht(int Bis)
    {
        static_assert(AlsBits && !MitMarke);
        int i = Gesetzt;
        std::uint64_t b = Bits;
        while (i < Bis) {
            if (!Voraus)
                Nachfuellen();
#pragma GCC unroll 16
            for (std::size_t k = 0; k < Block; ++k) {
                const std::uint8_t Feld = Zug(k);
                const std::uint64_t Bit = std::uint64_t{1} << Feld;
                const int Frei = (b & Bit) == 0 ? 1 : 0;
                b |= Bit;
                Orte[static_cast<std::size_t>(i)] = Feld;
                i += Frei;
            }
            // The block is used up, unless it placed characters from Bis
            // on: they took cells that were free when the block began, and
            // are taken back; the block stays at hand, and the next call
            // tries it again from its first draw.
            Voraus = i > Bis;
            for (; i > Bis; --i)
                b &= ~(std::uint64_t{1} << Orte[static_cast<std::size_t>(i - 1)]);
        }
        Bits = b;
        Gesetzt = i;
    }

    bool Vektoren;
    std::uint32_t Stand = 0;  // the generator's, after the last draw made or computed
    bool Voraus = false;      // the draws of a block computed ahead are at hand
    int Gesetzt = 0;
    alignas(16) std::array<std::uint8_t, Block> Zuege{};
    std::array<std::uint64_t, Block / 8> Acht{};  // the same, eight to a word
    // Where a character other than the marker stands: Bits for the 5 x 5
    // square, else Besetzt.
    std::uint64_t Bits = 0;
    std::array<std::uint8_t, AlsBits ? 1 : Felder> Besetzt{};
    std::array<std::uint8_t, Felder + (AlsBits ? Block : 0)> Orte{};  // with room for a block beyond the end
};

} // namespace Quadratschrift
