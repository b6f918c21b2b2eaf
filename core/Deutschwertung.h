#pragma once

#include "core/Grundtypen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quadratschrift {

namespace Deutschstatistik {
// Trigram costs of German, made by tools/deutschstatistik.py from a German
// word list; one character '0' + cost per trigram.
extern const char Fuenf[];  // 26 symbols: A-Z without J, then all else
extern const char Zehn[];   // 32 symbols: a-z, ä ö ü ß, space, all else
} // namespace Deutschstatistik

// How much a text reads like German: the cost of each character given the
// two before it, in quarter bits, from trigram statistics of German words.
// The 5 x 5 squares hold capitals only, so their text is scored as
// capitals; the extended square's text is scored with case folded.
class Deutschwertung {
public:
    explicit Deutschwertung(Alphabetmodus Modus);

    // The characters a score looks at: the start of a text is enough to tell
    // German from noise, and it keeps the cost of a score bounded.
    static constexpr std::size_t Wertungslaenge = 1000;

    // The cost of the first Wertungslaenge characters ('\n' between lines).
    std::uint32_t Kosten(std::string_view Text) const;

    // The score shown: minus 100 times the average bits per character,
    // rounded; 0 for an empty text. Closer to 0 reads more like German.
    static std::int32_t Wertung(std::uint32_t Kosten, std::size_t Zeichen);
    std::int32_t Wertung(std::string_view Text) const;

    // Cost of the first characters alone, for a quick first look.
    std::uint32_t AnfangsKosten(std::string_view Text, std::size_t Laenge) const;

private:
    unsigned Symbolzahl;
    unsigned Anfang;  // the symbol before a text: a gap between words
    const char* Tabelle;
    std::array<std::uint8_t, 256> Symbole{};
};

} // namespace Quadratschrift
