// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Infofenster.h"

#include "ui/Anwendungssymbol.h"
#include "ui/Aussehen.h"
#include "ui/Bildschirmmitte.h"
#include "ui/Dialogfenster.h"

#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace Quadratschrift::Oberflaeche {

// Gives dialogs a common fixed frame, centres headings, and turns a label into something that can
// be clicked. TKlickLabel translates events into signals: a left press is remembered in Gedrueckt
// until the release decides whether it was a click, while a key press reports the click at once.
// The mouse handlers let QLabel do its part before they emit a signal.
void InfofensterEinrichten(QDialog* Fenster, const QString& Titel, QSize Client, bool MitMinimieren)
{
    Fenster->setWindowTitle(Titel);
    // Changing a window flag hides a window already on screen, so this belongs before the first
    // show.
    Fenster->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    DialogfensterEinrichten(Fenster, MitMinimieren);
    Fenster->setFixedSize(Client);
    Fenster->setWindowIcon(Anwendungssymbol());

    Aussehen::HintergrundSetzen(Fenster, Aussehen::Fenstergrund);

    InBildschirmmitteZeigen(Fenster);
}

void ImKastenZentrieren(QLabel* Label, const QRect& Kasten)
{
    Label->setAlignment(Qt::AlignCenter);
    // Needs the label's final font and text. A box at x 50, 100 wide, with a text 140 wide gives x
    // = 50 + (100 - 140) / 2 = 30 and width 140: 20 more on each side. Extra height goes
    // downwards, since y stays.
    const QSize Groesse = Kasten.size().expandedTo(Label->sizeHint());
    Label->setGeometry(Kasten.x() + (Kasten.width() - Groesse.width()) / 2, Kasten.y(), Groesse.width(),
                       Groesse.height());
}

TKlickLabel::TKlickLabel(const QString& Text, QWidget* parent) : QLabel(Text, parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::TabFocus);
}

void TKlickLabel::keyPressEvent(QKeyEvent* Ereignis)
{
    switch (Ereignis->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the number pad carries KeypadModifier; with Ctrl, Shift or Alt the key goes on
        // to QLabel.
        if (Ereignis->modifiers() == Qt::NoModifier || Ereignis->modifiers() == Qt::KeypadModifier) {
            Ereignis->accept();
            emit Geklickt();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(Ereignis);
}

// A label draws no focus of its own; the style's focus frame shows where Tab went.
void TKlickLabel::paintEvent(QPaintEvent* Ereignis)
{
    QLabel::paintEvent(Ereignis);
    if (!hasFocus())
        return;
    QStylePainter Maler(this);
    QStyleOptionFocusRect Rahmen;
    Rahmen.initFrom(this);
    Rahmen.backgroundColor = palette().color(QPalette::Window);
    Maler.drawPrimitive(QStyle::PE_FrameFocusRect, Rahmen);
}

void TKlickLabel::mousePressEvent(QMouseEvent* Ereignis)
{
    // Another button pressed meanwhile clears the mark, so the left button's release no longer
    // counts.
    Gedrueckt = Ereignis->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Ereignis);
}

// A click counts when the button comes up over the label, as with buttons.
void TKlickLabel::mouseReleaseEvent(QMouseEvent* Ereignis)
{
    const bool Klick = Gedrueckt && Ereignis->button() == Qt::LeftButton && rect().contains(Ereignis->position().toPoint());
    // Cleared before the signal, because a slot may open a modal dialog and return late.
    Gedrueckt = false;
    QLabel::mouseReleaseEvent(Ereignis);
    if (Klick)
        emit Geklickt();
}

void TKlickLabel::enterEvent(QEnterEvent* Ereignis)
{
    QLabel::enterEvent(Ereignis);
    emit Betreten();
}

void TKlickLabel::leaveEvent(QEvent* Ereignis)
{
    QLabel::leaveEvent(Ereignis);
    emit Verlassen();
}

} // namespace Quadratschrift::Oberflaeche
