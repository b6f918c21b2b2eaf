// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Signalannahme.h"

#include "dateien/Signale.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

namespace Quadratschrift::Oberflaeche {

namespace {

QPointer<QSocketNotifier> Annahme;
int Aufschuebe = 0;

} // namespace

void SignaleAnnehmen(int Kanal)
{
    Annahme = new QSocketNotifier(Kanal, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(Annahme, &QSocketNotifier::activated, Annahme,
                     [Kanal] { Dateien::SignalAusKanal(Kanal); });
    Annahme->setEnabled(Aufschuebe == 0);
}

TSignalaufschub::TSignalaufschub()
{
    ++Aufschuebe;
    if (Annahme)
        Annahme->setEnabled(false);
}

TSignalaufschub::~TSignalaufschub()
{
    // The descriptor stays readable while a signal waits in it: the event
    // loop takes it as soon as it looks again.
    if (--Aufschuebe == 0 && Annahme)
        Annahme->setEnabled(true);
}

} // namespace Quadratschrift::Oberflaeche
