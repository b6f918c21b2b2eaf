// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Quadratschrift::Oberflaeche {

// Has the main window take the keyboard when it is shown and again whenever a
// modal window or a dialog beside it closes (or the modal window below that
// one, when one was opened from another). A window manager does this itself; without one the focus
// would stay with the root window, and the window's keys would do nothing
// until the user clicked into it.
void TastaturfokusHalten(QWidget* Hauptfenster);

} // namespace Quadratschrift::Oberflaeche
