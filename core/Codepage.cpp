// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Codepagekerne.h"
#include "core/Prozessor.h"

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

// The UTF-8 forms of the bytes 0x80 to 0x9F, padded to four bytes so that
// each is copied whole; the other bytes' forms are reckoned.
struct Utf8Form {
    std::array<char, 4> Bytes;
    unsigned char Laenge;
};

constexpr auto Utf8Formen = [] {
    std::array<Utf8Form, Oberteil.size()> Tafel{};
    for (std::size_t i = 0; i < Tafel.size(); ++i) {
        Utf8Schreiben(Oberteil[i], Tafel[i].Bytes.data());
        Tafel[i].Laenge = static_cast<unsigned char>(Utf8Laenge(Oberteil[i]));
    }
    return Tafel;
}();

constexpr std::uint64_t Hochbits = 0x8080808080808080u;

// The number of the first byte of a word (as read from memory) that has its
// high bit set, 8 when none has; Hoch holds only high bits.
unsigned ErstesHochbit(std::uint64_t Hoch)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<unsigned>(std::countr_zero(Hoch)) / 8;
    else
        return static_cast<unsigned>(std::countl_zero(Hoch)) / 8;
}

} // namespace

// One pass: the line ends by the file rules (an LF, and a CR that no LF
// follows inside the range; one at its end counts, and its LF, if the next
// range begins with one, is then not counted again by the caller), whether
// every byte is ASCII, and whether one is a zero byte.
Teilbefund TeilPruefen(std::string_view Bytes, Weg w)
{
    const char* Anfang = Bytes.data();
    const char* const Ende = Anfang + Bytes.size();
    std::size_t Anzahl = 0;
    unsigned Oder = 0;
    bool Null = false;
#if QUADRATSCHRIFT_X86_64
    const Weg g = Stufe(w);
    if (g >= Weg::Sse2) {
        Codepagekerne::Befundstand Stand;
        if (g >= Weg::Avx2)
            Anfang = Codepagekerne::PruefenAvx2(Anfang, Ende, Stand);
        Anfang = Codepagekerne::PruefenSse2(Anfang, Ende, Stand);
        Anzahl = Stand.Zeilenenden;
        Oder = Stand.Hoch ? 0x80u : 0u;
        Null = Stand.Null;
    }
#else
    (void)w;
#endif
    for (; Anfang != Ende; ++Anfang) {
        const auto b = static_cast<unsigned char>(*Anfang);
        Oder |= b;
        Null = Null || b == 0;
        if (b == '\n' || (b == '\r' && (Anfang + 1 == Ende || Anfang[1] != '\n')))
            ++Anzahl;
    }
    return {(Oder & 0x80u) == 0, Null, Anzahl};
}

bool NurAscii(std::string_view Bytes, Weg w)
{
    const char* Anfang = Bytes.data();
    const char* const Ende = Anfang + Bytes.size();
#if QUADRATSCHRIFT_X86_64
    const Weg g = Stufe(w);
    if (g >= Weg::Avx2)
        Anfang = Codepagekerne::AsciiAvx2(Anfang, Ende);
    if (Anfang != nullptr && g >= Weg::Sse2)
        Anfang = Codepagekerne::AsciiSse2(Anfang, Ende);
    if (Anfang == nullptr)
        return false;
#else
    (void)w;
#endif
    for (; Anfang != Ende; ++Anfang) {
        const auto b = static_cast<unsigned char>(*Anfang);
        if (b == 0 || b >= 0x80)
            return false;
    }
    return true;
}

namespace {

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



struct Schnell {
    const unsigned char* Quelle;
    char* Ziel;
};

// From Quelle on: runs of ASCII a word at a time, and every other byte by
// Anderes, which takes what begins there and moves both pointers on, or
// says false to stop there. Blocks go first from the tier of SSSE3 on (from
// UTF-8 when AusUtf8, else to it; of 32 bytes first with AVX2); the
// stretch where they can't, the scalar way, then blocks again. Stops at Ende or where Anderes
// stops.
template <bool AusUtf8, typename Einzeln>
Schnell InLaeufen(const unsigned char* Quelle, const unsigned char* const Ende, char* Ziel, Weg w,
                  const Einzeln& Anderes)
{
#if QUADRATSCHRIFT_X86_64
    const Weg g = Stufe(w);
#else
    (void)w;
#endif
    for (;;) {
        const unsigned char* Bis = Ende;
#if QUADRATSCHRIFT_X86_64
        if (g >= Weg::Ssse3) {
            if constexpr (AusUtf8) {
                if (g >= Weg::Avx2)
                    Quelle = Codepagekerne::Utf8ZuCp1252Avx2(Quelle, Ende, Ziel);
                Quelle = Codepagekerne::Utf8ZuCp1252Ssse3(Quelle, Ende, Ziel);
            } else
                Quelle = Codepagekerne::Cp1252ZuUtf8Ssse3(Quelle, Ende, Ziel);
            if (Ende - Quelle >= 32)
                Bis = Quelle + 16;
        }
#endif
        while (Quelle < Bis) {
            if (Ende - Quelle >= 8) {
                std::uint64_t Wort;
                std::memcpy(&Wort, Quelle, 8);
                std::memcpy(Ziel, &Wort, 8);
                const std::uint64_t Hoch = Wort & Hochbits;
                const unsigned n = ErstesHochbit(Hoch);
                Quelle += n;
                Ziel += n;
                if (Hoch == 0)
                    continue;
            } else if (*Quelle < 0x80) {
                *Ziel++ = static_cast<char>(*Quelle++);
                continue;
            }
            if (!Anderes(Quelle, Ende, Ziel))
                return {Quelle, Ziel};
        }
        if (Quelle == Ende)
            return {Quelle, Ziel};
    }
}

// The characters that need no lookup, from Quelle on: ASCII and the upper
// half of Latin-1 (two bytes each, as the umlauts are), whose byte is the
// character. Stops at Ende or at the first other sequence, also one that
// Ende cuts off.
Schnell SchnellLesen(const unsigned char* Quelle, const unsigned char* const Ende, char* Ziel, Weg w)
{
    return InLaeufen<true>(Quelle, Ende, Ziel, w, [](const unsigned char*& q, const unsigned char* e, char*& z) {
        const unsigned b0 = q[0];
        if (e - q < 2 || (q[1] & 0xC0) != 0x80 || !(b0 == 0xC3 || (b0 == 0xC2 && q[1] >= 0xA0)))
            return false;
        *z++ = static_cast<char>((b0 & 0x03) << 6 | (q[1] & 0x3F));
        q += 2;
        return true;
    });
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

char* Cp1252ZuUtf8(std::string_view Text, char* Ziel, Weg w)
{
    const auto* Quelle = reinterpret_cast<const unsigned char*>(Text.data());
    const auto* const Ende = Quelle + Text.size();

    // A byte of the upper half; those of Latin-1 (as the umlauts) by
    // reckoning, the others from the table.
    const auto Oben = [](const unsigned char*& q, const unsigned char*, char*& z) {
        const unsigned char b = *q++;
        if (b >= 0xA0) {
            z[0] = static_cast<char>(0xC0 | b >> 6);
            z[1] = static_cast<char>(0x80 | (b & 0x3F));
            z += 2;
            return true;
        }
        const Utf8Form& Form = Utf8Formen[b - 0x80u];
        std::memcpy(z, Form.Bytes.data(), 4);
        z += Form.Laenge;
        return true;
    };
    return InLaeufen<false>(Quelle, Ende, Ziel, w, Oben).Ziel;
}

void Cp1252ZuUtf8(std::string_view Text, std::string& Utf8, Weg w)
{
    const std::size_t Anfang = Utf8.size();
    Utf8.resize(Anfang + Utf8Hoechstlaenge(Text.size()));
    Utf8.resize(static_cast<std::size_t>(Cp1252ZuUtf8(Text, Utf8.data() + Anfang, w) - Utf8.data()));
}

std::string Cp1252ZuUtf8(std::string_view Text, Weg w)
{
    std::string Utf8;
    Cp1252ZuUtf8(Text, Utf8, w);
    return Utf8;
}

std::string Cp1252ZuUtf8(std::string_view Text) { return Cp1252ZuUtf8(Text, Weg::Schnell); }

std::string ZeichenAlsUtf8(char32_t Zeichen)
{
    std::string Utf8(Utf8Laenge(Zeichen), '\0');
    Utf8Schreiben(Zeichen, Utf8.data());
    return Utf8;
}

Utf8Leser::Utf8Leser(Bytereihenfolge Marke, Weg w, Stellen Orte)
    : MarkeUebergehen(Marke == Bytereihenfolge::Uebergehen)
    , StellenZaehlen(Orte == Stellen::Zaehlen)
    , Schnellweg(w)
{
}

void Utf8Leser::Weiterzaehlen(const char* Anfang, const char* Ende)
{
    if (Anfang == Ende || !StellenZaehlen)
        return;
    // Each byte of the converted text is one character. The LF of a CR LF
    // cut between two pieces was counted with its CR.
    Zeilenzaehlen(Anfang, Ende, TeilPruefen(std::string_view(Anfang, static_cast<std::size_t>(Ende - Anfang)),
                                           Schnellweg).Zeilenenden);
}

void Utf8Leser::Zeilenzaehlen(const char* Anfang, const char* Ende, std::size_t Zeilenenden)
{
    if (!StellenZaehlen)
        return;
    const bool LfDerLetzten = NachCr && *Anfang == '\n';
    NachCr = Ende[-1] == '\r';
    const std::size_t n = Zeilenenden - (LfDerLetzten ? 1 : 0);
    const char* Letzter = Ende;
    while (Letzter != Anfang && Letzter[-1] != '\n' && Letzter[-1] != '\r')
        --Letzter;
    if (Letzter != Anfang || LfDerLetzten) {
        Zeile += n;
        Spalte = static_cast<std::size_t>(Ende - Letzter) + 1;
    } else {
        Spalte += static_cast<std::size_t>(Ende - Anfang);
    }
}

bool Utf8Leser::Ablegen(char32_t Wert, char*& Ziel, const char* Start)
{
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
}

bool Utf8Leser::Ruhend() const { return Stand && Restlaenge == 0; }

void Utf8Leser::Ueberspringen(std::string_view Ascii, const Teilbefund& Befund)
{
    if (Ascii.empty())
        return;
    ErstesZeichen = false;
    Zeilenzaehlen(Ascii.data(), Ascii.data() + Ascii.size(), Befund.Zeilenenden);
}

void Utf8Leser::Ueberspringen(std::string_view Ascii, std::size_t NeueZeilen)
{
    if (Ascii.empty())
        return;
    // As TeilPruefen counts: the LF of the CR before, too.
    const bool LfDerLetzten = NachCr && Ascii.front() == '\n';
    Ueberspringen(Ascii, Teilbefund{true, false, NeueZeilen + (LfDerLetzten ? 1 : 0)});
}

Utf8Leser::Folgenstand Utf8Leser::RestVollenden(const unsigned char*& p, const unsigned char* Ende, char*& Ziel,
                                                const char* Start)
{
    std::array<unsigned char, 4> Bytes = Rest;
    std::size_t n = Restlaenge;
    for (const auto* q = p; n < Bytes.size() && q != Ende; ++q)
        Bytes[n++] = *q;
    const Folge f = FolgeLesen(Bytes.data(), n);
    if (f.Art == Folgenart::Offen) {  // the whole piece continues the sequence
        Rest = Bytes;
        Restlaenge = n;
        p = Ende;
        return {};
    }
    if (f.Art == Folgenart::Ungueltig)
        return {true, std::nullopt};
    p += f.Laenge - Restlaenge;
    Restlaenge = 0;
    if (!Ablegen(f.Wert, Ziel, Start))
        return {false, f.Wert};
    return {};
}

Utf8Leser::Folgenstand Utf8Leser::Lesen(const unsigned char* p, const unsigned char* Ende, char*& Ziel,
                                        const char* Start)
{
    // The common characters the fast way, each other one by itself.
    while (p != Ende) {
        const Schnell s = SchnellLesen(p, Ende, Ziel, Schnellweg);
        p = s.Quelle;
        Ziel = s.Ziel;
        if (p == Ende)
            break;
        const Folge f = FolgeLesen(p, static_cast<std::size_t>(Ende - p));
        if (f.Art == Folgenart::Offen) {
            Restlaenge = static_cast<std::size_t>(Ende - p);
            std::memcpy(Rest.data(), p, Restlaenge);
            break;
        }
        if (f.Art == Folgenart::Ungueltig)
            return {true, std::nullopt};
        p += f.Laenge;
        if (!Ablegen(f.Wert, Ziel, Start))
            return {false, f.Wert};
    }
    return {};
}

char* Utf8Leser::Schreiben(std::string_view Stueck, char* const Start, const Teilbefund* Befund)
{
    char* Ziel = Start;
    const auto* p = reinterpret_cast<const unsigned char*>(Stueck.data());
    const auto* const Ende = p + Stueck.size();

    Folgenstand Fehler;
    if (Restlaenge > 0 && p != Ende)
        Fehler = RestVollenden(p, Ende, Ziel, Start);
    if (!Fehler.Ungueltig && !Fehler.OhneByte)
        Fehler = Lesen(p, Ende, Ziel, Start);

    if (Fehler.Ungueltig || Fehler.OhneByte) {
        Weiterzaehlen(Start, Ziel);
        Stand = Umwandlungsfehler{Zeile, Spalte, Fehler.Ungueltig, Fehler.OhneByte.value_or(0)};
        return Ziel;
    }
    // Read to its end, the piece has its line ends where its text has them:
    // a CR and an LF are ASCII in both, and no byte of a sequence is either.
    if (Befund == nullptr)
        Weiterzaehlen(Start, Ziel);
    else if (Ziel != Start)
        Zeilenzaehlen(Start, Ziel, Befund->Zeilenenden);
    if (Ziel != Start)
        ErstesZeichen = false;
    return Ziel;
}

Ergebnis<void, Umwandlungsfehler> Utf8Leser::Umwandeln(std::string_view Stueck, std::string& Text)
{
    if (!Stand)
        return Stand;
    const std::size_t Anfang = Text.size();
    Text.resize(Anfang + Cp1252Hoechstlaenge(Stueck.size()));
    char* const Ende = Schreiben(Stueck, Text.data() + Anfang, nullptr);
    Text.resize(static_cast<std::size_t>(Ende - Text.data()));
    return Stand;
}

Ergebnis<char*, Umwandlungsfehler> Utf8Leser::Umwandeln(std::string_view Stueck, char* Ziel, const Teilbefund* Befund)
{
    if (!Stand)
        return Stand.Fehler();
    char* const Ende = Schreiben(Stueck, Ziel, Befund);
    if (!Stand)
        return Stand.Fehler();
    return Ende;
}

Ergebnis<void, Umwandlungsfehler> Utf8Leser::Beenden()
{
    if (Stand && Restlaenge > 0)
        Stand = Umwandlungsfehler{Zeile, Spalte, true, 0};
    return Stand;
}

Ergebnis<std::string, Umwandlungsfehler> Utf8ZuCp1252(std::string_view Utf8, Utf8Leser::Bytereihenfolge Marke, Weg w)
{
    std::string Text;
    Utf8Leser Leser(Marke, w);
    auto Gelesen = Leser.Umwandeln(Utf8, Text);
    if (Gelesen)
        Gelesen = Leser.Beenden();
    if (!Gelesen)
        return Gelesen.Fehler();
    return Text;
}

bool SiehtNachUtf8Aus(std::string_view Bytes, bool GehtWeiter)
{
    bool Mehrbyte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* const Ende = p + Bytes.size();
    while (p != Ende) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const Folge f = FolgeLesen(p, static_cast<std::size_t>(Ende - p));
        if (f.Art == Folgenart::Offen)
            return GehtWeiter && Mehrbyte;
        if (f.Art == Folgenart::Ungueltig)
            return false;
        Mehrbyte = true;
        p += f.Laenge;
    }
    return Mehrbyte;
}

} // namespace Quadratschrift
