// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

namespace Quadratschrift::Oberflaeche {

// The file of a drop or a paste: the first address that lies in the file
// system, or an empty text.
QString AbgelegteDatei(const QMimeData* Daten);

} // namespace Quadratschrift::Oberflaeche
