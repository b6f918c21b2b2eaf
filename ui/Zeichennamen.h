// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the windows for learning name and show a character: its name for a
// tooltip or an explanation („großes I“, „kleines L“, „Leerzeichen“), since
// I and l look alike in many faces and a space shows nothing; and a visible
// sign in place of a character that shows nothing (␣ for the space).

#include "core/Grundtypen.h"

#include <QString>

#include <string>
#include <string_view>

namespace Quadratschrift::Oberflaeche {

// Whether the character shows nothing on its own: the space, the control
// characters, the protected space, the soft hyphen and the five bytes the
// code page leaves unassigned.
bool Unsichtbar(Tafelzeichen c);

// The character as shown: itself, or the sign that stands for it.
QString SichtbaresZeichen(Tafelzeichen c);

// Windows-1252 text as UTF-8 with every invisible character replaced by its
// sign, for the rows of the steps.
std::string SichtbarUtf8(std::string_view Text);

// The character's German name: „großes A“, „kleines Ä“, „Ziffer 3“,
// „Leerzeichen“, „Schrägstrich“; a character without a name of its own as
// „Zeichen „€““.
QString Zeichenname(Tafelzeichen c);

// The character as an explanation writes it: „A“, or an invisible one as its
// sign with its name, „␣ (Leerzeichen)“.
QString Benannt(Tafelzeichen c);

} // namespace Quadratschrift::Oberflaeche
