// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"

#include <functional>
#include <string>

namespace Quadratschrift {

class Zeichentafel;
class Zufallsgenerator;

// Asked for the key text once the first build steps are done, in the keyed
// modes only. A cancelled prompt answers with the default key's text.
using Schluesselabfrage = std::function<std::string()>;

// The whole build of the table for a mode, in the order that decides which
// square a key yields.
void MatrixAufbauen(Zeichentafel& Tafel, Alphabetmodus Modus, const Schluesselabfrage& Abfrage);

// The steps every build begins with: the standard alphabet in Zeichenfolge,
// N = 5, rows and columns 0..6 reset to the marker.
void ErsteSchritte(Zeichentafel& Tafel);

// Places the characters of Zeichenfolge at drawn free cells, then completes
// the border. Only on a table just reset to the marker: a free cell is one
// that reads "*", and a table without one would be drawn on for ever.
void Zufallsfuellung(Zeichentafel& Tafel, Zufallsgenerator& Generator);

} // namespace Quadratschrift
