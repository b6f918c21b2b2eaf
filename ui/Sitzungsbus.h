// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quadratschrift::Oberflaeche {

// Qt asks the desktop's session bus for a global menu and for screen readers.
// Where no session bus is given (no DBUS_SESSION_BUS_ADDRESS), the bus library
// would start one of its own on the X display, which outlives the program and
// leaves its files in the home folder: the program runs without a bus instead.
// To be called before the application object exists.
void OhneEigenenSitzungsbus();

} // namespace Quadratschrift::Oberflaeche
