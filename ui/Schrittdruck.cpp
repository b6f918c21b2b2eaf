// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Schrittdruck.h"

#include "ui/Gitter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>

#include <algorithm>

namespace Quadratschrift::Oberflaeche {

namespace {

// Writes text wrapped to the page's width from y on, on a new page when the
// page is full; gives the y below it.
class Seitenschreiber {
public:
    Seitenschreiber(QPainter& Maler, QPrinter& Drucker) : Maler(Maler), Drucker(Drucker) {}

    // The printable area, from the painter's origin at its top left.
    QRectF Seite() const { return {QPointF(0, 0), QSizeF(Drucker.pageLayout().paintRectPixels(Drucker.resolution()).size())}; }

    // Room for Hoehe more: a new page when it doesn't fit below y.
    void Platz(qreal Hoehe)
    {
        if (y > 0 && y + Hoehe > Seite().bottom()) {
            Drucker.newPage();
            y = 0;
        }
    }

    // Prose wraps between words, a row of the table anywhere.
    void Text(const QString& Zeilen, const QFont& Schrift, int Umbruch = Qt::TextWordWrap)
    {
        Maler.setFont(Schrift);
        const QRectF Rahmen(0, 0, Seite().width(), 1e6);
        const QRectF Noetig = Maler.boundingRect(Rahmen, Umbruch, Zeilen);
        Platz(Noetig.height());
        Maler.drawText(QRectF(0, y, Seite().width(), Noetig.height()), Umbruch, Zeilen);
        y += Noetig.height();
    }

    void Abstand(qreal Hoehe) { y += Hoehe; }

    QPainter& Maler;
    QPrinter& Drucker;
    qreal y = 0;
};

// The square as the window shows it, cells of the given size from the top left.
void QuadratZeichnen(QPainter& Maler, const QTableWidget& Quadrat, QPointF Ecke, qreal Zelle, const QFont& Schrift)
{
    QFont Zellschrift = Schrift;
    Zellschrift.setBold(true);
    Zellschrift.setPixelSize(std::max(1, static_cast<int>(Zelle * 0.55)));
    Maler.setFont(Zellschrift);
    for (int r = 0; r < Quadrat.rowCount(); ++r) {
        for (int c = 0; c < Quadrat.columnCount(); ++c) {
            const QTableWidgetItem* Eintrag = Quadrat.item(r, c);
            const QRectF Feld(Ecke.x() + c * Zelle, Ecke.y() + r * Zelle, Zelle, Zelle);
            const QBrush Grund = Eintrag ? Eintrag->background() : QBrush();
            Maler.fillRect(Feld, Grund.style() == Qt::NoBrush ? QBrush(Qt::white) : Grund);
            Maler.setPen(QPen(Qt::gray, 0));
            Maler.drawRect(Feld);
            if (!Eintrag)
                continue;
            Maler.setPen(Qt::black);
            Maler.drawText(Feld, Qt::AlignCenter, Eintrag->text());
            // The frames' widths are the screen's: scaled to the cell.
            Maler.save();
            Maler.translate(Feld.topLeft());
            Maler.scale(Zelle / 34.0, Zelle / 34.0);
            MarkenZeichnen(&Maler, QRectF(0, 0, 34, 34), Eintrag->data(Markenrolle).toInt(), Eintrag->text());
            Maler.restore();
        }
    }
}

} // namespace

bool SchritteDrucken(QPrinter& Drucker, const Schrittblatt& Blatt)
{
    QPainter Maler;
    if (!Maler.begin(&Drucker))
        return false;
    Seitenschreiber Seite(Maler, Drucker);
    const qreal Punkt = Drucker.resolution() / 72.0;

    QFont Normal(QStringLiteral("DejaVu Sans"));
    Normal.setPixelSize(static_cast<int>(10 * Punkt));
    QFont Titel = Normal;
    Titel.setPixelSize(static_cast<int>(16 * Punkt));
    Titel.setBold(true);
    QFont Gleichbreit(QStringLiteral("DejaVu Sans Mono"));
    Gleichbreit.setStyleHint(QFont::Monospace);
    Gleichbreit.setPixelSize(static_cast<int>(10 * Punkt));

    Seite.Text(Blatt.Ueberschrift, Titel);
    if (!Blatt.Aufbau.isEmpty())
        Seite.Text(Blatt.Aufbau, Normal);
    Seite.Abstand(8 * Punkt);

    if (Blatt.Quadrat && Blatt.Quadrat->rowCount() > 0) {
        // 7 cm for the square, less on a narrow page.
        const qreal Breite = std::min(Seite.Seite().width(), Drucker.resolution() * 7.0 / 2.54);
        const qreal Zelle = Breite / Blatt.Quadrat->rowCount();
        Seite.Platz(Breite);
        QuadratZeichnen(Maler, *Blatt.Quadrat, QPointF(0, Seite.y), Zelle, Normal);
        Seite.Abstand(Breite + 12 * Punkt);
    }

    QFont Fett = Gleichbreit;
    Fett.setBold(true);
    for (int i = 0; i < Blatt.Reihen.size(); ++i)
        Seite.Text(Blatt.Reihen[i], i == Blatt.Gewaehlt ? Fett : Gleichbreit, Qt::TextWrapAnywhere);
    if (!Blatt.Erklaerung.isEmpty()) {
        Seite.Abstand(8 * Punkt);
        Seite.Text(Blatt.Erklaerung, Normal);
    }
    return Maler.end();
}

} // namespace Quadratschrift::Oberflaeche
