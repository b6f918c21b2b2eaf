// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quadratschrift {

namespace Deutschstatistik {
// Costs of German, made by tools/deutschstatistik.py from German prose; one
// character '0' + cost in quarter bits per entry.
extern const char Fuenf[];      // trigrams of 26 symbols: A-Z without J, then all else
extern const char Zehn[];       // trigrams of 48 symbols, see the script
extern const char ZehnGross[];  // a capital after each pair of those symbols
extern const char ZehnKlein[];  // a small letter after each pair
extern const char Vier[];       // quadgrams of the 25 capitals A-Z without J, no gaps
} // namespace Deutschstatistik

// How much a text reads like German: the cost of each character given the
// two before it, in quarter bits, from trigram statistics of German prose.
// The 5 x 5 squares hold capitals only, so their text is scored as
// capitals. The extended square's text is scored by letters with case
// folded, plus what its case costs where it stands; a digit by its place in
// a run of digits and a mark by its own frequency, each with the cost of
// choosing it among its kind, so that digits and marks never read as
// cheaply as German does.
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

    // The two symbols before the next character, for scoring character by
    // character; a text begins as after a gap between words.
    struct Stand {
        unsigned a;
        unsigned b;
    };
    Stand Beginn() const { return {Luecke, Luecke}; }

    // The cost of the next character, and the state after it. Inlined: the
    // search calls it for each character of each key it looks at.
    [[gnu::always_inline]] std::uint32_t Zeichenkosten(Stand& s, char Zeichen) const
    {
        // Without a branch on the character: in a search's random texts
        // each of them would go either way.
        const auto z = static_cast<unsigned char>(Zeichen);
        const unsigned Symbol = Symbole[z];
        const unsigned Lauf = s.b + (s.b < Ziffer + 3 ? 1 : 0);  // the next place in a run of digits
        const unsigned c = Symbol == Ziffer && s.b - Ziffer < 4 ? Lauf : Symbol;
        const unsigned ab = s.a * Symbolzahl + s.b;
        const std::uint32_t k = static_cast<unsigned>(Tabelle[ab * Symbolzahl + c] - '0')
                                + static_cast<unsigned>(Falltabellen[Fall[z]][ab] - '0');
        const bool Gleiche = Zeichen == '\n' && s.b == Luecke;  // see Zeilenendkosten
        s.a = s.b;
        s.b = c;
        return Gleiche ? 0 : k;
    }

    // In the 5 x 5 squares a character's cost depends on its symbol and the
    // two symbols before it alone (no case, no digits): there a search may
    // score symbols as Zeichenkosten does, without the characters.
    bool NurSymbole() const { return Gross == nullptr && Ziffer == 0xFFu; }
    unsigned Symbol(char Zeichen) const { return Symbole[static_cast<unsigned char>(Zeichen)]; }
    unsigned Symbolanzahl() const { return Symbolzahl; }
    // Whether two characters cost alike wherever they stand.
    bool Gleichwertig(char a, char b) const
    {
        const auto x = static_cast<unsigned char>(a);
        const auto y = static_cast<unsigned char>(b);
        return Symbole[x] == Symbole[y] && Fall[x] == Fall[y];
    }
    // A line end right after a gap (a line's restored last filler, an
    // empty line) is that same gap and costs nothing: else the right key
    // of every odd line, whose filler decodes to a space, would pay for a
    // gap after a gap, which German never has (some 20 bits), and a wrong
    // key would not. The cost of a line end after the symbols a and b,
    // ab = a * Symbolanzahl + b, as Zeichenkosten gives it.
    std::uint32_t Zeilenendkosten(unsigned ab) const
    {
        return ab % Symbolzahl == Luecke ? 0 : Symbolkosten(ab, Symbole[static_cast<unsigned char>('\n')]);
    }
    // The cost of symbol c after the symbols a and b, ab = a * Symbolanzahl + b.
    std::uint32_t Symbolkosten(unsigned ab, unsigned c) const
    {
        return static_cast<unsigned>(Tabelle[ab * Symbolzahl + c] - '0');
    }
    // The same by the trigram's index in the table, (a * Symbolanzahl + b) * Symbolanzahl + c.
    std::uint32_t Trigrammkosten(unsigned abc) const { return static_cast<unsigned>(Tabelle[abc] - '0'); }

private:
    unsigned Symbolzahl;
    unsigned Luecke;          // the symbol of a gap between words
    unsigned Ziffer = 0xFFu;  // the symbol of a run's first digit; the 5 x 5 squares have none
    const char* Tabelle;
    const char* Gross = nullptr;
    const char* Klein = nullptr;
    std::array<std::uint8_t, 256> Symbole{};
    std::array<std::uint8_t, 256> Fall{};  // 1: a small letter, 2: a capital, 0: no case to score
    std::array<const char*, 3> Falltabellen{};  // by Fall: no cost, Klein, Gross
};

} // namespace Quadratschrift
