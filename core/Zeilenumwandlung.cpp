// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeilenumwandlung.h"

#include "core/Paarregeln.h"
#include "core/Paarwoerter.h"
#include "core/Prozessor.h"
#include "core/Zeichentafel.h"

#include <bit>
#include <cstring>

#if QUADRATSCHRIFT_X86_64
#include <emmintrin.h>
#endif

namespace Quadratschrift {

namespace {

using namespace Paarwoerter;

// The pair of a and the byte after it, b, which may end a's line: then a
// pairs with the filler, and the line end follows. Returns the end of what
// it wrote.
char* PaarMitNachfolger(const std::uint16_t* Paare, unsigned char a, unsigned char b, char* Ziel)
{
    const bool Umbruch = b == '\n';
    Schreiben(Paare[Index(a, Umbruch ? static_cast<unsigned char>(Fuellzeichen) : b)], Ziel);
    Ziel += 2;
    if (Umbruch)
        *Ziel++ = '\n';
    return Ziel;
}

// The lines of [Quelle, Ende) a word of eight bytes at a time, from the start
// of a pair on, while a whole word is left: every pair, and every line end,
// an odd last character paired with the filler before it. Ziel needs room
// for twice the bytes read, and 8 bytes more.
void InWoertern(const std::uint16_t* Paare, const unsigned char*& Von, const unsigned char* const Ende, char*& Nach)
{
    // In locals: a write through Ziel could change the caller's pointers, so
    // the compiler would keep them in memory.
    const unsigned char* Quelle = Von;
    char* Ziel = Nach;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Umbrueche = Einsen * '\n';
        while (Ende - Quelle >= 8) {
            std::uint64_t Wort;
            std::memcpy(&Wort, Quelle, 8);
            const std::uint64_t v = Wort ^ Umbrueche;
            // A mark at each '\n', and maybe at a byte above one: the
            // subtraction borrows through a zero byte into the next. Only the
            // lowest mark is used, and no borrow reaches it, so it is exact.
            const std::uint64_t Treffer = (v - Einsen) & ~v & Hochbits;
            if (Treffer == 0) {
                // Most words lie inside a line: where the next one starts is
                // known before this one is read, so the steps overlap.
                const std::uint64_t Ergebnis = VierPaare(Paare, Wort);
                std::memcpy(Ziel, &Ergebnis, 8);
                Ziel += 8;
                Quelle += 8;
                continue;
            }
            // A line ends inside the word: an odd last character is paired
            // with the filler, the line end written after the valid result,
            // and the bytes written beyond it are overwritten by the next step.
            const unsigned p = Stelle(Treffer);
            if ((p & 1u) != 0) {
                const unsigned Bit = 8 * p;
                Wort = (Wort & ~(std::uint64_t{0xFF} << Bit)) | std::uint64_t{static_cast<unsigned char>(Fuellzeichen)} << Bit;
            }
            const std::uint64_t Ergebnis = VierPaare(Paare, Wort);
            std::memcpy(Ziel, &Ergebnis, 8);
            const unsigned Gueltig = p + (p & 1u);
            Ziel[Gueltig] = '\n';
            Ziel += Gueltig + 1;
            Quelle += p + 1;
        }
    }
    Von = Quelle;
    Nach = Ziel;
}

// The same pair by pair, for the rest of less than a word. Stops at Ende, or
// one byte before it when that byte is the first of a pair whose partner
// isn't there.
void PaarweiseUmwandeln(const std::uint16_t* Paare, const unsigned char*& Von, const unsigned char* const Ende,
                        char*& Nach)
{
    const unsigned char* Quelle = Von;
    char* Ziel = Nach;
    while (Quelle != Ende) {
        if (*Quelle == '\n') {
            *Ziel++ = '\n';
            ++Quelle;
            continue;
        }
        if (Ende - Quelle < 2)
            break;  // the partner comes later, or the text ends here
        Ziel = PaarMitNachfolger(Paare, Quelle[0], Quelle[1], Ziel);
        Quelle += 2;
    }
    Von = Quelle;
    Nach = Ziel;
}

// The restoration over result lines that end with '\n'. No result line
// holds a '\n', so a line's own first and last positions are found next to
// the line ends. Ende ends a line only when EndeIstZeilenende is set.
#if QUADRATSCHRIFT_X86_64
// The restoration in blocks of 16 bytes, without a branch: each "Q" to be
// copied takes the nearest byte before it that is none (found in four steps
// of doubling reach), where a line end stands for the "Q" that a line's
// first "Q" keeps; a run of them from the block's start takes the byte
// before the block. Works while 17 bytes remain, for it reads the one after
// each; Vorher is the restored byte before Anfang, '\n' at a line's start.
// Returns where it stopped.
char* QsInBloecken(char* Anfang, char* const Ende, unsigned char Vorher)
{
    Prozessorprobe::Betreten(Weg::Sse2);
    const auto Alle = [](char c) { return _mm_set1_epi8(c); };
    const __m128i Q = Alle(Fuellzeichen);
    const __m128i Lf = Alle('\n');
    for (; Ende - Anfang >= 17; Anfang += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang));
        const __m128i Danach = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang + 1));
        const __m128i IstQ = _mm_cmpeq_epi8(v, Q);
        const __m128i Letzte = _mm_and_si128(IstQ, _mm_cmpeq_epi8(Danach, Lf));
        const __m128i Kopien = _mm_andnot_si128(Letzte, IstQ);
        const auto Lauf = static_cast<unsigned>(std::countr_one(static_cast<unsigned>(_mm_movemask_epi8(Kopien))));

        const __m128i y = VonVorneFuellen(Waehlen(_mm_cmpeq_epi8(v, Lf), Q, v), Kopien);
        const __m128i Innen = Waehlen(Letzte, Alle(Leerzeichen), Waehlen(IstQ, y, v));

        // The byte before the block only for the run from its start, so
        // that one block waits for the one before it no longer than that.
        const char Davor = static_cast<char>(Vorher == '\n' ? static_cast<unsigned char>(Fuellzeichen) : Vorher);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Anfang), Innen);
        if (Lauf != 0)
            std::memset(Anfang, Davor, Lauf);
        Vorher = Lauf == 16 ? static_cast<unsigned char>(Davor)
                            : static_cast<unsigned char>(_mm_extract_epi16(Innen, 7) >> 8);
    }
    return Anfang;
}
#endif

void QsWiederherstellen(char* const Anfang, char* const Ende, bool EndeIstZeilenende, Weg w)
{
    const auto Einsetzen = [=](char* q) {
        char* const Nach = q + 1;
        if (Nach == Ende ? EndeIstZeilenende : Nach[0] == '\n')
            *q = Leerzeichen;
        else if (q != Anfang && q[-1] != '\n')
            *q = q[-1];
        // A line's first "Q" has nothing before it and stays a "Q": the run
        // once failed there instead, and every line after it was lost.
    };
    char* z = Anfang;
#if QUADRATSCHRIFT_X86_64
    if (Stufe(w) >= Weg::Sse2)
        z = QsInBloecken(z, Ende, '\n');
#endif
    // The rest a word at a time, each "Q" of it in turn: they stand too
    // close together in a decoded text for a search per "Q" to pay. The word
    // is read before its "Q"s change, and a change only ever puts a byte
    // where a "Q" was.
    if constexpr (std::endian::native == std::endian::little) {
        if (w != Weg::Schlicht) {
            for (; Ende - z >= 8; z += 8) {
                std::uint64_t Wort;
                std::memcpy(&Wort, z, 8);
                // Every mark is visited here, so the test must be exact.
                for (std::uint64_t Treffer = Gleiche(Wort, static_cast<unsigned char>(Fuellzeichen)); Treffer != 0;
                     Treffer &= Treffer - 1)
                    Einsetzen(z + Stelle(Treffer));
            }
        }
    }
    for (; z != Ende; ++z)
        if (*z == Fuellzeichen)
            Einsetzen(z);
}

} // namespace

void Wiederherstellen(std::span<char> Text, bool EndeIstZeilenende, Weg w)
{
    QsWiederherstellen(Text.data(), Text.data() + Text.size(), EndeIstZeilenende, w);
}

std::string ZeileUmwandeln(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus,
                           Richtung d, bool Wiederherstellung)
{
    std::string Text(Zeile);
    if (Text.size() % 2 != 0)
        Text.push_back(Fuellzeichen);

    const auto Finden = [&Tafel](Tafelzeichen x) { return Tafel.Finden(x); };
    std::string Ergebnis;
    Ergebnis.reserve(Text.size());
    for (std::size_t j = 0; j + 1 < Text.size(); j += 2) {
        const Paarergebnis p = PaarUmwandeln(Text[j], Text[j + 1], Tafel, Modus, d, Finden);
        Ergebnis.push_back(p.b1);
        Ergebnis.push_back(p.b2);
    }
    if (Wiederherstellung)
        Wiederherstellen(Ergebnis);
    return Ergebnis;
}

Paarumwandler::Paarumwandler(const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d)
    : Paare(std::make_unique_for_overwrite<Paartafel>())
{
    // The lookup of every byte once: the last match in row-major order.
    std::array<Feld, 256> Orte{};
    for (int Zeile = 1; Zeile <= Tafel.Seitenlaenge; ++Zeile)
        for (int Spalte = 1; Spalte <= Tafel.Seitenlaenge; ++Spalte)
            Orte[static_cast<unsigned char>(Tafel.Zelle(Zeile, Spalte))] = {Zeile, Spalte};
    const auto Finden = [&Orte](Tafelzeichen x) { return Orte[static_cast<unsigned char>(x)]; };

    // Every entry is written here, so the table is not cleared first.
    for (unsigned a1 = 0; a1 < 256; ++a1)
        for (unsigned a2 = 0; a2 < 256; ++a2) {
            const Paarergebnis p = PaarUmwandeln(static_cast<Tafelzeichen>(a1), static_cast<Tafelzeichen>(a2), Tafel,
                                                 Modus, d, Finden);
            (*Paare)[Index(a1, a2)] = static_cast<std::uint16_t>(static_cast<unsigned char>(p.b1)
                                                                 | static_cast<unsigned char>(p.b2) << 8);
            if (a1 < 0x80 && a2 < 0x80 && ((*Paare)[Index(a1, a2)] & 0x8080) != 0)
                AsciiTreu = false;
            if (p.b1 == Fuellzeichen && p.b2 == Fuellzeichen)
                OhneDoppelQ = false;
        }
}

void Paarumwandler::PaareUmwandeln(std::string_view Zeile, char* Ziel) const
{
    const std::uint16_t* const Tabelle = Paare->data();
    const auto* Quelle = reinterpret_cast<const unsigned char*>(Zeile.data());
    const std::size_t Paarzahl = Zeile.size() / 2;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pairs per step: one 8-byte read, four table reads, one write.
        for (; i + 4 <= Paarzahl; i += 4) {
            std::uint64_t Wort;
            std::memcpy(&Wort, Quelle + 2 * i, 8);
            const std::uint64_t Ergebnis = VierPaare(Tabelle, Wort);
            std::memcpy(Ziel + 2 * i, &Ergebnis, 8);
        }
    }
    for (; i < Paarzahl; ++i)
        Schreiben(Tabelle[Index(Quelle[2 * i], Quelle[2 * i + 1])], Ziel + 2 * i);
    if (Zeile.size() % 2 != 0)
        Schreiben(Tabelle[Index(Quelle[Zeile.size() - 1], static_cast<unsigned char>(Fuellzeichen))],
                  Ziel + 2 * Paarzahl);
}

std::string Paarumwandler::ZeileUmwandeln(std::string_view Zeile, bool Wiederherstellung) const
{
    std::string Ergebnis(Ergebnislaenge(Zeile.size()), '\0');
    PaareUmwandeln(Zeile, Ergebnis.data());
    if (Wiederherstellung)
        Wiederherstellen(Ergebnis);
    return Ergebnis;
}

std::string Paarumwandler::TextUmwandeln(std::string_view Text, bool Wiederherstellung) const
{
    std::string Ausgabe;
    TextUmwandeln(Text, Wiederherstellung, Ausgabe);
    return Ausgabe;
}

void Paarumwandler::TextUmwandeln(std::string_view Text, bool Wiederherstellung, std::string& Ausgabe) const
{
    // Each line grows by at most one filler, and a line with a filler is at
    // least one byte and a break long; the last line may lack its break. The
    // slack takes the full words written past a line's end.
    Ausgabe.resize(Text.size() + Text.size() / 2 + 16);
    const auto* Quelle = reinterpret_cast<const unsigned char*>(Text.data());
    const auto* const Ende = Quelle + Text.size();
    char* Ziel = Ausgabe.data();

    InWoertern(Paare->data(), Quelle, Ende, Ziel);
    PaarweiseUmwandeln(Paare->data(), Quelle, Ende, Ziel);
    if (Quelle != Ende)  // an odd last line without a break
        Ziel = PaarMitNachfolger(Paare->data(), *Quelle, '\n', Ziel);
    else if (!Text.empty() && Text.back() != '\n')
        *Ziel++ = '\n';
    Ausgabe.resize(static_cast<std::size_t>(Ziel - Ausgabe.data()));

    if (Wiederherstellung)
        Wiederherstellen(Ausgabe);
}

std::string NachrichtBearbeiten(std::string_view Text, const Zeichentafel& Tafel, Alphabetmodus Modus,
                                Richtung d)
{
    const Paarumwandler Umwandler(Tafel, Modus, d);
    return Umwandler.TextUmwandeln(Text, d == Richtung::Decodieren);
}

} // namespace Quadratschrift
