// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Deutschwertung.h"

#include "core/Grundtypen.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quadratschrift {

namespace Woerterbuch {
// German words and their costs, made by tools/woerterbuch.py: the words
// sorted and in small letters (ä ö ü ß written A O U S), each after one
// character of Praefix that says how many letters it shares with the word
// before it; for each word one character '0' plus its cost in half bits.
extern const char Praefix[];
extern const unsigned Anzahl;
extern const unsigned Ungesehen;  // a word of the list that the prose never had, in half bits
extern const char Woerter[];
extern const char Kosten[];
} // namespace Woerterbuch

// How much a text reads as German words: its cost in quarter bits as the
// cheapest reading of its letters as a sequence of words, each word costing
// what its frequency in German prose says, and every letter that no word
// covers costing its trigram cost (Deutschwertung) and a surcharge; the
// characters between words cost their trigram costs, and in the extended
// square a mark the surcharge as well (gaps and digits do not). So a text
// without words costs a little more than its trigrams say (a text of
// digits just as much), and one of German words less.
//
// The 5 x 5 squares' text (capitals without J, no gaps needed) is read as
// words by letters alone: the words are written as those squares write
// them (Ä Ö Ü as AE OE UE, ß as SS, J as I), a word may end anywhere, and a
// letter that repeats the one before it may stand for a "Q" (the restored
// filler of a pair of equal letters takes the letter before it). In the
// extended square's text, case folded, the words stand between gaps,
// marks and digits; a run of letters read as several words pays for each
// joint.
//
// The words are read once per process and kept (a few MB); any number of
// threads may score with one object.
class Wortwertung {
public:
    // Zuschlag: what a letter that no word covers costs beyond its trigram
    // cost, in quarter bits.
    explicit Wortwertung(Alphabetmodus Modus, std::uint32_t Zuschlag = Buchstabenzuschlag);

    // The cost of the first Deutschwertung::Wertungslaenge characters.
    std::uint32_t Kosten(std::string_view Text) const;

    // As Deutschwertung shows a score: minus 100 times the average bits per
    // character, over the characters Kosten looks at.
    std::int32_t Wertung(std::string_view Text) const;

    // The cost of one word as it stands, or none when it is no known word.
    std::optional<std::uint32_t> Wortkosten(std::string_view Wort) const;

    // What a letter that no word covers costs beyond its trigram cost, and
    // in the extended square each further word of one run of letters, in
    // quarter bits.
    static constexpr std::uint32_t Buchstabenzuschlag = 16;
    static constexpr std::uint32_t Fugenkosten = 12;

    struct Baum;

private:
    bool Fuenf;
    std::uint32_t Zuschlag;
    Deutschwertung Trigramme;
    const Baum& Woerter;
};

} // namespace Quadratschrift
