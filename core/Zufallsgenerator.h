// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quadratschrift {

// The 32-bit linear congruential generator the keyed squares are drawn from.
// Its exact sequence decides which square a key yields, on every machine.
class Zufallsgenerator {
public:
    static constexpr std::uint32_t Multiplikator = 134775813u;
    static constexpr std::uint32_t Inkrement = 1u;

    // Stores the key's value as its two's-complement pattern.
    void Setzen(std::int32_t Wert) { Zufallsstand = static_cast<std::uint32_t>(Wert); }

    // Advances the state and returns a number in 0..n-1 (n >= 1): the upper
    // 32 bits of the 64-bit product of the new state and n.
    std::uint32_t Zufallszahl(std::uint32_t n)
    {
        Zufallsstand = Zufallsstand * Multiplikator + Inkrement;  // wraps mod 2^32
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Zufallsstand) * n) >> 32);
    }

private:
    std::uint32_t Zufallsstand = 0;
};

} // namespace Quadratschrift
