// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Quadratschrift::Oberflaeche {

// An error that abandons a command; the window's error report shows its text.
struct Programmfehler {
    QString Text;
};

// The application's title, the caption of the error report: the program
// file's name without its folder and without everything from its first full
// stop on, every letter after the first in small letters.
QString Programmtitel(const QString& Programmdatei);

// The text of the error report: a full stop is added when the last
// character's code lies above that of ".".
QString MitPunkt(const QString& Fehlertext);

} // namespace Quadratschrift::Oberflaeche
