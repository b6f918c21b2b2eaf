// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QString;
class QWidget;

namespace Quadratschrift::Oberflaeche {

// What the windows of a long task (the key search, the solver) show of it.

// The button that starts the task, Abbrechen, the bar of how far it is and
// the line under it that says so in words.
struct Laufsteuerung {
    QPushButton* Starten;
    QPushButton* Abbrechen;
    QProgressBar* Fortschritt;
    QLabel* Stand;
};

// The message at the foot when the task is done, and the buttons that end
// the window.
struct Laufabschluss {
    QLabel* Meldung;
    QPushButton* Uebernehmen;
    QPushButton* Schliessen;
};

// The starting button is the window's default; Return presses the others
// only once one of them is made the default.
Laufsteuerung LaufsteuerungAnlegen(QWidget* Fenster, const QString& Starttext, const QString& Startname);
Laufabschluss LaufabschlussAnlegen(QWidget* Fenster);

// The starting row: the button, Abbrechen, the bar taking the rest.
QHBoxLayout* Laufzeile(QPushButton* Starten, QPushButton* Abbrechen, QProgressBar* Fortschritt);
// The closing row, to the right.
QHBoxLayout* Abschlusszeile(QPushButton* Uebernehmen, QPushButton* Schliessen);

// The bar from empty (0) to full (1).
void FortschrittZeigen(QProgressBar* Fortschritt, double Anteil);

} // namespace Quadratschrift::Oberflaeche
