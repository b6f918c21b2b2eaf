// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programmlauf.h"

#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <random>
#include <set>

namespace {

using Kommandozeile = Programmlauf;

constexpr std::string_view Klartext = "TECHNISCHEUNIVERSITAET";
constexpr std::string_view Geheimtext = "EHKCDNUKCHRFMGNEGLHGHE";

// Lines as the program writes them: each followed by CR LF.
std::string Datei(std::initializer_list<std::string_view> Zeilen)
{
    std::string Bytes;
    for (const auto Zeile : Zeilen)
        (Bytes += Zeile) += "\r\n";
    return Bytes;
}

std::vector<std::string> Zeilen(std::string_view Bytes)
{
    std::vector<std::string> Ergebnis;
    for (std::size_t Ende; (Ende = Bytes.find("\r\n")) != std::string_view::npos; Bytes.remove_prefix(Ende + 2))
        Ergebnis.emplace_back(Bytes.substr(0, Ende));
    EXPECT_TRUE(Bytes.empty()) << "after the last CR LF: " << Bytes;
    return Ergebnis;
}

TEST_F(Kommandozeile, VerschluesseltUndEntschluesseltDieBekannteZeile)
{
    const auto Hin = Starten({}, std::string(Klartext) + "\n");
    EXPECT_EQ(Hin.Code, 0) << Hin.Fehler;
    EXPECT_EQ(Hin.Aus, Datei({Geheimtext}));
    EXPECT_EQ(Hin.Fehler, "");

    const auto Zurueck = Starten({"-d"}, Hin.Aus);
    EXPECT_EQ(Zurueck.Code, 0) << Zurueck.Fehler;
    EXPECT_EQ(Zurueck.Aus, Datei({Klartext}));

    // The same through files, and "-" for the standard channels.
    Schreiben("klar.txt", std::string(Klartext) + "\n");
    EXPECT_EQ(Starten({Pfad("klar.txt"), Pfad("geheim.txt")}).Code, 0);
    EXPECT_EQ(Lesen("geheim.txt"), Datei({Geheimtext}));
    const auto Rueck = Starten({"--decodieren", Pfad("geheim.txt"), "-"});
    EXPECT_EQ(Rueck.Aus, Datei({Klartext}));
    EXPECT_EQ(Starten({"-", Pfad("aus.txt")}, Klartext).Code, 0);
    EXPECT_EQ(Lesen("aus.txt"), Datei({Geheimtext}));
}

TEST_F(Kommandozeile, LiestZeilenNachDenDateiregeln)
{
    // CR LF, LF, CR, and LF CR as two ends; the zero byte ends the text.
    static constexpr char Roh[] = "TE\r\nCH\nNI\rSC\n\rHEU\0NIV\n";
    const auto Gemischt = Starten({}, std::string_view(Roh, sizeof Roh - 1));
    const auto Einfach = Starten({}, "TE\nCH\nNI\nSC\n\nHEU\n");
    EXPECT_EQ(Gemischt.Code, 0);
    EXPECT_EQ(Gemischt.Aus, Einfach.Aus);
    EXPECT_EQ(Gemischt.Aus, Datei({"EH", "KC", "DN", "UK", "", "CHSP"}));
    // Where the zero byte stands is named on standard error.
    EXPECT_EQ(Gemischt.Fehler,
              Vorsilbe + "Hinweis: Die Eingabe endet am Nullbyte nach Byte 17; was danach folgt, wird nicht gelesen.\n");
    EXPECT_EQ(Einfach.Fehler, "");

    // A last line without a break still counts; an empty input gives nothing.
    EXPECT_EQ(Starten({}, "TE\nCH").Aus, Datei({"EH", "KC"}));
    const auto Leer = Starten({}, "");
    EXPECT_EQ(Leer.Code, 0);
    EXPECT_EQ(Leer.Aus, "");

    // Bytes of the upper half pass unchanged when they are not in the square.
    EXPECT_EQ(Starten({}, "\xE4\xF6\xFC\xDF\x81\n").Aus, Datei({"\xE4\xF6\xFC\xDF\x81Q"}));
}

// Nothing after a zero byte is read: not from a pipe that stays open, and
// not from an endless device.
TEST_F(Kommandozeile, NachDemNullbyteWirdNichtsGelesen)
{
    auto Hintergrund = ImHintergrund({Programm()}, std::string("TE\n\0CH\n", 7));
    const auto r = Abwarten(Hintergrund, false);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Aus, Datei({"EH"}));
    EXPECT_EQ(r.Fehler,
              Vorsilbe + "Hinweis: Die Eingabe endet am Nullbyte nach Byte 3; was danach folgt, wird nicht gelesen.\n");

    const auto Null = Starten({"/dev/zero"});
    EXPECT_EQ(Null.Code, 0);
    EXPECT_EQ(Null.Aus, "");
    EXPECT_EQ(Null.Fehler,
              Vorsilbe + "Hinweis: Die Eingabe endet am Nullbyte nach Byte 0; was danach folgt, wird nicht gelesen.\n");
}

TEST_F(Kommandozeile, EingabeUndAusgabeDuerfenDieselbeDateiSein)
{
    Schreiben("text.txt", std::string(Klartext) + "\r\n");
    const auto r = Starten({Pfad("text.txt"), Pfad("text.txt")});
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("text.txt"), Datei({Geheimtext}));
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"text.txt"});
}

// -o names the output beside the positional form, for the text, the table
// and the steps alike; "-" is standard output.
TEST_F(Kommandozeile, AusgabeMitMinusO)
{
    Schreiben("klar.txt", std::string(Klartext) + "\n");
    const auto Text = Starten({"-o", Pfad("geheim.txt"), Pfad("klar.txt")});
    EXPECT_EQ(Text.Code, 0) << Text.Fehler;
    EXPECT_EQ(Text.Aus, "");
    EXPECT_EQ(Lesen("geheim.txt"), Datei({Geheimtext}));

    const auto Tafel = Starten({"-t", "--ausgabe=" + Pfad("tafel.txt")});
    EXPECT_EQ(Tafel.Code, 0) << Tafel.Fehler;
    EXPECT_EQ(Tafel.Aus, "");
    EXPECT_EQ(Lesen("tafel.txt"), Starten({"-t"}).Aus);

    EXPECT_EQ(Starten({"--schritte", "--ausg", Pfad("schritte.txt")}, "TE\n").Code, 0);
    EXPECT_EQ(Lesen("schritte.txt"), Starten({"--schritte"}, "TE\n").Aus);
    EXPECT_EQ(Starten({"-d", "-o", "-"}, Datei({Geheimtext})).Aus, Datei({Klartext}));
}

TEST_F(Kommandozeile, TafelDerStandardmatrix)
{
    const auto r = Starten({"-t"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Aus, Datei({"*VWXYZ*", "SGRAUSG", "KTEHCKT", "LINDFLI", "QMOBPQM", "ZVWXYZV", "*GRAUS*"}));
    // The direction doesn't change the table, and -t doesn't read the input.
    EXPECT_EQ(Starten({"-dt", "-"}, "nicht gelesen\n").Aus, r.Aus);
    EXPECT_EQ(Starten({"--tafel", "--utf8"}).Aus, r.Aus);
}

TEST_F(Kommandozeile, TafelnDerSchluesselquadrate)
{
    struct Fall {
        const char* Name;
        std::vector<std::string> Argumente;
        std::size_t Seite;
        bool Utf8;
    };
    const Fall Faelle[] = {
        {"standardalphabet", {"-t", "-a", "standardalphabet", "-s", "4711"}, 5, false},
        {"erweitert", {"-t", "--alphabet", "erweitert", "-s", "4711"}, 10, false},
        {"erweitert in UTF-8", {"-tu", "--alphabet=erweitert", "-s4711"}, 10, true},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const auto r = Starten(f.Argumente);
        ASSERT_EQ(r.Code, 0) << r.Fehler;
        EXPECT_EQ(r.Fehler, "");
        const auto z = Zeilen(r.Aus);
        ASSERT_EQ(z.size(), f.Seite + 2);
        // The rows as cells, each a UTF-8 character.
        std::vector<std::vector<std::string>> Tafel;
        for (const auto& Roh : z) {
            const auto Zeile = f.Utf8 ? Roh : Quadratschrift::Cp1252ZuUtf8(Roh);
            auto& Zellen = Tafel.emplace_back();
            for (const char c : Zeile) {
                if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
                    Zellen.emplace_back();
                Zellen.back() += c;
            }
            ASSERT_EQ(Zellen.size(), f.Seite + 2) << Zeile;
        }
        const std::size_t N = f.Seite;
        std::multiset<std::string> Innen;
        for (const std::size_t Ecke : {std::size_t{0}, N + 1}) {
            EXPECT_EQ(Tafel[Ecke][0], "*");
            EXPECT_EQ(Tafel[Ecke][N + 1], "*");
        }
        for (std::size_t k = 1; k <= N; ++k) {
            EXPECT_EQ(Tafel[k][0], Tafel[k][N]);
            EXPECT_EQ(Tafel[k][N + 1], Tafel[k][1]);
            EXPECT_EQ(Tafel[0][k], Tafel[N][k]);
            EXPECT_EQ(Tafel[N + 1][k], Tafel[1][k]);
            Innen.insert(Tafel[k].begin() + 1, Tafel[k].end() - 1);
        }
        if (f.Seite == 5) {
            EXPECT_EQ(std::set<std::string>(Innen.begin(), Innen.end()).size(), 25u);
            for (const auto& Zelle : Innen)
                EXPECT_TRUE(Zelle.size() == 1 && Zelle[0] >= 'A' && Zelle[0] <= 'Z' && Zelle[0] != 'J') << Zelle;
        } else {
            EXPECT_EQ(Innen.count("/"), 2u);
            EXPECT_EQ(Innen.count("*"), 1u);
            for (const char* Zeichen : {"Ä", "ö", "ß", "§", " ", "0", "z"})
                EXPECT_EQ(Innen.count(Zeichen), 1u) << Zeichen;
        }
    }
    // UTF-8 is the same table, converted.
    EXPECT_EQ(Starten({"-t", "-u", "-a", "erweitert", "-s", "4711"}).Aus,
              Quadratschrift::Cp1252ZuUtf8(Starten({"-t", "-a", "erweitert", "-s", "4711"}).Aus));
}

TEST_F(Kommandozeile, SchluesselWieInDerAbfrage)
{
    const auto Vorgabe = Starten({"-t", "-a", "standardalphabet", "-s", "4711"});
    ASSERT_EQ(Vorgabe.Code, 0);
    // Texts of one value, in every form the prompt takes.
    for (const std::string Text : {"4711", "  +04711", "0x1267", "$1267", "X00001267"}) {
        const auto r = Starten({"-t", "-a", "standardalphabet", "-s", Text});
        EXPECT_EQ(r.Aus, Vorgabe.Aus) << Text;
        EXPECT_EQ(r.Fehler, "") << Text;
    }
    EXPECT_EQ(Starten({"-t", "-a", "standardalphabet", "--schluessel=$1267"}).Aus, Vorgabe.Aus);
    EXPECT_NE(Starten({"-t", "-a", "standardalphabet", "-s", "4712"}).Aus, Vorgabe.Aus);
    EXPECT_NE(Starten({"-t", "-a", "standardalphabet", "-s", "-4711"}).Aus, Vorgabe.Aus);

    // A text the prompt would replace by the default key is a wrong call: a
    // script with a typo must not go on with another square. The message
    // names the text as given, with -u too.
    for (const std::string Text : {"abc", "", "4711 ", "-0x1267", "2147483648", "99999999999", "0x123456789",
                                   "4711\xC3\xA4", "4711\xE4"}) {
        for (const bool Utf8 : {false, true}) {
            std::vector<std::string> Aufruf = {"-a", "standardalphabet", "-s", Text};
            if (Utf8)
                Aufruf.emplace_back("-u");
            const auto r = Starten(Aufruf, "HALLO\n");
            EXPECT_EQ(r.Code, 2) << Text;
            EXPECT_EQ(r.Aus, "") << Text;
            std::string Meldung = Vorsilbe;
            Meldung += "„" + Text;
            Meldung += "“ ist kein Schlüssel: erlaubt sind Dezimalzahlen von -2147483648 bis 2147483647 und "
                       "Hexadezimalzahlen bis 32 Bit nach $, x, X, 0x oder 0X.\nAufruf: ";
            EXPECT_TRUE(r.Fehler.starts_with(Meldung)) << r.Fehler;
        }
    }
    EXPECT_EQ(Starten({"-s", "kein Schlüssel"}, "HALLO\n").Code, 2);
}

TEST_F(Kommandozeile, SchluesselHoechstens255Zeichen)
{
    const std::string Genau = std::string(254, ' ') + "1";
    const auto r = Starten({"-t", "-a", "standardalphabet", "-s", Genau});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Aus, Starten({"-t", "-a", "standardalphabet", "-s", "1"}).Aus);

    const auto Lang = Starten({"-t", "-a", "standardalphabet", "-s", " " + Genau});
    EXPECT_EQ(Lang.Code, 2);
    EXPECT_EQ(Lang.Aus, "");
    EXPECT_NE(Lang.Fehler.find("länger als 255 Zeichen"), std::string::npos);

    // With -u the prompt's characters are counted, not the bytes: 255 of
    // them are no key, but not too long.
    std::string Umlaute;
    for (int i = 0; i < 255; ++i)
        Umlaute += "\xC3\xA4";
    EXPECT_NE(Starten({"-t", "-u", "-a", "standardalphabet", "-s", Umlaute}).Fehler.find("ist kein Schlüssel"),
              std::string::npos);
    EXPECT_NE(Starten({"-t", "-a", "standardalphabet", "-s", Umlaute}).Fehler.find("länger als 255 Zeichen"),
              std::string::npos);
}

TEST_F(Kommandozeile, AufruffehlerZeigenDenAufruf)
{
    const std::vector<std::vector<std::string>> Faelle = {
        {"-x"},
        {"--unbekannt"},
        {"-a"},
        {"-a", "klein"},
        {"--alphabet"},
        {"--alphabet=Erweitert"},
        {"-s"},
        {"--schluessel"},
        {"--tafel=ja"},
        {"--=x"},
        {"-dz"},
        {"ein.txt", "aus.txt", "noch.txt"},
    };
    for (const auto& Argumente : Faelle) {
        const auto r = Starten(Argumente, "TE\n");
        std::string Name;
        for (const auto& a : Argumente)
            Name += a + " ";
        EXPECT_EQ(r.Code, 2) << Name;
        EXPECT_EQ(r.Aus, "") << Name;
        EXPECT_NE(r.Fehler.find("Aufruf: quadratschrift-cli [-a|--alphabet MODUS] [-s|--schluessel TEXT]\n"
                                "                           [-w|--wort WORT | --wortdatei DATEI]\n"
                                "                           [-d|--decodieren] [-t|--tafel] [-u|--utf8]\n"
                                "                           [-q|--leise] [EINGABE [AUSGABE]]\n"
                                "Mehr dazu: quadratschrift-cli --help\n"),
                  std::string::npos)
            << Name << r.Fehler;
    }
}

TEST_F(Kommandozeile, AufruffehlerNennenDieOptionWieGeschrieben)
{
    const std::pair<std::vector<std::string>, std::string> Faelle[] = {
        {{"-x"}, "Unbekannte Option „-x“."},
        {{"-dz"}, "Unbekannte Option „-z“."},
        {{"--unbekannt=5"}, "Unbekannte Option „--unbekannt“."},
        {{"--=x"}, "Unbekannte Option „--=x“."},  // not "--", the end of the options
        {{"--="}, "Unbekannte Option „--=“."},
        {{"--tafel=ja"}, "Die Option „--tafel“ nimmt keinen Wert."},
        {{"--alphabet"}, "Der Option „--alphabet“ fehlt ihr Wert."},
        {{"-s"}, "Der Option „-s“ fehlt ihr Wert."},
    };
    for (const auto& [Argumente, Meldung] : Faelle) {
        const auto r = Starten(Argumente);
        EXPECT_EQ(r.Code, 2) << Meldung;
        EXPECT_TRUE(r.Fehler.starts_with(Vorsilbe + Meldung + "\n")) << r.Fehler;
    }
}

TEST_F(Kommandozeile, OptionenInAllenSchreibweisen)
{
    const auto Lang = Starten({"--alphabet", "erweitert", "--schluessel", "99", "--decodieren", "-"}, "Hallo\n");
    ASSERT_EQ(Lang.Code, 0);
    EXPECT_EQ(Starten({"-aerweitert", "-s99", "-d"}, "Hallo\n").Aus, Lang.Aus);
    EXPECT_EQ(Starten({"-ds", "99", "--alphabet=erweitert"}, "Hallo\n").Aus, Lang.Aus);
    // The umlaut as the texts write it, in full and cut short.
    EXPECT_EQ(Starten({"--schlüssel=99", "-a", "erweitert", "-d"}, "Hallo\n").Aus, Lang.Aus);
    EXPECT_EQ(Starten({"--schlüsseld", Pfad("fehlt"), "-a", "erweitert"}).Fehler,
              Vorsilbe + "Datei " + Pfad("fehlt") + " kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n");
    // A key may begin with a minus sign; after "--" everything is a file name.
    EXPECT_EQ(Starten({"-a", "standardalphabet", "-s", "-5", "-t"}).Fehler, "");
    const auto Name = Starten({"--", "-t"});
    EXPECT_EQ(Name.Code, 1);
    EXPECT_EQ(Name.Fehler, Vorsilbe + "Datei -t kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n");
}

// The help is one screen of 80 by 24; the manual page has the rest (its
// options are held against the help's in HandbuchTest).
TEST_F(Kommandozeile, HilfeAufEinemBildschirm)
{
    const auto r = Starten({"--help"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Fehler, "");
    EXPECT_TRUE(r.Aus.starts_with("Aufruf: quadratschrift-cli [OPTION]... [EINGABE [AUSGABE]]\n")) << r.Aus;
    EXPECT_TRUE(r.Aus.ends_with("\nRückgabewert: 0 Erfolg, 1 Fehler beim Lesen oder Schreiben, 2 falscher Aufruf.\n"
                                "Mehr dazu: man quadratschrift-cli\n"))
        << r.Aus;
    EXPECT_LE(std::count(r.Aus.begin(), r.Aus.end(), '\n'), 24);
    EXPECT_EQ(Starten({"-h", "-x"}).Code, 2);
    // A key square without a key asks for none before the help.
    EXPECT_EQ(Starten({"-a", "erweitert", "--help"}).Aus, r.Aus);

    std::size_t Zeile = 1;
    for (std::string_view Rest = r.Aus; !Rest.empty(); ++Zeile) {
        const auto Ende = std::min(Rest.find('\n'), Rest.size());
        std::size_t Spalten = 0;
        for (const char c : Rest.substr(0, Ende))
            Spalten += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
        EXPECT_LE(Spalten, 80u) << "Zeile " << Zeile << ": " << Rest.substr(0, Ende);
        Rest.remove_prefix(std::min(Ende + 1, Rest.size()));
    }
}

TEST_F(Kommandozeile, VersionNenntDieVersionsnummer)
{
    const auto r = Starten({"--version"});
    EXPECT_EQ(r.Code, 0);
    // As the GNU tools say it: the name, the package, the version, then the
    // copyright, the licence and that there is no warranty.
    EXPECT_EQ(r.Aus, "quadratschrift-cli (Quadratschrift) " QUADRATSCHRIFT_VERSION "\n"
                     "Copyright (C) " QUADRATSCHRIFT_JAHRE " Quadratschrift-Team\n"
                     "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
                     "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
                     "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
    EXPECT_EQ(r.Fehler, "");
    EXPECT_EQ(Starten({"--version=1"}).Code, 2);
    EXPECT_EQ(Starten({"-V"}).Code, 2);
}

TEST_F(Kommandozeile, Utf8MitUmlautenHinUndZurueck)
{
    const std::string Text = "Größe Übermaß\nÄrger\n";
    const auto Hin = Starten({"-u", "-a", "erweitert", "-s", "2003"}, Text);
    ASSERT_EQ(Hin.Code, 0) << Hin.Fehler;
    // The same as the run on the Windows-1252 bytes, converted at the edges.
    const auto Roh = Starten({"-a", "erweitert", "-s", "2003"}, "Gr\xF6\xDF" "e \xDC" "berma\xDF\n\xC4rger\n");
    EXPECT_EQ(Hin.Aus, Quadratschrift::Cp1252ZuUtf8(Roh.Aus));
    EXPECT_EQ(Zeilen(Hin.Aus).size(), 2u);

    const auto Zurueck = Starten({"-u", "-d", "-a", "erweitert", "-s", "2003"}, Hin.Aus);
    EXPECT_EQ(Zurueck.Code, 0);
    EXPECT_EQ(Zurueck.Aus, "Größe Übermaß \r\nÄrger \r\n");  // the odd lines' fillers come back as spaces

    // A byte-order mark is not part of the text.
    EXPECT_EQ(Starten({"-u", "-a", "erweitert", "-s", "2003"}, "\xEF\xBB\xBF" + Text).Aus, Hin.Aus);
}

TEST_F(Kommandozeile, Utf8ZeichenOhneWindows1252BenenntZeileUndSpalte)
{
    Schreiben("alt.txt", "alter Inhalt\r\n");
    const auto r = Starten({"-u", "-", Pfad("alt.txt")}, "TECH\r\nNIŁSCHE\n");
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Aus, "");
    EXPECT_EQ(r.Fehler, Vorsilbe
                            + "Datei (Standardeingabe), Zeile 2, Spalte 3: Das Zeichen „Ł“ (U+0141) gibt es in "
                              "Windows-1252 nicht.\n");
    EXPECT_EQ(Lesen("alt.txt"), "alter Inhalt\r\n");
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"alt.txt"});

    Schreiben("kaputt.txt", "TE\nCH\nNIS\xFF");
    const auto Kaputt = Starten({"-u", Pfad("kaputt.txt")});
    EXPECT_EQ(Kaputt.Code, 1);
    EXPECT_EQ(Kaputt.Aus, "");
    EXPECT_EQ(Kaputt.Fehler, Vorsilbe + "Datei " + Pfad("kaputt.txt") + ", Zeile 3, Spalte 4: ungültiges UTF-8.\n");
}

TEST_F(Kommandozeile, Utf8UeberGrosseTexteHinweg)
{
    // Lines of 7 bytes: the ends of the blocks the text is read in fall
    // anywhere in a line, also inside an umlaut.
    std::string Utf8;
    std::string Roh;
    for (int i = 0; i < 200000; ++i) {
        Utf8 += "Grüß\n";
        Roh += "Gr\xFC\xDF\n";
    }
    const auto Hin = Starten({"-u"}, Utf8);
    ASSERT_EQ(Hin.Code, 0) << Hin.Fehler;
    EXPECT_EQ(Hin.Aus, Quadratschrift::Cp1252ZuUtf8(Starten({}, Roh).Aus));

    // A fault far behind the first block names its line and column all the same.
    const auto Falsch = Starten({"-u"}, Utf8 + "abcŁ\n");
    EXPECT_EQ(Falsch.Code, 1);
    EXPECT_EQ(Falsch.Fehler, Vorsilbe
                                 + "Datei (Standardeingabe), Zeile 200001, Spalte 4: Das Zeichen „Ł“ (U+0141) gibt es "
                                   "in Windows-1252 nicht.\n");
    const auto Kaputt = Starten({"-u"}, Utf8 + "Gr\xC3");
    EXPECT_EQ(Kaputt.Code, 1);
    EXPECT_EQ(Kaputt.Fehler, Vorsilbe + "Datei (Standardeingabe), Zeile 200001, Spalte 3: ungültiges UTF-8.\n");
}

// Parts of ASCII pass by the conversion, their lines counted as the pair
// loop reads them, and a part that is not ASCII after them takes the
// converting way: a fault after many of them, of every form of line end,
// with a CR LF cut at every 4 KiB and parts with an umlaut among them,
// names its line and column all the same, read from a file or a pipe.
TEST_F(Kommandozeile, Utf8NachAsciiTeilenZaehltZeilen)
{
    std::string Utf8;
    std::string Roh;
    std::size_t Zeilen = 0;
    const auto Anfuegen = [&](std::string_view u, std::string_view r) {
        Utf8 += u;
        Roh += r;
    };
    for (std::size_t i = 0; Utf8.size() < 700000; ++i) {
        const std::size_t Grenze = (Utf8.size() / 4096 + 1) * 4096;
        const std::string Zeile(i % 41, static_cast<char>('a' + i % 26));
        if (Utf8.size() + Zeile.size() + 2 >= Grenze) {
            const std::string Bis(Grenze - 1 - Utf8.size(), 'b');
            Anfuegen(Bis, Bis);
            Anfuegen("\r\n", "\r\n");
        } else {
            Anfuegen(Zeile, Zeile);
            if (i % 9000 == 4500)
                Anfuegen("ä", "\xE4");
            const char* const Ende = i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
            Anfuegen(Ende, Ende);
        }
        ++Zeilen;
    }
    Schreiben("ascii.txt", Utf8);
    const auto Hin = Starten({"-u", Pfad("ascii.txt")});
    ASSERT_EQ(Hin.Code, 0) << Hin.Fehler;
    EXPECT_EQ(Hin.Aus, Quadratschrift::Cp1252ZuUtf8(Starten({}, Roh).Aus));

    const std::string Fehler = Vorsilbe + "Zeile " + std::to_string(Zeilen + 1)
                               + ", Spalte 4: Das Zeichen „Ł“ (U+0141) gibt es in Windows-1252 nicht.\n";
    Schreiben("falsch.txt", Utf8 + "abcŁ\n");
    EXPECT_EQ(Starten({"-u", Pfad("falsch.txt")}).Fehler,
              std::string(Fehler).insert(Vorsilbe.size(), "Datei " + Pfad("falsch.txt") + ", "));
    EXPECT_EQ(Starten({"-u"}, Utf8 + "abcŁ\n").Fehler,
              std::string(Fehler).insert(Vorsilbe.size(), "Datei (Standardeingabe), "));

    // A zero byte in a part of ASCII ends the text there, and what follows
    // it is not read, not even for its faults.
    Schreiben("null.txt", Utf8 + std::string("abc\0Ł\n", 6));
    const auto Null = Starten({"-u", Pfad("null.txt")});
    EXPECT_EQ(Null.Code, 0);
    EXPECT_EQ(Null.Aus, Quadratschrift::Cp1252ZuUtf8(Starten({}, Roh + "abc").Aus));
    EXPECT_TRUE(Null.Fehler.starts_with(Vorsilbe + "Hinweis: Die Eingabe endet am Nullbyte nach Byte "
                                        + std::to_string(Utf8.size() + 3) + "; was danach folgt, wird nicht gelesen.\n"))
        << Null.Fehler;
}

// What the plain two passes of the core make of a file's bytes: the file
// rules, the whole text, CR LF; with -u from UTF-8 and back.
std::string ZweiDurchgaenge(std::string_view Bytes, Quadratschrift::Alphabetmodus Modus, Quadratschrift::Richtung d,
                            bool Utf8)
{
    using namespace Quadratschrift;
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Modus, [] { return std::string(StandardschluesselText); });
    const Paarumwandler Umwandler(Tafel, Modus, d);
    std::string Text(Bytes);
    if (Utf8) {
        auto Umgewandelt = Utf8ZuCp1252(Text);
        EXPECT_TRUE(Umgewandelt);
        Text = Umgewandelt ? *Umgewandelt : std::string();
    }
    const std::string Datei = TextZuDatei(Umwandler.TextUmwandeln(DateiZuText(Text), d == Richtung::Decodieren));
    return Utf8 ? Cp1252ZuUtf8(Datei) : Datei;
}

// Several megabytes, more than the writing thread's three buffers hold,
// through a mapped file and through a pipe, on all processors and on one,
// where the same buffers are written without a second thread: the output is
// what the two passes made. With -u, parts of ASCII follow parts with
// umlauts, and a part ends on an umlaut that waits for its partner (the
// filter takes its input in parts of 64 KiB). The note on the characters
// left in clear, counted beside the pairs, is the same on every way.
TEST_F(Kommandozeile, GrosseTexteAufEinemUndAufAllenProzessoren)
{
    using Quadratschrift::Alphabetmodus;
    using Quadratschrift::Richtung;
    std::mt19937 Zufall(8);
    std::string Bytes;
    while (Bytes.size() < 5'000'000) {
        std::string Zeile(Zufall() % 90, 'A');
        for (auto& c : Zeile)
            c = "ABCQQJEKO z"[Zufall() % 11];
        Bytes += Zeile + (Zufall() % 7 == 0 ? "\r" : Zufall() % 5 == 0 ? "\n" : "\r\n");
    }
    std::string Utf8 = std::string(65534, 'x') + "\xC3\xA4" + Bytes.substr(0, 200'000) + "\xC3\x9C\r\n";
    Utf8.append(std::size_t{65536} * 3 - Utf8.size() % 65536 - 1, 'y').append("\xC3\x84").append(Bytes, 0, 300'000);
    Schreiben("ein.txt", Bytes);
    Schreiben("utf8.txt", Utf8);

    const struct {
        const char* Name;
        std::vector<std::string> Optionen;
        const std::string* Eingabe;
        std::string Erwartet;
    } Faelle[] = {
        {"encode", {}, &Bytes, ZweiDurchgaenge(Bytes, Alphabetmodus::Standardmatrix, Richtung::Codieren, false)},
        {"decode", {"-d"}, &Bytes, ZweiDurchgaenge(Bytes, Alphabetmodus::Standardmatrix, Richtung::Decodieren, false)},
        {"-u", {"-u"}, &Utf8, ZweiDurchgaenge(Utf8, Alphabetmodus::Standardmatrix, Richtung::Codieren, true)},
        {"-u extended", {"-u", "-a", "erweitert", "-s", "4711", "-d"}, &Utf8,
         ZweiDurchgaenge(Utf8, Alphabetmodus::ErweitertesAlphabet, Richtung::Decodieren, true)},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        std::optional<std::string> Hinweis;
        for (const bool EinProzessor : {false, true}) {
            SCOPED_TRACE(EinProzessor ? "one processor" : "all processors");
            std::vector<std::string> Befehl;
            if (EinProzessor)
                Befehl = {"/usr/bin/taskset", "-c", "0"};
            Befehl.push_back(Programm());
            Befehl.insert(Befehl.end(), f.Optionen.begin(), f.Optionen.end());
            const auto Gemappt = Ausfuehren([&] {
                auto b = Befehl;
                b.push_back(Pfad(f.Eingabe == &Bytes ? "ein.txt" : "utf8.txt"));
                return b;
            }());
            EXPECT_EQ(Gemappt.Code, 0) << Gemappt.Fehler;
            EXPECT_TRUE(Gemappt.Aus == f.Erwartet) << "mapped file, " << Gemappt.Aus.size() << " bytes";
            const auto Gelesen = Ausfuehren(Befehl, *f.Eingabe);
            EXPECT_EQ(Gelesen.Code, 0) << Gelesen.Fehler;
            EXPECT_TRUE(Gelesen.Aus == f.Erwartet) << "pipe, " << Gelesen.Aus.size() << " bytes";
            if (!Hinweis)
                Hinweis = Gelesen.Fehler;
            // The extended square holds every character of these texts.
            EXPECT_EQ(Hinweis->starts_with("quadratschrift-cli: Hinweis: "), std::string_view(f.Name) != "-u extended") << *Hinweis;
            EXPECT_EQ(Gelesen.Fehler, *Hinweis);
            EXPECT_EQ(Gemappt.Fehler, *Hinweis);
        }
    }
}

// Where the writing and the counting thread run beside the run, a fault or
// a zero byte far into a block (or in the second one, or at the end of a
// long line) is reported as the run on one processor reports it, with the
// same line, column and byte, and the same output before it: the part that
// holds a UTF-8 fault is left out.
TEST_F(Kommandozeile, FehlerImBlockWieAufEinemProzessor)
{
    std::mt19937 Zufall(31);
    std::string Text;
    while (Text.size() < 2'300'000) {
        std::string Zeile;
        for (std::size_t n = Zufall() % 100; Zeile.size() < n;)
            Zeile += Zufall() % 9 == 0 ? "\xC3\xA4" : std::string(1, "ABCQQJEKO z"[Zufall() % 11]);
        Text += Zeile + (Zufall() % 6 == 0 ? "\n" : "\r\n");
    }
    constexpr std::size_t MiB = std::size_t{1} << 20;
    // Bytes put in before the first byte of a line at Stelle or after it.
    const auto Mit = [&Text](std::vector<std::pair<std::size_t, std::string>> Einschuebe) {
        std::string t = Text;
        std::sort(Einschuebe.begin(), Einschuebe.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [Stelle, Bytes] : Einschuebe)
            t.insert(t.find('\n', Stelle) + 1, Bytes);
        return t;
    };
    std::string Lang = Text;
    Lang.replace(MiB / 5, MiB, MiB, 'K');
    Lang[MiB + MiB / 5 - 20] = '\xFF';

    const struct {
        const char* Name;
        std::vector<std::string> Optionen;
        std::string Eingabe;
        const char* Meldung;
    } Faelle[] = {
        {"invalid UTF-8 late in the block", {"-u"}, Mit({{MiB * 9 / 10, "AB\xFF"}}), "ungültiges UTF-8"},
        {"invalid UTF-8 in the middle of the block", {"-u"}, Mit({{MiB / 2, "\xFF"}}), "ungültiges UTF-8"},
        {"no byte, then a zero byte", {"-u"}, Mit({{MiB * 6 / 10, "\xC4\x80"}, {MiB * 85 / 100, std::string("X\0Y", 3)}}),
         "gibt es in Windows-1252 nicht"},
        {"a zero byte, then invalid UTF-8", {"-u"}, Mit({{MiB * 6 / 10, std::string("\0", 1)}, {MiB * 9 / 10, "\xFF"}}),
         "Nullbyte nach Byte"},
        {"a zero byte", {}, Mit({{MiB * 7 / 10, std::string("AB\0", 3)}}), "Nullbyte nach Byte"},
        {"a sequence cut by a line end", {"-u", "-d"}, Mit({{MiB * 3 / 4, "A\xC3\r\n"}}), "ungültiges UTF-8"},
        {"a byte-order mark at a line's start", {"-u"}, Mit({{MiB * 8 / 10, "\xEF\xBB\xBFJA"}}),
         "gibt es in Windows-1252 nicht"},
        {"invalid UTF-8 in the second block", {"-u", "-a", "erweitert", "-s", "4711"}, Mit({{MiB * 18 / 10, "\xFF"}}),
         "ungültiges UTF-8"},
        {"a zero byte in the second block", {"-d"}, Mit({{MiB * 16 / 10, std::string("\0", 1)}}), "Nullbyte nach Byte"},
        {"invalid UTF-8 at the end of a long line", {"-u"}, Lang, "ungültiges UTF-8"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        Schreiben("ein.txt", f.Eingabe);
        for (const bool Gemappt : {true, false}) {
            SCOPED_TRACE(Gemappt ? "mapped file" : "standard input, read in blocks");
            std::vector<std::string> Befehl{Programm()};
            Befehl.insert(Befehl.end(), f.Optionen.begin(), f.Optionen.end());
            if (Gemappt)
                Befehl.push_back(Pfad("ein.txt"));
            std::vector<std::string> EinProzessor{"/usr/bin/taskset", "-c", "0"};
            EinProzessor.insert(EinProzessor.end(), Befehl.begin(), Befehl.end());
            const std::string_view Eingabe = Gemappt ? std::string_view() : std::string_view(f.Eingabe);
            const auto Erwartet = Ausfuehren(EinProzessor, Eingabe);
            EXPECT_NE(Erwartet.Fehler.find(f.Meldung), std::string::npos) << Erwartet.Fehler;
            const auto r = Ausfuehren(Befehl, Eingabe);
            EXPECT_EQ(r.Code, Erwartet.Code);
            EXPECT_EQ(r.Fehler, Erwartet.Fehler);
            EXPECT_TRUE(r.Aus == Erwartet.Aus) << r.Aus.size() << " bytes, " << Erwartet.Aus.size() << " on one";
        }
    }
}

// Umlauts in every part of 64 KiB, so that each part is converted from
// UTF-8, which the count on its own thread does once more for itself: the
// note is the one of the same text read as Windows-1252, on every way. In
// the second text every part, and so every block of the mapped file, ends
// inside a form of two or three bytes, which the count's reader carries
// into the next one; in the third, two parts in three are ASCII.
TEST_F(Kommandozeile, KlartexthinweisUeberUmgewandelteTeile)
{
    std::mt19937 Zufall(20);
    std::string Text;
    while (Text.size() < 3'000'000) {
        std::string Zeile(Zufall() % 120, 'A');
        for (auto& c : Zeile)
            c = "ABCQQJEKO z@\xE4\xDC"[Zufall() % 14];
        Text += Zeile + "\r\n";
    }
    std::string Geteilt;
    std::size_t Utf8Laenge = 0;  // of Geteilt
    constexpr std::size_t Teil = 65536;
    for (std::size_t Grenze = Teil; Grenze <= 40 * Teil; Grenze += Teil) {
        // The euro sign is three bytes in UTF-8: cut after its first or its second.
        const bool Euro = Grenze % (3 * Teil) != 0;
        const std::size_t Davor = Euro ? 1 + Grenze / Teil % 2 : 1;
        while (Utf8Laenge < Grenze - Davor - 300) {
            std::string Zeile(Zufall() % 120, 'A');
            for (auto& c : Zeile)
                c = "ABCQQJEKO z@\xE4\xDC"[Zufall() % 14];
            Geteilt += Zeile + "\r\n";
            Utf8Laenge += Quadratschrift::Cp1252ZuUtf8(Zeile).size() + 2;
        }
        Geteilt.append(Grenze - Davor - Utf8Laenge, 'Q');
        Geteilt += Euro ? '\x80' : '\xE4';
        Utf8Laenge = Grenze - Davor + (Euro ? 3 : 2);
    }
    // Parts of ASCII among them, which the count takes as they are.
    std::string Gemischt;
    while (Gemischt.size() < 2'000'000) {
        std::string Zeile(Zufall() % 120, 'A');
        const bool Umlaute = Gemischt.size() / Teil % 3 == 0;
        for (auto& c : Zeile)
            c = "ABCQQJEKO z@\xE4\xDC"[Zufall() % (Umlaute ? 14 : 12)];
        Gemischt += Zeile + "\r\n";
    }
    for (const std::string* t : {&Text, &Geteilt, &Gemischt}) {
        SCOPED_TRACE(t == &Text ? "umlauts anywhere" : t == &Geteilt ? "forms cut at every part" : "parts of ASCII");
        const std::string Utf8 = Quadratschrift::Cp1252ZuUtf8(*t);
        Schreiben("ein.txt", Utf8);
        const std::string Hinweis = Ausfuehren({Programm()}, *t).Fehler;
        ASSERT_TRUE(Hinweis.find("Hinweis: ") != std::string::npos) << Hinweis;
        for (const bool EinProzessor : {false, true}) {
            SCOPED_TRACE(EinProzessor ? "one processor" : "all processors");
            std::vector<std::string> Befehl;
            if (EinProzessor)
                Befehl = {"/usr/bin/taskset", "-c", "0"};
            Befehl.insert(Befehl.end(), {Programm(), "-u"});
            EXPECT_EQ(Ausfuehren(Befehl, Utf8).Fehler, Hinweis) << "pipe";
            Befehl.push_back(Pfad("ein.txt"));
            EXPECT_EQ(Ausfuehren(Befehl).Fehler, Hinweis) << "mapped file";
        }
    }
}

TEST_F(Kommandozeile, FehlertexteDerDateien)
{
    ASSERT_EQ(::mkdir(Pfad("ordner").c_str(), 0755), 0);
    Schreiben("ein.txt", "TE\n");
    struct Fall {
        std::vector<std::string> Argumente;
        std::string Meldung;
    };
    const Fall Faelle[] = {
        {{Pfad("fehlt.txt")}, "Datei " + Pfad("fehlt.txt") + " kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n"},
        {{Pfad("ordner")}, "Datei " + Pfad("ordner") + " kann nicht geöffnet werden: ist ein Ordner.\n"},
        {{""}, "Datei  kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n"},
        {{Pfad("ein.txt"), Pfad("ordner")}, "Datei " + Pfad("ordner") + " kann nicht erstellt werden: ist ein Ordner.\n"},
        {{Pfad("ein.txt"), Pfad("fehlt/aus.txt")}, "Datei " + Pfad("fehlt/aus.txt") + " kann nicht erstellt werden: Datei oder Ordner nicht gefunden.\n"},
        {{Pfad("ein.txt"), Pfad("ein.txt/aus.txt")},
         "Datei " + Pfad("ein.txt/aus.txt") + " kann nicht erstellt werden: ein Teil des Namens ist kein Ordner.\n"},
        {{Pfad("ein.txt"), Pfad("neu/")}, "Datei " + Pfad("neu/") + " kann nicht erstellt werden: ist ein Ordner.\n"},
        {{"-t", "-", Pfad("ordner")}, "Datei " + Pfad("ordner") + " kann nicht erstellt werden: ist ein Ordner.\n"},
    };
    for (const auto& f : Faelle) {
        const auto r = Starten(f.Argumente);
        EXPECT_EQ(r.Code, 1) << f.Meldung;
        EXPECT_EQ(r.Fehler, Vorsilbe + f.Meldung);
        EXPECT_EQ(r.Aus, "");
    }
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"ein.txt", "ordner"}));
}

TEST_F(Kommandozeile, SchreibfehlerDerStandardausgabe)
{
    // More than a pipe holds, so that the write can't hide in its buffer.
    const std::string Gross(1 << 20, 'A');
    const auto Voll = Starten({}, Gross, Standardausgabe::VollesGeraet);
    EXPECT_EQ(Voll.Code, 1);
    EXPECT_EQ(Voll.Fehler, Vorsilbe + "Datei (Standardausgabe): Stream-Schreibfehler: kein Platz mehr auf dem Gerät.\n");
    const auto Tafel = Starten({"-t"}, {}, Standardausgabe::VollesGeraet);
    EXPECT_EQ(Tafel.Code, 1);
    EXPECT_EQ(Tafel.Fehler, Vorsilbe + "Datei (Standardausgabe): Stream-Schreibfehler: kein Platz mehr auf dem Gerät.\n");

    // A reader that has gone ends the filter quietly by SIGPIPE, as it ends
    // cat; also where the caller ignored that signal.
    const auto Rohr = Starten({}, Gross, Standardausgabe::GeschlossenesRohr);
    EXPECT_EQ(Rohr.Code, 128 + SIGPIPE);
    EXPECT_EQ(Rohr.Fehler, "");
    EXPECT_EQ(Starten({"-t"}, {}, Standardausgabe::GeschlossenesRohr).Code, 128 + SIGPIPE);
    const auto Unbeachtet = Ausfuehren({"/bin/sh", "-c", "trap '' PIPE; exec \"$0\"", Programm()}, Gross,
                                       Standardausgabe::GeschlossenesRohr);
    EXPECT_EQ(Unbeachtet.Code, 128 + SIGPIPE);
    EXPECT_EQ(Unbeachtet.Fehler, "");
}

// Standard channels closed by the caller: named as such, and no file that is
// opened later takes their place.
TEST_F(Kommandozeile, GeschlosseneStandardkanaele)
{
    const auto Aus = Ausfuehren({"/bin/sh", "-c", "exec \"$0\" -t >&-", Programm()});
    EXPECT_EQ(Aus.Code, 1);
    EXPECT_EQ(Aus.Fehler, Vorsilbe + "Datei (Standardausgabe) kann nicht erstellt werden: Kanal ist geschlossen.\n");
    const auto Ein = Ausfuehren({"/bin/sh", "-c", "exec \"$0\" <&-", Programm()});
    EXPECT_EQ(Ein.Code, 1);
    EXPECT_EQ(Ein.Fehler, Vorsilbe + "Datei (Standardeingabe) kann nicht geöffnet werden: Kanal ist geschlossen.\n");

    // The note on a zero byte goes nowhere, and not into the output.
    const auto Fehler = Ausfuehren({"/bin/sh", "-c", "exec \"$0\" - \"$1\" 2>&-", Programm(), Pfad("aus.txt")},
                                   std::string("TE\n\0", 4));
    EXPECT_EQ(Fehler.Code, 0);
    EXPECT_EQ(Lesen("aus.txt"), Datei({"EH"}));
}

TEST_F(Kommandozeile, ErsetzteDateiBehaeltIhreRechte)
{
    Schreiben("alt.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("alt.txt").c_str(), 0604), 0);
    EXPECT_EQ(Starten({"-", Pfad("alt.txt")}, "TE\n").Code, 0);
    EXPECT_EQ(Lesen("alt.txt"), Datei({"EH"}));
    struct stat Info {};
    ASSERT_EQ(::stat(Pfad("alt.txt").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0604u);

    // A new file gets 0666 less the umask, as any new file would.
    const auto r = Ausfuehren({"/bin/sh", "-c", "umask 027 && exec \"$0\" -t - \"$1\"", Programm(), Pfad("neu.txt")});
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    ASSERT_EQ(::stat(Pfad("neu.txt").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0640u);
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"alt.txt", "neu.txt"}));
}

// A link stays a link, its file gets the text; /dev/stdout and /dev/fd/N are
// the descriptors the shell set up, so ">>" appends; a named pipe is written
// into. Each script runs the filter as "$0" in the folder "$1" and fails
// when the link or the pipe is gone.
TEST_F(Kommandozeile, VerknuepfungUndBenanntePipeBleibenStehen)
{
    struct Fall {
        const char* Name;
        const char* Skript;
        const char* Datei;  // what is read afterwards
        std::string Inhalt;
    };
    const Fall Faelle[] = {
        {"a link to a file",
         "printf 'alt\\r\\n' > \"$1/ziel.txt\" && ln -s ziel.txt \"$1/link.txt\""
         " && echo TE | \"$0\" - \"$1/link.txt\" && test -L \"$1/link.txt\"",
         "ziel.txt", Datei({"EH"})},
        {"a link to a file not there yet",
         "ln -s neu.txt \"$1/vorweg.txt\" && echo TE | \"$0\" - \"$1/vorweg.txt\" && test -L \"$1/vorweg.txt\"",
         "neu.txt", Datei({"EH"})},
        {"/dev/stdout",
         "printf 'alt\\r\\n' > \"$1/protokoll.txt\" && echo TE | \"$0\" - /dev/stdout >> \"$1/protokoll.txt\"",
         "protokoll.txt", "alt\r\n" + Datei({"EH"})},
        {"/dev/fd/3",
         "printf 'alt\\r\\n' > \"$1/fd.txt\" && echo TE | \"$0\" - /dev/fd/3 3>> \"$1/fd.txt\"",
         "fd.txt", "alt\r\n" + Datei({"EH"})},
        {"a named pipe",
         "mkfifo \"$1/rohr\" && { cat \"$1/rohr\" > \"$1/gelesen.txt\" & } && \"$0\" -t - \"$1/rohr\"; s=$?; wait;"
         " test -p \"$1/rohr\" && exit $s",
         "gelesen.txt", Datei({"*VWXYZ*", "SGRAUSG", "KTEHCKT", "LINDFLI", "QMOBPQM", "ZVWXYZV", "*GRAUS*"})},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const auto r = Ausfuehren({"/bin/sh", "-c", f.Skript, Programm(), Ordner.string()});
        EXPECT_EQ(r.Code, 0) << r.Fehler;
        EXPECT_EQ(Lesen(f.Datei), f.Inhalt);
    }
}

TEST_F(Kommandozeile, BeliebigeBytesUndSchluesselBringenEsNichtZuFall)
{
    std::mt19937 Zufall(20030);
    auto Bytes = [&](std::size_t n, bool MitNull) {
        std::string s(n, '\0');
        for (auto& c : s) {
            do
                c = static_cast<char>(Zufall());
            while (!MitNull && c == '\0');
        }
        return s;
    };
    const std::vector<std::vector<std::string>> Weisen = {
        {}, {"-d"}, {"-a", "standardalphabet", "-s", "4711"}, {"-d", "-a", "standardalphabet", "-s", "-1"},
        {"-a", "erweitert", "-s", "$FFFFFFFF"}, {"-d", "-a", "erweitert", "-s", "0"}, {"-u"},
        {"-u", "-d", "-a", "erweitert", "-s", "4711"},
    };
    for (const auto& Weise : Weisen) {
        const auto Eingabe = Bytes(200000, false);
        const auto r = Starten(Weise, Eingabe);
        const bool Utf8 = Weise.size() > 0 && Weise[0] == "-u";
        EXPECT_EQ(r.Code, Utf8 ? 1 : 0) << r.Fehler;
        if (!Utf8) {
            // The notes on what stayed as it was, nothing else.
            for (std::size_t Anfang = 0; Anfang < r.Fehler.size(); Anfang = r.Fehler.find('\n', Anfang) + 1)
                EXPECT_EQ(r.Fehler.compare(Anfang, Vorsilbe.size() + 9, Vorsilbe + "Hinweis: "), 0) << r.Fehler;
            // One output line per line of the file rules, each of even length.
            std::size_t Umbrueche = 0;
            for (std::size_t i = 0; i < Eingabe.size(); ++i)
                Umbrueche += Eingabe[i] == '\n' ? (i > 0 && Eingabe[i - 1] == '\r' ? 0 : 1) : Eingabe[i] == '\r';
            const bool OffenesEnde = Eingabe.back() != '\n' && Eingabe.back() != '\r';
            const auto z = Zeilen(r.Aus);
            EXPECT_EQ(z.size(), Umbrueche + (OffenesEnde ? 1 : 0));
            for (const auto& Zeile : z)
                EXPECT_EQ(Zeile.size() % 2, 0u);
        }
    }
    // Zero bytes, and one long line without a break.
    EXPECT_EQ(Starten({"-a", "erweitert", "-s", "4711"}, Bytes(100000, true)).Code, 0);
    const std::string Lang(8'000'001, 'A');
    const auto r = Starten({"-d"}, Lang);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Aus.size(), Lang.size() + 1 + 2);

    for (int i = 0; i < 40; ++i) {
        const auto Schluessel = Bytes(Zufall() % 256, false);
        const auto t = Starten({"-t", "-a", i % 2 ? "erweitert" : "standardalphabet", "-s", Schluessel});
        if (t.Code == 0) {
            EXPECT_EQ(Zeilen(t.Aus).size(), i % 2 ? 12u : 7u);
        } else {
            EXPECT_EQ(t.Code, 2);
            std::string Meldung = Vorsilbe;
            Meldung += "„" + Schluessel;
            Meldung += "“ ist kein Schlüssel";
            EXPECT_TRUE(t.Fehler.starts_with(Meldung)) << t.Fehler;
        }
    }
}

} // namespace
