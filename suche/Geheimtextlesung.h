// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

// A ciphertext as people write it down, read as the pairs a run made:
// white space at the end of the text is no part of it, and in the 5 x 5
// squares (which hold no space) a text in groups of five or ten, or in
// lines that a run can't have made (of odd length), is one stretch of
// pairs. Small letters in a 5 x 5 text without a capital of the square are
// read as capitals. What was read otherwise than it stands is said in the
// notes (German, one sentence each).
struct GelesenerGeheimtext {
    std::string Text;  // '\n' between lines
    std::vector<std::string> Hinweise;
};

GelesenerGeheimtext GeheimtextLesen(Alphabetmodus Modus, std::string_view Text);

} // namespace Quadratschrift
