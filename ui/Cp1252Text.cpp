// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Cp1252Text.h"

#include "core/Codepage.h"

#include <array>

namespace Quadratschrift::Oberflaeche {

namespace {

// Latin-1 and Windows-1252 agree on every code outside 0x80..0x9F.
constexpr bool WieLatin1(char16_t z)
{
    return z < 0x80 || (z >= 0xA0 && z <= 0xFF);
}

// The characters of the 256 bytes: a box holds texts of many megabytes, and
// one table read per byte keeps the conversion far below the widget's own
// time. Every character of the code page lies in the first plane.
const std::array<char16_t, 256>& Unicodetafel()
{
    static const std::array<char16_t, 256> Tafel = [] {
        std::array<char16_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b)
            t[b] = static_cast<char16_t>(Cp1252ZuUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return Tafel;
}

} // namespace

bool IstCp1252(QStringView Text)
{
    for (const QChar z : Text) {
        if (!WieLatin1(z.unicode()) && !UnicodeZuCp1252(z.unicode()))
            return false;
    }
    return true;
}

QString Cp1252ZuQString(std::string_view Text)
{
    const std::array<char16_t, 256>& Unicode = Unicodetafel();
    QString Ergebnis(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    auto* Ziel = reinterpret_cast<char16_t*>(Ergebnis.data());
    for (const char c : Text)
        *Ziel++ = Unicode[static_cast<unsigned char>(c)];
    return Ergebnis;
}

std::string QStringZuCp1252(QStringView Text)
{
    std::string Ergebnis(static_cast<std::size_t>(Text.size()), '\0');
    char* const Anfang = Ergebnis.data();
    char* Ziel = Anfang;
    const char16_t* z = Text.utf16();
    const char16_t* const Ende = z + Text.size();
    while (z != Ende) {
        // Runs of codes that Latin-1 and the code page share, the common case.
        while (z != Ende && WieLatin1(*z))
            *Ziel++ = static_cast<char>(*z++);
        if (z == Ende)
            break;
        if (QChar::isHighSurrogate(*z) && z + 1 != Ende && QChar::isLowSurrogate(z[1])) {
            *Ziel++ = '?';  // a character beyond the first plane: one "?"
            z += 2;
            continue;
        }
        const auto Byte = UnicodeZuCp1252(*z++);
        *Ziel++ = Byte ? static_cast<char>(*Byte) : '?';
    }
    Ergebnis.resize(static_cast<std::size_t>(Ziel - Anfang));
    return Ergebnis;
}

qsizetype FremdeZeichen(QStringView Text)
{
    qsizetype Anzahl = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t z = Text[i].unicode();
        if (WieLatin1(z))
            continue;
        if (QChar::isHighSurrogate(z) && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
            ++Anzahl;
            ++i;
        } else if (!UnicodeZuCp1252(z)) {
            ++Anzahl;
        }
    }
    return Anzahl;
}

QString NurCp1252(QStringView Text)
{
    if (IstCp1252(Text))
        return Text.toString();
    return Cp1252ZuQString(QStringZuCp1252(Text));
}

} // namespace Quadratschrift::Oberflaeche
