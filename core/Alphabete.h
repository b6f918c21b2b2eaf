// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace Quadratschrift {

// The 25 capital letters A-Z without J, as the first build steps leave them.
inline constexpr std::string_view Standardalphabet = "ABCDEFGHIKLMNOPQRSTUVWXYZ";

// The 100 characters of the 10 x 10 square, Windows-1252 bytes, in the order in
// which the keyed fill places them. The order decides which square a key
// yields: it must never change. The slash stands in it twice and the marker
// "*" once, so it holds 99 different characters.
inline constexpr std::string_view ErweitertesAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC"  // A-Z, Ä Ö Ü
    " "
    "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC"  // a-z, ä ö ü
    "\xDF"                                    // ß
    "0123456789"
    "!\"#$%&'()*+,-.:;<=>?[\\]^_{}\xA7//";    // ... § and the slash twice

static_assert(ErweitertesAlphabet.size() == 100);

} // namespace Quadratschrift
