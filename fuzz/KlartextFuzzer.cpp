// SPDX-License-Identifier: GPL-3.0-or-later
// Any text through the filter's count of characters left as they were, in
// every mode: the first byte picks the mode, the rest is the text. Checks
// that the blocks count what the plain words count, wherever the text is
// cut, and what the pairs of each line give counted one by one.

#include "Pruefen.h"
#include "core/Klartext.h"
#include "core/Alphabete.h"
#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

namespace Quadratschrift {
namespace {


struct Einstellung {
    Zeichentafel Tafel;
    // Counts that have counted nothing, copied for each input: their
    // tables cost far more than one input.
    std::vector<std::unique_ptr<Klartextzaehlung>> Jeder;  // one for each tier the processor has
};

const Einstellung& EinstellungFuer(std::size_t Modus)
{
    static std::array<std::unique_ptr<Einstellung>, Modi.size()> Vorrat;
    auto& e = Vorrat[Modus];
    if (!e) {
        e = std::make_unique<Einstellung>();
        MatrixAufbauen(e->Tafel, Modi[Modus], [] { return std::string("4711"); });
        for (const Weg w : VorhandeneStufen())
            e->Jeder.push_back(std::make_unique<Klartextzaehlung>(e->Tafel, Modi[Modus], w));
    }
    return *e;
}

struct Zaehlstand {
    std::uint64_t Zeichen = 0;
    std::uint64_t Geblieben = 0;
    bool ErweitertHaeltSie = true;
    bool operator==(const Zaehlstand&) const = default;
};

// Pieces of Laenge bytes, or of lengths the bytes choose when it is 0.
Zaehlstand Gezaehlt(std::string_view Text, std::size_t Laenge, const Klartextzaehlung& Neu)
{
    Klartextzaehlung Zaehlung = Neu;
    for (std::size_t i = 0; i < Text.size();) {
        const std::size_t n = Laenge != 0 ? Laenge : 1 + static_cast<unsigned char>(Text[i]) % 97;
        Zaehlung.Zaehlen(Text.substr(i, n));
        i += n;
    }
    Zaehlung.Beenden();
    return {Zaehlung.Zeichen(), Zaehlung.Geblieben(), Zaehlung.ErweitertHaeltSie()};
}

Zaehlstand NachDenRegeln(std::string_view Text, const Zeichentafel& Tafel, Alphabetmodus Modus)
{
    const auto Drin = [&](char c) { return Tafel.Finden(c).Zeile > 0 || (IstFuenfMalFuenf(Modus) && c == 'J'); };
    Zaehlstand z;
    std::size_t Spalte = 0;  // of the line's characters so far
    bool ErstesDrin = true;
    for (const char c : Text) {
        if (c == '\n' || c == '\r') {
            z.Geblieben += (Spalte & 1u) != 0 && !ErstesDrin ? 1 : 0;
            Spalte = 0;
            continue;
        }
        ++z.Zeichen;
        z.ErweitertHaeltSie = z.ErweitertHaeltSie && ErweitertesAlphabet.find(c) != std::string_view::npos;
        if ((Spalte++ & 1u) == 0)
            ErstesDrin = Drin(c);
        else
            z.Geblieben += ErstesDrin && Drin(c) ? 0 : 2;
    }
    z.Geblieben += (Spalte & 1u) != 0 && !ErstesDrin ? 1 : 0;
    return z;
}

} // namespace
} // namespace Quadratschrift

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Daten, std::size_t Groesse)
{
    using namespace Quadratschrift;
    using namespace Quadratschrift;
    if (Groesse == 0)
        return 0;
    const std::size_t ModusNr = Daten[0] % Modi.size();
    const Einstellung& e = EinstellungFuer(ModusNr);
    const std::string_view Text(reinterpret_cast<const char*>(Daten + 1), Groesse - 1);

    const Zaehlstand Erwartet = NachDenRegeln(Text, e.Tafel, Modi[ModusNr]);
    for (const auto& Neu : e.Jeder)
        for (const std::size_t Laenge : {Text.size() + 1, std::size_t{1}, std::size_t{0}})
            Pruefen(Gezaehlt(Text, Laenge, *Neu) == Erwartet, "the count gives what the pairs of each line give");
    return 0;
}
