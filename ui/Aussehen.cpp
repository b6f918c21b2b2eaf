// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Aussehen.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace Quadratschrift::Oberflaeche::Aussehen {

// Turns lists of face names into fonts, and recolours single widgets through a changed copy of
// their palette, which keeps its other colours.
QStringList Familien(std::span<const QStringView> Namen)
{
    QStringList Liste;
    for (const QStringView Name : Namen)
        Liste << Name.toString();
    return Liste;
}

QFont Schrift(std::span<const QStringView> Namen, int Pixel, bool Fett)
{
    QFont Ergebnis;
    // Qt tries the families in this order, so a later name only stands in for a missing earlier
    // one.
    Ergebnis.setFamilies(Familien(Namen));
    Ergebnis.setPixelSize(Pixel);
    Ergebnis.setBold(Fett);
    return Ergebnis;
}

void TextfarbeSetzen(QWidget* Element, const QColor& Farbe)
{
    QPalette Farben = Element->palette();
    Farben.setColor(QPalette::WindowText, Farbe);
    Element->setPalette(Farben);
}

void HintergrundSetzen(QWidget* Element, const QColor& Farbe)
{
    QPalette Farben = Element->palette();
    Farben.setColor(QPalette::Window, Farbe);
    Element->setPalette(Farben);
    // Without this a child widget leaves its Window colour unpainted and the parent's background
    // shows through.
    Element->setAutoFillBackground(true);
}

} // namespace Quadratschrift::Oberflaeche::Aussehen
