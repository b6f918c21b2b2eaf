// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Quadratschrift::Oberflaeche {

// Keeps openbox from offering to maximise a dialog that may be resized.
// Qt writes a dialog's Motif hints without maximising, which the window
// managers honour; openbox reads no such wish by design and offers it to
// every window the user may resize. It leaves it out for a toolbar, whose
// title, frame and close box it keeps, so under openbox such a dialog is
// named a toolbar first and a dialog second. Other window managers see the
// dialog as Qt names it. Called once the window exists, before it is mapped.
void VergroessernNichtAnbieten(QWidget* Fenster);

} // namespace Quadratschrift::Oberflaeche
