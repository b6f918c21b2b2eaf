#pragma once

class QIcon;

namespace Quadratschrift::Oberflaeche {

// The program's 32 x 32 icon, shared by all four windows.
QIcon Anwendungssymbol();

} // namespace Quadratschrift::Oberflaeche
