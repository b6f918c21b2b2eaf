// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quadratschrift::Oberflaeche {

// Makes a screen reader see a text box as the text it holds: its lines are
// the text's lines, not the pieces a long line is shown in nor the blocks
// short lines share, and every place is counted in the text held. Called by
// each box; the first call does it.
void TextfeldzugangEinrichten();

} // namespace Quadratschrift::Oberflaeche
