// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quadratschrift::Oberflaeche {

class Cp1252Textfeld;

// Makes a screen reader see a text box as the text it holds: its lines are
// the text's lines, not the pieces a long line is shown in nor the blocks
// short lines share, and every place is counted in the text held, also in
// what the box tells of its caret, its selection and its edits. Called by
// each box as it is made.
void TextfeldzugangEinrichten(Cp1252Textfeld* Feld);

} // namespace Quadratschrift::Oberflaeche
