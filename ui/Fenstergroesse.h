// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSize;
class QWidget;

namespace Quadratschrift::Oberflaeche {

// Gives the window this size for good: the size hints a window manager reads
// say minimum = maximum, which the window managers honour by offering no
// maximising at all, and a maximised or full-screen state that is set on the
// window all the same is undone.
void GroesseFesthalten(QWidget* Fenster, QSize Groesse);

} // namespace Quadratschrift::Oberflaeche
