// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Zeichennamen.h"

#include "core/Codepage.h"

#include <array>
#include <utility>

namespace Quadratschrift::Oberflaeche {

namespace {

// The range tests below need a value from 0 to 255: as a signed char, 0xE4 would be −28 and pass
// for a control character.
unsigned char Byte(Tafelzeichen c)
{
    return static_cast<unsigned char>(c);
}

bool Unbelegt(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// The punctuation of the extended square and a few more, by their German names.
constexpr std::array<std::pair<char, const char*>, 32> Satzzeichen = {{
    {'!', "Ausrufezeichen"},
    {'"', "Anführungszeichen"},
    {'#', "Rautenzeichen"},
    {'$', "Dollarzeichen"},
    {'%', "Prozentzeichen"},
    {'&', "Und-Zeichen"},
    {'\'', "Apostroph"},
    {'(', "runde Klammer auf"},
    {')', "runde Klammer zu"},
    {'*', "Sternchen"},
    {'+', "Pluszeichen"},
    {',', "Komma"},
    {'-', "Bindestrich"},
    {'.', "Punkt"},
    {'/', "Schrägstrich"},
    {':', "Doppelpunkt"},
    {';', "Semikolon"},
    {'<', "Kleiner-als-Zeichen"},
    {'=', "Gleichheitszeichen"},
    {'>', "Größer-als-Zeichen"},
    {'?', "Fragezeichen"},
    {'@', "At-Zeichen"},
    {'[', "eckige Klammer auf"},
    {'\\', "umgekehrter Schrägstrich"},
    {']', "eckige Klammer zu"},
    {'^', "Zirkumflex"},
    {'_', "Unterstrich"},
    {'`', "Gravis"},
    {'{', "geschweifte Klammer auf"},
    {'|', "senkrechter Strich"},
    {'}', "geschweifte Klammer zu"},
    {'~', "Tilde"},
}};

// Only the digits are raised to capitals, so the prefix keeps its small x; one digit is padded to
// two: 1 gives „0x01“, 0x9D gives „0x9D“.
QString Hex(unsigned char b)
{
    return QStringLiteral("0x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

bool Unsichtbar(Tafelzeichen c)
{
    const unsigned char b = Byte(c);
    return b <= 0x20 || b == 0x7F || b == 0xA0 || b == 0xAD || Unbelegt(b);
}

QString SichtbaresZeichen(Tafelzeichen c)
{
    const unsigned char b = Byte(c);
    if (b == 0x20)
        return QStringLiteral("\u2423");  // ␣
    // The control pictures lie in the order of the control characters, so adding is enough: 0x0A
    // gives U+240A, ␊.
    if (b < 0x20)
        return QString(QChar(0x2400 + b));  // the control pictures: ␀ … ␟
    if (b == 0x7F)
        return QStringLiteral("\u2421");  // ␡
    if (b == 0xA0)
        return QStringLiteral("\u237D");  // ⍽, the sign for a protected space
    if (b == 0xAD)
        return QStringLiteral("\u2010");  // ‐
    if (Unbelegt(b))
        return QStringLiteral("\uFFFD");  // �
    // What is left has a glyph of its own. Each character of the code page fits one UTF-16 unit,
    // also those moved by the mapping, such as 0x80 to U+20AC.
    return QString(QChar(static_cast<char16_t>(Cp1252ZuUnicode(b))));
}

// Works byte by byte, so a line break becomes a sign too and the result stays on one row. The
// reserved size is only a lower bound: „a b“ has three bytes, „a␣b“ five, as the sign takes three
// in UTF-8.
std::string SichtbarUtf8(std::string_view Text)
{
    std::string Aus;
    Aus.reserve(Text.size());
    for (const char c : Text)
        Aus += Unsichtbar(c) ? SichtbaresZeichen(c).toStdString() : Cp1252ZuUtf8(std::string_view(&c, 1));
    return Aus;
}

QString Zeichenname(Tafelzeichen c)
{
    const unsigned char b = Byte(c);
    // The names of single bytes must come before the ranges below, or the tab would be called
    // „Steuerzeichen 0x09“ instead of „Tabulator“.
    switch (b) {
    case 0x00: return QStringLiteral("Nullzeichen");
    case 0x09: return QStringLiteral("Tabulator");
    case 0x0A: return QStringLiteral("Zeilenvorschub");
    case 0x0D: return QStringLiteral("Wagenrücklauf");
    case 0x20: return QStringLiteral("Leerzeichen");
    case 0x7F: return QStringLiteral("Löschzeichen");
    case 0xA0: return QStringLiteral("geschütztes Leerzeichen");
    case 0xAD: return QStringLiteral("weiches Trennzeichen");
    case 0xDF: return QStringLiteral("Eszett");
    case 0xA7: return QStringLiteral("Paragrafenzeichen");
    case 0x80: return QStringLiteral("Eurozeichen");
    default: break;
    }
    // The control characters without a name above are told apart by their number, as in
    // „Steuerzeichen 0x1B“.
    if (b < 0x20)
        return QStringLiteral("Steuerzeichen %1").arg(Hex(b));
    if (Unbelegt(b))
        return QStringLiteral("unbelegtes Zeichen %1").arg(Hex(b));
    for (const auto& [Zeichen, Name] : Satzzeichen)
        if (Zeichen == c)
            return QString::fromUtf8(Name);
    const QChar z(static_cast<char16_t>(Cp1252ZuUnicode(b)));
    // Only the decimal digits count here; „²“ is none and ends in the last line as „Zeichen „²““.
    if (z.isDigit())
        return QStringLiteral("Ziffer %1").arg(z);
    // A letter by the name of its capital: „kleines L“.
    if (z.isUpper())
        return QStringLiteral("großes %1").arg(z);
    // A small letter without a single-character capital comes back from toUpper unchanged; it is
    // left to the last line, since no capital could name it.
    if (z.isLower() && z.toUpper() != z)
        return QStringLiteral("kleines %1").arg(z.toUpper());
    return QStringLiteral("Zeichen „%1“").arg(z);
}

QString Benannt(Tafelzeichen c)
{
    // The sign alone could be mistaken or not known, so the name goes with it: the byte 0x00 gives
    // „␀ (Nullzeichen)“. A visible character is returned bare, without quotation marks.
    if (Unsichtbar(c))
        return QStringLiteral("%1 (%2)").arg(SichtbaresZeichen(c), Zeichenname(c));
    return SichtbaresZeichen(c);
}

} // namespace Quadratschrift::Oberflaeche
