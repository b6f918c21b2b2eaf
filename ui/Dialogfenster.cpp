// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogfenster.h"

#include "ui/Fensterart.h"
#include "ui/Fenstergroesse.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace Quadratschrift::Oberflaeche {

namespace {

// Keeps a modal dialog and its owner together: minimised with it and shown
// again with it. Each step goes the way a window manager that minimises a
// window with the one it belongs to goes anyway, so the two never work
// against each other.
class TDialogbesitz : public QObject {
public:
    explicit TDialogbesitz(QDialog* Fenster) : QObject(Fenster), Fenster(Fenster), Beobachtet(Fenster)
    {
        Fenster->installEventFilter(this);
    }

    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override
    {
        // Compared as a QObject: the dialog's last events come while it is
        // being destroyed, when it is a QDialog no more.
        if (Objekt == Beobachtet && Ereignis->type() == QEvent::Show && !Ereignis->spontaneous()) {
            BesitzerSetzen();
            VergroessernNichtAnbieten(Fenster);
        }
        else if (Objekt == Beobachtet && Ereignis->type() == QEvent::WindowStateChange)
            // Once the window manager's other changes have come in too.
            QMetaObject::invokeMethod(this, &TDialogbesitz::Mitnehmen, Qt::QueuedConnection);
        else if (Besitzer && Objekt == Besitzer && Ereignis->type() == QEvent::WindowStateChange)
            QMetaObject::invokeMethod(this, &TDialogbesitz::Zurueckholen, Qt::QueuedConnection);
        return false;
    }

private:
    // A window without a parent widget (the information windows) belongs to
    // the window that was active when it opened; Qt would leave it to no one.
    void BesitzerSetzen()
    {
        QWindow* Eigenes = Fenster->windowHandle();
        if (!Eigenes)
            return;
        if (!Fenster->parentWidget()) {
            QWidget* Aktiv = QApplication::activeWindow();
            Eigenes->setTransientParent(Aktiv && Aktiv != Fenster ? Aktiv->windowHandle() : nullptr);
        }
        if (Besitzer != Eigenes->transientParent()) {
            if (Besitzer)
                Besitzer->removeEventFilter(this);
            Besitzer = Eigenes->transientParent();
            if (Besitzer)
                Besitzer->installEventFilter(this);
        }
    }

    static bool Minimiert(const QWindow* Fenster) { return Fenster->windowStates() & Qt::WindowMinimized; }

    // The modal dialog minimised: its owner, which waits for it, goes too.
    void Mitnehmen()
    {
        if (Fenster->isMinimized() && Fenster->isModal() && Besitzer && Besitzer->isVisible() && !Minimiert(Besitzer))
            Besitzer->showMinimized();
    }

    // The owner shown again: the modal dialog it waits for comes back with it.
    void Zurueckholen()
    {
        if (Besitzer && !Minimiert(Besitzer) && Fenster->isVisible() && Fenster->isMinimized() && Fenster->isModal())
            Fenster->showNormal();
    }

    // The dialog owns this object: it outlives it.
    QDialog* const Fenster;
    const QObject* const Beobachtet;
    QPointer<QWindow> Besitzer;
};

} // namespace

void DialogfensterEinrichten(QDialog* Fenster, bool MitMinimieren)
{
    Qt::WindowFlags Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    if (MitMinimieren)
        Flags |= Qt::WindowMinimizeButtonHint;
    Fenster->setWindowFlags(Flags | (Fenster->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    // A window manager that offers maximising all the same, or a pager's
    // request, is undone.
    VergroessernVerhindern(Fenster);
    new TDialogbesitz(Fenster);
}

} // namespace Quadratschrift::Oberflaeche
