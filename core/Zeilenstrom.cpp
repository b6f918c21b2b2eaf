// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeilenstrom.h"

#include "core/Paarwoerter.h"
#include "core/Prozessor.h"

#include <array>
#include <bit>
#include <cstring>

#if QUADRATSCHRIFT_X86_64
#include <emmintrin.h>
#endif

namespace Quadratschrift {

namespace {

using namespace Paarwoerter;

constexpr auto Q = static_cast<unsigned char>(Fuellzeichen);

// The bytes that end a line (LF, CR) or the text (NUL).
// By arithmetic, for the loop over words, where a branch would miss at
// every line's end.
constexpr bool IstEnde(unsigned char c)
{
    return ((static_cast<unsigned>(c < 14) & (0x2401u >> (c & 15u))) & 1u) != 0;
}

// What a "Q" at a line's start copies: nothing, so it stays a "Q".
constexpr int Zeilenanfang = Q;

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

#if QUADRATSCHRIFT_X86_64
// The same for 16 result bytes of one line at once, in steps of doubling
// reach (1, 2, 4, 8): half the work per byte of the word's way. Letzte marks
// a last byte after which the line ends; Vorher becomes the block's last
// byte, or stays when the whole block is a run of "Q"s from its start.
//
// KurzeLaeufe: no pair's result is "QQ", so no run of "Q"s is longer than
// two (the second of one pair and the first of the next), and two steps
// find the byte before every run. That holds for every square the program
// builds, for "Q" is in each of them and its neighbour never is a "Q".
template <bool KurzeLaeufe>
inline __m128i BlockWiederherstellen(__m128i v, int& Vorher, __m128i Letzte)
{
    const __m128i IstQ = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(Q)));
    Letzte = _mm_and_si128(IstQ, Letzte);
    const __m128i Kopien = _mm_andnot_si128(Letzte, IstQ);
    const auto Kopiemarken = static_cast<unsigned>(_mm_movemask_epi8(Kopien));
    __m128i y;
    if constexpr (KurzeLaeufe) {
        // The bytes that stay, the space of a last "Q", and zeros where
        // the copies go, which an or then fills: each copy takes the byte
        // before it, and the one before that when that is a copy too (no
        // run is longer). Fewer steps than choosing by mask twice.
        const __m128i Bleibend = _mm_or_si128(_mm_andnot_si128(IstQ, v),
                                              _mm_and_si128(Letzte, _mm_set1_epi8(Leerzeichen)));
        y = _mm_or_si128(Bleibend, _mm_and_si128(Kopien, _mm_slli_si128(Bleibend, 1)));
        y = _mm_or_si128(Bleibend, _mm_and_si128(Kopien, _mm_slli_si128(y, 1)));
    } else {
        y = Waehlen(Letzte, _mm_set1_epi8(Leerzeichen), VonVorneFuellen(v, Kopien));
    }

    // Most blocks begin with a byte that is no copy: then each "Q" has its
    // byte inside the block, and the block waits for none before it. The
    // run from the block's start, when there is one, takes the slow way.
    if ((Kopiemarken & 1u) == 0) [[likely]] {
        Vorher = _mm_extract_epi16(y, 7) >> 8;
        return y;
    }
    const auto Lauf = static_cast<unsigned>(std::countr_one(Kopiemarken));
    const int Davor = Vorher;
    Vorher = Lauf == 16 ? Davor : _mm_extract_epi16(y, 7) >> 8;
    const __m128i Stellen = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i ImLauf = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(Lauf)), Stellen);
    return Waehlen(ImLauf, _mm_set1_epi8(static_cast<char>(Davor)), y);
}

// 0xFF for the bytes that end a line or the text, 0 for the others.
constexpr auto Endemarken = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned c = 0; c < 256; ++c)
        t[c] = IstEnde(static_cast<unsigned char>(c)) ? 0xFF : 0;
    return t;
}();

// The mark of byte n - 1 of a block (n from 1 to 16), read from a row of
// bytes that has one at its 16th: the processor can't forward a byte
// stored for _mm_set1_epi8 to the wider load that follows it.
inline __m128i Stellenmarke(unsigned n)
{
    alignas(32) static constexpr std::array<std::uint8_t, 32> Marke = {0, 0, 0, 0, 0, 0, 0, 0,
                                                                      0, 0, 0, 0, 0, 0, 0, 0xFF};
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Marke.data() + 16 - n));
}
#endif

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

// The results of two words of pairs, one after the other.
[[gnu::always_inline]] inline void Ergebnisse(const std::uint16_t* Tafel, std::uint64_t Erstes, std::uint64_t Zweites,
                                              char* z)
{
    const std::uint64_t Ergebnis1 = VierPaare(Tafel, Erstes);
    const std::uint64_t Ergebnis2 = VierPaare(Tafel, Zweites);
    std::memcpy(z, &Ergebnis1, 8);
    std::memcpy(z + 8, &Ergebnis2, 8);
}

char* ZeilenendeSchreiben(char* Ziel)
{
    Ziel[0] = '\r';
    Ziel[1] = '\n';
    return Ziel + 2;
}

#if QUADRATSCHRIFT_X86_64
// The loop over words two at a time, in blocks of 16 bytes: one compare
// finds the control characters of the block, and the restoration takes
// blocks of 16 bytes; 17 bytes must be there, for the one after the block.
// Stops before the last 17, and before a zero byte or a control character
// that ends nothing, which the pair by pair step takes.
template <bool Wiederherstellend, bool KurzeLaeufe>
[[gnu::always_inline]] inline void InBloecken(const std::uint16_t* Tafel, const unsigned char*& q,
                                              const unsigned char* Ende, char*& z, int& Vorher, bool& Begonnen,
                                              std::uint64_t& Zeilen)
{
    Prozessorprobe::Betreten(Weg::Sse2);
    // The bytes below 14 of the block at p, exactly, in one compare.
    const auto Steuermaske = [](const unsigned char* p) {
        const __m128i Roh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(Roh, _mm_set1_epi8(13)), Roh)));
    };
    // Those of a block the loop may reach (0 for one it won't).
    const auto Vorab = [&](const unsigned char* p) { return Ende - p >= 17 ? Steuermaske(p) : 0u; };
    unsigned Steuer = Vorab(q);
    unsigned Naechste = Vorab(q + 16);
    while (Ende - q >= 17) {
        // The block after the next one's, read two blocks ahead: the branch
        // on a block's marks then finds them known when it comes, and where
        // it misses (at a line end) the processor has gone less far the
        // wrong way: a tenth faster than reading them with the block.
        const bool Voraus = Ende - q >= 49;
        const unsigned Uebernaechste = Voraus ? Steuermaske(q + 32) : 0;
        std::uint64_t Erstes;
        std::uint64_t Zweites;
        std::memcpy(&Erstes, q, 8);
        std::memcpy(&Zweites, q + 8, 8);
        // Encoding writes the results of the block's eight pairs as they
        // stand before the branch on its line ends: a line end only mends
        // them, so where that branch misses, the work before it stands and
        // the way after it is short (8 % faster; when restoring, the same
        // measured slower).
        if constexpr (!Wiederherstellend)
            Ergebnisse(Tafel, Erstes, Zweites, z);
        if (Steuer == 0) {
            if constexpr (Wiederherstellend) {
                const __m128i Letzte = _mm_slli_si128(_mm_cvtsi32_si128(Endemarken[q[16]]), 15);
                const __m128i Ergebnis = BlockWiederherstellen<KurzeLaeufe>(
                    _mm_set_epi64x(static_cast<long long>(VierPaare(Tafel, Zweites)),
                                   static_cast<long long>(VierPaare(Tafel, Erstes))),
                    Vorher, Letzte);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(z), Ergebnis);
            }
            z += 16;
            q += 16;
            Begonnen = true;
            if (Voraus) {
                Steuer = Naechste;
                Naechste = Uebernaechste;
            } else {
                Steuer = Vorab(q);
                Naechste = Vorab(q + 16);
            }
            continue;
        }
        const auto p = static_cast<unsigned>(std::countr_zero(Steuer));
        // The line end and the byte after it in one read: where the next
        // line begins then follows from that read alone, not from another
        // after it, and the loop goes on sooner after the missed branch.
        std::uint16_t Zwei;
        std::memcpy(&Zwei, q + p, 2);
        const auto c = static_cast<unsigned char>(Zwei & 0xFF);
        if (c != '\n' && c != '\r')
            break;
        const unsigned Gueltig = p + (p & 1u);
        if constexpr (Wiederherstellend) {
            // The line end becomes the filler of an odd last character;
            // after an even one it stands where nothing valid follows.
            // Without a branch on which word it is in, which would miss
            // half the time.
            const unsigned Bit = 8 * (p % 8);
            const std::uint64_t Maske = std::uint64_t{0xFF} << Bit;
            const std::uint64_t Fueller = std::uint64_t{Q} << Bit;
            const std::uint64_t ImErsten = std::uint64_t{0} - static_cast<std::uint64_t>(p < 8);
            Erstes = (Erstes & ~(Maske & ImErsten)) | (Fueller & ImErsten);
            Zweites = (Zweites & ~(Maske & ~ImErsten)) | (Fueller & ~ImErsten);
            if (Gueltig != 0) {
                const __m128i Ergebnis = BlockWiederherstellen<KurzeLaeufe>(
                    _mm_set_epi64x(static_cast<long long>(VierPaare(Tafel, Zweites)),
                                   static_cast<long long>(VierPaare(Tafel, Erstes))),
                    Vorher, Stellenmarke(Gueltig));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(z), Ergebnis);
            }
        } else {
            // An odd last character pairs with the filler; after an even
            // one that pair lies where the line end goes. What stands past
            // the valid bytes is overwritten next.
            const unsigned Letztes = p & ~1u;
            Schreiben(Tafel[Index(q[Letztes], Q)], z + Letztes);
        }
        z = ZeilenendeSchreiben(z + Gueltig);
        q += p + 1 + static_cast<unsigned>(Zwei == ('\r' | '\n' << 8));
        ++Zeilen;
        Vorher = Zeilenanfang;
        Begonnen = false;
        Steuer = Vorab(q);
        Naechste = Vorab(q + 16);
    }
}
#endif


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

// The one pass over a piece: words of eight bytes that hold no line end
// take four table reads and, when restoring, a test for "Q"; a word with a
// line end is finished up to it in the same step. The rest, the piece's
// last bytes and the false alarms of Steuermarken go pair by pair.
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
            // Nine bytes, so that the byte after the word is there to say
            // whether its last "Q" ends the line.
            while (!Angehalten && Ende - q >= 9) {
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
                    break;  // a zero byte, or a control character that ends nothing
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
