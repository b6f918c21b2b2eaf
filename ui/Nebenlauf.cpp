// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Nebenlauf.h"

#include <QEventLoop>
#include <QMetaObject>

#include <system_error>
#include <thread>

namespace Quadratschrift::Oberflaeche {

bool TNebenlauf::Laufen(const std::function<void(const std::atomic<bool>&)>& Arbeit)
{
    Abbruch = false;
    QEventLoop Warten;
    std::exception_ptr Fehler;
    std::atomic<bool> Fertig{false};
    const auto Lauf = [&] {
        try {
            Arbeit(Abbruch);
        } catch (...) {
            Fehler = std::current_exception();
        }
        Fertig = true;
        QMetaObject::invokeMethod(&Warten, &QEventLoop::quit, Qt::QueuedConnection);
    };
    std::thread Faden;
    try {
        Faden = std::thread(Lauf);
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, with the window waiting.
        Lauf();
    }
    if (Faden.joinable()) {
        Schleife = &Warten;
        // Ends when the work has, when Abbrechen is called, or when the
        // program's event loop is told to end (which ends every loop).
        Warten.exec();
        Schleife = nullptr;
        if (!Fertig)
            Abbruch = true;
        Faden.join();
    }
    if (Fehler)
        std::rethrow_exception(Fehler);
    return !Abbruch;
}

void TNebenlauf::Abbrechen()
{
    if (!Schleife)
        return;
    Abbruch = true;
    Schleife->quit();
}

} // namespace Quadratschrift::Oberflaeche
