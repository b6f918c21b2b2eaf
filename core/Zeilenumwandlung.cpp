#include "core/Zeilenumwandlung.h"

#include "core/Paarregeln.h"
#include "core/Zeichentafel.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quadratschrift {

namespace {

constexpr unsigned Index(unsigned a1, unsigned a2) { return a1 | a2 << 8; }

void Schreiben(std::uint16_t Paar, char* Ziel)
{
    Ziel[0] = static_cast<char>(Paar & 0xFF);
    Ziel[1] = static_cast<char>(Paar >> 8);
}

template <bool CrLf>
void ZeilenendeSchreiben(char* Ziel)
{
    if constexpr (CrLf) {
        Ziel[0] = '\r';
        Ziel[1] = '\n';
    } else {
        Ziel[0] = '\n';
    }
}

template <bool CrLf>
constexpr unsigned Zeilenendelaenge = CrLf ? 2u : 1u;

// Four pairs read as one little-endian word, their results as one. Always
// inlined: a call in the loops over words costs a tenth of their speed.
[[gnu::always_inline]] inline std::uint64_t VierPaare(const std::uint16_t* Paare, std::uint64_t Wort)
{
    return std::uint64_t{Paare[Wort & 0xFFFF]} | std::uint64_t{Paare[Wort >> 16 & 0xFFFF]} << 16
           | std::uint64_t{Paare[Wort >> 32 & 0xFFFF]} << 32 | std::uint64_t{Paare[Wort >> 48]} << 48;
}

// The pair of a and the byte after it, b, which may end a's line: then a
// pairs with the filler, and the line end follows. Returns the end of what
// it wrote.
template <bool CrLf>
char* PaarMitNachfolger(const std::uint16_t* Paare, unsigned char a, unsigned char b, char* Ziel)
{
    const bool Umbruch = b == '\n';
    Schreiben(Paare[Index(a, Umbruch ? static_cast<unsigned char>(Fuellzeichen) : b)], Ziel);
    Ziel += 2;
    if (Umbruch) {
        ZeilenendeSchreiben<CrLf>(Ziel);
        Ziel += Zeilenendelaenge<CrLf>;
    }
    return Ziel;
}

// The lines of [Quelle, Ende) a word of eight bytes at a time, from the start
// of a pair on, while a whole word is left: every pair, and every line end,
// an odd last character paired with the filler before it; each line end
// written as CR LF when CrLf is set, else as '\n'. Ziel needs room for twice
// the bytes read, and 8 bytes more.
template <bool CrLf>
void InWoertern(const std::uint16_t* Paare, const unsigned char*& Von, const unsigned char* const Ende, char*& Nach)
{
    // In locals: a write through Ziel could change the caller's pointers, so
    // the compiler would keep them in memory.
    const unsigned char* Quelle = Von;
    char* Ziel = Nach;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Einsen = 0x0101010101010101u;
        constexpr std::uint64_t Umbrueche = Einsen * '\n';
        while (Ende - Quelle >= 8) {
            std::uint64_t Wort;
            std::memcpy(&Wort, Quelle, 8);
            const std::uint64_t v = Wort ^ Umbrueche;
            const std::uint64_t Treffer = (v - Einsen) & ~v & (Einsen << 7);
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
            const unsigned p = static_cast<unsigned>(std::countr_zero(Treffer)) / 8;
            if ((p & 1u) != 0) {
                const unsigned Bit = 8 * p;
                Wort = (Wort & ~(std::uint64_t{0xFF} << Bit)) | std::uint64_t{static_cast<unsigned char>(Fuellzeichen)} << Bit;
            }
            const std::uint64_t Ergebnis = VierPaare(Paare, Wort);
            std::memcpy(Ziel, &Ergebnis, 8);
            const unsigned Gueltig = p + (p & 1u);
            ZeilenendeSchreiben<CrLf>(Ziel + Gueltig);
            Ziel += Gueltig + Zeilenendelaenge<CrLf>;
            Quelle += p + 1;
        }
    }
    Von = Quelle;
    Nach = Ziel;
}

// The same pair by pair, for the rest of less than a word. Stops at Ende, or
// one byte before it when that byte is the first of a pair whose partner
// isn't there.
template <bool CrLf>
void PaarweiseUmwandeln(const std::uint16_t* Paare, const unsigned char*& Von, const unsigned char* const Ende,
                        char*& Nach)
{
    const unsigned char* Quelle = Von;
    char* Ziel = Nach;
    while (Quelle != Ende) {
        if (*Quelle == '\n') {
            ZeilenendeSchreiben<CrLf>(Ziel);
            Ziel += Zeilenendelaenge<CrLf>;
            ++Quelle;
            continue;
        }
        if (Ende - Quelle < 2)
            break;  // the partner comes later, or the text ends here
        Ziel = PaarMitNachfolger<CrLf>(Paare, Quelle[0], Quelle[1], Ziel);
        Quelle += 2;
    }
    Von = Quelle;
    Nach = Ziel;
}

template <bool CrLf>
void ZeilenUmwandeln(const std::uint16_t* Paare, const unsigned char*& Quelle, const unsigned char* Ende, char*& Ziel)
{
    InWoertern<CrLf>(Paare, Quelle, Ende, Ziel);
    PaarweiseUmwandeln<CrLf>(Paare, Quelle, Ende, Ziel);
}

// The restoration over result lines that end with '\n' (with CR LF when
// CrLf). No result line holds a '\n', so a line's own first and last
// positions are found next to the line ends. Davor is the restored byte
// before Anfang in its line, -1 when Anfang starts a line; Ende ends a line
// only when EndeIstZeilenende is set.
#if defined(__SSE2__)
// The restoration in blocks of 16 bytes, without a branch: each "Q" to be
// copied takes the nearest byte before it that is none (found in four steps
// of doubling reach), where a line end stands for the "Q" that a line's
// first "Q" keeps; a run of them from the block's start takes the byte
// before the block. Works while 18 bytes remain, for it reads the two after
// each; Vorher is the restored byte before Anfang, '\n' at a line's start.
// Returns where it stopped.
template <bool CrLf>
char* QsInBloecken(char* Anfang, char* const Ende, unsigned char Vorher)
{
    const auto Alle = [](char c) { return _mm_set1_epi8(c); };
    const auto Waehlen = [](__m128i Maske, __m128i Ja, __m128i Nein) {
        return _mm_or_si128(_mm_and_si128(Maske, Ja), _mm_andnot_si128(Maske, Nein));
    };
    const __m128i Q = Alle(Fuellzeichen);
    const __m128i Lf = Alle('\n');
    for (; Ende - Anfang >= 18; Anfang += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang));
        const __m128i Danach = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang + 1));
        const __m128i IstQ = _mm_cmpeq_epi8(v, Q);
        __m128i Letzte = _mm_and_si128(IstQ, _mm_cmpeq_epi8(Danach, CrLf ? Alle('\r') : Lf));
        if constexpr (CrLf)
            Letzte = _mm_and_si128(Letzte, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Anfang + 2)), Lf));
        __m128i Kopien = _mm_andnot_si128(Letzte, IstQ);
        const auto Lauf = static_cast<unsigned>(std::countr_one(static_cast<unsigned>(_mm_movemask_epi8(Kopien))));

        __m128i y = Waehlen(_mm_cmpeq_epi8(v, Lf), Q, v);
        y = Waehlen(Kopien, _mm_slli_si128(y, 1), y);
        Kopien = _mm_and_si128(Kopien, _mm_slli_si128(Kopien, 1));
        y = Waehlen(Kopien, _mm_slli_si128(y, 2), y);
        Kopien = _mm_and_si128(Kopien, _mm_slli_si128(Kopien, 2));
        y = Waehlen(Kopien, _mm_slli_si128(y, 4), y);
        Kopien = _mm_and_si128(Kopien, _mm_slli_si128(Kopien, 4));
        y = Waehlen(Kopien, _mm_slli_si128(y, 8), y);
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

template <bool CrLf>
void QsWiederherstellen(char* const Anfang, char* const Ende, int Davor, bool EndeIstZeilenende)
{
    const auto Einsetzen = [=](char* q) {
        char* const Nach = q + 1;
        bool Letztes = EndeIstZeilenende;
        if (Nach != Ende) {
            if constexpr (CrLf)
                Letztes = Nach[0] == '\r' && Nach + 1 != Ende && Nach[1] == '\n';
            else
                Letztes = Nach[0] == '\n';
        }
        if (Letztes)
            *q = Leerzeichen;
        else if (q != Anfang && q[-1] != '\n')
            *q = q[-1];
        else if (q == Anfang && Davor >= 0)
            *q = static_cast<char>(Davor);
        // A line's first "Q" has nothing before it and stays a "Q": the run
        // once failed there instead, and every line after it was lost.
    };
    char* w = Anfang;
#if defined(__SSE2__)
    w = QsInBloecken<CrLf>(w, Ende, Davor >= 0 ? static_cast<unsigned char>(Davor) : '\n');
#endif
    // The rest a word at a time, each "Q" of it in turn: they stand too
    // close together in a decoded text for a search per "Q" to pay. The word
    // is read before its "Q"s change, and a change only ever puts a byte
    // where a "Q" was.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Einsen = 0x0101010101010101u;
        constexpr std::uint64_t Sieben = Einsen * 0x7F;
        for (; Ende - w >= 8; w += 8) {
            std::uint64_t Wort;
            std::memcpy(&Wort, w, 8);
            const std::uint64_t v = Wort ^ (Einsen * static_cast<unsigned char>(Fuellzeichen));
            // The high bit of each byte that is a "Q", exactly.
            for (std::uint64_t Treffer = ~(((v & Sieben) + Sieben) | v) & (Einsen << 7); Treffer != 0;
                 Treffer &= Treffer - 1)
                Einsetzen(w + std::countr_zero(Treffer) / 8);
        }
    }
    for (; w != Ende; ++w)
        if (*w == Fuellzeichen)
            Einsetzen(w);
}

} // namespace

void Wiederherstellen(std::span<char> Text, bool EndeIstZeilenende)
{
    QsWiederherstellen<false>(Text.data(), Text.data() + Text.size(), -1, EndeIstZeilenende);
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

    ZeilenUmwandeln<false>(Paare->data(), Quelle, Ende, Ziel);
    if (Quelle != Ende)  // an odd last line without a break
        Ziel = PaarMitNachfolger<false>(Paare->data(), *Quelle, '\n', Ziel);
    else if (!Text.empty() && Text.back() != '\n')
        *Ziel++ = '\n';
    Ausgabe.resize(static_cast<std::size_t>(Ziel - Ausgabe.data()));

    if (Wiederherstellung)
        Wiederherstellen(Ausgabe);
}

Zeilenstrom::Zeilenstrom(const Paarumwandler& u, bool Wiederherstellen)
    : Umwandler(u)
    , Wiederherstellung(Wiederherstellen)
{
}

char* Zeilenstrom::Umwandeln(std::string_view Stueck, char* const Start)
{
    if (Stueck.empty())
        return Start;
    char* Ziel = Start;
    if (QZurueck) {
        *Ziel++ = Fuellzeichen;
        QZurueck = false;
    }

    const std::uint16_t* const Paare = Umwandler.Paare->data();
    const auto* Quelle = reinterpret_cast<const unsigned char*>(Stueck.data());
    const auto* const Ende = Quelle + Stueck.size();
    if (Offen) {
        Ziel = PaarMitNachfolger<true>(Paare, static_cast<unsigned char>(*Offen), *Quelle++, Ziel);
        Offen.reset();
    }
    ZeilenUmwandeln<true>(Paare, Quelle, Ende, Ziel);
    if (Quelle != Ende)
        Offen = static_cast<char>(*Quelle);
    ZeileBegonnen = Stueck.back() != '\n';

    if (Wiederherstellung) {
        // A "Q" at the end of what is known may still be its line's last.
        if (Ziel != Start && Ziel[-1] == Fuellzeichen) {
            --Ziel;
            QZurueck = true;
        }
        QsWiederherstellen<true>(Start, Ziel, Davor, false);
        if (Ziel != Start)
            Davor = Ziel[-1] == '\n' ? -1 : static_cast<unsigned char>(Ziel[-1]);
    }
    return Ziel;
}

char* Zeilenstrom::Beenden(char* Ziel)
{
    // The line end the text lacks decides what waits: the odd character
    // pairs with the filler, and a held "Q" is the line's last.
    return ZeileBegonnen ? Umwandeln("\n", Ziel) : Ziel;
}

void Zeilenstrom::Umwandeln(std::string_view Stueck, std::string& Ausgabe)
{
    const std::size_t Anfang = Ausgabe.size();
    Ausgabe.resize(Anfang + Hoechstlaenge(Stueck.size()));
    Ausgabe.resize(static_cast<std::size_t>(Umwandeln(Stueck, Ausgabe.data() + Anfang) - Ausgabe.data()));
}

void Zeilenstrom::Beenden(std::string& Ausgabe)
{
    const std::size_t Anfang = Ausgabe.size();
    Ausgabe.resize(Anfang + Hoechstlaenge(1));
    Ausgabe.resize(static_cast<std::size_t>(Beenden(Ausgabe.data() + Anfang) - Ausgabe.data()));
}

std::string NachrichtBearbeiten(std::string_view Text, const Zeichentafel& Tafel, Alphabetmodus Modus,
                                Richtung d)
{
    const Paarumwandler Umwandler(Tafel, Modus, d);
    return Umwandler.TextUmwandeln(Text, d == Richtung::Decodieren);
}

} // namespace Quadratschrift
