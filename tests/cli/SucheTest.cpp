// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programmlauf.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

class Suchen : public Programmlauf {
protected:
    // A short text, so that many keys pass the first look and the order of
    // the report matters.
    std::string KurzerGeheimtext()
    {
        const auto g = Starten({"-a", "standardalphabet", "-s", "5000"}, "DERSCHATZLIEGTIMWALD\n");
        EXPECT_EQ(g.Code, 0);
        return g.Aus;
    }
};
using Schritte = Programmlauf;

constexpr std::string_view Sitzung =
    "DIESITZUNGBEGINNTMORGENUMNEUNUHRIMGROSSENSAALDESRATHAUSESBRINGDIEUNTERLAGENMITUNDSEIPUENKTLICH"
    "DENNWIRHABENVIELZUBESPRECHENDERVORSTANDWARTETSCHONLANGEAUFDENBERICHTUNDDIEZAHLENDESLETZTENJAHRES"
    "MUESSENNOCHGEPRUEFTWERDENBEVORSIEVEROEFFENTLICHTWERDENKOENNENBISMORGENFRUEHSOLLALLESFERTIGSEIN";

constexpr std::string_view Brief =
    "Lieber Freund, ich schreibe dir aus dem kleinen Dorf am See, in dem wir den Sommer verbringen. "
    "Das Wetter ist schön und warm, am Morgen gehen wir oft schwimmen und am Abend sitzen wir lange "
    "vor dem Haus und sehen zu, wie die Sonne hinter den Bergen versinkt. Die Leute hier sind freundlich, "
    "der Bäcker kennt uns schon beim Namen und schenkt den Kindern jeden Tag ein Stück Kuchen.";

struct Berichtszeile {
    std::string Schluessel;
    std::string Wertung;
    std::string Sicherheit;
    std::string Text;
};

// The report: key, score, how sure, and first line, separated by tabs, each
// line with CR LF.
std::vector<Berichtszeile> Bericht(std::string_view Bytes)
{
    std::vector<Berichtszeile> z;
    for (std::size_t Ende; (Ende = Bytes.find("\r\n")) != std::string_view::npos; Bytes.remove_prefix(Ende + 2)) {
        const std::string_view Zeile = Bytes.substr(0, Ende);
        const auto t1 = Zeile.find('\t');
        const auto t2 = Zeile.find('\t', t1 + 1);
        const auto t3 = Zeile.find('\t', t2 + 1);
        EXPECT_NE(t3, std::string_view::npos) << Zeile;
        z.push_back({std::string(Zeile.substr(0, t1)), std::string(Zeile.substr(t1 + 1, t2 - t1 - 1)),
                     std::string(Zeile.substr(t2 + 1, t3 - t2 - 1)), std::string(Zeile.substr(t3 + 1))});
    }
    EXPECT_TRUE(Bytes.empty()) << Bytes;
    return z;
}

TEST_F(Suchen, FindetDenSchluesselEinesGeheimtextsWieder)
{
    struct Fall {
        const char* Name;
        std::vector<std::string> Modus;  // and -u where the text has umlauts
        std::string Klartext;
        std::string Schluessel;
        std::size_t Anfang;  // bytes of the decoded text taken as the known start
        std::string Bereich;
    };
    const Fall Faelle[] = {
        {"standardalphabet", {"-a", "standardalphabet"}, std::string(Sitzung), "31337", 10, "29000:33000"},
        {"negative key", {"-a", "standardalphabet"}, std::string(Sitzung), "-70000", 5, "-72000:-68000"},
        {"erweitert", {"-u", "-a", "erweitert"}, std::string(Brief), "$7FFFFFF0", 20, "2147481000:2147483647"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        auto Codieren = f.Modus;
        Codieren.insert(Codieren.end(), {"-s", f.Schluessel});
        const auto Geheim = Starten(Codieren, f.Klartext + "\n");
        ASSERT_EQ(Geheim.Code, 0) << Geheim.Fehler;
        Schreiben("geheim.txt", Geheim.Aus);
        auto Klar = Codieren;
        Klar.emplace_back("-d");
        // What a decoding run gives; in the extended square that need not be
        // the plain text, since a slash of the ciphertext is looked up in the
        // later of the slash's two cells.
        const std::string Entschluesselt = Starten(Klar, Geheim.Aus).Aus;
        const std::string Erste = Entschluesselt.substr(0, Entschluesselt.find("\r\n"));
        const std::string Anfang = Entschluesselt.substr(0, f.Anfang);
        // The extended mode names each key's partner, which enciphers alike.
        const std::string Dezimal = f.Schluessel.starts_with("$") ? "2147483632 (= -16)" : f.Schluessel;

        for (const bool MitAnfang : {true, false}) {
            auto Argumente = f.Modus;
            Argumente.insert(Argumente.end(), {"--suchen", "--bereich", f.Bereich});
            if (MitAnfang)
                Argumente.insert(Argumente.end(), {"--anfang", Anfang});
            Argumente.push_back(Pfad("geheim.txt"));
            const auto r = Starten(Argumente);
            EXPECT_EQ(r.Code, 0) << r.Fehler;
            EXPECT_EQ(r.Fehler, "");  // no progress line when standard error is no terminal
            const auto z = Bericht(r.Aus);
            ASSERT_FALSE(z.empty());
            EXPECT_EQ(z[0].Schluessel, Dezimal);
            EXPECT_TRUE(Erste.starts_with(z[0].Text)) << z[0].Text;
            // At most 60 characters: code points in UTF-8.
            EXPECT_EQ(std::count_if(z[0].Text.begin(), z[0].Text.end(),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }),
                      60);
            EXPECT_TRUE(z[0].Wertung.starts_with("-")) << z[0].Wertung;
            EXPECT_EQ(z[0].Sicherheit, "sicher");
            if (MitAnfang) {
                for (const auto& Zeile : z)
                    EXPECT_TRUE(Zeile.Text.starts_with(Anfang)) << Zeile.Text;
            } else {
                EXPECT_LE(z.size(), 5u);
            }
        }
    }
}

TEST_F(Suchen, BuchstabenAusserhalbDesQuadratsUndEinZuKurzerText)
{
    // Spaces, digits and small letters stay as they are and still have to match.
    const std::string Klar = "TREFFEN UM 12 BEIM alten TURM\n";
    const auto Geheim = Starten({"-a", "standardalphabet", "-s", "424242"}, Klar);
    ASSERT_EQ(Geheim.Code, 0);
    Schreiben("geheim.txt", Geheim.Aus);
    const auto r = Starten({"--suchen", "--bereich", "420000:430000", "--anfang", "TREFFEN UM 12", Pfad("geheim.txt")});
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    const auto z = Bericht(r.Aus);
    ASSERT_EQ(z.size(), 1u) << r.Aus;
    EXPECT_EQ(z[0].Schluessel, "424242");

    // A start that the pairs left as they are can't give.
    const auto Falsch = Starten({"--suchen", "--bereich", "420000:430000", "--anfang", "TREFFEN UM 13",
                                 Pfad("geheim.txt")});
    EXPECT_EQ(Falsch.Code, 1);
    EXPECT_EQ(Falsch.Aus, "");
    EXPECT_NE(Falsch.Fehler.find("Kein Schlüssel kann diesen Anfang ergeben"), std::string::npos) << Falsch.Fehler;

    // A text shorter than the start, and one whose lines end before it does.
    for (const std::string Anfang : {"TREFFEN UM 12 BEIM alten TURM \nX", "TREFFEN\nUM"}) {
        const auto Kurz = Starten({"--suchen", "--anfang", Anfang, Pfad("geheim.txt")});
        EXPECT_EQ(Kurz.Code, 1) << Anfang;
        EXPECT_EQ(Kurz.Aus, "");
    }
    // A start that no key in the range gives.
    const auto Keiner = Starten({"--suchen", "--bereich", "0:1000", "--anfang", "TREFFEN", Pfad("geheim.txt")});
    EXPECT_EQ(Keiner.Code, 1);
    EXPECT_EQ(Keiner.Aus, "");
    EXPECT_EQ(Keiner.Fehler, Vorsilbe + "Kein Schlüssel gefunden.\n");
}

TEST_F(Suchen, RauschenUndTexteOhneZeichenDesQuadrats)
{
    // Letters at random read like no German: every key is noise, and one
    // line on standard error says so.
    Schreiben("zufall.txt", "QWXKZPLMVBNTRSEYUIOAHGFDCXQPMZWKVY\n");
    const auto r = Starten({"--suchen", "--bereich", "0:100000", Pfad("zufall.txt")});
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    const auto z = Bericht(r.Aus);
    ASSERT_FALSE(z.empty());
    for (const auto& Zeile : z)
        EXPECT_EQ(Zeile.Sicherheit, "Rauschen") << Zeile.Text;
    EXPECT_NE(r.Fehler.find("Rauschen"), std::string::npos) << r.Fehler;
    EXPECT_EQ(std::count(r.Fehler.begin(), r.Fehler.end(), '\n'), 1) << r.Fehler;

    // No text, or none that a square deciphers: nothing to search.
    for (const auto& [Modus, Text] : std::vector<std::pair<std::string, std::string>>{
             {"standardalphabet", ""}, {"standardalphabet", "1234 \xE4\xF6\xFC\n\n"}, {"standardalphabet", "A1B2\n"},
             {"erweitert", "\x80\x81\n"}}) {
        Schreiben("leer.txt", Text);
        const auto Leer = Starten({"--suchen", "-a", Modus, "--bereich", "0:10", Pfad("leer.txt")});
        EXPECT_EQ(Leer.Code, 1) << Text;
        EXPECT_EQ(Leer.Aus, "");
        EXPECT_NE(Leer.Fehler, "");
    }
}

// Ciphertexts as people write them down, and the faults of the search's
// words: each row enciphers a text, writes the ciphertext as someone
// might, searches it, and checks the first key, that no wrong key is called
// "sicher", the right key's word and a note on standard error.
TEST_F(Suchen, Fehlertabelle)
{
    const auto Gruppen = [](std::size_t Breite, char Trenner) {
        return [Breite, Trenner](std::string g) {
            g = g.substr(0, g.find("\r\n"));
            std::string s;
            for (std::size_t i = 0; i < g.size(); i += Breite)
                s += (i == 0 ? "" : std::string(1, Trenner)) + g.substr(i, Breite);
            return s + "\r\n";
        };
    };
    const auto Gleich = [](std::string g) { return g; };
    struct Fall {
        const char* Name;
        std::vector<std::string> Modus;  // of enciphering and searching
        std::string Klartext;
        std::int64_t Schluessel;
        std::function<std::string(std::string)> Geschrieben;  // the ciphertext as written
        std::vector<std::string> Suche;                        // the search's own options
        const char* Wort;     // of the right key when it comes first; nullptr: any
        bool Zuerst;          // the right key comes first
        const char* Hinweis;  // a part of standard error; nullptr: it is empty
    };
    const std::string Gestern = "GESTERNABENDKAMDERBRIEFVONTANTEGERDA";
    const std::vector<std::string> Fuenf = {"-a", "standardalphabet"};
    const std::vector<std::string> Zehn = {"-u", "-a", "erweitert"};
    const Fall Faelle[] = {
        // Pairs with a space are copied, so every wrong key keeps the gaps
        // and the letters beside them: many read nearly as well by their
        // trigrams, and none may be sure; the words of the right key lift it
        // far above them.
        {"Satz mit Wortlücken", Fuenf, "RECHNER KOENNEN EINE MENGE AN ENERG", 123456789, Gleich,
         {"--bereich", "122000000:128000000", "--anzahl", "64"}, nullptr, true, nullptr},
        // An odd line: its filler decodes to a space before the line end,
        // with the right key only. Once that cost the right key a gap after
        // a gap, some 20 bits, and a wrong key came first.
        {"ungerade Zeile", Fuenf, "HEUTEABENDGEHENWIRINSKINO", 300000, Gleich, {"--bereich", "300000:430000"}, nullptr,
         true, "Rauschen"},
        // A known start of ten letters fits a wrong key about once in 2^46.
        {"bekannter Anfang, ein genauer Treffer", Fuenf, "DANNGEHTESINDENHINTERGRU", 1256748, Gleich,
         {"--bereich", "1255748:1257748", "--anfang", "DANNGEHTES"}, "sicher", true, nullptr},
        {"zwei Leerzeichen am Ende", Fuenf, Gestern, 1984,
         [](const std::string& g) { return g.substr(0, g.size() - 2) + "  \r\n"; }, {"--bereich", "0:200000"}, nullptr, true,
         "Rauschen"},
        {"in Gruppen zu fünf", Fuenf, Gestern, 1984, Gruppen(5, ' '), {"--bereich", "0:200000"}, nullptr, true,
         "in Gruppen"},
        {"in Gruppen zu zehn auf Zeilen", Fuenf, Gestern, 1984, Gruppen(10, '\n'), {"--bereich", "0:200000"}, nullptr,
         true, "in Gruppen"},
        {"Zeilen ungerader Länge", Fuenf, Gestern, 1984, Gruppen(7, '\n'), {"--bereich", "0:200000"}, nullptr, true,
         "ungerader Länge"},
        {"kleine Buchstaben", Fuenf, Gestern, 1984,
         [](std::string g) {
             std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
             return g;
         },
         {"--bereich", "0:200000"}, nullptr, true, "nur Großbuchstaben"},
        // Texts shorter than the first look that cost more than the second
        // look allows a character: the look may not drop their key (which
        // alone says nothing about wrong keys: noise).
        {"kurz, erster Blick: WPA2 ist d", Zehn, "WPA2 ist d", 5, Gleich, {"--bereich", "5:5"}, nullptr, true, "Rauschen"},
        {"kurz, erster Blick: NTFS-Datei", Zehn, "NTFS-Datei", 12, Gleich, {"--bereich", "12:12"}, nullptr, true, "Rauschen"},
        {"kurz, erster Blick: Xorg 7 lä", Zehn, "Xorg 7 läuft", 20, Gleich, {"--bereich", "20:20"}, nullptr, true, "Rauschen"},
        // No key of the mode made it: nothing may be sure.
        {"anderer Modus", {"-a", "standardalphabet"}, std::string(Sitzung).substr(0, 40), -1, Gleich,
         {"--bereich", "0:4194303", "--anzahl", "64"}, nullptr, false, "Rauschen"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        auto Codieren = f.Modus;
        if (f.Schluessel >= 0)
            Codieren.insert(Codieren.end(), {"-s", std::to_string(f.Schluessel)});
        else
            Codieren = {"-a", "standardmatrix"};
        const auto Geheim = Starten(Codieren, f.Klartext + "\n");
        ASSERT_EQ(Geheim.Code, 0) << Geheim.Fehler;
        Schreiben("geheim.txt", f.Geschrieben(Geheim.Aus));
        auto Argumente = f.Modus;
        Argumente.emplace_back("--suchen");
        Argumente.insert(Argumente.end(), f.Suche.begin(), f.Suche.end());
        Argumente.push_back(Pfad("geheim.txt"));
        const auto r = Starten(Argumente);
        EXPECT_EQ(r.Code, 0) << r.Fehler;
        if (f.Hinweis == nullptr)
            EXPECT_EQ(r.Fehler, "");
        else
            EXPECT_NE(r.Fehler.find(f.Hinweis), std::string::npos) << r.Fehler;
        const auto z = Bericht(r.Aus);
        ASSERT_FALSE(z.empty());
        const std::string Schluessel = std::to_string(f.Schluessel);
        if (f.Zuerst) {
            EXPECT_TRUE(z[0].Schluessel.starts_with(Schluessel)) << z[0].Schluessel;
            if (f.Wort != nullptr) {
                EXPECT_EQ(z[0].Sicherheit, f.Wort);
            }
        }
        for (const auto& Zeile : z) {
            if (!Zeile.Schluessel.starts_with(Schluessel) || f.Schluessel < 0) {
                EXPECT_NE(Zeile.Sicherheit, "sicher") << Zeile.Schluessel << " " << Zeile.Text;
            }
        }
    }

    // Spaces after the ciphertext change nothing: the same keys, scores and words.
    const auto Geheim = Starten({"-a", "standardalphabet", "-s", "1984"}, Gestern + "\n");
    Schreiben("geheim.txt", Geheim.Aus);
    Schreiben("leer.txt", Geheim.Aus.substr(0, Geheim.Aus.size() - 2) + "  \r\n");
    EXPECT_EQ(Starten({"--suchen", "--bereich", "0:200000", Pfad("leer.txt")}).Aus,
              Starten({"--suchen", "--bereich", "0:200000", Pfad("geheim.txt")}).Aus);
}

TEST_F(Suchen, GeteilteSucheMitParallelGleichEinerSuche)
{
    Schreiben("geheim.txt", KurzerGeheimtext());
    const auto Ganz = Starten({"--suchen", "--anzahl", "8", "--bereich", "-60000:59999", Pfad("geheim.txt")});
    ASSERT_EQ(Ganz.Code, 0) << Ganz.Fehler;
    ASSERT_EQ(Bericht(Ganz.Aus).size(), 8u);

    // Each part reports its own best; sorted together, the best of all.
    // The words are each part's own, from the keys it saw, so they are left out.
    const std::string Befehl = "parallel --will-cite -j4 \"$0\" --suchen --anzahl 8 --bereich {} \"$1\" "
                               "::: -60000:-30001 -30000:-1 0:29999 30000:59999 "
                               "| LC_ALL=C sort -t \"$(printf '\\t')\" -k2,2nr -k1,1n | head -n 8";
    const auto Geteilt = Ausfuehren({"/bin/sh", "-c", Befehl, Programm(), Pfad("geheim.txt")});
    EXPECT_EQ(Geteilt.Code, 0) << Geteilt.Fehler;
    const auto OhneWort = [](std::string_view Aus) {
        std::vector<std::string> z;
        for (const auto& Zeile : Bericht(Aus))
            z.push_back(Zeile.Schluessel + "\t" + Zeile.Wertung + "\t" + Zeile.Text);
        return z;
    };
    EXPECT_EQ(OhneWort(Geteilt.Aus), OhneWort(Ganz.Aus));
}

TEST_F(Suchen, ErgebnisHaengtNichtVonDenThreadsAb)
{
    Schreiben("geheim.txt", KurzerGeheimtext());
    for (const auto& Art : {std::vector<std::string>{}, std::vector<std::string>{"--anfang", "DE"}}) {
        std::vector<std::string> Eins = {"--suchen", "--bereich", "-100000:100000", "-j", "1", Pfad("geheim.txt")};
        Eins.insert(Eins.begin(), Art.begin(), Art.end());
        std::vector<std::string> Vier = Eins;
        Vier[Vier.size() - 2] = "4";
        const auto a = Starten(Eins);
        const auto b = Starten(Vier);
        EXPECT_EQ(a.Code, 0);
        EXPECT_EQ(a.Aus, b.Aus);
        EXPECT_GT(Bericht(a.Aus).size(), Art.empty() ? 4u : 100u);
    }
}

TEST_F(Suchen, StrgCGibtDieBestenBisDahinAus)
{
    Schreiben("geheim.txt", KurzerGeheimtext());
    // timeout sends SIGINT as Ctrl+C would, and hands on the exit status.
    const auto r = Ausfuehren({"/usr/bin/timeout", "--preserve-status", "-s", "INT", "1", Programm(), "--suchen",
                               "-a", "erweitert", "-j", "2", Pfad("geheim.txt")});
    EXPECT_EQ(r.Code, 130) << r.Fehler;
    EXPECT_NE(r.Fehler.find("Abgebrochen: "), std::string::npos) << r.Fehler;
    EXPECT_LE(Bericht(r.Aus).size(), 5u);
}

TEST_F(Suchen, FortschrittNurAufEinemTerminal)
{
    Schreiben("geheim.txt", KurzerGeheimtext());
    // script gives the program a terminal as standard error.
    const auto r = Ausfuehren({"/usr/bin/script", "-qec",
                               "\"" + Programm() + "\" --suchen -j 2 --bereich 0:3000000 " + Pfad("geheim.txt") + " >/dev/null",
                               "/dev/null"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Aus.find("Schlüssel/s"), std::string::npos) << r.Aus;
    EXPECT_NE(r.Aus.find("noch "), std::string::npos) << r.Aus;
}

TEST_F(Suchen, FalscheAufrufe)
{
    struct Fall {
        std::vector<std::string> Argumente;
        const char* Meldung;
    };
    const Fall Faelle[] = {
        {{"--suchen", "-a", "standardmatrix"}, "Die Standardmatrix hat keinen Schlüssel"},
        {{"--anfang", "X"}, "gelten nur mit --suchen"},
        {{"-j", "2"}, "gelten nur mit --suchen"},
        {{"--suchen", "-s", "5"}, "-s passt nicht dazu"},
        {{"--suchen", "--schritte"}, "schließen einander aus"},
        {{"--schritte", "-t"}, "schließen einander aus"},
        {{"--suchen", "--bereich", "5:1"}, "VON größer als BIS"},
        {{"--suchen", "--bereich", "5"}, "ist nicht VON:BIS"},
        {{"--suchen", "--bereich", "0:2147483648"}, "ist nicht VON:BIS"},
        {{"--suchen", "-j", "0"}, "-j nimmt eine Zahl"},
        {{"--suchen", "-jx"}, "-j nimmt eine Zahl"},
        {{"--suchen", "--anzahl", "0"}, "--anzahl nimmt eine Zahl"},
        {{"--suchen", "--anfang", ""}, "ist leer"},
        {{"--suchen", "-u", "--anfang", "\xFF"}, "kein UTF-8"},
    };
    for (const auto& f : Faelle) {
        const auto r = Starten(f.Argumente, "ABCD\n");
        EXPECT_EQ(r.Code, 2) << f.Meldung;
        EXPECT_EQ(r.Aus, "");
        EXPECT_NE(r.Fehler.find(f.Meldung), std::string::npos) << r.Fehler;
    }
    // Hexadecimal keys in the range, and the cluster form of -j.
    const auto Hex = Starten({"--suchen", "-j2", "--bereich", "$FFFFFFF0:x7", "--anfang", "Q"}, "ABCD\n");
    EXPECT_NE(Hex.Code, 2) << Hex.Fehler;
}

// The pairs of one --schritte report, and its head and restored lines.
struct Schrittbericht {
    std::string Kopf;
    std::string Ergebnisse;
    std::vector<std::string> Regeln;
    std::string Wiederhergestellt;
};

std::vector<Schrittbericht> Schrittzeilen(std::string_view Bytes, std::string_view Pfeil)
{
    std::vector<Schrittbericht> Zeilen;
    for (std::size_t Ende; (Ende = Bytes.find("\r\n")) != std::string_view::npos; Bytes.remove_prefix(Ende + 2)) {
        const std::string Zeile(Bytes.substr(0, Ende));
        if (Zeile.starts_with("Zeile ")) {
            Zeilen.push_back({Zeile.substr(Zeile.find(": ") + 2), {}, {}, {}});
        } else if (Zeile.starts_with("  wiederhergestellt: ")) {
            Zeilen.back().Wiederhergestellt = Zeile.substr(21);
        } else {
            const auto p = Zeile.find(Pfeil);
            EXPECT_NE(p, std::string::npos) << Zeile;
            const std::string Rest = Zeile.substr(p + Pfeil.size());
            Zeilen.back().Ergebnisse += Rest.substr(0, 2);
            Zeilen.back().Regeln.push_back(Rest.substr(4));
        }
    }
    return Zeilen;
}

TEST_F(Schritte, StimmenMitDemLaufUeberein)
{
    // The standard table: row 1 S G R A U, column 1 S K L Q Z.
    struct Fall {
        const char* Zeile;
        std::vector<std::string> Optionen;
        const char* Regel;
    };
    const Fall Faelle[] = {
        {"SG", {}, "Zeile"},
        {"SK", {}, "Spalte"},
        {"SE", {}, "Rechteck"},
        {"JA", {}, "Rechteck"},
        {"EEEE", {}, "Rechteck"},
        {"SGR", {}, "Zeile"},
        {"s1", {}, "unver\xE4ndert"},
        {"GRAQ", {"-d"}, "Zeile"},
        {"Hallo Welt", {"-a", "erweitert", "-s", "77"}, nullptr},
        {"SEEQUAL", {"-a", "standardalphabet", "-s", "-4", "-d"}, nullptr},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Zeile);
        const std::string Eingabe = std::string(f.Zeile) + "\n";
        const auto Lauf = Starten(f.Optionen, Eingabe);
        auto Mit = f.Optionen;
        Mit.emplace_back("--schritte");
        const auto s = Starten(Mit, Eingabe);
        ASSERT_EQ(s.Code, 0) << s.Fehler;
        const auto z = Schrittzeilen(s.Aus, " -> ");
        ASSERT_EQ(z.size(), 1u);
        const bool Decodieren = std::find(f.Optionen.begin(), f.Optionen.end(), "-d") != f.Optionen.end();
        EXPECT_EQ((Decodieren ? z[0].Wiederhergestellt : z[0].Ergebnisse) + "\r\n", Lauf.Aus);
        EXPECT_EQ(z[0].Kopf.size(), (std::string_view(f.Zeile).size() + 1) / 2 * 2);
        if (f.Regel != nullptr) {
            EXPECT_EQ(z[0].Regeln.at(0), f.Regel);
        }
    }
    // A read pair changed by the J and doubles rules shows both forms.
    EXPECT_EQ(Starten({"--schritte"}, "JAEE\n").Aus, "Zeile 1: JAEE\r\n  JA IA -> DG  Rechteck\r\n"
                                                     "  EE EQ -> KO  Rechteck\r\n");
}

TEST_F(Schritte, MehrereZeilenUndUtf8)
{
    const std::string Text = "Größe\n\nÜbermaß ist 2\n";
    const auto Lauf = Starten({"-u", "-a", "erweitert", "-s", "4711", "-d"}, Text);
    const auto s = Starten({"-u", "-a", "erweitert", "-s", "4711", "-d", "--schritte"}, Text);
    ASSERT_EQ(s.Code, 0) << s.Fehler;
    EXPECT_EQ(s.Aus.find(" -> "), std::string::npos);
    const auto z = Schrittzeilen(s.Aus, " \xE2\x86\x92 ");
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[1].Kopf, "");
    std::string Zusammen;
    for (const auto& Zeile : z)
        Zusammen += Zeile.Wiederhergestellt + "\r\n";
    EXPECT_EQ(Zusammen, Lauf.Aus);
    EXPECT_EQ(z[0].Kopf, "GrößeQ");
    EXPECT_NE(s.Aus.find("Zeile 3: Übermaß ist 2"), std::string::npos);
}

TEST_F(Suchen, HandbuchErklaertBeideBefehle)
{
    std::ifstream Datei(QUADRATSCHRIFT_HANDBUCH);
    const std::string Seite{std::istreambuf_iterator<char>(Datei), std::istreambuf_iterator<char>()};
    for (const char* Teil : {"\\-\\-suchen", "\\-\\-anfang", "\\-\\-bereich", "\\-j", "\\-\\-anzahl",
                             "\\-\\-schritte", "fortunes-de", "sicher", "Rauschen", "(= ", "wiederhergestellt",
                             "Strg+C"})
        EXPECT_NE(Seite.find(Teil), std::string::npos) << Teil;
}

} // namespace
