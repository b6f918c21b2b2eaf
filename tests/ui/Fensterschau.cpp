// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one information window as the program does, for screenshots:
// quadratschrift-fensterschau regeln|info|autor
#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Sitzungsbus.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // As the program: no session bus of its own where none is given.
    Quadratschrift::Oberflaeche::OhneEigenenSitzungsbus();
    QApplication Anwendung(argc, argv);
    const QString Welches = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    TRegelnBox Regeln;
    TInfoBox Info;
    TAutor Autorfenster;
    Info.AutorfensterSetzen(&Autorfenster);
    if (Welches == QLatin1String("regeln"))
        return Regeln.exec() >= 0 ? 0 : 1;
    if (Welches == QLatin1String("info"))
        return Info.exec() >= 0 ? 0 : 1;
    if (Welches == QLatin1String("autor"))
        return Autorfenster.exec() >= 0 ? 0 : 1;
    std::fprintf(stderr, "Aufruf: quadratschrift-fensterschau regeln|info|autor\n");
    return 2;
}
