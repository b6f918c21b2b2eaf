// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

namespace Quadratschrift::Oberflaeche {

// Has the main window take the keyboard when it is shown and again whenever a
// modal window or a dialog beside it closes (or the modal window below that
// one, when one was opened from another). A window manager does this itself; without one the focus
// would stay with the root window, and the window's keys would do nothing
// until the user clicked into it.
//
// Inside the window the keyboard then goes to the first of Schreibfelder, the
// boxes one types into, unless it was in one of them before: so the first
// keys typed never go to a control that shows no caret.
void TastaturfokusHalten(QWidget* Hauptfenster, const QList<QWidget*>& Schreibfelder);

} // namespace Quadratschrift::Oberflaeche
