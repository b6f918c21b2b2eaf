// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The square from a keyword, as textbooks build it: the characters of the
// word in order, each only where it first stands, then the characters of the
// alphabet that the word left unused, in the alphabet's order, row by row.
//
// 5 x 5 (the standard alphabet): small letters count as capitals, J as I,
// Ä Ö Ü as AE OE UE and ß as SS; every other character is left out.
// 10 x 10 (the extended alphabet): the word's characters as they are; one
// that the alphabet lacks is left out. The slash stands in that alphabet
// twice, so a word may place it twice: its first two slashes take the two
// slash cells, and only a third counts as a repeat. A slash the word leaves
// unplaced stands in the rest, where the alphabet has it.
//
// So the square always holds the alphabet's characters each as often as the
// alphabet has them, and a word that holds each of them so often (25 or 100
// characters) gives exactly the square it spells, row by row.

#include "core/Grundtypen.h"

#include <string>
#include <string_view>

namespace Quadratschrift {

class Zeichentafel;

// How the square comes from the word, for the build and for the window's
// account of it. Anfang followed by Rest is the square, row by row.
struct Wortplan {
    std::string Gelesen;     // the word as the alphabet reads it, without what it leaves out
    std::string Anfang;      // the word's characters as the square takes them, each once
    std::string Wiederholt;  // characters of the word left out because they were placed already, in order
    std::string Fremd;       // characters of the word (as written) that the alphabet lacks, in order
    std::string Rest;        // the alphabet's characters the word left unused, in the alphabet's order

    std::string Zeichenfolge() const { return Anfang + Rest; }
};

// The plan for a word (Windows-1252) over the standard alphabet (5 x 5) or
// the extended alphabet (10 x 10); the standard matrix counts as 5 x 5.
Wortplan WortquadratPlanen(std::string_view Wort, Alphabetmodus Alphabet);

// A text's letters as the 5 x 5 square writes them, as a keyword is read:
// capitals, J as I, Ä Ö Ü as AE OE UE, ß as SS; every other character left
// out.
std::string Quadratschreibung(std::string_view Text);

// The whole build of a keyword square: the first build steps, then the plan
// placed row by row into the interior and the border completed.
void WortquadratAufbauen(Zeichentafel& Tafel, std::string_view Wort, Alphabetmodus Alphabet);

} // namespace Quadratschrift
