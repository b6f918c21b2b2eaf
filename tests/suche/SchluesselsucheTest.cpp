// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/Lesarten.h"
#include "tests/core/Tafeln.h"

#include "bench/Deutschtexte.h"

#include "suche/Deutschwertung.h"
#include "suche/Einschaetzung.h"
#include "suche/Schluesselsuche.h"
#include "suche/Schnellfuellung.h"

#include "core/MatrixAufbau.h"
#include "core/Schluesselwort.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Quadratschrift {
namespace {

constexpr std::string_view Brief =
    "Lieber Freund, ich schreibe dir aus dem kleinen Dorf am See, in dem wir den Sommer verbringen. "
    "Das Wetter ist schoen und warm, am Morgen gehen wir oft schwimmen und am Abend sitzen wir lange "
    "vor dem Haus und sehen zu, wie die Sonne hinter den Bergen versinkt. Die Leute hier sind freundlich, "
    "der Baecker kennt uns schon beim Namen und schenkt den Kindern jeden Tag ein Stueck Kuchen. "
    "Ich hoffe, es geht dir gut und wir sehen uns bald wieder in der Stadt.";

// The decoded text as a decoding run prints it, the plain rules line by line.
std::string Decodiert(std::string_view Text, Alphabetmodus Modus, std::int32_t Schluessel)
{
    const Zeichentafel t = Aufgebaut(Modus, std::to_string(Schluessel));
    std::string Aus;
    for (const auto Zeile : TextZuZeilen(Text))
        (Aus += ZeileUmwandeln(Zeile, t, Modus, Richtung::Decodieren, true)) += '\n';
    return Aus;
}

std::string Codiert(std::string_view Text, Alphabetmodus Modus, std::int32_t Schluessel)
{
    return NachrichtBearbeiten(Text, Aufgebaut(Modus, std::to_string(Schluessel)), Modus, Richtung::Codieren);
}

std::string Grossbuchstaben(std::string_view Text)
{
    std::string s;
    for (const char c : Text)
        if (c >= 'a' && c <= 'z')
            s.push_back(static_cast<char>(c - 'a' + 'A'));
        else if (c >= 'A' && c <= 'Z')
            s.push_back(c);
    return s;
}

template <int N>
void FuellungGleichAufbau(Alphabetmodus Modus, std::int32_t Schluessel)
{
    Schnellfuellung<N> f;
    f.Beginnen(Schluessel);
    // In two pieces, as the search fills it.
    f.FuellenBis(N * N / 3);
    f.FuellenBis(N * N);
    const auto Inhalt = f.Inhalt();
    const Zeichentafel t = Aufgebaut(Modus, std::to_string(Schluessel));
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            ASSERT_EQ(Inhalt[static_cast<std::size_t>(r * N + c)], t.Zelle(r + 1, c + 1))
                << "key " << Schluessel << " cell " << r << "," << c;
}

TEST(Schnellfuellung, GibtDasQuadratDesAufbaus)
{
    std::mt19937 Zufall(11);
    std::vector<std::int32_t> Schluessel = {0, 1, -1, 4711, 2147483647, -2147483647 - 1};
    for (int i = 0; i < 20000; ++i)
        Schluessel.push_back(static_cast<std::int32_t>(Zufall()));
    for (const auto k : Schluessel) {
        FuellungGleichAufbau<5>(Alphabetmodus::Standardalphabet, k);
        FuellungGleichAufbau<10>(Alphabetmodus::ErweitertesAlphabet, k);
        if (HasFatalFailure())
            return;
    }
}

// The fast way and the plain way, filled in the same pieces, place every
// character in the same cell after each piece, leave the same cells taken,
// and give the build's square at the end. The pieces are short ones (placed
// draw by draw) and long ones (from blocks of draws), in every order; they
// end anywhere in a block, at its end too, and the last ones run to the
// full square at once.
template <int N>
void WegeGleich(Alphabetmodus Modus, std::int32_t Schluessel, const std::vector<int>& Stuecke)
{
    Schnellfuellung<N> Schnell(Weg::Schnell);
    Schnellfuellung<N> Schlicht(Weg::Schlicht);
    Schnell.Beginnen(Schluessel);
    Schlicht.Beginnen(Schluessel);
    for (const int Ziel : Stuecke) {
        Schnell.FuellenBis(Ziel);
        Schlicht.FuellenBis(Ziel);
        for (int i = 0; i < Ziel; ++i)
            ASSERT_EQ(Schnell.Ort(i), Schlicht.Ort(i)) << "key " << Schluessel << " up to " << Ziel << " character " << i;
        for (int Feld = 0; Feld < N * N; ++Feld)
            ASSERT_EQ(Schnell.Belegt(Feld), Schlicht.Belegt(Feld)) << "key " << Schluessel << " up to " << Ziel << " cell " << Feld;
    }
    const auto Inhalt = Schnell.Inhalt();
    const Zeichentafel t = Aufgebaut(Modus, std::to_string(Schluessel));
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            ASSERT_EQ(Inhalt[static_cast<std::size_t>(r * N + c)], t.Zelle(r + 1, c + 1))
                << "key " << Schluessel << " cell " << r << "," << c;
    EXPECT_EQ(Schnell.FreiesFeldAmEnde(), Schlicht.FreiesFeldAmEnde());
}

TEST(Schnellfuellung, BeideWegeGebenInStueckenDasselbe)
{
    std::mt19937 Zufall(19);
    std::vector<std::int32_t> Schluessel = {0, -1, 1, 2147483647, -2147483647 - 1, 20240611};
    for (int i = 0; i < 3000; ++i)
        Schluessel.push_back(static_cast<std::int32_t>(Zufall()));
    // Fixed pieces: one character at a time, a block's worth, all at once.
    const std::vector<std::vector<int>> Fuenf = {{25}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
                                                 {16, 17, 24, 25}, {9, 12, 25}, {24, 25}, {23, 25}, {8, 25}, {3, 14, 15, 25}};
    const std::vector<std::vector<int>> Zehn = {{100}, {79, 80, 100}, {78, 99, 100}, {30, 60, 90, 100}};
    auto Zufallsstuecke = [&](int Felder) {
        std::vector<int> s;
        for (int z = 1 + static_cast<int>(Zufall() % 12); z < Felder; z += 1 + static_cast<int>(Zufall() % 12))
            s.push_back(z);
        s.push_back(Felder);
        return s;
    };
    for (const auto k : Schluessel) {
        for (const auto& s : Fuenf)
            WegeGleich<5>(Alphabetmodus::Standardalphabet, k, s);
        WegeGleich<5>(Alphabetmodus::Standardalphabet, k, Zufallsstuecke(25));
        for (const auto& s : Zehn)
            WegeGleich<10>(Alphabetmodus::ErweitertesAlphabet, k, s);
        WegeGleich<10>(Alphabetmodus::ErweitertesAlphabet, k, Zufallsstuecke(100));
        if (HasFatalFailure())
            return;
    }
}

// Texts that reach every rule: letters outside the square, J, doubles, Q,
// odd and empty lines, the marker and the slash of the extended square.
std::string Zufallstext(std::mt19937& Zufall, bool Erweitert, std::size_t Laenge)
{
    const std::string Vorrat = Erweitert ? std::string("ABCDEJQQaeiourst  *//,.!09\xE4\xDF\n") + "\x81~"
                                         : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZQQJJ  1a\n");
    std::string s;
    for (std::size_t i = 0; i < Laenge; ++i)
        s.push_back(Vorrat[Zufall() % Vorrat.size()]);
    return s;
}

TEST(Schluesselsuche, EntschluesseltWieDerLauf)
{
    std::mt19937 Zufall(12);
    for (int i = 0; i < 400; ++i) {
        const bool Erweitert = i % 2 != 0;
        const auto Modus = Erweitert ? Alphabetmodus::ErweitertesAlphabet : Alphabetmodus::Standardalphabet;
        const std::string Text = Zufallstext(Zufall, Erweitert, 1 + Zufall() % 200);
        const auto k = static_cast<std::int32_t>(Zufall());
        const Schluesselsuche Suche(Modus, Text, std::nullopt);
        EXPECT_EQ(Suche.Entschluesselt(k), Decodiert(Text, Modus, k)) << Text;
    }
    // A long text is decoded as far as a score reads, a long line cut inside.
    const std::string Lang(5000, 'B');
    const Schluesselsuche Suche(Alphabetmodus::Standardalphabet, "AC" + Lang, std::nullopt);
    EXPECT_EQ(Suche.Entschluesselt(5), Decodiert("AC" + Lang, Alphabetmodus::Standardalphabet, 5).substr(0, 1000));
}

// Every key of the range under which the text may begin with the start, by
// decoding each one with the plain rules in every reading of its slashes.
std::vector<std::int32_t> Rohsuche(Alphabetmodus Modus, std::string_view Text, std::string_view Anfang,
                                   std::int32_t Von, std::int32_t Bis)
{
    std::vector<std::int32_t> Treffer;
    for (std::int64_t k = Von; k <= Bis; ++k)
        if (KannBeginnen(Text, Modus, static_cast<std::int32_t>(k), Anfang))
            Treffer.push_back(static_cast<std::int32_t>(k));
    return Treffer;
}

std::vector<std::int32_t> Schnellsuche(Alphabetmodus Modus, std::string_view Text, std::string_view Anfang,
                                       std::int32_t Von, std::int32_t Bis)
{
    const Schluesselsuche Suche(Modus, Text, std::string(Anfang));
    Bestenliste Liste(0);
    EXPECT_EQ(Suche.Durchsuchen(Von, Bis, Liste), static_cast<std::uint64_t>(std::int64_t{Bis} - Von + 1));
    std::vector<std::int32_t> Treffer;
    for (const auto& t : Liste.Sortiert())
        Treffer.push_back(t.Schluessel);
    std::sort(Treffer.begin(), Treffer.end());
    return Treffer;
}

TEST(Schluesselsuche, AnfangFindetGenauWasDieRohsucheFindet)
{
    std::mt19937 Zufall(13);
    for (int i = 0; i < 60; ++i) {
        const bool Erweitert = i % 2 != 0;
        const auto Modus = Erweitert ? Alphabetmodus::ErweitertesAlphabet : Alphabetmodus::Standardalphabet;
        const std::string Text = Zufallstext(Zufall, Erweitert, 4 + Zufall() % 40);
        const auto Von = static_cast<std::int32_t>(Zufall() % 100000) - 50000;
        const std::int32_t Bis = Von + 299;
        // The start of the text that one key of the range gives, from one
        // character up to past its first line, so that keys of the same
        // start, the restoration and the line ends all come into play.
        const auto Echt = static_cast<std::int32_t>(Von + static_cast<std::int32_t>(Zufall() % 300));
        // Any reading of its slashes, not only the run's.
        const auto Alle = Lesarten(Text, Modus, Echt, 12);
        const std::string& Klar = Alle[Zufall() % Alle.size()];
        const std::size_t Laenge = 1 + Zufall() % std::min<std::size_t>(Klar.size(), 12);
        const std::string Anfang = Klar.substr(0, Laenge);
        SCOPED_TRACE(testing::Message() << "text \"" << Text << "\" start \"" << Anfang << "\" key " << Echt);
        const auto Roh = Rohsuche(Modus, Text, Anfang, Von, Bis);
        EXPECT_EQ(Schnellsuche(Modus, Text, Anfang, Von, Bis), Roh);
        EXPECT_NE(std::find(Roh.begin(), Roh.end(), Echt), Roh.end());
    }
}

TEST(Schluesselsuche, AnfangMitZeilenendenLeerzeichenUndQ)
{
    struct Fall {
        const char* Name;
        Alphabetmodus Modus;
        std::string Text;
        std::string Anfang;
    };
    // Starts whose restored form differs from what the pairs decode to.
    const Fall Faelle[] = {
        {"filler at the line end", Alphabetmodus::Standardalphabet, "ABC\nDEFG\n", "ABQ"},
        {"across a line end", Alphabetmodus::Standardalphabet, "ABC\nDEFG\n", "AB"},
        {"doubled letter", Alphabetmodus::Standardalphabet, "ABCDEF\n", "AAB"},
        {"marker and slash", Alphabetmodus::ErweitertesAlphabet, "*/ab/*cd\n", "a"},
        {"outside the square", Alphabetmodus::Standardalphabet, "ab CD\n", "ab"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        for (const std::int32_t Echt : {17, 1234}) {
            // The start as a key of the range decodes it, cut or grown.
            const std::string Klar = Decodiert(f.Text, f.Modus, Echt);
            for (std::size_t Laenge = 1; Laenge <= Klar.size(); ++Laenge) {
                const std::string Anfang = Klar.substr(0, Laenge);
                EXPECT_EQ(Schnellsuche(f.Modus, f.Text, Anfang, 0, 2000), Rohsuche(f.Modus, f.Text, Anfang, 0, 2000))
                    << Anfang;
            }
            EXPECT_EQ(Schnellsuche(f.Modus, f.Text, f.Anfang, 0, 500), Rohsuche(f.Modus, f.Text, f.Anfang, 0, 500));
        }
    }
}

TEST(Schluesselsuche, AnfangDerNichtPassenKann)
{
    const std::string Text = Codiert("DASISTGEHEIM\n", Alphabetmodus::Standardalphabet, 99);
    // Longer than the text, a line end in the wrong place, a J, a small letter.
    for (const std::string Anfang : {"DASISTGEHEIM\nX", "DAS\n", "DAJ", "Das", "DASISTGEHEIMX"}) {
        const Schluesselsuche Suche(Alphabetmodus::Standardalphabet, Text, Anfang);
        EXPECT_FALSE(Suche.Moeglich()) << Anfang;
        Bestenliste Liste(0);
        EXPECT_EQ(Suche.Durchsuchen(90, 110, Liste), 21u);
        EXPECT_EQ(Liste.Anzahl(), 0u) << Anfang;
    }
    const Schluesselsuche Passend(Alphabetmodus::Standardalphabet, Text, "DASISTGEHEIM\n");
    EXPECT_TRUE(Passend.Moeglich());
    Bestenliste Liste(0);
    Passend.Durchsuchen(90, 110, Liste);
    ASSERT_EQ(Liste.Anzahl(), 1u);
    EXPECT_EQ(Liste.Sortiert()[0].Schluessel, 99);
}

TEST(Schluesselsuche, GeheimtextAlleinFindetDenSchluesselZuerst)
{
    struct Fall {
        Alphabetmodus Modus;
        std::string Klartext;
        std::int32_t Schluessel;
    };
    const Fall Faelle[] = {
        {Alphabetmodus::Standardalphabet, Grossbuchstaben(Brief), -123456789},
        {Alphabetmodus::ErweitertesAlphabet, std::string(Brief), 987654},
        // Digits and marks right at the start, as a letter has them.
        {Alphabetmodus::ErweitertesAlphabet, "Am 3. Mai 2024 um 14:30 Uhr: " + std::string(Brief), -5},
    };
    for (const auto& f : Faelle) {
        const std::string Text = Codiert(f.Klartext + "\n", f.Modus, f.Schluessel);
        const Schluesselsuche Suche(f.Modus, Text, std::nullopt);
        Bestenliste Liste(5);
        Suche.Durchsuchen(std::int64_t{f.Schluessel} - 3000, std::int64_t{f.Schluessel} + 3000, Liste);
        const auto Beste = Liste.Sortiert();
        ASSERT_FALSE(Beste.empty());
        EXPECT_EQ(Beste[0].Schluessel, f.Schluessel);
        // The score of the plain text itself, as the restoration gives it
        // back: the slashes of the ciphertext read as the true key wrote them.
        const std::string Zurueck = f.Klartext + (f.Klartext.size() % 2 != 0 ? " \n" : "\n");
        EXPECT_GE(Beste[0].Wertung, Deutschwertung(f.Modus).Wertung(Zurueck));
    }
}

TEST(Schluesselsuche, TeileErgebenDasGanze)
{
    const std::string Text = Codiert(Grossbuchstaben(Brief).substr(0, 40) + "\n", Alphabetmodus::Standardalphabet, 7);
    const Schluesselsuche Suche(Alphabetmodus::Standardalphabet, Text, std::nullopt);
    Bestenliste Ganz(7);
    Suche.Durchsuchen(-200000, 200000, Ganz);
    Bestenliste Zusammen(7);
    for (std::int64_t Von = -200000; Von <= 200000; Von += 60000) {
        Bestenliste Teil(7);
        Suche.Durchsuchen(Von, std::min<std::int64_t>(Von + 59999, 200000), Teil);
        Zusammen.Aufnehmen(Teil);
    }
    EXPECT_EQ(Zusammen.Sortiert(), Ganz.Sortiert());
    EXPECT_EQ(Ganz.Anzahl(), 7u);
    const auto s = Ganz.Sortiert();
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end(), Vorrangig));
}

TEST(Schluesselsuche, DerAnfangDesTextesGibtDasGanzeErgebnis)
{
    // A text longer than any score reads, with its lines ending in turn just
    // before, at and after the bound; cut there, it gives the same hits and
    // scores as whole, with a start and without.
    const std::string Brieftext = Grossbuchstaben(Brief);
    std::string Klar;
    while (Klar.size() < 3000)
        Klar += Brieftext;
    const auto Modus = Alphabetmodus::Standardalphabet;
    const std::int32_t Schluessel = 4242;
    for (const std::size_t Anfangslaenge : {std::size_t{0}, std::size_t{20}, std::size_t{1400}}) {
        const std::size_t Bedarf = Schluesselsuche::Textbedarf(Anfangslaenge);
        for (std::size_t Ende = Bedarf - 4; Ende <= Bedarf + 3; ++Ende) {
            std::string Zeilen = Klar;
            Zeilen[Ende] = '\n';
            Zeilen[Ende / 3] = '\n';
            const std::string Text = Codiert(Zeilen, Modus, Schluessel);
            ASSERT_GT(Text.size(), Bedarf + 100);
            std::optional<std::string> Anfang;
            if (Anfangslaenge > 0)
                Anfang = Decodiert(Text, Modus, Schluessel).substr(0, Anfangslaenge);
            const auto Treffer = [&](std::string_view Geheim) {
                const Schluesselsuche Suche(Modus, Geheim, Anfang);
                Bestenliste Liste(0);
                if (Suche.Moeglich())
                    Suche.Durchsuchen(Schluessel - 300, Schluessel + 300, Liste);
                return std::pair(Liste.Sortiert(), Suche.Entschluesselt(Schluessel));
            };
            SCOPED_TRACE(testing::Message() << "start " << Anfangslaenge << ", line end at " << Ende);
            const auto Ganz = Treffer(Text);
            ASSERT_FALSE(Ganz.first.empty());
            EXPECT_EQ(Ganz.first[0].Schluessel, Schluessel);
            EXPECT_EQ(Treffer(std::string_view(Text).substr(0, Bedarf)), Ganz);
        }
    }
}

// The texts of the 5 x 5 squares: capitals, umlauts written out, no J.
std::string Fuenfertext(std::string_view Text)
{
    std::string s;
    for (const char c : Text) {
        switch (static_cast<unsigned char>(c)) {
        case 0xC4: case 0xE4: s += "AE"; break;
        case 0xD6: case 0xF6: s += "OE"; break;
        case 0xDC: case 0xFC: s += "UE"; break;
        case 0xDF: s += "SS"; break;
        default: s += Grossbuchstaben(std::string_view(&c, 1));
        }
    }
    std::replace(s.begin(), s.end(), 'J', 'I');
    return s;
}

// The search's looks at the start of each key's text, decoded and scored
// straight from the fill, against the plain decoding and score: the same
// keys pass, at the same costs. Random texts reach slashes, "//", the
// marker, characters outside the square, empty and odd lines and texts
// shorter than the looks; German enciphered with a key that then passes,
// with a line end at each place of the first look and a double that
// becomes a "Q", and without a line end in it.
struct Blickfall {
    Alphabetmodus Modus;
    std::string Text;
    std::optional<std::int32_t> Echt;
};

std::vector<Blickfall> Blickfaelle(std::mt19937& Zufall)
{
    std::vector<Blickfall> Faelle;
    for (int i = 0; i < 300; ++i) {
        const bool Erweitert = i % 2 != 0;
        Faelle.push_back({Erweitert ? Alphabetmodus::ErweitertesAlphabet : Alphabetmodus::Standardalphabet,
                          Zufallstext(Zufall, Erweitert, Zufall() % (i < 200 ? 60 : 200)), std::nullopt});
    }
    for (std::size_t Stelle = 0; Stelle <= 26; ++Stelle)
        for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
            const std::string_view t = Deutschtexte::Texte[Stelle % Deutschtexte::Texte.size()];
            std::string Klar = (Modus == Alphabetmodus::Standardalphabet ? Fuenfertext(t) : std::string(t)).substr(0, 120);
            Klar.insert(Stelle, Stelle % 3 == 0 ? "SS\n" : "\n");
            const auto k = static_cast<std::int32_t>(Zufall());
            Faelle.push_back({Modus, Codiert(Klar + "\n", Modus, k), k});
        }
    // The 5 x 5 squares' usual first look, twelve pairs on one line, with
    // a double at each pair of it that becomes a "Q".
    for (std::size_t Paar = 0; Paar < 12; ++Paar) {
        const auto Modus = Alphabetmodus::Standardalphabet;
        std::string Klar = Fuenfertext(Deutschtexte::Texte[Paar % Deutschtexte::Texte.size()]).substr(0, 120);
        Klar.insert(2 * Paar, "SS");
        const auto k = static_cast<std::int32_t>(Zufall());
        Faelle.push_back({Modus, Codiert(Klar + "\n", Modus, k), k});
    }
    return Faelle;
}

TEST(Schluesselsuche, BlickeWieDieSchlichteWertung)
{
    std::mt19937 Zufall(21);
    std::array<int, 2> Bestanden{};
    for (const Blickfall& f : Blickfaelle(Zufall)) {
        SCOPED_TRACE(testing::Message() << "text \"" << f.Text << "\"");
        const Schluesselsuche Suche(f.Modus, f.Text, std::nullopt);
        std::vector<std::int32_t> Schluessel(40);
        for (auto& k : Schluessel)
            k = static_cast<std::int32_t>(Zufall());
        if (f.Echt)
            Schluessel.push_back(*f.Echt);
        for (const auto k : Schluessel) {
            const auto Kosten = Suche.Vorschaukosten(k, Weg::Schlicht);
            ASSERT_EQ(Suche.Vorschaukosten(k, Weg::Schnell), Kosten) << "key " << k;
            for (std::size_t i = 0; i < 2; ++i)
                Bestanden[i] += Kosten[i] ? 1 : 0;
        }
        if (f.Echt) {
            EXPECT_TRUE(Suche.Vorschaukosten(*f.Echt)[1]) << "key " << *f.Echt;
        }
    }
    EXPECT_GT(Bestanden[0], 300);
    EXPECT_GT(Bestanden[1], 150);
}

// The whole search, with the extended fill checked against a bound of the
// first look before it is complete, finds what the plain one finds; the
// bound is never above the look's cost.
TEST(Schluesselsuche, SucheWieDieSchlichte)
{
    std::mt19937 Zufall(22);
    int Schranken = 0;
    for (const Blickfall& f : Blickfaelle(Zufall)) {
        SCOPED_TRACE(testing::Message() << "text \"" << f.Text << "\"");
        const Schluesselsuche Suche(f.Modus, f.Text, std::nullopt);
        // Marks placed late leave pairs open at the bound, and a "Q" or a
        // digit after them, whose context is open too.
        const std::string Spaet = f.Text + "[_Q{}1\xA7" + f.Text;
        const Schluesselsuche MitOffenen(f.Modus, Spaet, std::nullopt);
        for (int i = 0; i < 100; ++i) {
            const auto k = static_cast<std::int32_t>(Zufall());
            for (const auto s : {Suche.Erstschranke(k), MitOffenen.Erstschranke(k)})
                if (s) {
                    ASSERT_LE((*s)[0], (*s)[1]) << "key " << k;
                    Schranken += (*s)[0] > 0 ? 1 : 0;
                }
        }
        const std::int64_t Von = f.Echt ? std::int64_t{*f.Echt} - 200 : static_cast<std::int32_t>(Zufall());
        Bestenliste Schnell(0);
        Bestenliste Schlicht(0);
        Suche.Durchsuchen(Von, Von + 399, Schnell);
        Suche.Durchsuchen(Von, Von + 399, Schlicht, nullptr, Weg::Schlicht);
        ASSERT_EQ(Schnell.Sortiert(), Schlicht.Sortiert());
        if (f.Echt) {
            EXPECT_FALSE(Schnell.Sortiert().empty());
        }
    }
    EXPECT_GT(Schranken, 2000);
}

TEST(Deutschwertung, RauschenIstNieDeutscherAlsDeutsch)
{
    const std::string Buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC" "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC\xDF";
    const std::string ZiffernUndZeichen = "0123456789!\"#$%&'()*+,-.:;<=>?[\\]^_{}\xA7/ ";
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const Deutschwertung w(Modus);
        const bool Erweitert = Modus == Alphabetmodus::ErweitertesAlphabet;
        for (const std::size_t Laenge : {20u, 30u, 40u, 60u}) {
            SCOPED_TRACE(testing::Message() << (Erweitert ? "extended, " : "5 x 5, ") << Laenge << " characters");
            std::int32_t Schlechtestes = 0;
            for (const auto t : Deutschtexte::Texte) {
                const std::string Deutsch = (Erweitert ? std::string(t) : Fuenfertext(t)).substr(0, Laenge);
                Schlechtestes = std::min(Schlechtestes, w.Wertung(Deutsch));
            }
            // The best of many noise texts: random letters (capitals alone
            // for the 5 x 5 squares), digits and marks, runs of digits.
            std::mt19937 Zufall(static_cast<unsigned>(Laenge));
            auto Rauschen = [&](std::string_view Vorrat) {
                std::string s;
                for (std::size_t i = 0; i < Laenge; ++i)
                    s.push_back(Vorrat[Zufall() % Vorrat.size()]);
                return s;
            };
            for (int i = 0; i < 20000; ++i) {
                const std::string Texte[] = {Rauschen(Erweitert ? Buchstaben : Standardalphabet),
                                             Rauschen(ZiffernUndZeichen), Rauschen("0123456789")};
                for (const auto& r : Texte)
                    ASSERT_LT(w.Wertung(r), Schlechtestes) << r;
            }
            EXPECT_LT(w.Wertung(std::string("1234567890123456789012345678901234567890123456789012345678901234").substr(0, Laenge)),
                      Schlechtestes);
        }
    }
    // A line end after a gap is that gap: the space of an odd line's
    // restored filler and an empty line add nothing to the text before.
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const Deutschwertung d(Modus);
        EXPECT_EQ(d.Kosten("HEUTEABENDGEHENWIRINSKINO \n"), d.Kosten("HEUTEABENDGEHENWIRINSKINO "));
        EXPECT_EQ(d.Kosten("HEUTE\n\n\n"), d.Kosten("HEUTE\n"));
        EXPECT_GT(d.Kosten("HEUTE\n"), d.Kosten("HEUTE"));
    }
    // The example of the digits that once read better than a sentence.
    const Deutschwertung w(Alphabetmodus::ErweitertesAlphabet);
    EXPECT_LT(w.Wertung("1234567890123456789012345\n"), w.Wertung("Der Schatz liegt im Wald.\n"));
}

TEST(Schluesselsuche, PartnerVerschluesseltGleich)
{
    // Texts without a slash, whose encoding never looks one up.
    const std::string Texte[] = {std::string(Brief) + "\n", "Am 3. Mai 2024 um 14:30 Uhr: **\n\nQQ ab\n",
                                 std::string(Deutschtexte::Texte[1]) + "\n"};
    const auto E = Alphabetmodus::ErweitertesAlphabet;
    for (const std::int32_t k : {0, 1, 598833565, -1548650083, 2147483647, -5, 4711}) {
        SCOPED_TRACE(k);
        const auto p = Partnerschluessel(E, k);
        ASSERT_TRUE(p);
        EXPECT_EQ(static_cast<std::int64_t>(*p), k < 0 ? std::int64_t{k} + 2147483648 : std::int64_t{k} - 2147483648);
        EXPECT_EQ(Partnerschluessel(E, *p), k);
        for (const auto& t : Texte) {
            const std::string Geheim = Codiert(t, E, k);
            EXPECT_EQ(Geheim, Codiert(t, E, *p));
            // The search, which reads slashes from either cell, treats both alike.
            for (const auto& Anfang : {std::optional<std::string>(), std::optional<std::string>(t.substr(0, 5))}) {
                const Schluesselsuche Suche(E, Geheim, Anfang);
                Bestenliste a(0);
                Bestenliste b(0);
                Suche.Durchsuchen(k, k, a);
                Suche.Durchsuchen(*p, *p, b);
                ASSERT_EQ(a.Anzahl(), b.Anzahl());
                ASSERT_EQ(a.Anzahl(), 1u);
                EXPECT_EQ(a.Sortiert()[0].Wertung, b.Sortiert()[0].Wertung);
            }
        }
        // The 5 x 5 squares have no partner: the shift there changes the square.
        EXPECT_FALSE(Partnerschluessel(Alphabetmodus::Standardalphabet, k));
        const std::string Brief5 = Grossbuchstaben(Brief) + "\n";
        EXPECT_NE(Codiert(Brief5, Alphabetmodus::Standardalphabet, k),
                  Codiert(Brief5, Alphabetmodus::Standardalphabet,
                          static_cast<std::int32_t>(static_cast<std::uint32_t>(k) ^ 0x80000000u)));
    }
}

TEST(Schluesselsuche, SuchbereicheLassenPartnerAus)
{
    using B = std::vector<Schluesselbereich>;
    constexpr std::int64_t Min = -2147483648;
    constexpr std::int64_t Max = 2147483647;
    struct Fall {
        const char* Name;
        std::int64_t Von;
        std::int64_t Bis;
        B Erweitert;
    };
    const Fall Faelle[] = {
        {"all keys: the non-negative half", Min, Max, B{{0, Max}}},
        {"no partner in the range", -5000, 5000, B{{-5000, 5000}}},
        {"only negative keys", Min, -1, B{{Min, -1}}},
        {"partners of the first 201 negative keys", Min, 200, B{{Min + 201, -1}, {0, 200}}},
        {"every negative key has its partner", -100, Max, B{{0, Max}}},
        {"the last negative keys' partners lie beyond it", -100, Max - 50, B{{-50, -1}, {0, Max - 50}}},
        {"empty", 5, 4, B{}},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(Suchbereiche(Alphabetmodus::ErweitertesAlphabet, f.Von, f.Bis), f.Erweitert) << f.Name;
        const B Ganz = f.Von > f.Bis ? B{} : B{{f.Von, f.Bis}};
        EXPECT_EQ(Suchbereiche(Alphabetmodus::Standardalphabet, f.Von, f.Bis), Ganz) << f.Name;
    }
}

// Keys whose square turns many slashes of the ciphertext into wrong pairs
// of a run's decoding: the search reads them as the key wrote them, so the
// key is never dropped, comes first, and its known start is found.
TEST(Schluesselsuche, SchraegstricheVerlierenDenSchluesselNicht)
{
    std::mt19937 Zufall(19);
    int Gefunden = 0;
    for (int Versuch = 0; Versuch < 4000 && Gefunden < 12; ++Versuch) {
        const auto k = static_cast<std::int32_t>(Zufall());
        const std::string Klar(Deutschtexte::Texte[Zufall() % Deutschtexte::Texte.size()]);
        const std::string Text = Codiert(Klar + "\n", Alphabetmodus::ErweitertesAlphabet, k);
        const std::string Lauf = Decodiert(Text, Alphabetmodus::ErweitertesAlphabet, k);
        std::size_t Falsch = 0;
        for (std::size_t i = 0; i < Klar.size(); ++i)
            Falsch += Lauf[i] != Klar[i] ? 1 : 0;
        if (std::count(Text.begin(), Text.end(), '/') < 3 || Falsch < 4)
            continue;
        ++Gefunden;
        SCOPED_TRACE(testing::Message() << "key " << k << ", a run decodes \"" << Lauf << "\"");
        const Schluesselsuche Suche(Alphabetmodus::ErweitertesAlphabet, Text, std::nullopt);
        Bestenliste Liste(3);
        Suche.Durchsuchen(std::int64_t{k} - 300, std::int64_t{k} + 300, Liste);
        const auto Beste = Liste.Sortiert();
        ASSERT_FALSE(Beste.empty());
        EXPECT_EQ(Beste[0].Schluessel, k);
        // The start as the user knows it, not as a run decodes it.
        const std::string Anfang = Klar.substr(0, 12);
        const Schluesselsuche MitAnfang(Alphabetmodus::ErweitertesAlphabet, Text, Anfang);
        Bestenliste Treffer(0);
        MitAnfang.Durchsuchen(std::int64_t{k} - 2, std::int64_t{k} + 2, Treffer);
        const auto Alle = Treffer.Sortiert();
        EXPECT_TRUE(std::any_of(Alle.begin(), Alle.end(), [k](const Suchtreffer& t) { return t.Schluessel == k; }));
    }
    EXPECT_EQ(Gefunden, 12);
}

TEST(Schluesselsuche, TextOhneZeichenDesQuadrats)
{
    EXPECT_FALSE(Schluesselsuche(Alphabetmodus::Standardalphabet, "1234 abc\n\n", std::nullopt).Entschluesselbar());
    EXPECT_FALSE(Schluesselsuche(Alphabetmodus::Standardalphabet, "", std::nullopt).Entschluesselbar());
    // One character of the square alone makes no pair of the square.
    EXPECT_FALSE(Schluesselsuche(Alphabetmodus::Standardalphabet, "A1B2\n", std::nullopt).Entschluesselbar());
    EXPECT_FALSE(Schluesselsuche(Alphabetmodus::ErweitertesAlphabet, "\x80\x81\x82\n", std::nullopt).Entschluesselbar());
    EXPECT_TRUE(Schluesselsuche(Alphabetmodus::Standardalphabet, "12AB\n", std::nullopt).Entschluesselbar());
}

// 1000 letters of the written German texts as the 5 x 5 squares take them:
// capitals, umlauts written out, J as I.
std::string TausendBuchstaben()
{
    std::string s;
    for (const std::string_view t : Deutschtexte::Texte)
        s += Quadratschreibung(t);
    return s.substr(0, 1000);
}

// The evidence of full searches, kept: the best keys of a search over the
// whole key space, scored again here. A wrong key is never "sicher", though
// it may come first: on a text of ten characters many wrong squares read
// as well as the right one, and a text of another mode is all wrong keys.
TEST(Einschaetzung, VolleSucheNenntKeinenFalschenSicher)
{
    struct Fall {
        const char* Name;
        Alphabetmodus Modus;
        std::string Geheimtext;
        std::optional<std::int32_t> Schluessel;  // the right key, if a key of the mode made it
        std::vector<std::int32_t> Beste;        // the best keys of the full search
    };
    const Fall Faelle[] = {
        {"10 Zeichen, ein falscher Schlüssel zuerst", Alphabetmodus::ErweitertesAlphabet,
         Codiert("Beachten S\n", Alphabetmodus::ErweitertesAlphabet, 1234567), 1234567,
         {
         847052625, 1293359855, 1234567, 227068182, 2138906546, 14305681, 755169022, 1660836985, 1800724838,
         831727993, 1134277142, 36158798, 994128633, 1035917228, 1979698085, 811819448, 718393189, 1468649863,
         283258124, 1724388142, 1833823626, 349608763, 794152762, 1837691266, 1054386682, 700403880, 1569831399,
         758398650, 813544801, 1459081590, 1736018466, 346420716, 566448317, 945457622, 1887893633, 1892050962,
         1996250796, 869294171, 946274260, 1504719037, 1879998707, 2121289141, 103498225, 580090726, 839049191,
         931484884, 1177985490, 1733831894, 446387763, 483114563, 1006752665, 1353531106, 1458304168, 1669216197,
         2050164591, 2121090585, 498126770, 504289455, 544959458, 1702287126, 249439205, 402140411, 467717517,
         962204061
         }},
        // The digraphs of German come through a wrong square: not noise of
        // random letters, and no key of the mode made it.
        {"1000 Buchstaben der Standardmatrix", Alphabetmodus::Standardalphabet,
         NachrichtBearbeiten(TausendBuchstaben() + "\n", Aufgebaut(Alphabetmodus::Standardmatrix, ""),
                             Alphabetmodus::Standardmatrix, Richtung::Codieren),
         std::nullopt,
         {653008156, -1500102720, 1217373842, -1906527582, -1780607101, -1811452866, 2073321432, 1791707537,
          -1685027526, 1300037536, 955583801, 951304426}},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const Schluesselsuche Suche(f.Modus, f.Geheimtext, std::nullopt);
        Bestenliste l(0);
        for (const std::int32_t k : f.Beste)
            Suche.Durchsuchen(k, k, l);
        const auto Liste = l.Sortiert();
        ASSERT_EQ(Liste.size(), f.Beste.size());
        const std::string Richtig = f.Schluessel ? Suche.Entschluesselt(*f.Schluessel) : std::string();
        const auto Worte = Einschaetzen(Suche, Liste, static_cast<std::uint64_t>(Schluesselraum(f.Modus)));
        for (std::size_t i = 0; i < Liste.size(); ++i)
            if (Suche.Entschluesselt(Liste[i].Schluessel) != Richtig) {
                EXPECT_NE(Worte[i].Wort, Sicherheit::Sicher) << Liste[i].Schluessel << " " << Liste[i].Wertung;
            }
    }
}

// A long ciphertext of another mode: in a window of 2^24 keys four keys
// passed the looks, too few for a fit. The best stood 10 hundredths of a
// bit a character above the measured place of the best wrong key of 2^32;
// the scale that stands in for a fit must grow with the text (at 300
// characters 4 bits over the text would make that lead "sicher").
TEST(Einschaetzung, WenigeFalscheEinesLangenTextsSindNichtSicher)
{
    const std::string Geheim = NachrichtBearbeiten(TausendBuchstaben().substr(0, 300) + "\n",
                                                   Aufgebaut(Alphabetmodus::Standardmatrix, ""),
                                                   Alphabetmodus::Standardmatrix, Richtung::Codieren);
    const Schluesselsuche Suche(Alphabetmodus::Standardalphabet, Geheim, std::nullopt);
    const std::int32_t Rauschen = Rauschwertung(Alphabetmodus::Standardalphabet, Suche.Quadratzeichen());
    const std::vector<Suchtreffer> Liste{{-167986258, Rauschen + 10}, {11, Rauschen - 77}, {12, Rauschen - 89}, {13, Rauschen - 111}};
    const auto Worte = Einschaetzen(Suche, Liste, std::uint64_t{1} << 24);
    ASSERT_EQ(Worte.size(), Liste.size());
    EXPECT_EQ(Worte[0].Wort, Sicherheit::Unsicher);
    // Far enough above, it is sure.
    auto Weit = Liste;
    Weit[0].Wertung = Rauschen + 40;
    EXPECT_EQ(Einschaetzen(Suche, Weit, std::uint64_t{1} << 24)[0].Wort, Sicherheit::Sicher);
}

} // namespace
} // namespace Quadratschrift
