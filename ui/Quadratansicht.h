// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The square in the window „Schritte“, large enough for a projector: the
// bordered table with the same marks as the main window's grid, its border
// cells shaded apart from the square's own, every character shown (a space
// as ␣) and named in its cell's tooltip. It grows with its room, square and
// centred; Zoom sets how large its cells are at least.

#include "core/Zeichentafel.h"
#include "ui/Gitter.h"

#include <QWidget>

#include <vector>

class QTableWidget;

namespace Quadratschrift::Oberflaeche {

// Light enough beside the marks' colours and the white of the square.
inline constexpr QColor Randfarbe(222, 222, 222);

class TQuadratansicht : public QWidget {
    Q_OBJECT
public:
    explicit TQuadratansicht(QWidget* Eltern);

    void TafelZeigen(const Zeichentafel& Tafel);
    void MarkenZeigen(const std::vector<Gittermarke>& Marken);
    // 1 is the size at start; the smallest cell grows with it.
    void Zoom(double Faktor);

    QTableWidget* Gitter() const { return Zellen; }
    int Zellgroesse() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* Ereignis) override;

private:
    void Einpassen();

    QTableWidget* Zellen;
    double Faktor = 1.0;
};

} // namespace Quadratschrift::Oberflaeche
