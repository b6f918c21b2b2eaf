// SPDX-License-Identifier: GPL-3.0-or-later
// The key search with a known start against a plain decode of every key of
// a small range, in every reading of the ciphertext's slashes: the first bytes pick the mode, the range and how the start
// is made, the rest is the ciphertext. The start is the beginning of one
// key's decoded text, cut anywhere, and sometimes with one character
// changed, so that hits, misses and keys of the same start all occur.

#include "core/MatrixAufbau.h"
#include "Pruefen.h"
#include "suche/Schluesselsuche.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"
#include "tests/core/Lesarten.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {
namespace {

constexpr std::int64_t Breite = 12;
constexpr std::size_t Hoechstlaenge = 96;

std::string Decodiert(std::string_view Text, Alphabetmodus Modus, std::int64_t Schluessel)
{
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [Schluessel] { return std::to_string(Schluessel); });
    std::string Aus;
    for (const auto Zeile : TextZuZeilen(Text))
        (Aus += ZeileUmwandeln(Zeile, t, Modus, Richtung::Decodieren, true)) += '\n';
    return Aus;
}

} // namespace
} // namespace Quadratschrift

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Daten, std::size_t Groesse)
{
    using namespace Quadratschrift;
    if (Groesse < 5)
        return 0;
    const auto Modus = (Daten[0] & 1u) != 0 ? Alphabetmodus::ErweitertesAlphabet : Alphabetmodus::Standardalphabet;
    const std::int64_t Von = static_cast<std::int32_t>(static_cast<std::uint32_t>(Daten[1]) << 24 | Daten[2]) - Breite / 2;
    const std::size_t Laenge = 1 + Daten[3] % 24u;
    const std::uint8_t Aenderung = Daten[4];
    const std::string Text(reinterpret_cast<const char*>(Daten + 5), std::min(Groesse - 5, Hoechstlaenge));

    std::int64_t Vorlage = Von + (Daten[0] >> 1) % Breite;
    std::string Anfang = Decodiert(Text, Modus, Vorlage).substr(0, Laenge);
    if (Anfang.empty())
        return 0;
    if (Aenderung % 3 == 0)
        Anfang[Aenderung % Anfang.size()] = static_cast<char>(Aenderung);

    // Under some reading of the ciphertext's slashes, the run's among them.
    std::vector<std::int32_t> Roh;
    for (std::int64_t k = Von; k < Von + Breite; ++k) {
        if (k < INT32_MIN || k > INT32_MAX)
            continue;
        if (KannBeginnen(Text, Modus, static_cast<std::int32_t>(k), Anfang))
            Roh.push_back(static_cast<std::int32_t>(k));
    }

    const Schluesselsuche Suche(Modus, Text, Anfang);
    Bestenliste Liste(0);
    Suche.Durchsuchen(std::max<std::int64_t>(Von, INT32_MIN), std::min<std::int64_t>(Von + Breite - 1, INT32_MAX),
                      Liste);
    std::vector<std::int32_t> Schnell;
    for (const auto& t : Liste.Sortiert())
        Schnell.push_back(t.Schluessel);
    std::sort(Schnell.begin(), Schnell.end());
    Pruefen(Schnell == Roh, "the search finds exactly the keys whose decoded text may begin with the start");
    Pruefen(Suche.Moeglich() || Roh.empty(), "a start called impossible fits no key");
    return 0;
}
