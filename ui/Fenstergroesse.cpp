// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fenstergroesse.h"

#include <QEvent>
#include <QSize>
#include <QWidget>

namespace Quadratschrift::Oberflaeche {

namespace {

// Puts a watcher on a window that takes back a maximised or full-screen state after it has been
// set. GroesseFesthalten fixes the size first and then uses the same watcher. The watcher is the
// window's child and goes with it. Clearing the state causes another change event, but neither
// flag is set then, so it ends there.
constexpr Qt::WindowStates Vergroessert = Qt::WindowMaximized | Qt::WindowFullScreen;

class TGroessenwache : public QObject {
public:
    explicit TGroessenwache(QWidget* Fenster) : QObject(Fenster), Fenster(Fenster) { Fenster->installEventFilter(this); }

    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override
    {
        if (Objekt == Fenster && Ereignis->type() == QEvent::WindowStateChange && (Fenster->windowState() & Vergroessert))
            // Once the change has been handled; a minimised window stays minimised.
            QMetaObject::invokeMethod(
                this, [this] { Fenster->setWindowState(Fenster->windowState() & ~Vergroessert); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* Fenster;
};

} // namespace

void GroesseFesthalten(QWidget* Fenster, QSize Groesse)
{
    Fenster->setFixedSize(Groesse);
    VergroessernVerhindern(Fenster);
}

void VergroessernVerhindern(QWidget* Fenster)
{
    new TGroessenwache(Fenster);
}

} // namespace Quadratschrift::Oberflaeche
