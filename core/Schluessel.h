// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quadratschrift {

// The key the prompt shows pre-filled, and the seed whenever the key text is
// not a valid number. Not a secret: it is visible in the prompt.
inline constexpr std::int32_t Standardschluessel = 4711;
inline constexpr std::string_view StandardschluesselText = "4711";

// The longest key text the prompt takes.
inline constexpr int SchluesselHoechstlaenge = 255;

// Converts a key text into its signed 32-bit value: after leading spaces,
// either a decimal number with an optional sign, or a hexadecimal number
// after "$", "x", "X", "0x" or "0X" of at most 32 significant bits.
// Any other text gives no value.
std::optional<std::int32_t> SchluesselUmwandeln(std::string_view Schluesseltext);

// The seed for a key text: its value, or the default key's.
std::int32_t Startwert(std::string_view Schluesseltext);

} // namespace Quadratschrift
