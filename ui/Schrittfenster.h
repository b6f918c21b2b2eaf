// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window „Schritte“: one line of the input box pair by pair, with the
// rows the filter's --schritte prints, the selected pair in words, and its
// cells marked in the square, shown large above the rows, and in the main
// window's grid. Ctrl++, Ctrl+- and Ctrl+0 make square and text larger,
// smaller and as at first. The main window tells it what to
// show whenever its square, direction or caret line changes; the window
// tells the grid what to mark. It is a dialog that belongs to the main
// window without blocking it: Esc closes it, and the main window's keys
// work in it too (the main window adds them).

#include "core/Grundtypen.h"
#include "core/Paarschritte.h"
#include "core/Zeichentafel.h"

#include <QDialog>
#include <QFont>

#include <cstddef>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace Quadratschrift::Oberflaeche {
class TQuadratansicht;
}

namespace Quadratschrift::Oberflaeche {
struct Gittermarke;
}

class TSchrittfenster : public QDialog {
    Q_OBJECT
public:
    explicit TSchrittfenster(QWidget* Hauptfenster);

    // The line (Windows-1252) numbered Nummer, over this square and in this
    // direction. The selected row stays where the line still has it; another
    // line starts at its first pair.
    void Zeigen(std::string_view Zeile, std::size_t Nummer, const Quadratschrift::Zeichentafel& Tafel,
                Quadratschrift::Alphabetmodus Modus, Quadratschrift::Richtung d);

    // No rows while the square is being built (while the key prompt is open).
    void Warten();

    // How the square was made, shown above the steps; nothing for a square
    // that needs no telling.
    void AufbauZeigen(const QString& Text);

    // Beside the main window, within the screen.
    void DanebenZeigen();

    // 0 as at first; each step a quarter larger or smaller.
    void ZoomSetzen(int Stufe);
    double Zoomfaktor() const;

signals:
    // The cells to mark in the grid; none once the window closes.
    void MarkenGeaendert(const std::vector<Quadratschrift::Oberflaeche::Gittermarke>& Marken);

protected:
    void hideEvent(QHideEvent* Ereignis) override;

private slots:
    void ZurueckClick();
    void WeiterClick();
    // The table as text on the clipboard, as the filter's --schritte writes it.
    void KopierenClick();
    // The square with its marks and the table, through the system's print dialog.
    void DruckenClick();
    void ZeileGewaehlt(int Reihe);

private:
    QString Erklaerung(int Reihe) const;
    std::vector<std::string> Tabelle() const;
    QString Paarerklaerung(const Quadratschrift::Paarschritt& p, bool Letztes) const;
    QString Regelerklaerung(const Quadratschrift::Paarschritt& p) const;
    QString Wiederherstellungserklaerung() const;

    QLabel* Aufbau;
    Quadratschrift::Oberflaeche::TQuadratansicht* Quadrat;
    bool Quadratgezeigt = false;
    QListWidget* Schrittliste;
    QLabel* Beschreibung;
    QPushButton* Zurueck;
    QPushButton* Weiter;
    QPushButton* Kopieren;
    QPushButton* Drucken;
    QFont Grundschrift;
    QFont Gleichbreit;
    int Zoomstufe = 0;
    QSize Ungezoomt;  // the window's size at zoom 0

    Quadratschrift::Zeichentafel Tafel;
    Quadratschrift::Alphabetmodus Modus = Quadratschrift::Alphabetmodus::Standardmatrix;
    Quadratschrift::Richtung Richtung = Quadratschrift::Richtung::Codieren;
    Quadratschrift::Zeilenschritte Schritte;
    std::size_t Zeilennummer = 0;  // 0: no line shown yet
    int Aufgehoben = -1;           // the selected row while Warten shows none
    bool Aufgefuellt = false;  // the line had odd length and got the filler
};
