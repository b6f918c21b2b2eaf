// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window „Schritte“: one line of the input box pair by pair, with the
// rows the filter's --schritte prints, the selected pair in words, and its
// cells marked in the main window's grid. The main window tells it what to
// show whenever its square, direction or caret line changes; the window
// tells the grid what to mark.

#include "core/Grundtypen.h"
#include "core/Paarschritte.h"
#include "core/Zeichentafel.h"

#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace Quadratschrift::Oberflaeche {
struct Gittermarke;
}

class TSchrittfenster : public QWidget {
    Q_OBJECT
public:
    explicit TSchrittfenster(QWidget* Hauptfenster);

    // The line (Windows-1252) numbered Nummer, over this square and in this
    // direction. The selected row stays where the line still has it.
    void Zeigen(std::string_view Zeile, std::size_t Nummer, const Quadratschrift::Zeichentafel& Tafel,
                Quadratschrift::Alphabetmodus Modus, Quadratschrift::Richtung d);

    // Beside the main window, within the screen.
    void DanebenZeigen();

signals:
    // The cells to mark in the grid; none once the window closes.
    void MarkenGeaendert(const std::vector<Quadratschrift::Oberflaeche::Gittermarke>& Marken);

protected:
    void hideEvent(QHideEvent* Ereignis) override;

private slots:
    void ZurueckClick();
    void WeiterClick();
    void ZeileGewaehlt(int Reihe);

private:
    QString Erklaerung(int Reihe) const;

    QListWidget* Schrittliste;
    QLabel* Beschreibung;
    QPushButton* Zurueck;
    QPushButton* Weiter;

    Quadratschrift::Zeichentafel Tafel;
    Quadratschrift::Alphabetmodus Modus = Quadratschrift::Alphabetmodus::Standardmatrix;
    Quadratschrift::Richtung Richtung = Quadratschrift::Richtung::Codieren;
    Quadratschrift::Zeilenschritte Schritte;
    bool Aufgefuellt = false;  // the line had odd length and got the filler
};
