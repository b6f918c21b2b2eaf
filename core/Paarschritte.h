// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"
#include "core/Zeichentafel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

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

// The name of a rule as the steps show it, in Windows-1252.
std::string_view Regelname(Paarregel r);

// Turns a piece of Windows-1252 text into the bytes the steps are shown in.
using Zeichenwandler = std::string (*)(std::string_view);

// The rows in which the filter and the window show the steps of the line
// numbered Nummer: "Zeile N: " with the padded line, then one row per pair
// (Paare[i] is row i + 1), and when decoding the restored line. Every piece
// of the line's text goes through Zeichen; Pfeil stands between a pair and
// its result, so that it may be a character Windows-1252 doesn't have.
std::vector<std::string> Schrittzeilen(const Zeilenschritte& s, std::size_t Nummer, Richtung d,
                                       Zeichenwandler Zeichen, std::string_view Pfeil);

// Where a pair's step stands in the bordered table: the cells of its two
// characters after the J and doubles rules, and the cells the rule reads the
// result from. Where a row or column rule reads across the edge, that cell is
// in the border, and the interior cell it repeats follows it. An unchanged
// pair has no result cells and only those of its characters that are in the
// square.
struct Schrittfelder {
    std::vector<Feld> Paar;
    std::vector<Feld> Ergebnis;
};
Schrittfelder FelderDesSchritts(const Paarschritt& p, const Zeichentafel& Tafel, Richtung d);

} // namespace Quadratschrift
