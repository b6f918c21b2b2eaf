// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Laufanzeige.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace Quadratschrift::Oberflaeche {

namespace {

// Makes the controls that windows of a long task share, one set for starting, stopping and
// watching it and one for its end. The makers create the widgets as children of the window and
// return plain structs of pointers to them. The row functions then arrange such widgets in a
// layout without a parent, which the caller has to install. Progress comes in as a fraction and is
// shown in steps of Teilstriche.
constexpr int Teilstriche = 1000;

QPushButton* Knopf(QWidget* Fenster, const QString& Text, const QString& Name)
{
    auto* k = new QPushButton(Text, Fenster);
    k->setObjectName(Name);
    return k;
}

// A button that Return presses only while it is the window's default.
QPushButton* Nebenknopf(QWidget* Fenster, const QString& Text, const QString& Name)
{
    QPushButton* k = Knopf(Fenster, Text, Name);
    // In a dialog a push button is auto-default from the start and would take over Return as soon
    // as it has the focus.
    k->setAutoDefault(false);
    return k;
}

} // namespace

Laufsteuerung LaufsteuerungAnlegen(QWidget* Fenster, const QString& Starttext, const QString& Startname)
{
    Laufsteuerung s{};
    s.Starten = Knopf(Fenster, Starttext, Startname);
    s.Starten->setDefault(true);
    s.Abbrechen = Nebenknopf(Fenster, QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"));
    // The line under the bar says how far in words; the bar itself has no text.
    s.Fortschritt = new QProgressBar(Fenster);
    s.Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    s.Fortschritt->setRange(0, Teilstriche);
    s.Fortschritt->setValue(0);
    s.Fortschritt->setTextVisible(false);
    s.Fortschritt->setAccessibleName(QStringLiteral("Fortschritt"));
    s.Stand = new QLabel(Fenster);
    s.Stand->setObjectName(QStringLiteral("Stand"));
    return s;
}

Laufabschluss LaufabschlussAnlegen(QWidget* Fenster)
{
    Laufabschluss a{};
    a.Meldung = new QLabel(Fenster);
    a.Meldung->setObjectName(QStringLiteral("Meldung"));
    a.Meldung->setWordWrap(true);
    a.Uebernehmen = Nebenknopf(Fenster, QStringLiteral("&Übernehmen"), QStringLiteral("Uebernehmen"));
    a.Schliessen = Nebenknopf(Fenster, QStringLiteral("Schl&ießen"), QStringLiteral("Schliessen"));
    return a;
}

QHBoxLayout* Laufzeile(QPushButton* Starten, QPushButton* Abbrechen, QProgressBar* Fortschritt)
{
    auto* Zeile = new QHBoxLayout;
    Zeile->addWidget(Starten);
    Zeile->addWidget(Abbrechen);
    Zeile->addWidget(Fortschritt, 1);
    return Zeile;
}

QHBoxLayout* Abschlusszeile(QPushButton* Uebernehmen, QPushButton* Schliessen)
{
    auto* Zeile = new QHBoxLayout;
    Zeile->addStretch();
    Zeile->addWidget(Uebernehmen);
    Zeile->addWidget(Schliessen);
    return Zeile;
}

void FortschrittZeigen(QProgressBar* Fortschritt, double Anteil)
{
    // Clamped first, because QProgressBar ignores a value outside its range and would stay where
    // it was. The cast cuts off: 0.4567 gives 456, 0.9999 gives 999, and 1.2 is held at 1000, so
    // the bar is full only from 1.0 on.
    Fortschritt->setValue(static_cast<int>(std::clamp(Anteil, 0.0, 1.0) * Teilstriche));
}

} // namespace Quadratschrift::Oberflaeche
