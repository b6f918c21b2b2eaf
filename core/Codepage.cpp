#include "Codepage.h"

#include <array>

namespace Quadratschrift {

namespace {

// 0x80..0x9F; the unassigned five keep their own value.
constexpr std::array<char32_t, 32> Oberteil = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void Utf8Anhaengen(std::string& Ziel, char32_t z)
{
    if (z < 0x80) {
        Ziel.push_back(static_cast<char>(z));
    } else if (z < 0x800) {
        Ziel.push_back(static_cast<char>(0xC0 | (z >> 6)));
        Ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else {  // every character of the code page lies in the first plane
        Ziel.push_back(static_cast<char>(0xE0 | (z >> 12)));
        Ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        Ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    }
}

// Decodes one UTF-8 character at Text[i]; advances i. Nothing when malformed
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::optional<char32_t> Utf8Lesen(std::string_view Text, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(Text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int Folgebytes = 0;
    char32_t z = 0;
    char32_t Mindestwert = 0;
    if ((b0 & 0xE0) == 0xC0) {
        Folgebytes = 1;
        z = b0 & 0x1F;
        Mindestwert = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        Folgebytes = 2;
        z = b0 & 0x0F;
        Mindestwert = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        Folgebytes = 3;
        z = b0 & 0x07;
        Mindestwert = 0x10000;
    } else {
        return std::nullopt;
    }
    if (Text.size() - i <= static_cast<std::size_t>(Folgebytes))
        return std::nullopt;
    for (int k = 1; k <= Folgebytes; ++k) {
        const auto b = static_cast<unsigned char>(Text[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        z = z << 6 | (b & 0x3F);
    }
    if (z < Mindestwert || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
        return std::nullopt;
    i += static_cast<std::size_t>(Folgebytes) + 1;
    return z;
}

} // namespace

char32_t Cp1252ZuUnicode(unsigned char Byte)
{
    if (Byte >= 0x80 && Byte <= 0x9F)
        return Oberteil[Byte - 0x80u];
    return Byte;
}

std::optional<unsigned char> UnicodeZuCp1252(char32_t Zeichen)
{
    if (Zeichen < 0x80 || (Zeichen >= 0xA0 && Zeichen <= 0xFF))
        return static_cast<unsigned char>(Zeichen);
    for (std::size_t k = 0; k < Oberteil.size(); ++k)
        if (Oberteil[k] == Zeichen)
            return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

std::string Cp1252ZuUtf8(std::string_view Text)
{
    std::string Utf8;
    Utf8.reserve(Text.size() + Text.size() / 4);
    for (const char c : Text)
        Utf8Anhaengen(Utf8, Cp1252ZuUnicode(static_cast<unsigned char>(c)));
    return Utf8;
}

Utf8Umwandlung Utf8ZuCp1252(std::string_view Utf8)
{
    Utf8Umwandlung Ergebnis;
    Ergebnis.Text.reserve(Utf8.size());
    std::size_t Zeile = 1;
    std::size_t Spalte = 1;
    for (std::size_t i = 0; i < Utf8.size();) {
        const auto Zeichen = Utf8Lesen(Utf8, i);
        const auto Byte = Zeichen ? UnicodeZuCp1252(*Zeichen) : std::nullopt;
        if (!Byte) {
            Ergebnis.Text.clear();
            Ergebnis.Fehler = Umwandlungsfehler{Zeile, Spalte, !Zeichen.has_value()};
            return Ergebnis;
        }
        Ergebnis.Text.push_back(static_cast<char>(*Byte));
        if (*Byte == '\n') {
            ++Zeile;
            Spalte = 1;
        } else {
            ++Spalte;
        }
    }
    return Ergebnis;
}

} // namespace Quadratschrift
