#pragma once

#include "core/Grundtypen.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

class Zeichentafel;

// Which rule a pair took.
enum class Paarregel { Zeile, Spalte, Rechteck, Unveraendert };

// One pair of a line, step by step, for showing learners how the rules work.
struct Paarschritt {
    std::string Gelesen;   // the two characters as they stand in the padded line
    std::string Geregelt;  // after the J and doubles rules
    std::string Ergebnis;
    Paarregel Regel = Paarregel::Unveraendert;
};

struct Zeilenschritte {
    std::string Aufgefuellt;  // the line with its filler, when it had odd length
    std::vector<Paarschritt> Paare;
    std::string Wiederhergestellt;  // decoding only: the result after the restoration
};

// The same transformation as ZeileUmwandeln, with every step kept.
Zeilenschritte ZeileInSchritten(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d);

} // namespace Quadratschrift
