// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of a line on paper (or in a PDF file): a heading, the square
// with its marks and shaded border, and the rows of the table, the selected
// one in bold, page after page as they need.

#include <QString>
#include <QStringList>

class QPrinter;
class QTableWidget;

namespace Quadratschrift::Oberflaeche {

struct Schrittblatt {
    QString Ueberschrift;
    QString Aufbau;  // how the square was made, or nothing
    const QTableWidget* Quadrat = nullptr;
    QStringList Reihen;
    int Gewaehlt = -1;
    QString Erklaerung;  // of the selected row
};

// False when the printer can't be started (its error stands in the printer).
bool SchritteDrucken(QPrinter& Drucker, const Schrittblatt& Blatt);

} // namespace Quadratschrift::Oberflaeche
