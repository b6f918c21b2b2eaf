// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Programmfehler.h"

#include <QFileInfo>

namespace Quadratschrift::Oberflaeche {

// Both helpers work on strings alone, keep no state and pass an empty string through unchanged.
QString Programmtitel(const QString& Programmdatei)
{
    QString Titel = QFileInfo(Programmdatei).fileName();
    if (const qsizetype Punkt = Titel.indexOf(u'.'); Punkt >= 0)
        Titel.truncate(Punkt);
    // The first letter stays as it is.
    return Titel.left(1) + Titel.mid(1).toLower();
}

QString MitPunkt(const QString& Fehlertext)
{
    // A text ending in "!" or ")" stays, since codes 33 and 41 lie below 46.
    if (!Fehlertext.isEmpty() && Fehlertext.back().unicode() > u'.')
        return Fehlertext + u'.';
    return Fehlertext;
}

} // namespace Quadratschrift::Oberflaeche
