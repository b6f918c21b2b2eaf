// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Klartext.h"

#include "core/Alphabete.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <bit>
#include <cstring>
#include <utility>

#if QUADRATSCHRIFT_X86_64
#include <tmmintrin.h>
#endif

namespace Quadratschrift {

namespace {

#if QUADRATSCHRIFT_X86_64
// The blocks take the byte shuffle of SSSE3 and popcnt, which nearly every
// x86-64 processor has; asked once at run time.
bool HatBlockbefehle()
{
    static const bool Vorhanden = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return Vorhanden;
}
#endif

} // namespace

Klartextzaehlung::Klartextzaehlung(const Zeichentafel& Tafel, Alphabetmodus Modus, Weg w)
{
    auto Tafelpaare = std::make_shared<std::array<std::uint8_t, 65536>>();
    std::array<bool, 256> Erweitert{};
    for (const char c : ErweitertesAlphabet)
        Erweitert[static_cast<unsigned char>(c)] = true;
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<Tafelzeichen>(b);
        // The 5 x 5 squares read a J as the I they hold; the filler a
        // double gets is in every square, so it never makes a pair stay.
        const bool Drin = Tafel.Finden(c).Zeile > 0 || (IstFuenfMalFuenf(Modus) && c == 'J');
        if (!Drin)
            Klasse[b] = static_cast<std::uint8_t>(FremdBit | (Erweitert[b] ? 0 : NirgendsBit));
    }
    for (unsigned a1 = 0; a1 < 256; ++a1)
        for (unsigned a2 = 0; a2 < 256; ++a2) {
            const unsigned k = Klasse[a1] | Klasse[a2];
            (*Tafelpaare)[a1 | a2 << 8] =
                static_cast<std::uint8_t>(((k & FremdBit) != 0 ? 1 : 0) | ((k & NirgendsBit) != 0 ? 0x10 : 0));
        }
    Paare = std::move(Tafelpaare);
    for (unsigned b = 0; b < 256; ++b) {
        const auto Bit = static_cast<std::uint8_t>(1u << (b >> 4 & 7u));
        const unsigned l = b & 15u;
        if ((Klasse[b] & FremdBit) != 0)
            (b < 0x80 ? Fremde.Unten : Fremde.Oben)[l] |= Bit;
        if ((Klasse[b] & NirgendsBit) != 0)
            (b < 0x80 ? Nirgends.Unten : Nirgends.Oben)[l] |= Bit;
    }
#if QUADRATSCHRIFT_X86_64
    Bloeckeweise = w == Weg::Schnell && HatBlockbefehle();
#else
    static_cast<void>(w);
#endif
}

void Klartextzaehlung::Einzeln(unsigned char c)
{
    if (c == '\n' || c == '\r') {
        Beenden();
        return;
    }
    ++Alle;
    const std::uint8_t k = Klasse[c];
    Gesehen |= k;
    if (Offen)
        Kopiert += ((Erstes | k) & FremdBit) != 0 ? 2 : 0;
    else
        Erstes = k;
    Offen = !Offen;
}

void Klartextzaehlung::Zaehlen(std::string_view Stueck)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Stueck.data());
    const auto* const Ende = p + Stueck.size();
    if (Bloeckeweise)
        p = Bloecke(p, Ende);
    Woerter(p, Ende);
}

#if QUADRATSCHRIFT_X86_64
// 64 bytes at a time. Each byte's classes come from two shuffles of its
// lower half into the tables, one for each half of the bytes (a shuffle
// gives zero where the index has its high bit, which is the byte's own), and
// the bit of its upper half. Then the pairs of all lines in the 64 bytes at
// once, by their bits: a line that begins at an even place has the firsts of
// its pairs at the even places, one at an odd place at the odd ones. A
// branch on whether the bytes hold a line end would miss at most of them.
__attribute__((target("ssse3,popcnt"))) const unsigned char* Klartextzaehlung::Bloecke(const unsigned char* p,
                                                                                      const unsigned char* const Ende)
{
    const auto Laden = [](const std::array<std::uint8_t, 16>& t) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data()));
    };
    const __m128i FremdUnten = Laden(Fremde.Unten);
    const __m128i FremdOben = Laden(Fremde.Oben);
    const __m128i NirgendsUnten = Laden(Nirgends.Unten);
    const __m128i NirgendsOben = Laden(Nirgends.Oben);
    const __m128i Bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m128i Unterhaelfte = _mm_set1_epi8(0x0F);
    const __m128i IndexMaske = _mm_set1_epi8(static_cast<char>(0x8F));
    const __m128i Hochbit = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i Lf = _mm_set1_epi8('\n');
    const __m128i Cr = _mm_set1_epi8('\r');
    constexpr std::uint64_t Gerade = 0x5555555555555555u;

    const unsigned char* const Anfang = p;
    std::uint64_t Wartet = Offen ? 1 : 0;
    std::uint64_t ErstesFremd = Erstes & FremdBit;  // of the first that waits
    std::uint64_t Paarzahl = 0;                     // copied pairs
    std::uint64_t Einzelne = 0;                     // copied last characters of odd lines
    std::uint64_t Zeichenzahl = 0;
    __m128i NirgendsGesehen = _mm_setzero_si128();
    for (; Ende - p >= 64; p += 64) {
        std::uint64_t Fremd = 0;  // a bit per byte
        std::uint64_t Umbruch = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j));
            const __m128i Index = _mm_and_si128(v, IndexMaske);
            const __m128i IndexOben = _mm_xor_si128(Index, Hochbit);
            const __m128i Bit = _mm_shuffle_epi8(Bits, _mm_and_si128(_mm_srli_epi16(v, 4), Unterhaelfte));
            const __m128i F = _mm_and_si128(
                _mm_or_si128(_mm_shuffle_epi8(FremdUnten, Index), _mm_shuffle_epi8(FremdOben, IndexOben)), Bit);
            const __m128i N = _mm_and_si128(
                _mm_or_si128(_mm_shuffle_epi8(NirgendsUnten, Index), _mm_shuffle_epi8(NirgendsOben, IndexOben)), Bit);
            const __m128i U = _mm_or_si128(_mm_cmpeq_epi8(v, Lf), _mm_cmpeq_epi8(v, Cr));
            NirgendsGesehen = _mm_or_si128(NirgendsGesehen, _mm_andnot_si128(U, N));
            Fremd |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(F, Bit)))} << (16 * j);
            Umbruch |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(U))} << (16 * j);
        }
        const std::uint64_t Zeichen = ~Umbruch;
        // A first waiting from before takes the first byte as its partner,
        // so the line there goes on as one begun at an odd place.
        const std::uint64_t Anfaenge = Zeichen & ~((Zeichen << 1) | Wartet);
        // The lines begun at an even place: the addition runs through each
        // of them from its start and stops at the line end after it.
        const std::uint64_t AbGerade = ((Zeichen + (Anfaenge & Gerade)) ^ Zeichen) & Zeichen;
        const std::uint64_t Erste = (AbGerade & Gerade) | (Zeichen & ~AbGerade & ~Gerade);
        Paarzahl += Wartet & Zeichen & (ErstesFremd | Fremd);
        Einzelne += Wartet & Umbruch & ErstesFremd;
        // A first before a line end pairs with the filler, which is in
        // every square: it counts for itself. The one at the last place
        // waits for the next bytes.
        Paarzahl += static_cast<std::uint64_t>(__builtin_popcountll(Erste & (Zeichen >> 1) & (Fremd | Fremd >> 1)));
        Einzelne += static_cast<std::uint64_t>(__builtin_popcountll(Erste & (Umbruch >> 1) & Fremd));
        Zeichenzahl += static_cast<std::uint64_t>(__builtin_popcountll(Zeichen));
        Wartet = Erste >> 63;
        ErstesFremd = Fremd >> 63;
    }
    Alle += Zeichenzahl;
    Kopiert += 2 * Paarzahl + Einzelne;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(NirgendsGesehen, _mm_setzero_si128())) != 0xFFFF)
        Gesehen |= NirgendsBit;
    Offen = Wartet != 0;
    // What waits is the last byte read.
    if (Offen && p != Anfang)
        Gesehen |= Erstes = Klasse[p[-1]];
    return p;
}
#else
const unsigned char* Klartextzaehlung::Bloecke(const unsigned char* p, const unsigned char*) { return p; }
#endif

void Klartextzaehlung::Woerter(const unsigned char* p, const unsigned char* const Ende)
{
    // A pair begun before first: the words below start at a pair.
    if (Offen && p != Ende)
        Einzeln(*p++);

    // Eight bytes at a time. Most words lie inside a line: then their
    // pairs are known at once, with the last byte of the word before when
    // they start at an odd place, and the next word's place is known before
    // this one is read. After a line end the next word starts there.
    if constexpr (std::endian::native == std::endian::little) {
        const unsigned char* const Anfang = p;
        constexpr std::uint64_t Einsen = 0x0101010101010101u;
        constexpr std::uint64_t Umbrueche = Einsen * '\n';
        constexpr std::uint64_t Wagenruecklaeufe = Einsen * '\r';
        const std::uint8_t* const Tafel = Paare->data();
        constexpr std::uint64_t Fueller = Einsen * static_cast<unsigned char>(Fuellzeichen);
        std::uint64_t Summe = 0;
        std::uint64_t Abzug = 0;
        unsigned Flaggen = 0;
        // In locals: the state is bytes, which the compiler must take to
        // change with any byte written.
        bool Wartet = Offen;
        std::uint64_t Zeichenzahl = 0;
        while (Ende - p >= 8) {
            std::uint64_t Wort;
            std::memcpy(&Wort, p, 8);
            // A line ends at an LF or a CR; a CR LF ends one line, for the
            // LF after a CR ends an empty one, which counts nothing. Each
            // test may mark bytes above its first true one; only the
            // lowest mark of the two is used.
            const std::uint64_t v = Wort ^ Umbrueche;
            const std::uint64_t r = Wort ^ Wagenruecklaeufe;
            const std::uint64_t Umbruch = ((v - Einsen) & ~v & (Einsen << 7)) | ((r - Einsen) & ~r & (Einsen << 7));
            if (Umbruch != 0) {
                // The line's pairs up to its end, a waiting first one
                // included, with fillers after them: they are in every
                // square and count nothing, but an odd last character's
                // pair with one counts two where it stands for one.
                const auto k = static_cast<unsigned>(std::countr_zero(Umbruch)) / 8;
                const unsigned Laenge = k + (Wartet ? 1 : 0);
                std::uint64_t Zeile = Wartet ? Wort << 8 | p[-1] : Wort;
                if (Laenge < 8) {
                    const std::uint64_t Gueltig = (std::uint64_t{1} << (8 * Laenge)) - 1;
                    Zeile = (Zeile & Gueltig) | (Fueller & ~Gueltig);
                }
                const unsigned s =
                    Tafel[Zeile & 0xFFFF] + Tafel[Zeile >> 16 & 0xFFFF] + Tafel[Zeile >> 32 & 0xFFFF] + Tafel[Zeile >> 48];
                Summe += s & 0xFu;
                Flaggen |= s >> 4;
                if ((Laenge & 1u) != 0)
                    Abzug += Klasse[Zeile >> (8 * (Laenge - 1)) & 0xFF] & FremdBit;
                Zeichenzahl += k;
                Wartet = false;
                p += k + 1;
                continue;
            }
            // The first of a pair that waits stays the word's last byte.
            if (Wartet)
                Wort = Wort << 8 | p[-1];
            const unsigned s =
                Tafel[Wort & 0xFFFF] + Tafel[Wort >> 16 & 0xFFFF] + Tafel[Wort >> 32 & 0xFFFF] + Tafel[Wort >> 48];
            Summe += s & 0xFu;
            Flaggen |= s >> 4;
            Zeichenzahl += 8;
            p += 8;
        }
        Offen = Wartet;
        Alle += Zeichenzahl;
        Kopiert += 2 * Summe - Abzug;
        if (Flaggen != 0)
            Gesehen |= NirgendsBit;
        // Nothing read leaves what waits from before as it is.
        if (Offen && p != Anfang)
            Gesehen |= Erstes = Klasse[p[-1]];
    }
    while (p != Ende)
        Einzeln(*p++);
}

void Klartextzaehlung::Beenden()
{
    if (Offen && (Erstes & FremdBit) != 0)
        ++Kopiert;
    Offen = false;
}

std::string_view Quadratgrenze(Alphabetmodus Modus)
{
    if (IstFuenfMalFuenf(Modus))
        return "das Quadrat hat nur Großbuchstaben ohne J";
    return "das Quadrat hat nur A–Z, a–z, Ä Ö Ü ä ö ü ß, Ziffern, das Leerzeichen und 29 Satzzeichen";
}

std::string Klartexthinweis(const Klartextzaehlung& Zaehlung, Alphabetmodus Modus, Richtung d,
                            std::string_view Erweiterung)
{
    if (Zaehlung.Geblieben() == 0)
        return {};
    const bool Eines = Zaehlung.Geblieben() == 1;
    std::string Text = std::to_string(Zaehlung.Geblieben()) + " von " + std::to_string(Zaehlung.Zeichen())
                       + " Zeichen " + (Eines ? "ist " : "sind ")
                       + (d == Richtung::Codieren ? "unverschlüsselt" : "unentschlüsselt") + " geblieben, weil "
                       + (Eines ? "sein" : "ihr") + " Paar ein Zeichen hat, das nicht im Quadrat steht: ";
    Text += Quadratgrenze(Modus);
    Text += ". ";
    if (!IstFuenfMalFuenf(Modus)) {
        Text += Eines ? "Kein Quadrat enthält es." : "Kein Quadrat enthält sie alle.";
        return Text;
    }
    const bool Erweitert = Zaehlung.ErweitertHaeltSie();
    Text += Erweitert ? "Das erweiterte Alphabet (" : "Auch das erweiterte Alphabet (";
    Text += Erweiterung;
    Text += Erweitert ? (Eines ? ") enthält es" : ") enthält sie alle") : (Eines ? ") enthält es nicht" : ") enthält nicht alle");
    // Only a plain text can be written anew; a ciphertext is as it came.
    if (d == Richtung::Codieren)
        Text += Erweitert ? "; sonst hilft ein Text nur aus Großbuchstaben." : "; es hilft ein Text nur aus Großbuchstaben.";
    else
        Text += ".";
    return Text;
}

} // namespace Quadratschrift
