// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Tastaturfokus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace Quadratschrift::Oberflaeche {

namespace {

class TFokuswache : public QObject {
public:
    explicit TFokuswache(QWidget* Hauptfenster) : QObject(Hauptfenster), Hauptfenster(Hauptfenster)
    {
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
        if (!Ziel)
            Ziel = Hauptfenster;
        if (Ziel && Ziel->isVisible() && !Ziel->isMinimized() && QApplication::activeWindow() != Ziel)
            Ziel->activateWindow();
    }

    QPointer<QWidget> Hauptfenster;
};

} // namespace

void TastaturfokusHalten(QWidget* Hauptfenster)
{
    new TFokuswache(Hauptfenster);
}

} // namespace Quadratschrift::Oberflaeche
