#include "Programmfehler.h"

#include <QFileInfo>

QString Programmtitel(const QString& Programmdatei)
{
    QString Titel = QFileInfo(Programmdatei).fileName();
    if (const qsizetype Punkt = Titel.indexOf(u'.'); Punkt >= 0)
        Titel.truncate(Punkt);
    Titel = Titel.toLower();
    if (!Titel.isEmpty())
        Titel[0] = Titel[0].toUpper();
    return Titel;
}

QString MitPunkt(const QString& Fehlertext)
{
    if (!Fehlertext.isEmpty() && Fehlertext.back().unicode() > u'.')
        return Fehlertext + u'.';
    return Fehlertext;
}
