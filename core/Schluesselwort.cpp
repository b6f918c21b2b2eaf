// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Schluesselwort.h"

#include "core/Alphabete.h"
#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"

#include <array>
#include <cstddef>

namespace Quadratschrift {

namespace {

// How often each byte stands in the alphabet: once, or for the slash of the
// extended alphabet twice.
using Bestand = std::array<int, 256>;

Bestand Zaehlen(std::string_view Alphabet)
{
    Bestand n{};
    for (const char c : Alphabet)
        ++n[static_cast<unsigned char>(c)];
    return n;
}

// A character of the word as the 5 x 5 square reads it: one or two capitals,
// or nothing for a character it leaves out.
std::string_view AlsGrossbuchstaben(char c)
{
    // Views of literals: g++ 12 warns, wrongly, of overlapping copies
    // (-Wrestrict) where a literal is assigned to a string.
    static constexpr std::string_view Buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::array<std::string_view, 256> Tafel = [] {
        std::array<std::string_view, 256> t{};
        for (std::size_t k = 0; k < Buchstaben.size(); ++k)
            t['A' + k] = t['a' + k] = Buchstaben.substr(k, 1);
        t['J'] = t['j'] = "I";
        t[0xC4] = t[0xE4] = "AE";  // Ä ä
        t[0xD6] = t[0xF6] = "OE";  // Ö ö
        t[0xDC] = t[0xFC] = "UE";  // Ü ü
        t[0xDF] = "SS";            // ß
        return t;
    }();
    return Tafel[static_cast<unsigned char>(c)];
}

} // namespace

std::string Quadratschreibung(std::string_view Text)
{
    std::string s;
    for (const char c : Text)
        s += AlsGrossbuchstaben(c);
    return s;
}

Wortplan WortquadratPlanen(std::string_view Wort, Alphabetmodus Alphabet)
{
    const bool Erweitert = Alphabet == Alphabetmodus::ErweitertesAlphabet;
    const std::string_view Zeichen = Erweitert ? ErweitertesAlphabet : Standardalphabet;
    const Bestand ImAlphabet = Zaehlen(Zeichen);
    Bestand Frei = ImAlphabet;
    Wortplan Plan;

    const auto Setzen = [&](char c) {
        int& n = Frei[static_cast<unsigned char>(c)];
        if (n > 0) {
            --n;
            Plan.Anfang.push_back(c);
        } else {
            Plan.Wiederholt.push_back(c);
        }
    };
    for (const char c : Wort) {
        const std::string_view Gelesen = Erweitert ? std::string_view(&c, 1) : AlsGrossbuchstaben(c);
        if (Gelesen.empty() || ImAlphabet[static_cast<unsigned char>(Gelesen[0])] == 0) {
            Plan.Fremd.push_back(c);
            continue;
        }
        Plan.Gelesen += Gelesen;
        for (const char g : Gelesen)
            Setzen(g);
    }
    for (const char c : Zeichen) {
        int& n = Frei[static_cast<unsigned char>(c)];
        if (n > 0) {
            --n;
            Plan.Rest.push_back(c);
        }
    }
    return Plan;
}

void WortquadratAufbauen(Zeichentafel& Tafel, std::string_view Wort, Alphabetmodus Alphabet)
{
    ErsteSchritte(Tafel);
    const bool Erweitert = Alphabet == Alphabetmodus::ErweitertesAlphabet;
    if (Erweitert)
        Tafel.Zuruecksetzen(10);
    Tafel.Zeichenfolge = WortquadratPlanen(Wort, Alphabet).Zeichenfolge();
    const int N = Tafel.Seitenlaenge;
    for (int i = 0; i < N * N; ++i)
        Tafel.Zellen[i / N + 1][i % N + 1] = Tafel.Zeichenfolge.at(static_cast<std::size_t>(i));
    Tafel.RandVervollstaendigen();
}

} // namespace Quadratschrift
