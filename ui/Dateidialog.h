// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QList>
#include <QString>

namespace Quadratschrift::Oberflaeche {

// One choice of a file dialog's filter: the text the user sees and the
// pattern that picks the files it lists, which may differ ("Alle (*.*)"
// lists every file, also one without a dot).
struct Dateifilter {
    QString Anzeige;
    QString Muster;
};

// The window's open and save dialogs. Qt's own dialog is used on every
// desktop, so that the filters list what they say and nothing about the
// dialog outlives the run; its name field's completion list never stays on
// screen once the dialog has closed.
QFileDialog* DateidialogErstellen(QWidget* Fenster, const char* Name, QFileDialog::AcceptMode Art,
                                  const QList<Dateifilter>& Filter);

// The file that Laden opens for a chosen name: the name as it stands when it
// has a dot or names something that exists, otherwise with the extension.
QString MitStandardendung(const QString& Dateiname, const QString& Endung);

} // namespace Quadratschrift::Oberflaeche
