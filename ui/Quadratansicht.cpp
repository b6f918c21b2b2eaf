// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Quadratansicht.h"

#include "ui/Zeichennamen.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace Quadratschrift::Oberflaeche {

namespace {

// The smallest cell at zoom 1, and the cell a window gives it at first.
constexpr int Mindestzelle = 22;
constexpr int Vorzugszelle = 34;

// At least 1, because Einpassen divides by it and a resize can come before the first TafelZeigen,
// while the table has no rows.
int Anzahl(const QTableWidget* Zellen)
{
    return std::max(1, Zellen->rowCount());
}

} // namespace

TQuadratansicht::TQuadratansicht(QWidget* Eltern) : QWidget(Eltern), Zellen(new QTableWidget(this))
{
    Zellen->setObjectName(QStringLiteral("GrossesQuadrat"));
    Zellen->setAccessibleName(QStringLiteral("Quadrat"));
    for (QHeaderView* Kopf : {Zellen->horizontalHeader(), Zellen->verticalHeader()}) {
        Kopf->hide();
        // The style's own minimum section size would otherwise keep small cells wider than
        // Einpassen asks.
        Kopf->setMinimumSectionSize(1);
        Kopf->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Einpassen makes the table exactly as large as its cells and frame, so there is nothing to
    // scroll; a bar would take room from the cells.
    Zellen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Zellen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Zellen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Zellen->setSelectionMode(QAbstractItemView::NoSelection);
    Zellen->setFocusPolicy(Qt::NoFocus);
    Zellen->setItemDelegate(new Markenrahmen(Zellen));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Builds all items anew from one string that runs row by row: with n = 7, characters 0 to 6 fill
// row 0 and character 7 begins row 1.
void TQuadratansicht::TafelZeigen(const Zeichentafel& Tafel)
{
    const int n = Tafel.Anzeigegroesse();
    const std::string Zeichen = Tafel.Anzeigezellen();
    Zellen->clear();
    Zellen->setRowCount(n);
    Zellen->setColumnCount(n);
    std::size_t Naechste = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const char x = Zeichen[Naechste++];
            auto* Zelle = new QTableWidgetItem(SichtbaresZeichen(x));
            Zelle->setTextAlignment(Qt::AlignCenter);
            Zelle->setToolTip(Zeichenname(x));
            if (r == 0 || c == 0 || r == n - 1 || c == n - 1) {
                Zelle->setData(Grundfarbrolle, QBrush(Randfarbe));
                Zelle->setBackground(Randfarbe);
            }
            Zellen->setItem(r, c, Zelle);
        }
    }
    // The number of rows may have changed without a resize event, so the cells are fitted here;
    // updateGeometry then tells the layout that the size hints, which count rows, have changed.
    Einpassen();
    updateGeometry();
}

void TQuadratansicht::MarkenZeigen(const std::vector<Gittermarke>& Marken)
{
    MarkenSetzen(Zellen, Marken);
}

// The factor changes just the two size hints. The cells follow the room the widget has, so they
// grow once the layout gives it more.
void TQuadratansicht::Zoom(double NeuerFaktor)
{
    Faktor = NeuerFaktor;
    updateGeometry();
    Einpassen();
}

int TQuadratansicht::Zellgroesse() const
{
    return Zellen->horizontalHeader()->defaultSectionSize();
}

QSize TQuadratansicht::sizeHint() const
{
    // With 7 rows at factor 1.25 this is 7 * 34 * 1.25 = 297.5, rounded to 298, plus the frame on
    // both sides.
    const int Seite = static_cast<int>(std::lround(Anzahl(Zellen) * Vorzugszelle * Faktor)) + 2 * Zellen->frameWidth();
    return {Seite, Seite};
}

QSize TQuadratansicht::minimumSizeHint() const
{
    const int Seite = static_cast<int>(std::lround(Anzahl(Zellen) * Mindestzelle * Faktor)) + 2 * Zellen->frameWidth();
    return {Seite, Seite};
}

void TQuadratansicht::resizeEvent(QResizeEvent* Ereignis)
{
    QWidget::resizeEvent(Ereignis);
    Einpassen();
}

// As large as the room allows, square, in its middle.
void TQuadratansicht::Einpassen()
{
    // With 7 rows, a frame of 2 in all and a room of 300 by 260, a cell is 258 / 7 = 36, the side
    // 254, and the table stands at 23, 3.
    const int n = Anzahl(Zellen);
    const int Rahmen = 2 * Zellen->frameWidth();
    // Where a window has less room than the square asks, smaller: never cut off.
    const int Zelle = std::max(4, (std::min(width(), height()) - Rahmen) / n);
    for (QHeaderView* Kopf : {Zellen->horizontalHeader(), Zellen->verticalHeader()})
        Kopf->setDefaultSectionSize(Zelle);
    QFont Schrift = font();
    Schrift.setBold(true);
    Schrift.setPixelSize(std::max(6, Zelle * 11 / 20));
    Zellen->setFont(Schrift);
    const int Seite = n * Zelle + Rahmen;
    Zellen->setGeometry((width() - Seite) / 2, (height() - Seite) / 2, Seite, Seite);
}

} // namespace Quadratschrift::Oberflaeche
