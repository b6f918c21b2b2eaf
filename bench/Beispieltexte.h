// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the benchmarks run over, in Windows-1252, made from a fixed seed
// so that every run sees the same bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Beispieltexte {

// Lines of 20 to 100 characters, mostly capitals with spaces, umlauts and
// digits, as a long letter would have: one character in eleven is an
// umlaut. Each line ends with Zeilenende; Groesse bytes in all.
inline std::string Brieftext(std::size_t Groesse, std::string_view Zeilenende = "\n", std::uint32_t Saat = 1)
{
    const std::string Vorrat = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIKLMNOPRSTUVWXYZ  \xC4\xD6\xDC\xE4\xF6\xFC" "0123456789.,";
    std::mt19937 Zufall(Saat);
    std::string Text;
    Text.reserve(Groesse);
    while (Text.size() + Zeilenende.size() <= Groesse) {
        const std::size_t Laenge = 20 + Zufall() % 81;
        for (std::size_t i = 0; i < Laenge && Text.size() + Zeilenende.size() < Groesse; ++i)
            Text.push_back(Vorrat[Zufall() % Vorrat.size()]);
        Text += Zeilenende;
    }
    Text.append(Groesse - Text.size(), '\n');
    return Text;
}

// Words of German letters at their usual frequencies (umlauts and ß one
// letter in fifty-five), some capitalised, with commas and full stops, in
// lines of up to 72 characters; each line ends with Zeilenende.
inline std::string DeutscherText(std::size_t Groesse, std::string_view Zeilenende = "\n", std::uint32_t Saat = 1)
{
    // Letters per thousand.
    struct Buchstabe {
        char Zeichen;
        int Anteil;
    };
    static constexpr std::array<Buchstabe, 30> Buchstaben = {{
        {'e', 174}, {'n', 98}, {'i', 76}, {'s', 73}, {'r', 70}, {'a', 65}, {'t', 62}, {'d', 51}, {'h', 48},
        {'u', 44}, {'l', 34}, {'c', 31}, {'g', 30}, {'m', 25}, {'o', 25}, {'b', 19}, {'w', 19}, {'f', 17},
        {'k', 12}, {'z', 11}, {'p', 8}, {'v', 7}, {'\xFC', 7}, {'\xE4', 5}, {'\xF6', 3}, {'\xDF', 3}, {'j', 3},
        {'y', 1}, {'x', 1}, {'q', 1},
    }};
    std::string Vorrat;
    for (const auto& b : Buchstaben)
        Vorrat.append(static_cast<std::size_t>(b.Anteil), b.Zeichen);
    const auto Gross = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0xDF)
            return c;
        return static_cast<char>(u >= 0xE0 ? u - 0x20 : u - ('a' - 'A'));
    };

    std::mt19937 Zufall(Saat);
    std::string Text;
    Text.reserve(Groesse);
    std::size_t Zeilenanfang = 0;
    while (Text.size() + Zeilenende.size() < Groesse) {
        std::string Wort(2 + Zufall() % 9, '\0');
        for (auto& c : Wort)
            c = Vorrat[Zufall() % Vorrat.size()];
        if (Zufall() % 10 < 3)
            Wort[0] = Gross(Wort[0]);
        if (const auto Satz = Zufall() % 16; Satz == 0)
            Wort += ',';
        else if (Satz == 1)
            Wort += '.';
        if (Text.size() - Zeilenanfang + Wort.size() + 1 > 72) {
            Text += Zeilenende;
            Zeilenanfang = Text.size();
        } else if (Text.size() != Zeilenanfang) {
            Text += ' ';
        }
        Text += Wort;
    }
    Text.resize(Groesse - Zeilenende.size());
    Text += Zeilenende;
    return Text;
}

} // namespace Beispieltexte
