// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Bildschirmmitte.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Quadratschrift::Oberflaeche {

namespace {

// Centres the window's frame on the screen's free area, and keeps its top
// left corner, with the menu and the controls there, on the screen when the
// window is larger than the screen. The window is placed by its client area
// with the frame as given: Qt's own idea of the frame, which a move by the
// frame's corner would go by, is the one from before a window manager that
// framed the window after it was shown.
void Zentrieren(QWidget* Fenster, const QMargins& Rahmen)
{
    const QScreen* Bildschirm = Fenster->screen() ? Fenster->screen() : QGuiApplication::primaryScreen();
    if (!Bildschirm)
        return;
    const QRect Frei = Bildschirm->availableGeometry();
    QRect Aussen = QRect(QPoint(0, 0), Fenster->size()).marginsAdded(Rahmen);
    Aussen.moveCenter(Frei.center());
    const int Links = std::max(Frei.left(), std::min(Aussen.left(), Frei.right() + 1 - Aussen.width()));
    const int Oben = std::max(Frei.top(), std::min(Aussen.top(), Frei.bottom() + 1 - Aussen.height()));
    Fenster->setGeometry(QRect(QPoint(Links + Rahmen.left(), Oben + Rahmen.top()), Fenster->size()));
}

QMargins Rahmen(const QWidget* Fenster)
{
    const QWindow* Fensterobjekt = Fenster->windowHandle();
    return Fensterobjekt ? Fensterobjekt->frameMargins() : QMargins();
}

// A window manager frames a window only once it is on the screen, and one that
// starts later frames the windows it finds: the window is centred when it is
// shown, with the frame it had before (none the first time), and once more
// when it is first drawn with a frame that differs, whenever that is.
class TZentrierer : public QObject {
public:
    explicit TZentrierer(QWidget* Fenster) : QObject(Fenster), Fenster(Fenster) { Fenster->installEventFilter(this); }

    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override
    {
        if (Objekt == Fenster && Ereignis->type() == QEvent::Show && !Ereignis->spontaneous()) {
            // A window restored from the task bar stays where the user left it.
            Angenommen = Rahmen(Fenster);
            Zentrieren(Fenster, Angenommen);
            RahmenAbwarten = true;
            if (QWindow* Fensterobjekt = Fenster->windowHandle(); Fensterobjekt != Beobachtet) {
                Fensterobjekt->installEventFilter(this);
                Beobachtet = Fensterobjekt;
            }
        } else if (Objekt == Fenster && Ereignis->type() == QEvent::Hide) {
            RahmenAbwarten = false;
        } else if (Objekt == Beobachtet && Ereignis->type() == QEvent::Expose && RahmenAbwarten) {
            const QMargins Wirklich = Rahmen(Fenster);
            if (!Wirklich.isNull()) {
                RahmenAbwarten = false;
                if (Wirklich != Angenommen)
                    Zentrieren(Fenster, Wirklich);
            }
        }
        return false;
    }

private:
    QWidget* Fenster;
    QPointer<QWindow> Beobachtet;
    QMargins Angenommen;
    bool RahmenAbwarten = false;
};

} // namespace

void InBildschirmmitteZeigen(QWidget* Fenster)
{
    new TZentrierer(Fenster);
}

} // namespace Quadratschrift::Oberflaeche
