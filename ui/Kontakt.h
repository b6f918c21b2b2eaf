// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Who made the program and how to reach them: shown and used by the about window.
namespace Quadratschrift::Oberflaeche::Kontakt {

// Until the project has its own, addresses under the reserved example domain;
// short enough that the enlarged links stay inside the about panel.
inline constexpr QStringView Webadresse = u"https://www.quadratschrift.example";
inline constexpr QStringView Mailadresse = u"qs@quadratschrift.example";
inline constexpr QStringView Copyrightzeile = u"© " QUADRATSCHRIFT_JAHRE " Quadratschrift-Team";

// The picture's hint in the author window.
inline constexpr QStringView Autorbeiname = u"Tüftler";

} // namespace Quadratschrift::Oberflaeche::Kontakt
