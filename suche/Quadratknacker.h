// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Breaking any 5 x 5 square from its ciphertext alone: simulated annealing
// over squares, scored by German quadgrams.
//
// The text is cut into pairs as a decoding run cuts it (lines, the odd
// line's "Q", J as I, the second of a double as "Q"); only pairs of two
// letters of the square change with it, the rest is copied. A square's
// decoded text is then read as German with its fillers seen as what they
// are: a "Q" as the letter before it (the program's own restoration), an
// "X" between two equal letters and at a line's end as other tools' filler,
// left out. A known start of the plain text is a constraint: a square that
// does not give all of it is never reported, and a restart's walk pays
// dearly for each of its letters that comes out wrong.

#include "suche/Einschaetzung.h"
#include "suche/Wortwertung.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

// A square as the numbers 0..24 of its letters in the standard alphabet,
// row by row.
using Knackquadrat = std::array<std::uint8_t, 25>;

// A square's letters row by row, and back; none for a text that is not 25
// different letters of the standard alphabet.
std::string Quadratbuchstaben(const Knackquadrat& q);
std::optional<Knackquadrat> QuadratAusBuchstaben(std::string_view Buchstaben);

// How a square reads the text.
struct Lesung {
    std::uint32_t Kosten = 0;   // quarter bits, fillers included
    std::uint32_t Zeichen = 0;  // letters read, fillers left out
    std::uint32_t Fehlstellen = 0;  // letters of the known start that come out wrong
};

// The end of one restart: its best square.
struct Neustartende {
    Knackquadrat Quadrat{};
    Lesung Wert;
    // What the choice between squares goes by: quadgrams, trigrams and
    // words together (see Polieren).
    std::uint64_t Endkosten = 0;
};

class Quadratknacker {
public:
    // Geheimtext as a run reads it (Windows-1252, '\n' between lines);
    // Anfang: the known start of the plain text, of which only the letters
    // count (as capitals, J as I, Ä as AE, ß as SS).
    Quadratknacker(std::string_view Geheimtext, std::optional<std::string_view> Anfang);

    // Whether any pair of the text changes with the square.
    bool Entschluesselbar() const { return !Paare.empty(); }
    // Whether the start has a letter and is no longer than the text's letters.
    bool Moeglich() const;
    // The letters of the start that the square must give.
    const std::string& Anfangsbuchstaben() const { return Anfang; }

    Lesung Lesen(const Knackquadrat& q) const;

    // One run of simulated annealing from a random square drawn from Saat.
    // Abbruch, when it becomes true, or the time Frist end it early with the
    // best so far.
    Neustartende Neustart(std::uint64_t Saat, const std::atomic<bool>* Abbruch = nullptr,
                          std::chrono::steady_clock::time_point Frist = std::chrono::steady_clock::time_point::max()) const;

    // The last step of a restart, among the squares close to q: its rows
    // and columns in every order and q with two cells swapped, those that
    // read by quadgrams at most a few bits worse than q, none of the known
    // start lost. Of them, the one whose text costs least by quadgrams,
    // trigrams and German words together: squares that quadgrams alone rate
    // almost alike, such as two rows the wrong way round or two letters
    // swapped that make a word read otherwise ("MACHDEM" for "NACHDEM"),
    // the trigrams and the words tell apart.
    Knackquadrat Polieren(const Knackquadrat& q) const;
    // The cost by which Polieren chooses, and restarts' squares compare.
    std::uint64_t Endkosten(const Knackquadrat& q) const;

    // The whole text decoded with the square by the program's own rules, as
    // a decoding run prints it ('\n' after each line).
    std::string Entschluesselt(const Knackquadrat& q) const;

    // The score shown: minus 100 times the bits per letter read.
    static std::int32_t Wertung(const Lesung& l);

    // How close the nearest other reading comes: over the square's rows and
    // columns in every other order and a short walk at a low temperature
    // from it, the least by which a square that decodes the text otherwise
    // costs more (0 when one costs no more). A letter that the text hardly
    // fixes, such as one in a single pair, shows here, however good the
    // score; none when no other reading came up.
    std::optional<std::uint32_t> Nachbarabstand(const Knackquadrat& q, std::uint64_t Saat = 1) const;

    // How sure a result is when Gleiche restarts ended on its decoded text
    // and the nearest other reading costs Abstand more.
    Sicherheit Einschaetzen(const Lesung& l, unsigned Gleiche, std::optional<std::uint32_t> Abstand) const;
    // The score below which a text of that many letters reads like noise.
    static std::int32_t Rauschgrenze(std::size_t Buchstaben);

    // Letters in the pairs that change with the square.
    std::size_t Buchstaben() const { return 2 * Paare.size(); }

private:
    // Positions of the decoded text: a fixed symbol, or one half of a pair
    // that changes with the square.
    std::vector<std::uint8_t> Fest;      // the symbol of every position, fixed ones as they are
    std::vector<std::uint8_t> Arten;     // flags: Erste, Letzte, Zweite of a pair
    std::vector<std::uint32_t> Paarstellen;  // where each changing pair stands
    std::vector<std::array<std::uint8_t, 2>> Paare;  // the ciphertext letters of each
    bool MitAnfang = false;
    std::string Anfang;
    std::vector<std::uint8_t> AnfangsSymbole;
    std::vector<std::string> Zeilen;  // the ciphertext's lines, for the program's decoding

    // Decodes into d (one symbol per position) and reads it.
    Lesung Lesen(const Knackquadrat& q, std::vector<std::uint8_t>& d) const;
    // Reads a decoded text; with Dreikosten, also its cost by trigrams
    // alone, with Gelesen, the letters as read (fillers restored or left out).
    Lesung Werten(const std::vector<std::uint8_t>& d, std::uint32_t* Dreikosten = nullptr,
                  std::string* Gelesen = nullptr) const;
    // Quadgrams, trigrams and words together, of the text decoded into d.
    std::uint64_t Endkosten(const std::vector<std::uint8_t>& d, Lesung* Wert = nullptr) const;

    Wortwertung Woerter{Alphabetmodus::Standardalphabet};
};

} // namespace Quadratschrift
