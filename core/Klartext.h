// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"
#include "core/Prozessor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quadratschrift {

class Zeichentafel;

// Counts what a run leaves as it was: a pair with a character that is not in
// the square is copied, its partner with it. Fed the same pieces as the
// run's stream (a file's bytes, an LF, a CR or both ending a line), it pairs
// them as the stream does.
class Klartextzaehlung {
public:
    // w: blocks of 16 bytes where the processor has SSSE3, or words and
    // bytes only; both count the same.
    Klartextzaehlung(const Zeichentafel& Tafel, Alphabetmodus Modus, Weg w = Weg::Schnell);

    void Zaehlen(std::string_view Stueck);
    // The end of the text: a last odd character pairs with the filler.
    void Beenden();

    std::uint64_t Zeichen() const { return Alle; }       // line ends not counted
    std::uint64_t Geblieben() const { return Kopiert; }  // characters of copied pairs
    // Whether the extended square holds every character that was missing.
    bool ErweitertHaeltSie() const { return (Gesehen & NirgendsBit) == 0; }

private:
    static constexpr std::uint8_t FremdBit = 1;     // not in this square
    static constexpr std::uint8_t NirgendsBit = 2;  // not in the extended square either

    // One character by itself, for the ends of a piece.
    void Einzeln(unsigned char c);
    // Words of eight bytes from p on, then the rest byte by byte.
    void Woerter(const unsigned char* p, const unsigned char* Ende);
    // Blocks of 16 bytes from p on; returns where the words take over.
    const unsigned char* Bloecke(const unsigned char* p, const unsigned char* Ende);

    std::array<std::uint8_t, 256> Klasse{};
    // The classes by the two halves of a byte, for the blocks: bit h & 7
    // of ...[l] is set when the byte 16 h + l is in the class, Unten for h
    // below 8, Oben for the rest.
    struct Nibbeltafel {
        std::array<std::uint8_t, 16> Unten{};
        std::array<std::uint8_t, 16> Oben{};
    };
    Nibbeltafel Fremde;
    Nibbeltafel Nirgends;
    bool Bloeckeweise = false;
    // Per pair, read as a little-endian 16-bit word as the stream reads it:
    // 1 when it is copied, and 0x10 when it has a character of no square. A
    // byte, so that the pairs a text has stay in the first-level cache
    // beside the stream's own table. Shared by copies, which begin their
    // count where the original stands without building it again.
    std::shared_ptr<const std::array<std::uint8_t, 65536>> Paare;
    std::uint64_t Alle = 0;
    std::uint64_t Kopiert = 0;
    std::uint8_t Gesehen = 0;
    std::uint8_t Erstes = 0;  // the class of a pair's first character, while it waits
    bool Offen = false;
};

// What a square lacks, in the words of the notes: „das Quadrat hat nur
// Großbuchstaben ohne J“ in the 5 x 5 modes. UTF-8.
std::string_view Quadratgrenze(Alphabetmodus Modus);

// The note on a run that left characters as they were, or an empty text when
// it left none: how many of how many characters stayed, why, and what helps.
// Erweiterung names the way to the extended square where the note is read
// („-a erweitert“, or the menu's item). UTF-8, one sentence or two.
std::string Klartexthinweis(const Klartextzaehlung& Zaehlung, Alphabetmodus Modus, Richtung d,
                            std::string_view Erweiterung);

} // namespace Quadratschrift
