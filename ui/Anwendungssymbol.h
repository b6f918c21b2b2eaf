#pragma once

class QIcon;

// The program's 32 x 32 icon, shared by all four windows.
QIcon Anwendungssymbol();
