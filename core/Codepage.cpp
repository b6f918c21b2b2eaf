#include "Codepage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Quadratschrift {

namespace {

// 0x80..0x9F; the unassigned five keep their own value.
constexpr std::array<char32_t, 32> Oberteil = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t Bytereihenfolgezeichen = 0xFEFF;

struct Zuordnung {
    char32_t Zeichen;
    unsigned char Byte;
};

// The characters of 0x80..0x9F that lie elsewhere in Unicode, sorted by
// character for a binary search.
constexpr auto Verlegte = [] {
    std::array<Zuordnung, 27> Tafel{};
    std::size_t n = 0;
    for (std::size_t k = 0; k < Oberteil.size(); ++k)
        if (Oberteil[k] != 0x80 + k)
            Tafel[n++] = {Oberteil[k], static_cast<unsigned char>(0x80 + k)};
    std::sort(Tafel.begin(), Tafel.end(), [](Zuordnung a, Zuordnung b) { return a.Zeichen < b.Zeichen; });
    return Tafel;
}();

constexpr std::size_t Utf8Laenge(char32_t z) { return z < 0x80 ? 1 : z < 0x800 ? 2 : z < 0x10000 ? 3 : 4; }

// Writes the UTF-8 form of z (Utf8Laenge bytes) to Ziel.
constexpr void Utf8Schreiben(char32_t z, char* Ziel)
{
    switch (Utf8Laenge(z)) {
    case 1:
        Ziel[0] = static_cast<char>(z);
        break;
    case 2:
        Ziel[0] = static_cast<char>(0xC0 | (z >> 6));
        Ziel[1] = static_cast<char>(0x80 | (z & 0x3F));
        break;
    case 3:
        Ziel[0] = static_cast<char>(0xE0 | (z >> 12));
        Ziel[1] = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        Ziel[2] = static_cast<char>(0x80 | (z & 0x3F));
        break;
    default:
        Ziel[0] = static_cast<char>(0xF0 | (z >> 18));
        Ziel[1] = static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        Ziel[2] = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        Ziel[3] = static_cast<char>(0x80 | (z & 0x3F));
        break;
    }
}

// Every byte's UTF-8 form, padded to four bytes so that it is copied whole.
struct Utf8Form {
    std::array<char, 4> Bytes;
    unsigned char Laenge;
};

constexpr auto Utf8Formen = [] {
    std::array<Utf8Form, 256> Tafel{};
    for (std::size_t b = 0; b < Tafel.size(); ++b) {
        const char32_t z = b >= 0x80 && b <= 0x9F ? Oberteil[b - 0x80] : static_cast<char32_t>(b);
        Utf8Schreiben(z, Tafel[b].Bytes.data());
        Tafel[b].Laenge = static_cast<unsigned char>(Utf8Laenge(z));
    }
    return Tafel;
}();

constexpr std::uint64_t Hochbits = 0x8080808080808080u;

// The number of the first byte of a word (as read from memory) that has its
// high bit set; Hoch holds only high bits and is not zero.
unsigned ErstesHochbit(std::uint64_t Hoch)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<unsigned>(std::countr_zero(Hoch)) / 8;
    else
        return static_cast<unsigned>(std::countl_zero(Hoch)) / 8;
}

// The line breaks in [Anfang, Ende), a word at a time: the high bit of a
// byte's lane marks a '\n' exactly, and the lanes add up for up to 255 words
// before they are summed.
std::size_t Umbrueche(const char* Anfang, const char* Ende)
{
    constexpr std::uint64_t Einsen = 0x0101010101010101u;
    constexpr std::uint64_t Sieben = Einsen * 0x7F;
    std::size_t Anzahl = 0;
    while (Ende - Anfang >= 8) {
        std::uint64_t Spuren = 0;
        for (int k = 0; k < 255 && Ende - Anfang >= 8; ++k, Anfang += 8) {
            std::uint64_t Wort;
            std::memcpy(&Wort, Anfang, 8);
            const std::uint64_t v = Wort ^ (Einsen * '\n');
            Spuren += (~(((v & Sieben) + Sieben) | v) & Hochbits) >> 7;
        }
        const std::uint64_t Paare = (Spuren & 0x00FF00FF00FF00FFu) + ((Spuren >> 8) & 0x00FF00FF00FF00FFu);
        Anzahl += static_cast<std::size_t>((Paare * 0x0001000100010001u) >> 48);
    }
    return Anzahl + static_cast<std::size_t>(std::count(Anfang, Ende, '\n'));
}

enum class Folgenart { Zeichen, Offen, Ungueltig };

struct Folge {
    Folgenart Art;
    std::size_t Laenge = 0;
    char32_t Wert = 0;
};

// The UTF-8 sequence that begins at p with a byte of 0x80 or more, of which
// n bytes are at hand. Malformed are overlong forms, surrogates and values
// beyond U+10FFFF; a sequence whose bytes so far are sound but too few is
// open.
Folge FolgeLesen(const unsigned char* p, std::size_t n)
{
    const unsigned b0 = p[0];
    std::size_t Folgebytes = 0;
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
        return {Folgenart::Ungueltig};
    }
    for (std::size_t k = 1; k <= Folgebytes; ++k) {
        if (k >= n)
            return {Folgenart::Offen};
        if ((p[k] & 0xC0) != 0x80)
            return {Folgenart::Ungueltig};
        z = z << 6 | (p[k] & 0x3F);
    }
    if (z < Mindestwert || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
        return {Folgenart::Ungueltig};
    return {Folgenart::Zeichen, Folgebytes + 1, z};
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
    if (Zeichen <= 0x9F)  // only the unassigned five stand for themselves
        return Oberteil[Zeichen - 0x80] == Zeichen ? std::optional(static_cast<unsigned char>(Zeichen)) : std::nullopt;
    const auto* Fund = std::lower_bound(Verlegte.begin(), Verlegte.end(), Zeichen,
                                        [](Zuordnung a, char32_t z) { return a.Zeichen < z; });
    if (Fund != Verlegte.end() && Fund->Zeichen == Zeichen)
        return Fund->Byte;
    return std::nullopt;
}

void Cp1252ZuUtf8(std::string_view Text, std::string& Utf8)
{
    // Three bytes at most per character, and one more for the last copy.
    const std::size_t Anfang = Utf8.size();
    Utf8.resize(Anfang + 3 * Text.size() + 1);
    const auto* Quelle = reinterpret_cast<const unsigned char*>(Text.data());
    const auto* const Ende = Quelle + Text.size();
    char* Ziel = Utf8.data() + Anfang;

    const auto Zeichen = [&Ziel](unsigned char b) {
        const Utf8Form& Form = Utf8Formen[b];
        std::memcpy(Ziel, Form.Bytes.data(), 4);
        Ziel += Form.Laenge;
    };
    // Runs of ASCII, a word at a time.
    while (Ende - Quelle >= 8) {
        std::uint64_t Wort;
        std::memcpy(&Wort, Quelle, 8);
        if ((Wort & Hochbits) == 0) {
            std::memcpy(Ziel, &Wort, 8);
            Ziel += 8;
        } else {
            for (int k = 0; k < 8; ++k)
                Zeichen(Quelle[k]);
        }
        Quelle += 8;
    }
    while (Quelle != Ende)
        Zeichen(*Quelle++);
    Utf8.resize(static_cast<std::size_t>(Ziel - Utf8.data()));
}

std::string Cp1252ZuUtf8(std::string_view Text)
{
    std::string Utf8;
    Cp1252ZuUtf8(Text, Utf8);
    return Utf8;
}

std::string ZeichenAlsUtf8(char32_t Zeichen)
{
    std::string Utf8(Utf8Laenge(Zeichen), '\0');
    Utf8Schreiben(Zeichen, Utf8.data());
    return Utf8;
}

Utf8Leser::Utf8Leser(Bytereihenfolge Marke)
    : MarkeUebergehen(Marke == Bytereihenfolge::Uebergehen)
{
}

void Utf8Leser::Weiterzaehlen(const char* Anfang, const char* Ende)
{
    // Each byte of the converted text is one character.
    if (const std::size_t n = Umbrueche(Anfang, Ende); n > 0) {
        Zeile += n;
        const char* Letzter = Ende;
        while (Letzter[-1] != '\n')
            --Letzter;
        Spalte = static_cast<std::size_t>(Ende - Letzter) + 1;
    } else {
        Spalte += static_cast<std::size_t>(Ende - Anfang);
    }
}

std::optional<Umwandlungsfehler> Utf8Leser::Umwandeln(std::string_view Stueck, std::string& Text)
{
    if (Fehler)
        return Fehler;
    // A character takes one byte or more; the sequence begun in the last
    // piece adds one, and the slack takes the word-wide copies.
    const std::size_t Anfang = Text.size();
    Text.resize(Anfang + Stueck.size() + 9);
    char* const Start = Text.data() + Anfang;
    char* Ziel = Start;
    const auto* p = reinterpret_cast<const unsigned char*>(Stueck.data());
    const auto* const Ende = p + Stueck.size();

    const auto Scheitern = [&](bool Ungueltig, char32_t Wert) {
        Weiterzaehlen(Start, Ziel);
        Text.resize(static_cast<std::size_t>(Ziel - Text.data()));
        Fehler = Umwandlungsfehler{Zeile, Spalte, Ungueltig, Wert};
        return Fehler;
    };
    // A decoded character into the text; false when the code page has no byte for it.
    const auto Ablegen = [&](char32_t Wert) {
        if (ErstesZeichen && Ziel == Start) {
            ErstesZeichen = false;
            if (Wert == Bytereihenfolgezeichen && MarkeUebergehen)
                return true;
        }
        const auto Byte = UnicodeZuCp1252(Wert);
        if (!Byte)
            return false;
        *Ziel++ = static_cast<char>(*Byte);
        return true;
    };

    if (Restlaenge > 0 && p != Ende) {
        std::array<unsigned char, 4> Bytes = Rest;
        std::size_t n = Restlaenge;
        for (const auto* q = p; n < Bytes.size() && q != Ende; ++q)
            Bytes[n++] = *q;
        const Folge f = FolgeLesen(Bytes.data(), n);
        if (f.Art == Folgenart::Ungueltig)
            return Scheitern(true, 0);
        if (f.Art == Folgenart::Offen) {  // the whole piece continues the sequence
            Rest = Bytes;
            Restlaenge = n;
            p = Ende;
        } else {
            p += f.Laenge - Restlaenge;
            Restlaenge = 0;
            if (!Ablegen(f.Wert))
                return Scheitern(false, f.Wert);
        }
    }

    while (p != Ende) {
        if (Ende - p >= 8) {
            // Runs of ASCII a word at a time, up to the first byte that isn't.
            std::uint64_t Wort;
            std::memcpy(&Wort, p, 8);
            std::memcpy(Ziel, &Wort, 8);
            const std::uint64_t Hoch = Wort & Hochbits;
            const unsigned n = Hoch == 0 ? 8u : ErstesHochbit(Hoch);
            p += n;
            Ziel += n;
            if (Hoch == 0)
                continue;
        } else if (*p < 0x80) {
            *Ziel++ = static_cast<char>(*p++);
            continue;
        }
        // The upper half of Latin-1, as the umlauts are: the byte is the character.
        if ((p[0] == 0xC2 || p[0] == 0xC3) && Ende - p >= 2 && (p[1] & 0xC0) == 0x80 && (p[0] == 0xC3 || p[1] >= 0xA0)) {
            *Ziel++ = static_cast<char>((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        const Folge f = FolgeLesen(p, static_cast<std::size_t>(Ende - p));
        if (f.Art == Folgenart::Ungueltig)
            return Scheitern(true, 0);
        if (f.Art == Folgenart::Offen) {
            Restlaenge = static_cast<std::size_t>(Ende - p);
            std::memcpy(Rest.data(), p, Restlaenge);
            break;
        }
        p += f.Laenge;
        if (!Ablegen(f.Wert))
            return Scheitern(false, f.Wert);
    }

    Weiterzaehlen(Start, Ziel);
    if (Ziel != Start)
        ErstesZeichen = false;
    Text.resize(static_cast<std::size_t>(Ziel - Text.data()));
    return std::nullopt;
}

std::optional<Umwandlungsfehler> Utf8Leser::Beenden()
{
    if (!Fehler && Restlaenge > 0)
        Fehler = Umwandlungsfehler{Zeile, Spalte, true, 0};
    return Fehler;
}

Utf8Umwandlung Utf8ZuCp1252(std::string_view Utf8)
{
    Utf8Umwandlung Ergebnis;
    Utf8Leser Leser(Utf8Leser::Bytereihenfolge::Behalten);
    Ergebnis.Fehler = Leser.Umwandeln(Utf8, Ergebnis.Text);
    if (!Ergebnis.Fehler)
        Ergebnis.Fehler = Leser.Beenden();
    if (Ergebnis.Fehler)
        Ergebnis.Text.clear();
    return Ergebnis;
}

} // namespace Quadratschrift
