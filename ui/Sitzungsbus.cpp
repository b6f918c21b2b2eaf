// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Sitzungsbus.h"

#include <QByteArray>
#include <QtGlobal>

namespace Quadratschrift::Oberflaeche {

void OhneEigenenSitzungsbus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        // An address of no bus: connecting fails at once, and nothing is started.
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

} // namespace Quadratschrift::Oberflaeche
