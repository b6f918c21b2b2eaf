// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace Quadratschrift::Oberflaeche {

// Windows-1252 text as the boxes show it, and back. A character the code
// page has no byte for becomes "?".
QString Cp1252ZuQString(std::string_view Text);
std::string QStringZuCp1252(QStringView Text);

// Whether every character of the text has a byte in the code page.
bool IstCp1252(QStringView Text);

// The same text with every character the code page can't hold replaced by "?"
// (a pair of UTF-16 surrogates counts as one character).
QString NurCp1252(QStringView Text);

// How many characters NurCp1252 replaces.
qsizetype FremdeZeichen(QStringView Text);

} // namespace Quadratschrift::Oberflaeche
