// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeilenstrom.h"

#include "core/Prozessor.h"
#include "core/Zeilenstromkerne.h"

#include <array>
#include <bit>
#include <cstring>

namespace Quadratschrift {

namespace {

using namespace Zeilenstromkerne;

// A mark at the high bit of each byte below 14 (NUL, LF and CR are 0, 10
// and 13), and maybe at bytes above the first such one: the subtraction
// borrows through it into the next byte. Only the lowest mark is used, and
// no borrow reaches it, so that one is exact; a byte of 0x80 or more is
// never marked. One test for all three ends lets the pair loop read the
// file's own bytes; a tab or another control character below 14 is a false
// alarm, which the pair by pair step takes as the character it is.
constexpr std::uint64_t Steuermarken(std::uint64_t Wort) { return (Wort - Einsen * 14) & ~Wort & Hochbits; }

// What follows a result byte in its line.
enum class Danach { Weiter, Zeilenende, Unbekannt };

// Bytes of 0xFF where the marks of Gleiche are, and the byte-wise choice by
// such a mask.
constexpr std::uint64_t Bytemaske(std::uint64_t Marken) { return (Marken >> 7) * 0xFF; }
constexpr std::uint64_t Waehlen(std::uint64_t Maske, std::uint64_t Ja, std::uint64_t Nein)
{
    return (Maske & Ja) | (~Maske & Nein);
}
#if QUADRATSCHRIFT_X86_64
using Paarwoerter::Waehlen;  // the same choice in blocks of 16 bytes
#endif

// The restoration of the first n result bytes (1 to 8) of a word, all in one
// line, without a branch: each "Q" takes the nearest byte before it that is
// none, found in three steps of doubling reach (1, 2, 4 bytes), and the last
// byte becomes a space instead when its line ends after it. Only a run of
// "Q"s from the word's start takes Vorher, the restored byte before the word
// (Zeilenanfang at the line's start), and only that run waits for the word
// before: one word's restoration does
// not wait for the last one's. Vorher becomes the last byte. Most words
// hold no "Q" and go by at once. A byte-wise loop here would store the bytes
// and read them back as a word, which the processor can't forward and which
// costs more than all this.
[[gnu::always_inline]] inline std::uint64_t WortWiederherstellen(std::uint64_t Wort, unsigned n, int& Vorher,
                                                                 bool LetztesEndet)
{
    const unsigned Letztes = 8 * (n - 1);
    const std::uint64_t Gueltig = ~std::uint64_t{0} >> (56 - Letztes);
    const std::uint64_t Qs = Bytemaske(Gleiche(Wort, Q)) & Gueltig;
    // By arithmetic: a branch on where lines end would miss every few words.
    const std::uint64_t Letzte = Qs & (std::uint64_t{0} - static_cast<std::uint64_t>(LetztesEndet))
                                 & std::uint64_t{0xFF} << Letztes;
    std::uint64_t Kopien = Qs & ~Letzte;
    const std::uint64_t Lauf = Kopien & ~(Kopien + 1);  // the run from the word's start
    std::uint64_t y = Waehlen(Kopien, Wort << 8, Wort);
    Kopien &= Kopien << 8;
    y = Waehlen(Kopien, y << 16, y);
    Kopien &= Kopien << 16;
    y = Waehlen(Kopien, y << 32, y);
    y = Waehlen(Letzte, Einsen * static_cast<unsigned char>(Leerzeichen), y);

    const int Davor = Vorher;
    Vorher = (Lauf >> Letztes & 1) != 0 ? Davor : static_cast<int>(y >> Letztes & 0xFF);
    return Waehlen(Lauf, Einsen * static_cast<std::uint64_t>(Davor), y);
}

// One pair's result, restored when Wiederherstellend: its first byte goes on
// in its line, and n says what follows the second. A second "Q" whose
// line's end is not known yet is held back (Zurueck) instead of written.
// Returns the end of what it wrote.
template <bool Wiederherstellend>
char* PaarSchreiben(std::uint16_t Paar, char* Ziel, int& Vorher, Danach n, bool& Zurueck)
{
    auto a = static_cast<unsigned char>(Paar & 0xFF);
    auto b = static_cast<unsigned char>(Paar >> 8);
    if constexpr (Wiederherstellend) {
        if (a == Q)
            a = static_cast<unsigned char>(Vorher);
        Vorher = a;
        if (b == Q) {
            if (n == Danach::Unbekannt) {
                Zurueck = true;
                Ziel[0] = static_cast<char>(a);
                return Ziel + 1;
            }
            b = n == Danach::Zeilenende ? static_cast<unsigned char>(Leerzeichen) : a;
        }
        Vorher = b;
    }
    Ziel[0] = static_cast<char>(a);
    Ziel[1] = static_cast<char>(b);
    return Ziel + 2;
}


// The loop over words of eight bytes that hold no line end: four table
// reads and, when restoring, a test for "Q"; a word with a line end is
// finished up to it in the same step. Stops before the last 9 bytes, and
// at a zero byte or a control character that ends nothing, which the pair
// by pair step takes.
template <bool Wiederherstellend>
[[gnu::always_inline]] inline void InWoertern(const std::uint16_t* Tafel, const unsigned char*& q,
                                              const unsigned char* Ende, char*& z, int& Vorher, bool& Begonnen,
                                              std::uint64_t& Zeilen)
{
    // Nine bytes, so that the byte after the word is there to say
    // whether its last "Q" ends the line.
    while (Ende - q >= 9) {
        std::uint64_t Wort;
        std::memcpy(&Wort, q, 8);
        const std::uint64_t Marken = Steuermarken(Wort);
        if (Marken == 0) {
            std::uint64_t Ergebnis = VierPaare(Tafel, Wort);
            if constexpr (Wiederherstellend)
                Ergebnis = WortWiederherstellen(Ergebnis, 8, Vorher, IstEnde(q[8]));
            std::memcpy(z, &Ergebnis, 8);
            z += 8;
            q += 8;
            Begonnen = true;
            continue;
        }
        const unsigned p = Stelle(Marken);
        const unsigned char c = q[p];
        if (c != '\n' && c != '\r')
            return;  // a zero byte, or a control character that ends nothing
        // The line ends inside the word: an odd last character pairs
        // with the filler, the line end follows the valid result, and
        // the bytes written beyond it are overwritten by the next step.
        if ((p & 1u) != 0) {
            const unsigned Bit = 8 * p;
            Wort = (Wort & ~(std::uint64_t{0xFF} << Bit)) | std::uint64_t{Q} << Bit;
        }
        std::uint64_t Ergebnis = VierPaare(Tafel, Wort);
        const unsigned Gueltig = p + (p & 1u);
        if constexpr (Wiederherstellend)
            if (Gueltig != 0)
                Ergebnis = WortWiederherstellen(Ergebnis, Gueltig, Vorher, true);
        std::memcpy(z, &Ergebnis, 8);
        z = ZeilenendeSchreiben(z + Gueltig);
        q += p + 1;
        if (c == '\r' && *q == '\n')  // the byte after the word is there
            ++q;
        ++Zeilen;
        Vorher = Zeilenanfang;
        Begonnen = false;
    }
}

} // namespace

Zeilenstrom::Zeilenstrom(const Paarumwandler& Umwandler, bool Wiederherstellen, Weg w)
    : Paare(Umwandler.Paare->data())
    , Wiederherstellung(Wiederherstellen)
    , KurzeQLaeufe(Umwandler.OhneQQ())
    , Bloecke(QUADRATSCHRIFT_X86_64 && Stufe(w) >= Weg::Sse2)
{
}

// What the piece before left open, decided by this piece's first byte.
template <bool Wiederherstellend>
void Zeilenstrom::Anschliessen(const unsigned char*& q, const unsigned char* Ende, char*& z, bool& Zurueck)
{
    if (NachCr) {
        NachCr = false;
        if (*q == '\n')
            ++q;
    } else if (QZurueck) {
        QZurueck = false;
        *z++ = IstEnde(*q) ? Leerzeichen : static_cast<char>(Davor);
    } else if (Offen) {
        const unsigned char a = *Offen;
        Offen.reset();
        if (IstEnde(*q)) {
            z = PaarSchreiben<Wiederherstellend>(Paare[Index(a, Q)], z, Davor, Danach::Zeilenende, Zurueck);
        } else {
            const unsigned char b = *q++;
            const Danach n = q == Ende ? Danach::Unbekannt : IstEnde(*q) ? Danach::Zeilenende : Danach::Weiter;
            z = PaarSchreiben<Wiederherstellend>(Paare[Index(a, b)], z, Davor, n, Zurueck);
        }
    }
}

// The one pass over a piece: blocks of 16 bytes from the tier of SSE2 on
// (InBloecken), then words of eight bytes (InWoertern); the rest, the
// piece's last bytes and the false alarms of Steuermarken go pair by pair.
template <bool Wiederherstellend, bool KurzeLaeufe>
char* Zeilenstrom::Durchlauf(const unsigned char* const Anfang, const unsigned char* const Ende, char* Ziel)
{
    const unsigned char* q = Anfang;
    char* z = Ziel;
    bool Zurueck = false;
    Anschliessen<Wiederherstellend>(q, Ende, z, Zurueck);

    // In locals: a write through Ziel could change the members, so the
    // compiler would keep them in memory.
    const std::uint16_t* const Tafel = Paare;
    [[maybe_unused]] const bool MitBloecken = Bloecke;
    int Vorher = Davor;
    bool Begonnen = ZeileBegonnen;
    std::uint64_t Zeilen = Zeilenzahl;
    const auto Nachfolge = [Ende](const unsigned char* p) {
        return p == Ende ? Danach::Unbekannt : IstEnde(*p) ? Danach::Zeilenende : Danach::Weiter;
    };

    while (q != Ende) {
        // Where the blocks stopped before their end, the pair by pair step
        // takes what stopped them, and the blocks go on.
        bool Angehalten = false;
#if QUADRATSCHRIFT_X86_64
        if (MitBloecken) {
            InBloecken<Wiederherstellend, KurzeLaeufe>(Tafel, q, Ende, z, Vorher, Begonnen, Zeilen);
            Angehalten = Ende - q >= 17;
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            if (!Angehalten)
                InWoertern<Wiederherstellend>(Tafel, q, Ende, z, Vorher, Begonnen, Zeilen);
            if (q == Ende)
                break;
        }

        const unsigned char a = *q;
        if (a == '\n' || a == '\r') {
            z = ZeilenendeSchreiben(z);
            ++q;
            ++Zeilen;
            Vorher = Zeilenanfang;
            Begonnen = false;
            if (a == '\r') {
                if (q == Ende)
                    NachCr = true;
                else if (*q == '\n')
                    ++q;
            }
            continue;
        }
        if (a == '\0') {
            NullbyteStelle = Gelesen + static_cast<std::uint64_t>(q - Anfang);
            Zeilenzahl = Zeilen;
            ZeileBegonnen = Begonnen;
            Davor = Vorher;
            return Abschliessen<Wiederherstellend>(z);
        }
        Begonnen = true;
        if (Ende - q < 2) {
            Offen = a;  // its partner, or its line's end, comes with the next piece
            ++q;
            break;
        }
        const unsigned char b = q[1];
        if (IstEnde(b)) {
            z = PaarSchreiben<Wiederherstellend>(Tafel[Index(a, Q)], z, Vorher, Danach::Zeilenende, Zurueck);
            ++q;
            continue;
        }
        q += 2;
        z = PaarSchreiben<Wiederherstellend>(Tafel[Index(a, b)], z, Vorher, Nachfolge(q), Zurueck);
    }
    QZurueck = Zurueck;
    Davor = Vorher;
    ZeileBegonnen = Begonnen;
    Zeilenzahl = Zeilen;
    return z;
}

// The end of the text decides what waits: a held "Q" is its line's last, an
// odd character pairs with the filler, and a begun line gets its line end.
template <bool Wiederherstellend>
char* Zeilenstrom::Abschliessen(char* Ziel)
{
    if (QZurueck) {
        *Ziel++ = Leerzeichen;
        QZurueck = false;
    }
    if (Offen) {
        bool Zurueck = false;
        Ziel = PaarSchreiben<Wiederherstellend>(Paare[Index(*Offen, Q)], Ziel, Davor, Danach::Zeilenende, Zurueck);
        Offen.reset();
    }
    if (ZeileBegonnen)
        Ziel = ZeilenendeSchreiben(Ziel);
    ZeileBegonnen = false;
    Davor = Zeilenanfang;
    return Ziel;
}

char* Zeilenstrom::Umwandeln(std::string_view Bytes, char* Ziel)
{
    if (Beendet() || Bytes.empty())
        return Ziel;
    const auto* Anfang = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* Ende = Anfang + Bytes.size();
    char* Nach = nullptr;
    if (!Wiederherstellung)
        Nach = Durchlauf<false, false>(Anfang, Ende, Ziel);
    else if (KurzeQLaeufe)
        Nach = Durchlauf<true, true>(Anfang, Ende, Ziel);
    else
        Nach = Durchlauf<true, false>(Anfang, Ende, Ziel);
    if (!Beendet())
        Gelesen += Bytes.size();
    return Nach;
}

char* Zeilenstrom::Beenden(char* Ziel)
{
    if (Beendet())
        return Ziel;
    return Wiederherstellung ? Abschliessen<true>(Ziel) : Abschliessen<false>(Ziel);
}

void Zeilenstrom::Umwandeln(std::string_view Bytes, std::string& Ausgabe)
{
    const std::size_t Anfang = Ausgabe.size();
    Ausgabe.resize(Anfang + Hoechstlaenge(Bytes.size()));
    Ausgabe.resize(static_cast<std::size_t>(Umwandeln(Bytes, Ausgabe.data() + Anfang) - Ausgabe.data()));
}

void Zeilenstrom::Beenden(std::string& Ausgabe)
{
    const std::size_t Anfang = Ausgabe.size();
    Ausgabe.resize(Anfang + Hoechstlaenge(1));
    Ausgabe.resize(static_cast<std::size_t>(Beenden(Ausgabe.data() + Anfang) - Ausgabe.data()));
}

} // namespace Quadratschrift
