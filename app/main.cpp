// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and end of the window program: the main window first (it builds
// the standard table as it is created), then the three information windows,
// hidden; the event loop runs until the main window has closed. main owns
// the four windows; the global objects only point at them and are null once
// they are gone.

#include "ui/About.h"
#include "ui/Dialoge.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Matrixver.h"
#include "ui/Signalannahme.h"
#include "ui/Sitzungsbus.h"

#include "app/Programmstart.h"

#include "dateien/Signale.h"

#include <QApplication>
#include <QTranslator>

#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    if (const auto Status = Quadratschrift::Programm::BefehlszeileBeantworten(argc, argv))
        return *Status;
    if (const auto Status = Quadratschrift::Programm::OhneArbeitsflaeche())
        return *Status;
    // Before Qt starts a thread: the signals that end the program wait for
    // the main thread, between its tasks, so none cuts a save in two.
    Quadratschrift::Dateien::SignaleEinrichten();
    const int Signalkanal = Quadratschrift::Dateien::SignaleDemHauptfadenGeben();
    Quadratschrift::Oberflaeche::OhneEigenenSitzungsbus();
    std::optional<Quadratschrift::Programm::Arbeitsflaechenwache> Wache(std::in_place);
    QApplication Anwendung(argc, argv);
    Wache.reset();
    if (Signalkanal >= 0)
        Quadratschrift::Oberflaeche::SignaleAnnehmen(Signalkanal);
    // The desktop entry the windows belong to: the desktop takes name and icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quadratschrift.quadratschrift"));

    // Qt's standard dialogs speak German like the rest of the program.
    QTranslator QtTexte;
    if (Quadratschrift::Oberflaeche::QtUebersetzungLaden(QtTexte))
        QApplication::installTranslator(&QtTexte);

    // Freed in the opposite order, before the application object.
    const auto Hauptfenster = std::make_unique<TMatrixcode>();
    const auto Ueber = std::make_unique<TInfoBox>();
    const auto Regeln = std::make_unique<TRegelnBox>();
    const auto Autorbild = std::make_unique<TAutor>();
    Matrixcode = Hauptfenster.get();
    InfoBox = Ueber.get();
    RegelnBox = Regeln.get();
    Autor = Autorbild.get();

    InfoBox->AutorfensterSetzen(Autor);
    Matrixcode->HilfefensterSetzen(RegelnBox, InfoBox);
    Matrixcode->show();
    return QApplication::exec();
}
