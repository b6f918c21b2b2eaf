#include "ui/Dialogfenster.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace Quadratschrift::Oberflaeche {

namespace {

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
        if (Objekt != Beobachtet)
            return false;
        if (Ereignis->type() == QEvent::Show && !Ereignis->spontaneous())
            BesitzerSetzen();
        else if (Ereignis->type() == QEvent::WindowStateChange && Fenster->isMinimized())
            // Once the window manager is done: it may be minimising the owner as well.
            QMetaObject::invokeMethod(this, &TDialogbesitz::Allein, Qt::QueuedConnection);
        return false;
    }

private:
    // A window without a parent widget (the information windows) belongs to
    // the window that was active when it opened; Qt would leave it to no one.
    void BesitzerSetzen()
    {
        QWindow* Eigenes = Fenster->windowHandle();
        if (!Eigenes || Fenster->parentWidget())
            return;
        QWidget* Aktiv = QApplication::activeWindow();
        Eigenes->setTransientParent(Aktiv && Aktiv != Fenster ? Aktiv->windowHandle() : nullptr);
    }

    void Allein()
    {
        if (!Fenster->isMinimized() || !Fenster->isModal())
            return;
        const QWindow* Eigenes = Fenster->windowHandle();
        const QWindow* Besitzer = Eigenes ? Eigenes->transientParent() : nullptr;
        if (Besitzer && Besitzer->isVisible() && !(Besitzer->windowStates() & Qt::WindowMinimized))
            Fenster->showNormal();
    }

    // The dialog owns this object: it outlives it.
    QDialog* const Fenster;
    const QObject* const Beobachtet;
};

} // namespace

void DialogfensterEinrichten(QDialog* Fenster, bool MitMinimieren)
{
    Qt::WindowFlags Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    if (MitMinimieren)
        Flags |= Qt::WindowMinimizeButtonHint;
    Fenster->setWindowFlags(Flags | (Fenster->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    new TDialogbesitz(Fenster);
}

} // namespace Quadratschrift::Oberflaeche
