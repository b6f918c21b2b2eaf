// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIcon;

namespace Quadratschrift::Oberflaeche {

// The program's icon at every size an icon theme has, shared by all four windows.
QIcon Anwendungssymbol();

} // namespace Quadratschrift::Oberflaeche
