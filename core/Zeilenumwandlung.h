// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"
#include "core/Prozessor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Quadratschrift {

class Zeichentafel;

inline constexpr Tafelzeichen Fuellzeichen = 'Q';  // odd-length filler and second of a double
inline constexpr Tafelzeichen Leerzeichen = ' ';   // what a final "Q" becomes when decoding

// Transforms one line (without line break) pair by pair over the table:
// pads an odd line with "Q", merges J into I in the 5 x 5 modes, replaces the
// second of two equal characters by "Q", and takes the row, column or
// rectangle rule, or copies a pair that is not wholly in the square. When
// decoding, the "Q"s of the result are restored afterwards.
//
// This is the plain form of the rules, one pair at a time; Paarumwandler
// gives the same results from a precomputed table.
std::string ZeileUmwandeln(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus,
                           Richtung d, bool Wiederherstellen);

// Restoration after decoding, of a line or of lines that end with '\n': a
// "Q" in the last position of a line becomes a space, a "Q" in the first
// position has nothing before it and stays, and every other "Q" becomes the
// character before it (as already restored). EndeIstZeilenende: whether the
// text's end is a line's end, and not a line cut off. w: the blocks of 16
// bytes, or byte by byte.
void Wiederherstellen(std::span<char> Text, bool EndeIstZeilenende = true, Weg w = Weg::Schnell);

// Steps 1 to 4 of a pair depend on nothing but its two bytes once the table,
// the mode and the direction are fixed. Paarumwandler computes the result of
// all 65536 pairs once, so that a line costs one table read per pair.
class Paarumwandler {
public:
    Paarumwandler(const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d);

    // The length of a line once padded.
    static std::size_t Ergebnislaenge(std::size_t Zeilenlaenge) { return Zeilenlaenge + (Zeilenlaenge & 1u); }

    // Writes the transformed line (Ergebnislaenge bytes) to Ziel, without
    // the restoration.
    void PaareUmwandeln(std::string_view Zeile, char* Ziel) const;

    std::string ZeileUmwandeln(std::string_view Zeile, bool Wiederherstellen) const;

    // Every line of a text ('\n' between lines; a last empty line is not
    // counted) transformed, each result line followed by '\n'. Decoding
    // restores when Wiederherstellen is set.
    std::string TextUmwandeln(std::string_view Text, bool Wiederherstellen) const;
    // The same into a buffer of the caller's, whose memory is reused.
    void TextUmwandeln(std::string_view Text, bool Wiederherstellen, std::string& Ausgabe) const;

    // Whether every pair of ASCII bytes gives ASCII again (in the 5 x 5
    // modes, whose squares hold capitals only): then an ASCII text needs no
    // conversion back to UTF-8.
    bool AsciiBleibtAscii() const { return AsciiTreu; }
    // Whether no pair's result is "QQ": then no run of "Q"s in a result is
    // longer than two.
    bool OhneQQ() const { return OhneDoppelQ; }

private:
    friend class Zeilenstrom;

    // The result pair of (a1, a2) at index a1 + 256 * a2, a1's result in the
    // low byte: the index is the pair read as a little-endian 16-bit word,
    // and the entry is the result written as one.
    using Paartafel = std::array<std::uint16_t, 65536>;

    // 128 KiB: on the heap, so that a Paarumwandler may stand anywhere.
    std::unique_ptr<Paartafel> Paare;
    bool AsciiTreu = true;
    bool OhneDoppelQ = true;
};

// The whole run over a text: what Start does with the input box.
std::string NachrichtBearbeiten(std::string_view Text, const Zeichentafel& Tafel, Alphabetmodus Modus,
                                Richtung d);

} // namespace Quadratschrift
