// SPDX-License-Identifier: GPL-3.0-or-later
// The filter as the tools beside it behave: messages that name it, long
// options cut short, a key it can't read as a wrong call, the notes on UTF-8
// input and on characters left as they were, and a key search and pair
// steps whose memory doesn't grow with the input.

#include "Programmlauf.h"

#include "core/MatrixAufbau.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Unixart = Programmlauf;

const std::string Synopse = "Aufruf: quadratschrift-cli [-a|--alphabet MODUS] [-s|--schluessel TEXT]\n"
                            "                           [-w|--wort WORT | --wortdatei DATEI]\n"
                            "                           [-d|--decodieren] [-t|--tafel] [-u|--utf8]\n"
                            "                           [-q|--leise] [EINGABE [AUSGABE]]\n"
                            "Mehr dazu: quadratschrift-cli --help\n";

// Standard error after a wrong call: the message, then the synopsis as it stands.
std::string Aufruffehler(const std::string& Meldung) { return Vorsilbe + Meldung + "\n" + Synopse; }

std::string Hinweis(const std::string& Text) { return Vorsilbe + "Hinweis: " + Text + "\n"; }

const std::string Utf8Hinweis = Hinweis("Die Eingabe sieht nach UTF-8 aus; mit -u wird sie als UTF-8 gelesen.");

std::string Klartexthinweis(const std::string& Anzahl, const std::string& Rest)
{
    return Hinweis(Anzahl + " Zeichen sind unverschlüsselt geblieben, weil ihr Paar ein Zeichen hat, das nicht im "
                   "Quadrat steht: " + Rest);
}

const std::string NurGrosse = "das Quadrat hat nur Großbuchstaben ohne J. ";
const std::string ErweiterteGrenze =
    "das Quadrat hat nur A–Z, a–z, Ä Ö Ü ä ö ü ß, Ziffern, das Leerzeichen und 29 Satzzeichen. ";

const std::string KeinSchluessel = "ist kein Schlüssel: erlaubt sind Dezimalzahlen von -2147483648 bis 2147483647 "
                                   "und Hexadezimalzahlen bis 32 Bit nach $, x, X, 0x oder 0X.";

// What a run writes for the text, by the core's own rules.
std::string Umgewandelt(std::string_view Text, Quadratschrift::Alphabetmodus Modus)
{
    Quadratschrift::Zeichentafel Tafel;
    Quadratschrift::MatrixAufbauen(Tafel, Modus, [] { return std::string("4711"); });
    return Quadratschrift::TextZuDatei(
        Quadratschrift::NachrichtBearbeiten(Text, Tafel, Modus, Quadratschrift::Richtung::Codieren));
}

struct Aufruf {
    std::string Name;
    std::vector<std::string> Argumente;
    std::string Eingabe;
    int Code;
    std::string Fehler;  // standard error, all of it
    // Standard output: the same as that of this call on the same input, or
    // these bytes; nothing at all after a failure.
    std::optional<std::vector<std::string>> WieBei;
    std::optional<std::string> Aus;
};

TEST_F(Unixart, AufrufeMitIhrenMeldungenUndRueckgabewerten)
{
    const std::string Koeln = "K\xC3\xB6ln D\xC3\xBCsseldorf\n";  // UTF-8
    const std::string AlleZeichen =
        NurGrosse + "Das erweiterte Alphabet (-a erweitert) enthält sie alle; sonst hilft ein Text nur aus Großbuchstaben.";
    const std::string LangeZeile = std::string(131071, 'A') + "bC\n";  // a pair across the first block's end
    const std::vector<Aufruf> Aufrufe = {
        // Every message names the program; the synopsis after it stands as in --help.
        {"unbekannte Option", {"-V"}, "", 2, Aufruffehler("Unbekannte Option „-V“."), {}, {}},
        {"fehlende Datei", {"fehlt.txt"}, "", 1, Vorsilbe + "Datei fehlt.txt kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n", {}, {}},

        // The key as the square needs it: a script must not go on with a
        // square nobody asked for.
        {"Schlüssel zur Standardmatrix", {"-s", "815"}, "HALLO\n", 2,
         Aufruffehler("Die Standardmatrix braucht keinen Schlüssel: -s gilt nur mit -a standardalphabet oder -a "
                      "erweitert."),
         {}, {}},
        {"Schlüsseldatei zur Standardmatrix", {"-t", "--schluesseldatei", "k.txt"}, "", 2,
         Aufruffehler("Die Standardmatrix braucht keinen Schlüssel: --schluesseldatei gilt nur mit -a standardalphabet "
                      "oder -a erweitert."),
         {}, {}},
        {"Alphabet ohne Schlüssel", {"-a", "standardalphabet"}, "HALLO\n", 2,
         Aufruffehler("Das Alphabet standardalphabet braucht einen Schlüssel: -s TEXT, --schluesseldatei DATEI, "
                      "--schluessel-abfragen oder QUADRATSCHRIFT_SCHLUESSEL."),
         {}, {}},
        {"Tafel ohne Schlüssel", {"-t", "-a", "erweitert"}, "", 2,
         Aufruffehler("Das Alphabet erweitert braucht einen Schlüssel: -s TEXT, --schluesseldatei DATEI, "
                      "--schluessel-abfragen oder QUADRATSCHRIFT_SCHLUESSEL."),
         {}, {}},
        {"Schritte ohne Schlüssel", {"--schritte", "-a", "erweitert"}, "HALLO\n", 2,
         Aufruffehler("Das Alphabet erweitert braucht einen Schlüssel: -s TEXT, --schluesseldatei DATEI, "
                      "--schluessel-abfragen oder QUADRATSCHRIFT_SCHLUESSEL."),
         {}, {}},
        {"zwei Wege zum Schlüssel", {"-a", "erweitert", "-s", "1", "--schluessel-abfragen"}, "HALLO\n", 2,
         Aufruffehler("-s und --schluessel-abfragen schließen einander aus: der Schlüssel kommt von einer Stelle."), {},
         {}},
        {"Schlüsseldatei als Standardeingabe", {"-a", "erweitert", "--schluesseldatei=-"}, "4711\n", 2,
         Aufruffehler("--schluesseldatei nimmt nicht „-“: die Standardeingabe trägt den Text."), {}, {}},
        {"Schlüssel beim Suchen", {"--suchen", "--schluesseldatei", "k.txt"}, "HALLO\n", 2,
         Aufruffehler("--suchen sucht den Schlüssel; --schluesseldatei passt nicht dazu."), {}, {}},
        {"fehlende Schlüsseldatei", {"-a", "erweitert", "--schluesseldatei", "fehlt/k.txt"}, "HALLO\n", 1,
         Vorsilbe + "Datei fehlt/k.txt kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n", {}, {}},
        {"Umlaut im Namen der Option", {"--schlüssel", "99", "-a", "erweitert", "-t"}, "", 0, "",
         {{"-s", "99", "-a", "erweitert", "-t"}}, {}},

        // -t writes the table, and reads nothing: a file name for the input
        // would stand there for nothing.
        {"-t mit einem Dateinamen", {"-t", "tafel.txt"}, "", 2,
         Aufruffehler("-t liest keine EINGABE: „tafel.txt“ bliebe unbeachtet. In eine Datei schreibt -t -o DATEI die "
                      "Tafel."),
         {}, {}},
        {"-o und AUSGABE", {"-o", "a.txt", "-", "b.txt"}, "TE\n", 2,
         Aufruffehler("Die Ausgabe ist zweimal gegeben: mit -o und als „b.txt“."), {}, {}},
        {"-o -", {"-o", "-", "-d"}, "EH\n", 0, "", {{"-d"}}, {}},
        {"-o ohne Wert", {"-t", "--ausgabe"}, "", 2, Aufruffehler("Der Option „--ausgabe“ fehlt ihr Wert."), {}, {}},

        // Long options cut short, as long as no other begins the same.
        {"--decod", {"--decod"}, "EHKCDNUKCHRFMGNEGLHGHE\n", 0, "", {{"-d"}}, {}},
        {"--alph WERT", {"--alph", "erweitert", "-s1", "-t"}, "", 0, "", {{"-a", "erweitert", "-s1", "-t"}}, {}},
        {"--alph=WERT", {"--alph=erweitert", "--schluessel=99", "--taf"}, "", 0, "",
         {{"-a", "erweitert", "-s", "99", "-t"}}, {}},
        {"--h", {"--h"}, "", 0, "", {{"--help"}}, {}},
        {"--vers", {"--vers"}, "", 0, "", {{"--version"}}, {}},
        {"--s mehrdeutig", {"--s", "5"}, "", 2,
         Aufruffehler("Die Option „--s“ ist mehrdeutig: --schluessel, --schluesseldatei, --schluessel-abfragen, "
                      "--suchen oder --schritte."),
         {}, {}},
        {"--sch mehrdeutig", {"--sch=5"}, "", 2,
         Aufruffehler("Die Option „--sch“ ist mehrdeutig: --schluessel, --schluesseldatei, --schluessel-abfragen oder "
                      "--schritte."),
         {}, {}},
        {"--schl mehrdeutig", {"--schl", "5"}, "", 2,
         Aufruffehler("Die Option „--schl“ ist mehrdeutig: --schluessel, --schluesseldatei oder --schluessel-abfragen."),
         {}, {}},
        {"--schlü mehrdeutig", {"--schlü", "5"}, "", 2,
         Aufruffehler("Die Option „--schlü“ ist mehrdeutig: --schluessel, --schluesseldatei oder --schluessel-abfragen."),
         {}, {}},
        {"--an mehrdeutig", {"--suchen", "--an", "5"}, "", 2,
         Aufruffehler("Die Option „--an“ ist mehrdeutig: --anfang oder --anzahl."), {}, {}},
        {"länger als die Option", {"--tafelx"}, "", 2, Aufruffehler("Unbekannte Option „--tafelx“."), {}, {}},
        {"abgekürzt ohne Wert", {"--alph"}, "", 2, Aufruffehler("Der Option „--alphabet“ fehlt ihr Wert."), {}, {}},
        {"abgekürzt mit falschem Wert", {"--taf=ja"}, "", 2, Aufruffehler("Die Option „--tafel“ nimmt keinen Wert."),
         {}, {}},

        // A key the prompt would replace by the default key ends the run.
        {"Schlüssel zu groß", {"-a", "standardalphabet", "-s", "99999999999"}, "HALLO\n", 2,
         Aufruffehler("„99999999999“ " + KeinSchluessel), {}, {}},
        {"Schlüssel aus Buchstaben", {"--alph", "erweitert", "-s", "abc"}, "HALLO\n", 2,
         Aufruffehler("„abc“ " + KeinSchluessel), {}, {}},

        // UTF-8 read as Windows-1252: noted, and written as before.
        {"UTF-8 ohne -u", {"-a", "erweitert", "-s", "4711"}, Koeln, 0,
         Utf8Hinweis + Klartexthinweis("8 von 17", ErweiterteGrenze + "Kein Quadrat enthält sie alle."), {},
         Umgewandelt(Koeln, Quadratschrift::Alphabetmodus::ErweitertesAlphabet)},
        {"UTF-8 mit -u", {"-u", "-a", "erweitert", "-s", "4711"}, Koeln, 0, "", {}, {}},
        {"Windows-1252", {"-a", "erweitert", "-s", "4711"}, "K\xF6ln D\xFCsseldorf\n", 0, "", {}, {}},
        {"UTF-8 bei --schritte", {"--schritte", "-a", "erweitert", "-s", "4711"}, Koeln, 0, Utf8Hinweis, {}, {}},

        // -q silences every note, and no error.
        {"leise: UTF-8", {"-a", "erweitert", "-s", "4711", "-q"}, Koeln, 0, "", {{"-a", "erweitert", "-s", "4711"}}, {}},
        {"leise: UTF-8 bei --schritte", {"--schritte", "-q"}, Koeln, 0, "", {{"--schritte"}}, {}},
        {"leise: Nullbyte", {"-q"}, std::string("TE\n\0CH\n", 7), 0, "", {{}}, {}},
        {"leise: Nullbyte bei --schritte", {"--schritte", "-q"}, std::string("TE\n\0CH\n", 7), 0, "", {{"--schritte"}},
         {}},
        {"leise: Rauschen", {"--suchen", "--bereich", "0:9999", "-q"}, "QWXKZPLMVBNTRSEYUIOAHGFDCXQPMZWKVY\n", 0, "",
         {{"--suchen", "--bereich", "0:9999"}}, {}},
        {"leise, doch ein Fehler", {"-q", "-u"}, "abc\xFF\n", 1,
         Vorsilbe + "Datei (Standardeingabe), Zeile 1, Spalte 4: ungültiges UTF-8.\n", {}, {}},

        // Characters that stay as they were: counted with their partners.
        {"kleine Buchstaben", {}, "Hallo Welt\n", 0, Klartexthinweis("10 von 10", AlleZeichen), {{"--leise"}}, {}},
        {"leise", {"-q"}, "Hallo Welt\n", 0, "", {{}}, {}},
        {"leise abgekürzt", {"--leis"}, "Hallo Welt\n", 0, "", {{}}, {}},
        {"ein Zeichen mit dem Füll-Q", {}, "ABc\n", 0,
         Hinweis("1 von 3 Zeichen ist unverschlüsselt geblieben, weil sein Paar ein Zeichen hat, das nicht im Quadrat "
                 "steht: " + NurGrosse + "Das erweiterte Alphabet (-a erweitert) enthält es; sonst hilft ein Text nur "
                 "aus Großbuchstaben."),
         {}, {}},
        {"Paare je Zeile", {}, "A\nbC\n", 0, Klartexthinweis("2 von 3", AlleZeichen), {}, {}},
        {"J ist I, Leerzeichen fehlt", {}, "JAGD QQ\n", 0, Klartexthinweis("2 von 7", AlleZeichen), {}, {}},
        {"Paar über das Blockende", {}, LangeZeile, 0, Klartexthinweis("2 von 131073", AlleZeichen), {}, {}},
        {"in keinem Quadrat", {"-a", "standardalphabet", "-s", "4711"}, "AB@x\n", 0,
         Klartexthinweis("2 von 4", NurGrosse + "Auch das erweiterte Alphabet (-a erweitert) enthält nicht alle; "
                                               "es hilft ein Text nur aus Großbuchstaben."), {}, {}},
        {"eines in keinem Quadrat", {"-a", "standardalphabet", "-s", "4711"}, "AB@\n", 0,
         Hinweis("1 von 3 Zeichen ist unverschlüsselt geblieben, weil sein Paar ein Zeichen hat, das nicht im Quadrat "
                 "steht: " + NurGrosse + "Auch das erweiterte Alphabet (-a erweitert) enthält es nicht; es hilft ein "
                 "Text nur aus Großbuchstaben."),
         {}, {}},
        {"entschlüsseln", {"-d"}, "Ab\n", 0,
         Hinweis("2 von 2 Zeichen sind unentschlüsselt geblieben, weil ihr Paar ein Zeichen hat, das nicht im Quadrat "
                 "steht: " + NurGrosse + "Das erweiterte Alphabet (-a erweitert) enthält sie alle."),
         {}, {}},
        {"erweitertes Quadrat", {"-u", "-a", "erweitert", "-s", "4711"}, "Grüße aus Köln ~\n", 0,
         Klartexthinweis("2 von 16", ErweiterteGrenze + "Kein Quadrat enthält sie alle."), {}, {}},
        {"alles im Quadrat", {"-a", "erweitert", "-s", "4711"}, "Hallo Welt\n", 0, "", {}, {}},
        {"kein Hinweis nach einem Fehler", {"-u"}, "abc\xFF\n", 1,
         Vorsilbe + "Datei (Standardeingabe), Zeile 1, Spalte 4: ungültiges UTF-8.\n", {}, {}},

        // A search needs a ciphertext.
        {"--suchen ohne Text", {"--suchen", "--bereich", "0:999", "/dev/null"}, "", 1,
         Vorsilbe + "Datei /dev/null enthält keinen Geheimtext.\n", {}, {}},
        {"--suchen, nur Zeilenenden", {"--suchen", "--bereich", "0:999"}, "\n\r\n", 1,
         Vorsilbe + "Datei (Standardeingabe) enthält keinen Geheimtext.\n", {}, {}},
    };
    for (const auto& a : Aufrufe) {
        SCOPED_TRACE(a.Name);
        const auto r = Starten(a.Argumente, a.Eingabe);
        EXPECT_EQ(r.Code, a.Code);
        EXPECT_EQ(r.Fehler, a.Fehler);
        if (a.Code != 0) {
            EXPECT_EQ(r.Aus, "");
        }
        if (a.WieBei) {
            EXPECT_EQ(r.Aus, Starten(*a.WieBei, a.Eingabe).Aus);
        }
        if (a.Aus) {
            EXPECT_EQ(r.Aus, *a.Aus);
        }
    }
}

TEST_F(Unixart, KlartexthinweisZaehltNachDenPaarregeln)
{
    // Random texts over the blocks the filter reads, lines short and long,
    // against the pairs of each line counted one by one: a pair stays as it
    // was when one of its characters is not in the square (a J is an I in
    // the 5 x 5 squares, the filler and the Q of a double are in all).
    using Quadratschrift::Alphabetmodus;
    std::mt19937 Zufall(1813);
    const Alphabetmodus Modi[] = {Alphabetmodus::Standardmatrix, Alphabetmodus::Standardalphabet,
                                  Alphabetmodus::ErweitertesAlphabet};
    const char* const Namen[] = {"standardmatrix", "standardalphabet", "erweitert"};
    for (int i = 0; i < 12; ++i) {
        const auto Modus = Modi[i % 3];
        const std::string Vorrat = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZJQQ ab@~\xE4\xA4") + (i % 4 == 3 ? "" : "\n\n");
        std::string Text(1 + Zufall() % 300'000, ' ');
        for (auto& c : Text)
            c = Vorrat[Zufall() % Vorrat.size()];
        Quadratschrift::Zeichentafel Tafel;
        Quadratschrift::MatrixAufbauen(Tafel, Modus, [] { return std::string("4711"); });
        const auto Drin = [&](char c) { return Tafel.Finden(c).Zeile > 0 || (Modus != Modi[2] && c == 'J'); };
        std::uint64_t Alle = 0;
        std::uint64_t Geblieben = 0;
        bool Nirgends = false;
        for (const auto Zeile : Quadratschrift::TextZuZeilen(Text)) {
            Alle += Zeile.size();
            for (std::size_t j = 0; j < Zeile.size(); j += 2) {
                const bool Zwei = j + 1 < Zeile.size();
                if (!Drin(Zeile[j]) || (Zwei && !Drin(Zeile[j + 1])))
                    Geblieben += Zwei ? 2 : 1;
            }
        }
        for (const char c : Text)
            Nirgends |= c == '@' || c == '~' || c == '\xA4';
        SCOPED_TRACE(testing::Message() << Namen[i % 3] << ", " << Text.size() << " bytes");
        std::vector<std::string> Aufruf{"-a", Namen[i % 3]};
        if (Modus != Alphabetmodus::Standardmatrix)
            Aufruf.insert(Aufruf.end(), {"-s", "4711"});
        const auto r = Starten(Aufruf, Text);
        EXPECT_EQ(r.Code, 0);
        unsigned long long Gezaehlt = 0;
        unsigned long long Von = 0;
        ASSERT_EQ(std::sscanf(r.Fehler.c_str(), "quadratschrift-cli: Hinweis: %llu von %llu", &Gezaehlt, &Von), 2)
            << r.Fehler;
        EXPECT_EQ(Gezaehlt, Geblieben);
        EXPECT_EQ(Von, Alle);
        EXPECT_EQ(r.Fehler.find("Auch das erweiterte Alphabet") != std::string::npos, Nirgends && Modus != Modi[2])
            << r.Fehler;
    }
}

TEST_F(Unixart, Utf8HinweisEinmalUndNurZumErstenBlock)
{
    std::string Viel;
    while (Viel.size() < 300'000)
        Viel += "K\xC3\xB6ln\n";
    // The note on the characters left in clear follows.
    const auto Einmal = Starten({}, Viel);
    EXPECT_TRUE(Einmal.Fehler.starts_with(Utf8Hinweis)) << Einmal.Fehler;
    EXPECT_EQ(Einmal.Fehler.find("UTF-8", Utf8Hinweis.size()), std::string::npos) << Einmal.Fehler;
    // UTF-8 only after the first block, or cut off at a block's end: no note.
    for (const std::string& Text : {std::string(200'000, 'A') + "K\xC3\xB6ln\n", std::string(131071, 'A') + "\xC3\xB6",
                                    std::string("K\xC3\xB6ln \xFF\n") /* no UTF-8 after all */})
        EXPECT_EQ(Starten({}, Text).Fehler.find("UTF-8"), std::string::npos) << Text.size();

    const auto Suche = Starten({"--suchen", "--bereich", "0:9", "--anfang", "K"}, Viel);
    EXPECT_TRUE(Suche.Fehler.starts_with(Utf8Hinweis)) << Suche.Fehler;
    EXPECT_EQ(Suche.Fehler.find(Utf8Hinweis, 1), std::string::npos) << Suche.Fehler;
    EXPECT_EQ(Starten({"--suchen", "-u", "--bereich", "0:9", "--anfang", "K"}, Viel).Fehler.find("UTF-8"),
              std::string::npos);
}

// The peak resident memory of a shell command and what it starts, in KiB,
// from a child forked here: the kernel counts the pages it shares with this
// process at the fork as its own.
long Spitzenspeicher(const std::vector<std::string>& Befehl, const std::string& Ausgabe)
{
    std::vector<char*> Zeiger;
    Zeiger.reserve(Befehl.size() + 1);
    for (const auto& Teil : Befehl)
        Zeiger.push_back(const_cast<char*>(Teil.c_str()));
    Zeiger.push_back(nullptr);
    const pid_t Kind = ::fork();
    if (Kind == 0) {
        const int fd = ::open(Ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
            ::_exit(127);
        ::execv(Zeiger[0], Zeiger.data());
        ::_exit(127);
    }
    int Status = 0;
    rusage Verbrauch{};
    if (Kind < 0 || ::wait4(Kind, &Status, 0, &Verbrauch) != Kind)
        return -1;
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    return Verbrauch.ru_maxrss;
}

long EigenerSpeicher()
{
    std::ifstream Status("/proc/self/status");
    for (std::string Zeile; std::getline(Status, Zeile);)
        if (Zeile.starts_with("VmRSS:"))
            return std::stol(Zeile.substr(6));
    return 0;
}

TEST_F(Unixart, SuchenLiestNurDenAnfang)
{
    // 200 MB of one ciphertext line over and over, through a pipe: the
    // search takes no more memory for it than the bound, which is far less
    // than the input.
    constexpr long Grenze = 64L * 1024;  // KiB
    const auto Geheim = Starten({"-a", "standardalphabet", "-s", "42"}, "LIEBERFREUNDICHSCHREIBEDIRAUSDEMKLEINENDORF\n");
    ASSERT_EQ(Geheim.Code, 0);
    const std::string Zeile = Geheim.Aus.substr(0, Geheim.Aus.find('\r'));
    const long Spitze = Spitzenspeicher(
        {"/bin/sh", "-c", "yes \"$1\" | head -c 200000000 | \"$0\" --suchen --bereich 0:99 -j 2 --anfang LIEBERFREUND",
         Programm(), Zeile},
        Pfad("aus.txt"));
    EXPECT_LE(Spitze, EigenerSpeicher() + Grenze);
    EXPECT_TRUE(Lesen("aus.txt").starts_with("42\t")) << Lesen("aus.txt");
}

TEST_F(Unixart, SchritteKommenZeileFuerZeile)
{
    // The steps of a line go out while the input is still open, as a run's
    // lines do: a named pipe as AUSGABE shows them before the input ends.
    ASSERT_EQ(::mkfifo(Pfad("rohr").c_str(), 0600), 0);
    auto Hintergrund = ImHintergrund({Programm(), "--schritte", "-", Pfad("rohr")}, "TE\nCH");
    const int Rohr = ::open(Pfad("rohr").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(Rohr, 0);
    const std::string Erwartet = "Zeile 1: TE\r\n  TE -> EH  Zeile\r\n";
    std::string Gelesen;
    pollfd Warten{Rohr, POLLIN, 0};
    while (Gelesen.size() < Erwartet.size() && ::poll(&Warten, 1, 20'000) == 1 && (Warten.revents & POLLIN) != 0) {
        char Puffer[256];
        const ssize_t n = ::read(Rohr, Puffer, sizeof Puffer);
        if (n <= 0 && errno != EAGAIN)
            break;
        if (n > 0)
            Gelesen.append(Puffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(Gelesen, Erwartet);
    // The rest once the input ends: the line without a line end counts.
    const int Blockierend = ::fcntl(Rohr, F_GETFL) & ~O_NONBLOCK;
    ::fcntl(Rohr, F_SETFL, Blockierend);
    ::close(Hintergrund.Eingabe);
    Hintergrund.Eingabe = -1;
    char Puffer[256];
    for (ssize_t n; (n = ::read(Rohr, Puffer, sizeof Puffer)) > 0;)
        Gelesen.append(Puffer, static_cast<std::size_t>(n));
    ::close(Rohr);
    const auto r = Abwarten(Hintergrund);
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Gelesen, Erwartet + "Zeile 2: CH\r\n  CH -> KC  Zeile\r\n");
}

} // namespace
