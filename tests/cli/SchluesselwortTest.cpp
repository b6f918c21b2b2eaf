// SPDX-License-Identifier: GPL-3.0-or-later
// The square from a keyword on the command line: -w and --wortdatei.

#include "Programmlauf.h"

#include "core/Codepage.h"
#include "core/Schluesselwort.h"
#include "core/Zeichentafel.h"

#include <string>
#include <vector>

namespace {

using Schluesselwort = Programmlauf;

// The square as -t prints it, from the core's build.
std::string Quadrat(std::string_view Wort, Quadratschrift::Alphabetmodus Alphabet, bool Utf8 = false)
{
    // Wort is taken in Windows-1252 bytes, even by callers that want UTF-8 back: Utf8 changes the
    // returned text, not the word that the square is built from.
    Quadratschrift::Zeichentafel t;
    Quadratschrift::WortquadratAufbauen(t, Wort, Alphabet);
    std::string Text;
    // The core ends its rows with LF, the program prints CR LF; without this step no expected
    // square would match byte for byte.
    for (const char c : t.Anzeigetext())
        Text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return Utf8 ? Quadratschrift::Cp1252ZuUtf8(Text) : Text;
}

// Klein is the 5 x 5 square, Gross the 10 x 10 one that -a erweitert selects.
constexpr auto Klein = Quadratschrift::Alphabetmodus::Standardalphabet;
constexpr auto Gross = Quadratschrift::Alphabetmodus::ErweitertesAlphabet;

TEST_F(Schluesselwort, DasLehrbuchbeispiel)
{
    const auto t = Starten({"-t", "-w", "PLAYFAIR EXAMPLE"});
    EXPECT_EQ(t.Code, 0) << t.Fehler;
    // The square stands inside a border that repeats its opposite edge: row PLAYF is printed as F
    // PLAYF P, the top line shows the last row TUVWZ, the bottom line the first row PLAYF, and
    // asterisks fill the corners.
    EXPECT_EQ(t.Aus, "*TUVWZ*\r\nFPLAYFP\r\nMIREXMI\r\nHBCDGHB\r\nSKNOQSK\r\nZTUVWZT\r\n*PLAYF*\r\n");
    EXPECT_EQ(t.Fehler, "");

    // The textbook's message, in its own pairs, and back.
    const auto Hin = Starten({"--wort=PLAYFAIR EXAMPLE", "-a", "standardalphabet"}, "HIDETHEGOLDINTHETREXESTUMP\n");
    // The message already has an X between its two E's and 26 letters, so it splits into 13 pairs
    // without a filler, and decoding can give back exactly the same text.
    EXPECT_EQ(Hin.Code, 0) << Hin.Fehler;
    EXPECT_EQ(Hin.Aus, "BMODZBXDNABEKUDMUIXMMOUVIF\r\n");
    // Without -a the keyword alone selects the 5 x 5 square, so this run undoes the one above that
    // named standardalphabet.
    const auto Zurueck = Starten({"-d", "-w", "PLAYFAIR EXAMPLE"}, Hin.Aus);
    EXPECT_EQ(Zurueck.Aus, "HIDETHEGOLDINTHETREXESTUMP\r\n");

    // --schritte reads the pairs over the same square.
    const auto s = Starten({"--schritte", "-u", "-w", "PLAYFAIR EXAMPLE"}, "HI\n");
    EXPECT_NE(s.Aus.find("HI \xE2\x86\x92 BM  Rechteck"), std::string::npos) << s.Aus;
}

TEST_F(Schluesselwort, DasWortAufJedemWeg)
{
    // 5 x 5 without -a; UTF-8 with -u, Windows-1252 without; 10 x 10 as written.
    EXPECT_EQ(Starten({"-t", "-w", "J\xE4ger"}).Aus, Quadrat("J\xE4ger", Klein));
    EXPECT_EQ(Starten({"-t", "-u", "-w", "Jäger"}).Aus, Quadrat("J\xE4ger", Klein, true));
    // UTF-8 without -u is read as Windows-1252 all the same, with a note.
    const auto Ohne = Starten({"-t", "-w", "Jäger"});
    // The two UTF-8 bytes of the ä, C3 and A4, count as two Windows-1252 characters here.
    EXPECT_EQ(Ohne.Aus, Quadrat("J\xC3\xA4ger", Klein));
    EXPECT_EQ(Ohne.Fehler, Vorsilbe + "Hinweis: Das Schlüsselwort sieht nach UTF-8 aus; mit -u wird es als UTF-8 gelesen.\n");
    // A lone E4 before a g is not valid UTF-8, so the note must stay away.
    EXPECT_EQ(Starten({"-t", "-w", "J\xE4ger"}).Fehler, "");
    // Short options may be joined and carry their value directly. The literal is split because the
    // e would otherwise be read as part of the hex escape.
    EXPECT_EQ(Starten({"-tu", "-aerweitert", "-wStraße/Weg"}).Aus, Quadrat("Stra\xDF" "e/Weg", Gross, true));

    // The file's first line, by the file rules, also from standard input.
    Schreiben("wort.txt", "Stra\xDF" "e/Weg\r\nzweite Zeile\r\n");
    EXPECT_EQ(Starten({"-t", "-a", "erweitert", "--wortdatei", Pfad("wort.txt")}).Aus, Quadrat("Stra\xDF" "e/Weg", Gross));
    // The file starts with a UTF-8 byte order mark, which must not become part of the word.
    Schreiben("wort8.txt", "\xEF\xBB\xBFStraße/Weg\n");
    EXPECT_EQ(Starten({"-t", "-u", "-a", "erweitert", "--wortd", Pfad("wort8.txt")}).Aus,
              Quadrat("Stra\xDF" "e/Weg", Gross, true));
    // With -t no text is read, so standard input is free for the word; without it the same call is
    // refused, as FalscheAufrufe checks.
    const auto Rohr = Starten({"--wortdatei", "-", "-a", "erweitert", "-t"}, "Aa\n");
    EXPECT_EQ(Rohr.Aus, Quadrat("Aa", Gross)) << Rohr.Fehler;

    // Every other option goes with it.
    Schreiben("klar.txt", "Hallo Welt\n");
    // This run writes the geheim.txt that the next one decodes, so their order matters.
    EXPECT_EQ(Starten({"-q", "-a", "erweitert", "-w", "Aa", Pfad("klar.txt"), Pfad("geheim.txt")}).Code, 0);
    EXPECT_EQ(Starten({"-d", "-a", "erweitert", "-w", "Aa", Pfad("geheim.txt")}).Aus, "Hallo Welt\r\n");
}

TEST_F(Schluesselwort, FalscheAufrufe)
{
    // The file has to exist, so that the calls below fail for their combination of options and not
    // for a missing file.
    Schreiben("wort.txt", "A\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> Faelle = {
        {{"-w", "A", "-s", "1"}, "-w baut das Quadrat aus einem Wort statt aus einem Schlüssel; -s passt nicht dazu."},
        {{"-a", "standardmatrix", "--wortdatei", Pfad("wort.txt")},
         "Die Standardmatrix ist fest; --wortdatei braucht -a standardalphabet (5×5) oder -a erweitert (10×10)."},
        {{"-w", "A", "--wortdatei", Pfad("wort.txt")}, "-w und --wortdatei schließen einander aus."},
        {{"--suchen", "-w", "A"}, "--suchen sucht einen Schlüssel; -w passt nicht dazu."},
        {{"-w", std::string(256, 'A')}, "Das Schlüsselwort ist länger als 255 Zeichen."},
        {{"-u", "-w", "\xFF"}, "Das Schlüsselwort ist kein UTF-8 oder hat ein Zeichen, das es in Windows-1252 nicht gibt."},
        {{"--wortdatei", "-"},
         "--wortdatei - und die Eingabe lesen beide die Standardeingabe; eine davon muss eine Datei sein."},
        {{"-w"}, "Der Option „-w“ fehlt ihr Wert."},
    };
    for (const auto& [Argumente, Meldung] : Faelle) {
        const auto l = Starten(Argumente);
        EXPECT_EQ(l.Code, 2) << Meldung;
        // Just the first line is compared, so further lines may follow the message.
        EXPECT_EQ(l.Fehler.substr(0, l.Fehler.find('\n')), Vorsilbe + Meldung);
        EXPECT_EQ(l.Aus, "");
    }
    // 255 characters of UTF-8 are still a word.
    std::string Lang;
    // Each ä is two bytes, 510 in all, so this passes only if the limit counts characters and not
    // bytes.
    for (int i = 0; i < 255; ++i)
        Lang += "ä";
    EXPECT_EQ(Starten({"-t", "-u", "-w", Lang}).Code, 0);
}

TEST_F(Schluesselwort, EineWortdateiDieNichtTaugt)
{
    const auto Fehlt = Starten({"-t", "--wortdatei", Pfad("fehlt.txt")});
    // A word file that can't be used ends with 1, whereas a wrong call ends with 2: the same
    // overlong word gives 2 after -w and 1 from a file.
    EXPECT_EQ(Fehlt.Code, 1);
    EXPECT_EQ(Fehlt.Fehler,
              Vorsilbe + "Datei " + Pfad("fehlt.txt") + " kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n");
    Schreiben("lang.txt", std::string(5000, 'A'));
    const auto Lang = Starten({"-t", "--wortdatei", Pfad("lang.txt")});
    EXPECT_EQ(Lang.Code, 1);
    EXPECT_EQ(Lang.Fehler, Vorsilbe + "Datei " + Pfad("lang.txt") + ": Das Schlüsselwort ist länger als 255 Zeichen.\n");
    EXPECT_EQ(Lang.Aus, "");
    Schreiben("kein-utf8.txt", "\xFF\n");
    const auto Kaputt = Starten({"-t", "-u", "--wortdatei", Pfad("kein-utf8.txt")});
    EXPECT_EQ(Kaputt.Code, 1);
    EXPECT_NE(Kaputt.Fehler.find("kein UTF-8"), std::string::npos) << Kaputt.Fehler;
}

} // namespace
