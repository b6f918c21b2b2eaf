#include "Bildschirmmitte.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

class TZentrierer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override
    {
        if (Ereignis->type() == QEvent::Show) {
            auto* Fenster = static_cast<QWidget*>(Objekt);
            QScreen* Bildschirm = Fenster->screen() ? Fenster->screen() : QGuiApplication::primaryScreen();
            if (Bildschirm) {
                QRect Rahmen = Fenster->frameGeometry();
                Rahmen.moveCenter(Bildschirm->availableGeometry().center());
                Fenster->move(Rahmen.topLeft());
            }
        }
        return false;
    }
};

} // namespace

void InBildschirmmitteZeigen(QWidget* Fenster)
{
    Fenster->installEventFilter(new TZentrierer(Fenster));
}
