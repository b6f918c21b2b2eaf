#include "cli/Klartext.h"

#include "core/Alphabete.h"
#include "core/Zeichentafel.h"

namespace Quadratschrift::Kommandozeile {

Klartextzaehlung::Klartextzaehlung(const Zeichentafel& Tafel, Alphabetmodus Modus)
{
    std::array<bool, 256> Erweitert{};
    for (const char c : ErweitertesAlphabet)
        Erweitert[static_cast<unsigned char>(c)] = true;
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<Tafelzeichen>(b);
        // The 5 x 5 squares read a J as the I they hold; the filler a
        // double gets is in every square, so it never makes a pair stay.
        const bool Drin = Tafel.Finden(c).Zeile > 0 || (IstFuenfMalFuenf(Modus) && c == 'J');
        if (!Drin)
            Klasse[b] = static_cast<std::uint8_t>(FremdBit | (Erweitert[b] ? 0 : NirgendsBit));
    }
}

void Klartextzaehlung::Zaehlen(std::string_view Stueck)
{
    for (const char c : Stueck) {
        if (c == '\n') {
            Beenden();
            continue;
        }
        ++Alle;
        const std::uint8_t k = Klasse[static_cast<unsigned char>(c)];
        Gesehen |= k;
        if (Offen)
            Kopiert += ((Erstes | k) & FremdBit) != 0 ? 2 : 0;
        else
            Erstes = k;
        Offen = !Offen;
    }
}

void Klartextzaehlung::Beenden()
{
    if (Offen && (Erstes & FremdBit) != 0)
        ++Kopiert;
    Offen = false;
}

} // namespace Quadratschrift::Kommandozeile
