/*
 * Rates a text by adding up one trigram cost per character. The constructor picks a cost table and
 * fills the map from byte to symbol number that goes with it; scoring only reads the two. Kosten
 * caps the length and leaves the sum to AnfangsKosten. Wertung turns a sum into a negative figure
 * per character, so it needs the number of characters that were summed.
 */
#include "core/Deutschwertung.h"

#include "core/Alphabete.h"

#include <algorithm>

namespace Quadratschrift {

Deutschwertung::Deutschwertung(Alphabetmodus Modus)
{
    if (IstFuenfMalFuenf(Modus)) {
        Symbolzahl = 26;
        Anfang = 25;
        Tabelle = Deutschstatistik::Fuenf;
        Symbole.fill(25);
        for (std::size_t i = 0; i < Standardalphabet.size(); ++i)
            Symbole[static_cast<unsigned char>(Standardalphabet[i])] = static_cast<std::uint8_t>(i);
    } else {
        Symbolzahl = 32;
        Anfang = 30;
        Tabelle = Deutschstatistik::Zehn;
        Symbole.fill(31);
        for (unsigned c = 0; c < 26; ++c) {
            Symbole['a' + c] = static_cast<std::uint8_t>(c);
            Symbole['A' + c] = static_cast<std::uint8_t>(c);
        }
        // ä ö ü ß and the capitals Ä Ö Ü, in Windows-1252
        Symbole[0xE4] = Symbole[0xC4] = 26;
        Symbole[0xF6] = Symbole[0xD6] = 27;
        Symbole[0xFC] = Symbole[0xDC] = 28;
        Symbole[0xDF] = 29;
        Symbole[' '] = 30;
        Symbole['\n'] = 30;  // a line end parts words as a space does
    }
}

std::uint32_t Deutschwertung::AnfangsKosten(std::string_view Text, std::size_t Laenge) const
{
    Laenge = std::min(Laenge, Text.size());
    unsigned a = Anfang;
    unsigned b = Anfang;
    std::uint32_t Summe = 0;
    for (std::size_t i = 0; i < Laenge; ++i) {
        const unsigned c = Symbole[static_cast<unsigned char>(Text[i])];
        // The table is a flattened cube: with 32 symbols, an 'a' that opens a text is read at (30
        // * 32 + 30) * 32 + 0 = 31680.
        Summe += static_cast<unsigned>(Tabelle[(a * Symbolzahl + b) * Symbolzahl + c] - '0');
        a = b;
        b = c;
    }
    return Summe;
}

std::uint32_t Deutschwertung::Kosten(std::string_view Text) const { return AnfangsKosten(Text, Wertungslaenge); }

std::int32_t Deutschwertung::Wertung(std::uint32_t Kosten, std::size_t Zeichen)
{
    if (Zeichen == 0)
        return 0;
    // Quarter bits to hundredths of a bit per character, rounded half up.
    const std::uint64_t Hundertstel = (std::uint64_t{Kosten} * 50 + Zeichen) / (2 * Zeichen);
    // A cost of 7 over 2 characters gives (350 + 2) / 4 = 88, so -88.
    return -static_cast<std::int32_t>(Hundertstel);
}

std::int32_t Deutschwertung::Wertung(std::string_view Text) const
{
    // The same cap as in Kosten, or a longer text would be divided by characters that were never
    // summed.
    return Wertung(Kosten(Text), std::min(Text.size(), Wertungslaenge));
}

} // namespace Quadratschrift
