// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Ablage.h"

#include <QMimeData>
#include <QUrl>

namespace Quadratschrift::Oberflaeche {

// Picks the first local file from dropped data; null data or only remote addresses give the empty
// text that callers test for.
QString AbgelegteDatei(const QMimeData* Daten)
{
    if (Daten && Daten->hasUrls())
        for (const QUrl& Adresse : Daten->urls())
            if (Adresse.isLocalFile())
                return Adresse.toLocalFile();
    return {};
}

} // namespace Quadratschrift::Oberflaeche
