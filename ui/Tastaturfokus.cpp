// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Tastaturfokus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace Quadratschrift::Oberflaeche {

namespace {

class TFokuswache : public QObject {
public:
    TFokuswache(QWidget* Hauptfenster, const QList<QWidget*>& Felder) : QObject(Hauptfenster), Hauptfenster(Hauptfenster)
    {
        for (QWidget* Feld : Felder)
            Schreibfelder << Feld;
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override
    {
        const auto Typ = Ereignis->type();
        if ((Typ != QEvent::Show && Typ != QEvent::Hide) || !Objekt->isWidgetType())
            return false;
        const auto* Fenster = static_cast<QWidget*>(Objekt);
        const bool Hauptfenstergezeigt = Typ == QEvent::Show && Fenster == Hauptfenster;
        // A modal window hidden, once it is gone and its event loop has ended;
        // or a dialog that stands beside the main window, as „Schritte“ does.
        const bool Dialoggeschlossen = Typ == QEvent::Hide && Fenster->isWindow()
                                       && (Fenster->isModal() || Fenster->windowType() == Qt::Dialog);
        if ((Hauptfenstergezeigt || Dialoggeschlossen) && !Ereignis->spontaneous())
            QMetaObject::invokeMethod(this, &TFokuswache::Zurueckgeben, Qt::QueuedConnection);
        return false;
    }

private:
    void Zurueckgeben()
    {
        QWidget* Ziel = QApplication::activeModalWidget();
        if (!Ziel) {
            Ziel = Hauptfenster;
            FeldWaehlen();
        }
        if (Ziel && Ziel->isVisible() && !Ziel->isMinimized() && QApplication::activeWindow() != Ziel)
            Ziel->activateWindow();
    }

    // The window's focus widget is where the keyboard goes once the window
    // is active, with or without a window manager.
    void FeldWaehlen()
    {
        if (!Hauptfenster || Schreibfelder.isEmpty())
            return;
        const QWidget* Jetzt = Hauptfenster->focusWidget();
        if (std::any_of(Schreibfelder.cbegin(), Schreibfelder.cend(),
                        [Jetzt](const QPointer<QWidget>& Feld) { return Feld && Feld == Jetzt; }))
            return;
        if (QWidget* Erstes = Schreibfelder.front(); Erstes && Erstes->isEnabled())
            Erstes->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> Hauptfenster;
    QList<QPointer<QWidget>> Schreibfelder;
};

} // namespace

void TastaturfokusHalten(QWidget* Hauptfenster, const QList<QWidget*>& Schreibfelder)
{
    new TFokuswache(Hauptfenster, Schreibfelder);
}

} // namespace Quadratschrift::Oberflaeche
