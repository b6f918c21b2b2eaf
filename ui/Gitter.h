// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window's grid shows beside the square: the marks of the
// pair that the steps window looks at, the name of the square in its
// tooltip, and the square copied as text.

#include "core/Grundtypen.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QTableWidget;

namespace Quadratschrift::Oberflaeche {

// A cell's marks, as flags: a cell may be both where a pair stands and
// where its result is read.
enum Zellmarke : int { KeineMarke = 0, Paarmarke = 1, Ergebnismarke = 2 };
// The item data role that holds a cell's marks, and the one that holds the
// background a cell has without marks (none: the grid's own).
inline constexpr int Markenrolle = Qt::UserRole + 1;
inline constexpr int Grundfarbrolle = Qt::UserRole + 2;

// Light enough that the black letters stay readable on them.
inline constexpr QColor Paarfarbe(255, 214, 92);
inline constexpr QColor Ergebnisfarbe(140, 200, 255);

struct Gittermarke {
    int Zeile = 0;
    int Spalte = 0;
    int Marken = KeineMarke;
};

// Takes all marks off the grid, then sets these.
void MarkenSetzen(QTableWidget* Gitter, const std::vector<Gittermarke>& Marken);

// Draws a cell's marks over its background: a frame that tells the two
// kinds apart without colour (solid for the pair, dashed for the result),
// and for a cell of both kinds the pair's colour over its upper left half,
// under the cell's text again.
void MarkenZeichnen(QPainter* Maler, const QRectF& Zelle, int Marken, const QString& Text);

// Draws a cell with its marks.
class Markenrahmen : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Maler, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};

// „Standardmatrix“, or the mode and the key: „Standardalphabet, Schlüssel 4711“.
QString Quadratname(Alphabetmodus Modus, std::optional<std::int32_t> Schluessel);
// A keyword square: „Schlüsselwort „PLAYFAIR EXAMPLE“, 5 × 5“.
QString Wortquadratname(const QString& Wort, Alphabetmodus Alphabet);

// Each cell's tooltip names its character („großes I“, „kleines L“,
// „Leerzeichen“), since I and l look alike in the grid's face; the square's
// name follows on a line of its own.
void ZelltippsSetzen(QTableWidget* Gitter, const QString& Quadratname);

// Ctrl+C in the grid copies the selected cells (a row per line, cells
// separated by tabs), or the whole square when none is selected; the context
// menu's „Quadrat kopieren“ always the whole square. Quadrattext gives the
// square as the filter's -t prints it. A selection is two cells or more,
// dragged over or taken with Shift: a click, or an arrow key, selects
// nothing, so that no single cell stands out in the colour of a mark.
void KopierenEinrichten(QTableWidget* Gitter, const std::function<QString()>& Quadrattext);

} // namespace Quadratschrift::Oberflaeche
