// SPDX-License-Identifier: GPL-3.0-or-later
// Any file's bytes through the filter's one pass, in every mode and
// direction, with and without the restoration: the first byte picks them
// and the key, the rest is the file. Checks, wherever the bytes are cut,
// that the one pass gives what the plain rules give line by line (the file
// rules, then each line on its own) and what the two passes gave (the file
// rules, then the whole text at once), and that a zero byte is found at the
// same place.

#include "Pruefen.h"
#include "core/MatrixAufbau.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenstrom.h"
#include "core/Zeilenumwandlung.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quadratschrift {
namespace {

constexpr std::array<std::string_view, 2> Schluesseltexte = {"4711", "-1"};

struct Einstellung {
    Zeichentafel Tafel;
    std::unique_ptr<Paarumwandler> Umwandler;
};

// Built on first use: a pair table costs far more than one input.
const Einstellung& EinstellungFuer(std::size_t Modus, std::size_t Schluessel, Richtung d)
{
    static std::array<std::unique_ptr<Einstellung>, Modi.size() * Schluesseltexte.size() * 2> Vorrat;
    auto& e = Vorrat[(Modus * Schluesseltexte.size() + Schluessel) * 2 + (d == Richtung::Codieren ? 0 : 1)];
    if (!e) {
        e = std::make_unique<Einstellung>();
        MatrixAufbauen(e->Tafel, Modi[Modus], [&] { return std::string(Schluesseltexte[Schluessel]); });
        e->Umwandler = std::make_unique<Paarumwandler>(e->Tafel, Modi[Modus], d);
    }
    return *e;
}

// The one pass fed with pieces of Laenge bytes, or with pieces whose
// lengths the bytes themselves choose when Laenge is 0.
std::string EinDurchgang(const Paarumwandler& Umwandler, bool Wiederherstellen, std::string_view Bytes,
                         std::size_t Laenge, std::optional<std::uint64_t>& Nullbyte, Weg w)
{
    Zeilenstrom Strom(Umwandler, Wiederherstellen, w);
    std::string Ausgabe;
    for (std::size_t i = 0; i < Bytes.size();) {
        std::size_t n = Laenge != 0 ? Laenge : static_cast<unsigned char>(Bytes[i]) % 19;
        if (n == 0) {
            Strom.Umwandeln({}, Ausgabe);
            n = 1;
        }
        Strom.Umwandeln(Bytes.substr(i, n), Ausgabe);
        i += n;
    }
    Strom.Beenden(Ausgabe);
    Nullbyte = Strom.Nullbyte();
    return Ausgabe;
}

} // namespace
} // namespace Quadratschrift

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Daten, std::size_t Groesse)
{
    using namespace Quadratschrift;
    if (Groesse == 0)
        return 0;
    const auto [ModusNr, d, Rest] = ErstesByte(Daten[0]);
    const bool Wiederherstellen = Rest % 2 == 1;
    const std::size_t Schluessel = (Rest / 2) % Schluesseltexte.size();
    const Einstellung& e = EinstellungFuer(ModusNr, Schluessel, d);
    const std::string_view Bytes(reinterpret_cast<const char*>(Daten + 1), Groesse - 1);

    Zeilenenden Regeln;
    std::string Text;
    Regeln.Anfuegen(Bytes, Text);
    std::string NachRegeln;
    for (const auto Zeile : TextZuZeilen(Text))
        NachRegeln += ZeileUmwandeln(Zeile, e.Tafel, Modi[ModusNr], d, Wiederherstellen) + "\r\n";
    Pruefen(TextZuDatei(e.Umwandler->TextUmwandeln(Text, Wiederherstellen)) == NachRegeln,
            "the two passes give what the plain rules give");

    // One piece, single bytes, pieces the bytes choose (empty ones among
    // them), on every tier.
    for (const Weg w : VorhandeneStufen())
        for (const std::size_t Laenge : {Bytes.size() + 1, std::size_t{1}, std::size_t{0}}) {
            std::optional<std::uint64_t> Nullbyte;
            Pruefen(EinDurchgang(*e.Umwandler, Wiederherstellen, Bytes, Laenge, Nullbyte, w) == NachRegeln,
                    "the one pass gives what the plain rules give");
            Pruefen(Nullbyte == Regeln.Nullbyte(), "the one pass finds the zero byte where the file rules do");
        }
    return 0;
}
