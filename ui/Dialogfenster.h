// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

namespace Quadratschrift::Oberflaeche {

// Gives one of the program's small windows (the information windows, the key
// prompt, the messages, the windows for learning) a dialog's frame: a close
// box, the minimise box only where it is asked for, no maximise box and no
// maximising on any window manager. While it is shown it belongs to the
// window it was opened from, so that a window manager minimises and raises
// the two together; where one minimises the modal window alone, its owner,
// which waits for it, goes along, and comes back with it.
void DialogfensterEinrichten(QDialog* Fenster, bool MitMinimieren = false);

} // namespace Quadratschrift::Oberflaeche
