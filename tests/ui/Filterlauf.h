// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real filter's report, for the window tests that compare with it; the
// test program's build names the filter (QUADRATSCHRIFT_CLI).

#include <QProcess>
#include <QString>
#include <QStringList>

// What quadratschrift-cli prints for Eingabe, as UTF-8 lines without their CR LF.
inline QStringList Filter(const QStringList& Argumente, const QString& Eingabe)
{
    QProcess Lauf;
    Lauf.start(QStringLiteral(QUADRATSCHRIFT_CLI), Argumente);
    if (!Lauf.waitForStarted())
        return {QStringLiteral("(startet nicht)")};
    Lauf.write(Eingabe.toUtf8());
    Lauf.closeWriteChannel();
    Lauf.waitForFinished(60000);
    QString Aus = QString::fromUtf8(Lauf.readAllStandardOutput());
    Aus.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList Zeilen = Aus.split(QLatin1Char('\n'));
    if (!Zeilen.isEmpty() && Zeilen.back().isEmpty())
        Zeilen.removeLast();
    return Zeilen;
}
