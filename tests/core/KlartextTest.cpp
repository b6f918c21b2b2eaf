// SPDX-License-Identifier: GPL-3.0-or-later
// The count of characters left as they were, its blocks and its plain words
// alike, against the pairs of each line counted one by one, wherever the
// text is cut into pieces.

#include "core/Klartext.h"

#include "Stufen.h"

#include "core/Alphabete.h"
#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Quadratschrift {
namespace {

struct Zaehlstand {
    std::uint64_t Zeichen = 0;
    std::uint64_t Geblieben = 0;
    bool ErweitertHaeltSie = true;
    bool operator==(const Zaehlstand&) const = default;
};

void PrintTo(const Zaehlstand& z, std::ostream* os)
{
    *os << z.Geblieben << " of " << z.Zeichen << (z.ErweitertHaeltSie ? ", all in the extended square" : ", not all");
}

// The rules themselves: a CR or an LF ends a line, a pair stays as it was
// when one of its characters is not in the square (a J is an I in the 5 x 5
// squares), and an odd last character pairs with the filler, which is in
// every square.
Zaehlstand NachDenRegeln(std::string_view Text, const Zeichentafel& Tafel, Alphabetmodus Modus)
{
    const auto Drin = [&](char c) { return Tafel.Finden(c).Zeile > 0 || (IstFuenfMalFuenf(Modus) && c == 'J'); };
    Zaehlstand z;
    std::string Zeile;
    const auto Zeilenende = [&] {
        z.Zeichen += Zeile.size();
        for (std::size_t j = 0; j < Zeile.size(); j += 2) {
            const bool Zwei = j + 1 < Zeile.size();
            if (!Drin(Zeile[j]) || (Zwei && !Drin(Zeile[j + 1])))
                z.Geblieben += Zwei ? 2 : 1;
        }
        Zeile.clear();
    };
    for (const char c : Text) {
        if (c == '\n' || c == '\r') {
            Zeilenende();
            continue;
        }
        Zeile += c;
        z.ErweitertHaeltSie = z.ErweitertHaeltSie && ErweitertesAlphabet.find(c) != std::string_view::npos;
    }
    Zeilenende();
    return z;
}

// Neu: a count that has counted nothing, copied for each text.
Zaehlstand Gezaehlt(std::string_view Text, const std::vector<std::size_t>& Schnitte, const Klartextzaehlung& Neu)
{
    Klartextzaehlung Zaehlung = Neu;
    std::size_t Von = 0;
    for (const std::size_t Bis : Schnitte) {
        Zaehlung.Zaehlen(Text.substr(Von, Bis - Von));
        Von = Bis;
    }
    Zaehlung.Zaehlen(Text.substr(Von));
    Zaehlung.Beenden();
    return {Zaehlung.Zeichen(), Zaehlung.Geblieben(), Zaehlung.ErweitertHaeltSie()};
}

// Lines of the given lengths, of characters drawn from Vorrat, each ended
// by one of the line ends.
std::string Zeilen(std::mt19937& Zufall, std::string_view Vorrat, const std::vector<std::size_t>& Laengen)
{
    const char* const Enden[] = {"\r\n", "\n", "\r", "\n\r"};
    std::string Text;
    for (const std::size_t n : Laengen) {
        for (std::size_t i = 0; i < n; ++i)
            Text += Vorrat[Zufall() % Vorrat.size()];
        Text += Enden[Zufall() % 4];
    }
    return Text;
}

TEST(Klartextzaehlung, BloeckeUndWoerterZaehlenNachDenRegeln)
{
    std::mt19937 Zufall(2024);
    const std::string Buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string Gemischt = Buchstaben + "JQQ ab09.,\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xA7";
    const std::string Fremd = Gemischt + "@`|~\x7F\x01\t\x80\x9F\xA0\xFF";
    struct Fall {
        const char* Name;
        std::string Text;
    };
    std::string Vielfache;
    for (std::size_t n = 0; n < 140; ++n)  // every line end place in a block of 64
        Vielfache += Zeilen(Zufall, Gemischt, {n});
    const std::vector<Fall> Faelle = {
        {"empty", ""},
        {"line ends only", "\r\n\n\r\r\n\n"},
        {"capitals, long lines", Zeilen(Zufall, Buchstaben, {200, 63, 64, 65, 1, 127})},
        {"one character out per pair", std::string(128, 'A') + "a" + std::string(63, 'B') + "b" + std::string(64, 'C')},
        {"odd lines ending at each place", Vielfache},
        {"characters of the extended square", Zeilen(Zufall, Gemischt, {300, 77, 5, 1000, 64})},
        {"characters of no square in the last bytes", std::string(128, 'E') + "E@"},
        {"a character of no square in a block", std::string(10, 'E') + "\x80" + std::string(200, 'E')},
        {"characters of no square", Zeilen(Zufall, Fremd, {500, 3, 129, 64, 64})},
        {"without a last line end", std::string(191, 'a')},
        {"a zero byte as a character", std::string(70, 'A') + '\0' + std::string(70, 'B')},
    };
    const Alphabetmodus Modi[] = {Alphabetmodus::Standardmatrix, Alphabetmodus::Standardalphabet,
                                  Alphabetmodus::ErweitertesAlphabet};
    for (const auto Modus : Modi) {
        Zeichentafel Tafel;
        MatrixAufbauen(Tafel, Modus, [] { return std::string("4711"); });
        for (const auto& f : Faelle) {
            SCOPED_TRACE(testing::Message() << f.Name << ", mode " << static_cast<int>(Modus));
            const Zaehlstand Erwartet = NachDenRegeln(f.Text, Tafel, Modus);
            // Whole, cut at every place of the first blocks, in pieces of
            // one byte and of sizes that shift the blocks.
            std::vector<std::vector<std::size_t>> Zerlegungen = {{}};
            for (std::size_t k = 1; k < std::min<std::size_t>(f.Text.size(), 200); ++k)
                Zerlegungen.push_back({k});
            for (const std::size_t Stueck : {1, 7, 63, 65}) {
                std::vector<std::size_t> Schnitte;
                for (std::size_t k = Stueck; k < f.Text.size(); k += Stueck)
                    Schnitte.push_back(k);
                Zerlegungen.push_back(std::move(Schnitte));
            }
            for (const Weg w : VorhandeneStufen()) {
                const Klartextzaehlung Zaehlung(Tafel, Modus, w);
                for (const auto& Schnitte : Zerlegungen) {
                    ASSERT_EQ(Gezaehlt(f.Text, Schnitte, Zaehlung), Erwartet)
                        << Wegname(w) << ", " << Schnitte.size() << " cuts"
                        << (Schnitte.empty() ? "" : ", the first at " + std::to_string(Schnitte.front()));
                }
            }
        }
    }
}

// The note of the window and of the filter, by text and mode: the count, why
// the characters stayed and what helps, in one or many.
TEST(Klartexthinweis, ZaehltBegruendetUndRaet)
{
    const std::string Gross = "das Quadrat hat nur Großbuchstaben ohne J. ";
    const std::string Erweitert =
        "das Quadrat hat nur A–Z, a–z, Ä Ö Ü ä ö ü ß, Ziffern, das Leerzeichen und 29 Satzzeichen. ";
    const std::string Viele = " Zeichen sind unverschlüsselt geblieben, weil ihr Paar ein Zeichen hat, das nicht im Quadrat steht: ";
    const std::string Eines = " Zeichen ist unverschlüsselt geblieben, weil sein Paar ein Zeichen hat, das nicht im Quadrat steht: ";
    struct Fall {
        const char* Text;
        Alphabetmodus Modus;
        Richtung d;
        std::string Hinweis;
    };
    using enum Alphabetmodus;
    constexpr Richtung Hin = Richtung::Codieren;
    const Fall Faelle[] = {
        {"Wir treffen uns am Bahnhof\n", Standardmatrix, Hin,
         "26 von 26" + Viele + Gross + "Das erweiterte Alphabet (X) enthält sie alle; sonst hilft ein Text nur aus "
                                       "Großbuchstaben."},
        {"Wir treffen uns am Bahnhof\n", Standardalphabet, Hin,
         "26 von 26" + Viele + Gross + "Das erweiterte Alphabet (X) enthält sie alle; sonst hilft ein Text nur aus "
                                       "Großbuchstaben."},
        {"Wir treffen uns am Bahnhof\n", ErweitertesAlphabet, Hin, ""},
        {"WIRTREFFENUNSAMBAHNHOF\nJAGD\n", Standardmatrix, Hin, ""},
        {"WIRTREFFENUNSAMBAHNHOF\nJAGD\n", ErweitertesAlphabet, Hin, ""},
        // The filler of an odd line is in every square; a J is the I.
        {"ABc\n", Standardalphabet, Hin,
         "1 von 3" + Eines + Gross + "Das erweiterte Alphabet (X) enthält es; sonst hilft ein Text nur aus "
                                     "Großbuchstaben."},
        {"JAGD QQ\r\nA\nbC", Standardmatrix, Hin,
         "4 von 10" + Viele + Gross + "Das erweiterte Alphabet (X) enthält sie alle; sonst hilft ein Text nur aus "
                                      "Großbuchstaben."},
        {"AB@x\n", Standardmatrix, Hin,
         "2 von 4" + Viele + Gross + "Auch das erweiterte Alphabet (X) enthält nicht alle; es hilft ein Text nur aus "
                                     "Großbuchstaben."},
        {"AB@\n", Standardalphabet, Hin,
         "1 von 3" + Eines + Gross + "Auch das erweiterte Alphabet (X) enthält es nicht; es hilft ein Text nur aus "
                                     "Großbuchstaben."},
        {"AB@x\n", ErweitertesAlphabet, Hin, "2 von 4" + Viele + Erweitert + "Kein Quadrat enthält sie alle."},
        {"Gr\xFC\xDF" "e 12 \x80~\n", ErweitertesAlphabet, Hin, "3 von 11" + Viele + Erweitert + "Kein Quadrat enthält sie alle."},
        {"A\t\n", ErweitertesAlphabet, Hin, "2 von 2" + Viele + Erweitert + "Kein Quadrat enthält sie alle."},
        // A ciphertext can't be written anew: no word of capitals.
        {"Ab\n", Standardmatrix, Richtung::Decodieren,
         "2 von 2 Zeichen sind unentschlüsselt geblieben, weil ihr Paar ein Zeichen hat, das nicht im Quadrat steht: "
             + Gross + "Das erweiterte Alphabet (X) enthält sie alle."},
        {"ABC\t\n", ErweitertesAlphabet, Richtung::Decodieren,
         "2 von 4 Zeichen sind unentschlüsselt geblieben, weil ihr Paar ein Zeichen hat, das nicht im Quadrat steht: "
             + Erweitert + "Kein Quadrat enthält sie alle."},
    };
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(testing::Message() << f.Text << ", mode " << static_cast<int>(f.Modus));
        Zeichentafel Tafel;
        MatrixAufbauen(Tafel, f.Modus, [] { return std::string("4711"); });
        Klartextzaehlung Zaehlung(Tafel, f.Modus);
        Zaehlung.Zaehlen(f.Text);
        Zaehlung.Beenden();
        EXPECT_EQ(Klartexthinweis(Zaehlung, f.Modus, f.d, "X"), f.Hinweis);
    }
}

} // namespace
} // namespace Quadratschrift
