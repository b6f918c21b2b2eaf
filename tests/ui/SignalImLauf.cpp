// SPDX-License-Identifier: GPL-3.0-or-later
// The main window set up as the program sets it up, with the signals that
// end the program taken by its main thread, and SIGTERM sent to the process
// while Start or Speichern works on 16 MiB of short lines:
//   quadratschrift_signal_im_lauf Start
//   quadratschrift_signal_im_lauf Speichern DATEI
// It says „läuft“ when it sends the signal and „fertig“ once the command has
// returned; SignalImLauf.sh checks what the signal did.

#include "ui/Cp1252Textfeld.h"
#include "ui/Dialoge.h"
#include "ui/Matrixver.h"
#include "ui/Signalannahme.h"

#include "dateien/Signale.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

using namespace Quadratschrift::Oberflaeche;

class Antworten : public Standarddialoge {
public:
    explicit Antworten(QString Name) : Name(std::move(Name)) {}
    std::optional<QString> Datei(QFileDialog&) override { return Name; }
    void Fehler(QWidget*, const QString&, const QString& Text) override
    {
        std::printf("Fehler: %s\n", qPrintable(Text));
    }

private:
    QString Name;
};

std::string Kurzzeilen()
{
    std::string Text;
    for (int i = 0; i < (16 << 20) / 2; ++i) {
        Text.push_back(static_cast<char>('A' + i % 26));
        Text.push_back('\n');
    }
    return Text;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool Speichern = argc > 2 && std::strcmp(argv[1], "Speichern") == 0;
    if (!Speichern && !(argc > 1 && std::strcmp(argv[1], "Start") == 0))
        return 2;
    Quadratschrift::Dateien::SignaleEinrichten();
    const int Kanal = Quadratschrift::Dateien::SignaleDemHauptfadenGeben();
    QApplication Anwendung(argc, argv);
    if (Kanal < 0)
        return 77;
    SignaleAnnehmen(Kanal);

    TMatrixcode Fenster;
    Fenster.DialogeSetzen(std::make_unique<Antworten>(Speichern ? QString::fromLocal8Bit(argv[2]) : QString()));
    Fenster.show();
    auto* Box = Fenster.findChild<Cp1252Textfeld*>(QString::fromLatin1(Speichern ? "Ausgabe" : "Eingabe"));
    Box->Cp1252TextSetzen(Kurzzeilen());
    QCoreApplication::processEvents();

    bool Drin = false;
    QTimer Zeitgeber;
    Zeitgeber.setInterval(0);
    QObject::connect(&Zeitgeber, &QTimer::timeout, &Fenster, [&] {
        if (!Drin)
            return;
        Drin = false;
        std::puts("läuft");
        std::fflush(stdout);
        ::kill(::getpid(), SIGTERM);
    });
    Zeitgeber.start();
    Drin = true;
    Fenster.findChild<QAction*>(QString::fromLatin1(Speichern ? "Speichern" : "Start"))->trigger();
    Drin = false;
    std::puts("fertig");
    std::fflush(stdout);
    // A signal that waited is taken now.
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
        ::usleep(10000);
    }
    return 0;
}
