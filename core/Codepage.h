// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Ergebnis.h"
#include "core/Prozessor.h"

#include <array>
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

// Windows-1252 text as UTF-8; the second form appends to Utf8, the third
// writes to memory of the caller's with room for Utf8Hoechstlaenge bytes and
// gives the end of what it wrote. w: blocks from the tier of SSSE3 on, or
// words and bytes only.
std::string Cp1252ZuUtf8(std::string_view Text);
std::string Cp1252ZuUtf8(std::string_view Text, Weg w);
void Cp1252ZuUtf8(std::string_view Text, std::string& Utf8, Weg w = Weg::Schnell);
char* Cp1252ZuUtf8(std::string_view Text, char* Ziel, Weg w = Weg::Schnell);
// Three bytes at most per character, and the slack for the copies of a
// word or a block.
constexpr std::size_t Utf8Hoechstlaenge(std::size_t Textlaenge) { return 3 * Textlaenge + 16; }

// What one pass over a part of a file's bytes finds: whether every byte is
// below 0x80 (then the bytes are the same in UTF-8 and in Windows-1252),
// whether one is a zero byte, and its line ends by the file rules (CR LF, LF
// alone or CR alone; a CR at its end counts).
struct Teilbefund {
    bool Ascii = true;
    bool Nullbyte = false;
    std::size_t Zeilenenden = 0;
};
Teilbefund TeilPruefen(std::string_view Bytes, Weg w = Weg::Schnell);
// Whether every byte is ASCII and none a zero byte; quicker than TeilPruefen,
// for it counts nothing and stops soon after the first other byte.
bool NurAscii(std::string_view Bytes, Weg w = Weg::Schnell);

// One Unicode character (up to U+10FFFF) as UTF-8.
std::string ZeichenAlsUtf8(char32_t Zeichen);

// Where a UTF-8 text can't become Windows-1252: the first character the code
// page cannot hold, or the first malformed byte. Lines and columns count from
// 1; the column counts characters, not bytes.
struct Umwandlungsfehler {
    std::size_t Zeile = 0;
    std::size_t Spalte = 0;
    bool Ungueltig = false;  // malformed UTF-8 rather than a character without a byte
    char32_t Zeichen = 0;    // the character without a byte, when not Ungueltig

    bool operator==(const Umwandlungsfehler&) const = default;
};

// UTF-8 arriving in pieces, as Windows-1252. A sequence may be cut between
// two pieces; lines and columns are counted across them, lines by the file
// rules (CR LF, LF alone or CR alone ends one), so that a text or a file's
// bytes may be read. A byte-order mark at the very start is no character of
// the text and is passed over when asked for.
class Utf8Leser {
public:
    enum class Bytereihenfolge { Uebergehen, Behalten };
    // Ohne: the lines and columns are not counted, for a reader whose text
    // another reader of the same bytes checks; its faults then all stand
    // at line 1, column 1.
    enum class Stellen { Zaehlen, Ohne };

    explicit Utf8Leser(Bytereihenfolge Marke = Bytereihenfolge::Uebergehen, Weg w = Weg::Schnell,
                       Stellen Orte = Stellen::Zaehlen);

    // Appends the next piece's characters to Text. At the first fault it
    // stops, with the characters before it appended, and gives the fault's
    // place; from then on every call gives the same fault.
    Ergebnis<void, Umwandlungsfehler> Umwandeln(std::string_view Stueck, std::string& Text);
    // The same into memory of the caller's with room for
    // Cp1252Hoechstlaenge(Stueck.size()) bytes, giving the end of what it
    // wrote (at a fault, the characters before it are written). Befund,
    // when given, is TeilPruefen's of Stueck: its line ends are then not
    // counted again.
    Ergebnis<char*, Umwandlungsfehler> Umwandeln(std::string_view Stueck, char* Ziel,
                                                 const Teilbefund* Befund = nullptr);
    // A character takes one byte or more; a sequence begun in the last
    // piece adds one, and the slack takes the copies of a word or a block.
    static constexpr std::size_t Cp1252Hoechstlaenge(std::size_t Stuecklaenge) { return Stuecklaenge + 17; }
    // The end of the text: a sequence still open is cut short, a fault.
    Ergebnis<void, Umwandlungsfehler> Beenden();

    // No fault so far and no sequence open: a piece of ASCII without a zero
    // byte may then pass by Ueberspringen, which only counts its lines and
    // columns, for it is already its own Windows-1252 text. Befund is
    // TeilPruefen's of that piece.
    bool Ruhend() const;
    void Ueberspringen(std::string_view Ascii, const Teilbefund& Befund);
    // The same with the piece's line ends counted as Zeilenstrom counts
    // them: the LF of a CR that ended the piece before is none.
    void Ueberspringen(std::string_view Ascii, std::size_t NeueZeilen);

private:
    // Where reading stopped at a fault: a malformed sequence, or a character
    // without a byte.
    struct Folgenstand {
        bool Ungueltig = false;
        std::optional<char32_t> OhneByte;
    };
    // The sequence begun in the last piece, finished with the first bytes of
    // this one (p moves past them), or still open.
    Folgenstand RestVollenden(const unsigned char*& p, const unsigned char* Ende, char*& Ziel, const char* Start);
    // The piece from p on, until its end, the first fault or a sequence that
    // the end cuts off (kept in Rest).
    Folgenstand Lesen(const unsigned char* p, const unsigned char* Ende, char*& Ziel, const char* Start);

    // Puts a character that took the slow way into the text; false when the
    // code page has no byte for it.
    bool Ablegen(char32_t Wert, char*& Ziel, const char* Start);
    // Both forms of Umwandeln: the end of what was written, and the fault
    // kept in Stand.
    char* Schreiben(std::string_view Stueck, char* Start, const Teilbefund* Befund);
    void Weiterzaehlen(const char* Anfang, const char* Ende);
    void Zeilenzaehlen(const char* Anfang, const char* Ende, std::size_t Zeilenenden);

    bool MarkeUebergehen;
    bool StellenZaehlen;
    bool ErstesZeichen = true;           // no character read yet, the byte-order mark included
    std::array<unsigned char, 4> Rest{}; // a sequence begun at the end of the last piece
    std::size_t Restlaenge = 0;
    std::size_t Zeile = 1;               // where the next character stands
    std::size_t Spalte = 1;
    bool NachCr = false;                 // the last character was a CR, whose LF ends no second line
    Weg Schnellweg;
    Ergebnis<void, Umwandlungsfehler> Stand;
};

// A whole UTF-8 text as Windows-1252, or the place of its first fault. A
// byte-order mark at its start is a character of the text unless Marke
// says to pass it over.
Ergebnis<std::string, Umwandlungsfehler>
Utf8ZuCp1252(std::string_view Utf8, Utf8Leser::Bytereihenfolge Marke = Utf8Leser::Bytereihenfolge::Behalten,
             Weg w = Weg::Schnell);

// Whether Bytes read as UTF-8 hold at least one character of more than one
// byte and nothing malformed. A sequence cut off at their end counts as
// whole when the text goes on after them.
bool SiehtNachUtf8Aus(std::string_view Bytes, bool GehtWeiter);

} // namespace Quadratschrift
