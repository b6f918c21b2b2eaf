// Start-up and end of the window program: the main window first (it builds
// the standard table as it is created), then the three information windows,
// hidden; the event loop runs until the main window has closed.

#include "About.h"
#include "Dialoge.h"
#include "HilfeRegeln.h"
#include "Info.h"
#include "Matrixver.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication Anwendung(argc, argv);
    // The desktop entry the windows belong to: the desktop takes name and icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quadratschrift.Quadratschrift"));

    // Qt's standard dialogs speak German like the rest of the program.
    QTranslator QtTexte;
    if (Quadratschrift::Oberflaeche::QtUebersetzungLaden(QtTexte))
        QApplication::installTranslator(&QtTexte);

    Matrixcode = new TMatrixcode;
    InfoBox = new TInfoBox;
    RegelnBox = new TRegelnBox;
    Autor = new TAutor;
    InfoBox->AutorfensterSetzen(Autor);
    Matrixcode->HilfefensterSetzen(RegelnBox, InfoBox);

    Matrixcode->show();
    const int Ergebnis = QApplication::exec();

    delete Autor;
    delete RegelnBox;
    delete InfoBox;
    delete Matrixcode;
    return Ergebnis;
}
