// SPDX-License-Identifier: GPL-3.0-or-later
// Any text through the line transformation, in every mode and direction: the
// first byte picks mode, direction and key, the rest is the text. Checks the
// length rules, the restoration, that the word-at-a-time paths give what the
// plain rules give, that the stream gives what the whole-text run gives
// wherever a text without CR is cut, and that lines of the lossless kind come back
// from decoding their encoding and from encoding their decoding.

#include "core/MatrixAufbau.h"
#include "Pruefen.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenstrom.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quadratschrift {
namespace {

constexpr std::array<std::string_view, 4> Schluesseltexte = {"4711", "0", "-1", "$7FFFFFFF"};

// A table and its two converters per mode and key, built on first use: the
// converters' pair tables cost far more than one input.
struct Einstellung {
    Zeichentafel Tafel;
    std::unique_ptr<Paarumwandler> Codierer;
    std::unique_ptr<Paarumwandler> Decodierer;
};

const Einstellung& EinstellungFuer(std::size_t Modus, std::size_t Schluessel)
{
    static std::array<std::array<std::unique_ptr<Einstellung>, Schluesseltexte.size()>, Modi.size()> Vorrat;
    auto& e = Vorrat[Modus][Schluessel];
    if (!e) {
        e = std::make_unique<Einstellung>();
        MatrixAufbauen(e->Tafel, Modi[Modus], [&] { return std::string(Schluesseltexte[Schluessel]); });
        e->Codierer = std::make_unique<Paarumwandler>(e->Tafel, Modi[Modus], Richtung::Codieren);
        e->Decodierer = std::make_unique<Paarumwandler>(e->Tafel, Modi[Modus], Richtung::Decodieren);
    }
    return *e;
}

bool Enthaelt(std::string_view Text, char x) { return Text.find(x) != std::string_view::npos; }

// Characters that survive a round trip: in the square, no filler, no merged J,
// and neither the marker nor the slash, which the extended square holds at a
// cell other than the one found, or twice.
bool IstVerlustfrei(char x, const Zeichentafel& Tafel, Alphabetmodus Modus)
{
    if (x == Fuellzeichen || x == Marke || x == '/' || (IstFuenfMalFuenf(Modus) && x == 'J'))
        return false;
    return Tafel.Finden(x).ImQuadrat();
}

bool IstVerlustfreieZeile(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus)
{
    for (std::size_t j = 0; j < Zeile.size(); ++j) {
        if (!IstVerlustfrei(Zeile[j], Tafel, Modus))
            return false;
        if (j % 2 == 1 && Zeile[j] == Zeile[j - 1])
            return false;
    }
    return true;
}

// A line of the lossless kind made from any line: the characters that qualify,
// leaving out each that would double the one before it in its pair.
std::string VerlustfreiMachen(std::string_view Zeile, const Zeichentafel& Tafel, Alphabetmodus Modus)
{
    std::string Ergebnis;
    for (const char x : Zeile)
        if (IstVerlustfrei(x, Tafel, Modus) && !(Ergebnis.size() % 2 == 1 && Ergebnis.back() == x))
            Ergebnis.push_back(x);
    return Ergebnis;
}

// The lossless round trip, pair by pair: decoding the encoding gives an even
// line back, an odd one with a space in place of the filler it was padded
// with; and encoding the decoding (without restoration) gives the padded line
// back. A pair whose intermediate form holds the slash is left out: the slash
// stands twice in the extended square, and the lookup finds only one of them.
void HinUndZurueck(std::string_view Zeile, const Einstellung& e)
{
    std::string Gepolstert(Zeile);
    if (Gepolstert.size() % 2 != 0)
        Gepolstert.push_back(Fuellzeichen);
    std::string Erwartet(Gepolstert);
    if (Zeile.size() % 2 != 0)
        Erwartet.back() = Leerzeichen;

    const auto Codiert = e.Codierer->ZeileUmwandeln(Zeile, false);
    const auto Zurueck = e.Decodierer->ZeileUmwandeln(Codiert, true);
    const auto Decodiert = e.Decodierer->ZeileUmwandeln(Zeile, false);
    const auto Wieder = e.Codierer->ZeileUmwandeln(Decodiert, false);
    Pruefen(Zurueck.size() == Erwartet.size() && Wieder.size() == Gepolstert.size(), "round trips keep the length");
    for (std::size_t j = 0; j < Gepolstert.size(); j += 2) {
        if (!Enthaelt(std::string_view(Codiert).substr(j, 2), '/'))
            Pruefen(Zurueck.compare(j, 2, Erwartet, j, 2) == 0, "decoding the encoding gives the line back");
        if (!Enthaelt(std::string_view(Decodiert).substr(j, 2), '/'))
            Pruefen(Wieder.compare(j, 2, Gepolstert, j, 2) == 0, "encoding the decoding gives the line back");
    }
}

// The stream fed with pieces of Laenge bytes, or with pieces whose lengths
// the text's own bytes choose when Laenge is 0.
std::string Stroemen(const Paarumwandler& Umwandler, bool Wiederherstellen, std::string_view Text, std::size_t Laenge,
                     Weg w = Weg::Schnell)
{
    Zeilenstrom Strom(Umwandler, Wiederherstellen, w);
    std::string Ausgabe;
    for (std::size_t i = 0; i < Text.size();) {
        const std::size_t n = Laenge != 0 ? Laenge : 1 + static_cast<unsigned char>(Text[i]) % 16;
        Strom.Umwandeln(Text.substr(i, n), Ausgabe);
        i += n;
    }
    Strom.Beenden(Ausgabe);
    return Ausgabe;
}

// The restoration read a second way: a "Q" in the last place becomes a
// space, one in the first place stays, any other takes the character before
// it as already restored.
std::string Wiederhergestellt(std::string Text)
{
    for (std::size_t k = 1; k < Text.size(); ++k)
        if (Text[k] == Fuellzeichen)
            Text[k] = k + 1 == Text.size() ? Leerzeichen : Text[k - 1];
    return Text;
}

} // namespace
} // namespace Quadratschrift

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Daten, std::size_t Groesse)
{
    using namespace Quadratschrift;
    if (Groesse == 0)
        return 0;
    const auto [ModusNr, d, Rest] = ErstesByte(Daten[0]);
    const Alphabetmodus Modus = Modi[ModusNr];
    const Einstellung& e = EinstellungFuer(ModusNr, Rest % Schluesseltexte.size());
    const Paarumwandler& Umwandler = d == Richtung::Codieren ? *e.Codierer : *e.Decodierer;
    const std::string_view Text(reinterpret_cast<const char*>(Daten + 1), Groesse - 1);

    // A buffer kept from input to input, as the window reuses its own.
    static std::string Puffer;
    const auto Zeilen = TextZuZeilen(Text);
    for (const bool Wiederherstellen : {false, true}) {
        const auto Ausgabe = Umwandler.TextUmwandeln(Text, Wiederherstellen);
        Umwandler.TextUmwandeln(Text, Wiederherstellen, Puffer);
        Pruefen(Puffer == Ausgabe, "a reused buffer gives the same text");
        const auto Datei = TextZuDatei(Ausgabe);
        // The stream reads a file's bytes, where a CR and a zero byte end a
        // line too (ZeilenstromFuzzer checks those); a text has neither.
        if (Text.find_first_of(std::string_view("\r\0", 2)) == std::string_view::npos) {
            for (const Weg w : VorhandeneStufen()) {
                Pruefen(Stroemen(Umwandler, Wiederherstellen, Text, 1, w) == Datei,
                        "the stream of single bytes gives the whole");
                Pruefen(Stroemen(Umwandler, Wiederherstellen, Text, 0, w) == Datei,
                        "the stream of pieces gives the whole");
            }
        }

        Pruefen(static_cast<std::size_t>(std::count(Ausgabe.begin(), Ausgabe.end(), '\n')) == Zeilen.size(),
                "one output line per input line");
        Pruefen(Ausgabe.empty() || Ausgabe.back() == '\n', "every output line ends with a break");
        std::size_t Stelle = 0;
        for (const auto Zeile : Zeilen) {
            const auto Regeln = ZeileUmwandeln(Zeile, e.Tafel, Modus, d, Wiederherstellen);
            Pruefen(Regeln.size() == Zeile.size() + Zeile.size() % 2, "output length is the padded length");
            if (Wiederherstellen)
                Pruefen(Regeln == Wiederhergestellt(ZeileUmwandeln(Zeile, e.Tafel, Modus, d, false)),
                        "the restoration changes only the Q's, as the second reading does");
            Pruefen(Umwandler.ZeileUmwandeln(Zeile, Wiederherstellen) == Regeln, "pair table agrees with the rules");
            Pruefen(std::string_view(Ausgabe).substr(Stelle, Regeln.size()) == Regeln
                        && Ausgabe.at(Stelle + Regeln.size()) == '\n',
                    "whole-text run agrees with the rules line by line");
            Stelle += Regeln.size() + 1;
        }
        Pruefen(Stelle == Ausgabe.size(), "nothing after the last output line");
    }
    // The window's run is the decoding one that restores; it builds its own
    // pair table, which is too slow to do for every input.
    if (Groesse % 16 == 0)
        Pruefen(NachrichtBearbeiten(Text, e.Tafel, Modus, d)
                    == Umwandler.TextUmwandeln(Text, d == Richtung::Decodieren),
                "NachrichtBearbeiten is the whole-text run");

    for (const auto Zeile : Zeilen) {
        if (Zeile.size() % 2 == 0 && IstVerlustfreieZeile(Zeile, e.Tafel, Modus))
            HinUndZurueck(Zeile, e);
        HinUndZurueck(VerlustfreiMachen(Zeile, e.Tafel, Modus), e);
    }
    return 0;
}
