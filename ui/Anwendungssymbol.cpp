// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anwendungssymbol.h"

#include <QIcon>

namespace Quadratschrift::Oberflaeche {

QIcon Anwendungssymbol()
{
    // Each size drawn for itself: a window list, a task bar and a switcher
    // each take the one that fits instead of a scaled 32 x 32.
    QIcon Symbol;
    for (const int Groesse : {16, 22, 24, 32, 48, 64, 128, 256})
        Symbol.addFile(QStringLiteral(":/quadratschrift/symbol-%1.png").arg(Groesse), QSize(Groesse, Groesse));
    return Symbol;
}

} // namespace Quadratschrift::Oberflaeche
