#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quadratschrift {

// Windows-1252, the code page of every text the program holds. All 256 bytes
// map to a Unicode character and back without loss: the five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same value.
char32_t Cp1252ZuUnicode(unsigned char Byte);

// The byte for a Unicode character, or nothing when the code page has none.
std::optional<unsigned char> UnicodeZuCp1252(char32_t Zeichen);

// Windows-1252 text as UTF-8.
std::string Cp1252ZuUtf8(std::string_view Text);

// Where a UTF-8 text can't become Windows-1252: the first character the code
// page cannot hold, or the first malformed byte. Lines and columns count from
// 1; the column counts characters, not bytes.
struct Umwandlungsfehler {
    std::size_t Zeile = 0;
    std::size_t Spalte = 0;
    bool Ungueltig = false;  // malformed UTF-8 rather than a character without a byte
};

struct Utf8Umwandlung {
    std::string Text;
    std::optional<Umwandlungsfehler> Fehler;
};

// UTF-8 text as Windows-1252; on a fault the text is empty and the place given.
Utf8Umwandlung Utf8ZuCp1252(std::string_view Utf8);

} // namespace Quadratschrift
