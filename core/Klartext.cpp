// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Klartext.h"

#include "core/Alphabete.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <bit>
#include <cstring>
#include <utility>


namespace Quadratschrift {

namespace {

constexpr std::uint64_t Einsen = 0x0101010101010101u;

// The steps of the loop over words, always inlined: a call there would cost
// much of its speed.

// The high bit of each byte of the word that ends a line, an LF or a CR.
// Each test may mark bytes above its first true one; only the lowest mark
// of the two may be used.
[[gnu::always_inline]] inline std::uint64_t Zeilenenden(std::uint64_t Wort)
{
    constexpr std::uint64_t Umbrueche = Einsen * '\n';
    constexpr std::uint64_t Wagenruecklaeufe = Einsen * '\r';
    const std::uint64_t v = Wort ^ Umbrueche;
    const std::uint64_t r = Wort ^ Wagenruecklaeufe;
    return ((v - Einsen) & ~v & (Einsen << 7)) | ((r - Einsen) & ~r & (Einsen << 7));
}

// The first Laenge bytes of the word, fillers after them.
[[gnu::always_inline]] inline std::uint64_t MitFuellern(std::uint64_t Zeile, unsigned Laenge)
{
    if (Laenge >= 8)
        return Zeile;
    constexpr std::uint64_t Fueller = Einsen * static_cast<unsigned char>(Fuellzeichen);
    const std::uint64_t Gueltig = (std::uint64_t{1} << (8 * Laenge)) - 1;
    return (Zeile & Gueltig) | (Fueller & ~Gueltig);
}

// The pair table's entries for the word's four pairs, added up: the copied
// pairs, and the pairs with a character of no square from bit 4 on.
[[gnu::always_inline]] inline unsigned VierPaare(const std::uint8_t* Tafel, std::uint64_t Wort)
{
    return Tafel[Wort & 0xFFFF] + Tafel[Wort >> 16 & 0xFFFF] + Tafel[Wort >> 32 & 0xFFFF] + Tafel[Wort >> 48];
}

// What the words have counted so far, from the sums of VierPaare.
struct Paarsumme {
    std::uint64_t Kopierte = 0;
    unsigned Nirgends = 0;

    [[gnu::always_inline]] void Dazu(unsigned s)
    {
        Kopierte += s & 0xFu;
        Nirgends |= s >> 4;
    }
};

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
    Bloeckeweise = Stufe(w) >= Weg::Ssse3;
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
        const std::uint8_t* const Tafel = Paare->data();
        Paarsumme Summe;
        std::uint64_t Abzug = 0;
        // In locals: the state is bytes, which the compiler must take to
        // change with any byte written.
        bool Wartet = Offen;
        std::uint64_t Zeichenzahl = 0;
        while (Ende - p >= 8) {
            std::uint64_t Wort;
            std::memcpy(&Wort, p, 8);
            // A line ends at an LF or a CR; a CR LF ends one line, for the
            // LF after a CR ends an empty one, which counts nothing.
            if (const std::uint64_t Umbruch = Zeilenenden(Wort); Umbruch != 0) {
                // The line's pairs up to its end, a waiting first one
                // included, with fillers after them: they are in every
                // square and count nothing, but an odd last character's
                // pair with one counts two where it stands for one.
                const auto k = static_cast<unsigned>(std::countr_zero(Umbruch)) / 8;
                const unsigned Laenge = k + (Wartet ? 1 : 0);
                const std::uint64_t Zeile = MitFuellern(Wartet ? Wort << 8 | p[-1] : Wort, Laenge);
                Summe.Dazu(VierPaare(Tafel, Zeile));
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
            Summe.Dazu(VierPaare(Tafel, Wort));
            Zeichenzahl += 8;
            p += 8;
        }
        Offen = Wartet;
        Alle += Zeichenzahl;
        Kopiert += 2 * Summe.Kopierte - Abzug;
        if (Summe.Nirgends != 0)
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
