// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Deutschwertung.h"

#include "core/Alphabete.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Quadratschrift {

namespace {

// The symbols of the extended square's statistics, as tools/deutschstatistik.py numbers them.
constexpr std::string_view Buchstaben = "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC\xDF";
constexpr std::string_view Grossbuchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC";
constexpr unsigned Leer = 30;
constexpr unsigned ErsteZiffer = 31;
constexpr std::string_view HaeufigeZeichen = ",.-?!:;\"'()";
constexpr std::string_view SelteneZeichen = "#$%&*+<=>[\\]^_{}\xA7/";
constexpr unsigned Selten = 35 + HaeufigeZeichen.size();
constexpr unsigned Anderes = Selten + 1;
constexpr unsigned ZehnSymbole = Anderes + 1;

// The case cost of a character without case: none after any pair.
constexpr auto Nullkosten = [] {
    std::array<char, std::size_t{ZehnSymbole} * ZehnSymbole> a{};
    a.fill('0');
    return a;
}();

} // namespace

Deutschwertung::Deutschwertung(Alphabetmodus Modus)
{
    if (IstFuenfMalFuenf(Modus)) {
        Symbolzahl = 26;
        Luecke = 25;
        Tabelle = Deutschstatistik::Fuenf;
        Falltabellen = {Nullkosten.data(), Nullkosten.data(), Nullkosten.data()};
        Symbole.fill(25);
        for (std::size_t i = 0; i < Standardalphabet.size(); ++i)
            Symbole[static_cast<unsigned char>(Standardalphabet[i])] = static_cast<std::uint8_t>(i);
        return;
    }
    Symbolzahl = ZehnSymbole;
    Luecke = Leer;
    Ziffer = ErsteZiffer;
    Tabelle = Deutschstatistik::Zehn;
    Gross = Deutschstatistik::ZehnGross;
    Klein = Deutschstatistik::ZehnKlein;
    Falltabellen = {Nullkosten.data(), Klein, Gross};
    Symbole.fill(Anderes);
    auto Setzen = [this](char c, unsigned Symbol) { Symbole[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(Symbol); };
    for (std::size_t i = 0; i < Buchstaben.size(); ++i) {
        Setzen(Buchstaben[i], static_cast<unsigned>(i));
        Fall[static_cast<unsigned char>(Buchstaben[i])] = 1;
    }
    for (std::size_t i = 0; i < Grossbuchstaben.size(); ++i) {
        Setzen(Grossbuchstaben[i], Symbole[static_cast<unsigned char>(Buchstaben[i])]);
        Fall[static_cast<unsigned char>(Grossbuchstaben[i])] = 2;
    }
    Fall[0xDF] = 0;  // ß has no capital
    Setzen(' ', Leer);
    Setzen('\n', Leer);  // a line end parts words as a space does
    for (char c = '0'; c <= '9'; ++c)
        Setzen(c, ErsteZiffer);
    for (std::size_t i = 0; i < HaeufigeZeichen.size(); ++i)
        Setzen(HaeufigeZeichen[i], 35 + static_cast<unsigned>(i));
    for (const char c : SelteneZeichen)
        Setzen(c, Selten);
}

std::uint32_t Deutschwertung::AnfangsKosten(std::string_view Text, std::size_t Laenge) const
{
    Laenge = std::min(Laenge, Text.size());
    Stand s = Beginn();
    std::uint32_t Summe = 0;
    for (std::size_t i = 0; i < Laenge; ++i)
        Summe += Zeichenkosten(s, Text[i]);
    return Summe;
}

std::uint32_t Deutschwertung::Kosten(std::string_view Text) const { return AnfangsKosten(Text, Wertungslaenge); }

std::int32_t Deutschwertung::Wertung(std::uint32_t Kosten, std::size_t Zeichen)
{
    if (Zeichen == 0)
        return 0;
    // Quarter bits to hundredths of a bit per character, rounded half up.
    const std::uint64_t Hundertstel = (std::uint64_t{Kosten} * 50 + Zeichen) / (2 * Zeichen);
    return -static_cast<std::int32_t>(Hundertstel);
}

std::int32_t Deutschwertung::Wertung(std::string_view Text) const
{
    return Wertung(Kosten(Text), std::min(Text.size(), Wertungslaenge));
}

} // namespace Quadratschrift
