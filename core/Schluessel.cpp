// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Schluessel.h"

namespace Quadratschrift {

namespace {

constexpr bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

int Hexwert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> Hexadezimal(std::string_view Ziffern)
{
    if (Ziffern.empty())
        return std::nullopt;
    std::uint32_t Wert = 0;
    int Signifikant = 0;
    for (char c : Ziffern) {
        const int Ziffer = Hexwert(c);
        if (Ziffer < 0)
            return std::nullopt;
        if (Wert == 0 && Ziffer == 0)
            continue;  // leading zeros don't count
        if (++Signifikant > 8)
            return std::nullopt;
        Wert = Wert << 4 | static_cast<std::uint32_t>(Ziffer);
    }
    return static_cast<std::int32_t>(Wert);  // the 32-bit pattern, read as signed
}

std::optional<std::int32_t> Dezimal(std::string_view Text)
{
    bool Negativ = false;
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
        Negativ = Text.front() == '-';
        Text.remove_prefix(1);
    }
    if (Text.empty())
        return std::nullopt;
    const std::int64_t Grenze = Negativ ? 2147483648LL : 2147483647LL;
    std::int64_t Wert = 0;
    for (char c : Text) {
        if (!IstZiffer(c))
            return std::nullopt;
        Wert = Wert * 10 + (c - '0');
        if (Wert > Grenze)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(Negativ ? -Wert : Wert);
}

} // namespace

std::optional<std::int32_t> SchluesselUmwandeln(std::string_view Text)
{
    const auto Anfang = Text.find_first_not_of(' ');
    if (Anfang == std::string_view::npos)
        return std::nullopt;
    Text.remove_prefix(Anfang);

    if (Text.front() == '$' || Text.front() == 'x' || Text.front() == 'X')
        return Hexadezimal(Text.substr(1));
    if (Text.size() >= 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X'))
        return Hexadezimal(Text.substr(2));
    return Dezimal(Text);
}

std::int32_t Startwert(std::string_view Schluesseltext)
{
    return SchluesselUmwandeln(Schluesseltext).value_or(Standardschluessel);
}

} // namespace Quadratschrift
