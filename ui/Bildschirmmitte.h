// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Quadratschrift::Oberflaeche {

// Has the window centred on its screen, frame included, each time the program
// shows it, and kept on the screen when it is larger; a dialog with a parent
// would otherwise be centred over the parent.
void InBildschirmmitteZeigen(QWidget* Fenster);

} // namespace Quadratschrift::Oberflaeche
