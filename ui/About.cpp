// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/About.h"

#include "ui/Aussehen.h"
#include "ui/Infofenster.h"
#include "ui/Kontakt.h"

#include <QLabel>
#include <QPixmap>

using namespace Quadratschrift::Oberflaeche;

QPointer<TAutor> Autor;

TAutor::TAutor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Autor"));
    InfofensterEinrichten(this, QStringLiteral("Der Autor"), Aussehen::Autor::Flaeche, false);

    // The hand cursor invites a click that does nothing; the hint is what the mouse finds.
    auto* Bild = new QLabel(this);
    Bild->setObjectName(QStringLiteral("Bild"));
    const QPixmap Portrait(QStringLiteral(":/quadratschrift/autor.png"));
    Bild->setPixmap(Portrait);
    Bild->setGeometry(QRect(Aussehen::Autor::Bild, Portrait.size()));
    Bild->setCursor(Qt::PointingHandCursor);
    Bild->setToolTip(Kontakt::Autorbeiname.toString());
    Bild->setAccessibleName(windowTitle());
}
