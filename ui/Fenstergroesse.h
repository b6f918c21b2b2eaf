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

// Undoes a maximised or full-screen state that is set on the window, for a
// window that may be resized but never fill the screen, whatever a window
// manager offers.
void VergroessernVerhindern(QWidget* Fenster);

} // namespace Quadratschrift::Oberflaeche
