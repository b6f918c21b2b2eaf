// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Knacken.h"

#include "cli/Meldungen.h"
#include "cli/Optionen.h"
#include "cli/Texteingabe.h"
#include "cli/Unterbrechung.h"

#include "dateien/Dateifehler.h"
#include "dateien/Standardkanaele.h"
#include "dateien/Systemaufrufe.h"

#include "core/Codepage.h"
#include "core/Textregeln.h"
#include "suche/Geheimtextlesung.h"
#include "suche/Knacklauf.h"
#include "suche/Suchlauf.h"

#include <chrono>
#include <thread>

#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

namespace {

// Builds one progress line that overwrites the last one: the carriage return goes back to the
// line's start, and the erase sequence at the end removes what a longer line before it left
// standing. Seconds are cut to whole numbers, so 9.8 shows as 9.
std::string Fortschritt(const Knacklauf& Lauf)
{
    const Knackstand s = Lauf.Stand();
    // Appended piece by piece: g++ 12 warns of overlapping copies in a
    // release build when the line is one sum of strings.
    std::string z = "\r";
    z += std::to_string(static_cast<long long>(Lauf.Sekunden()));
    z += " von ";
    z += std::to_string(static_cast<long long>(Lauf.Zeitgrenze()));
    z += " s, ";
    z += std::to_string(s.Neustarts);
    z += " Neustarts";
    // Until a first square is found there is no rating to show, and the line ends after the
    // restarts.
    if (s.Quadrat) {
        z += ", beste Wertung ";
        z += std::to_string(Quadratknacker::Wertung(s.Wert));
        z += " (";
        z += Einschaetzung(s.Einschaetzung);
        z += ")";
    }
    z += "\x1B[K";
    return z;
}

// Runs the search to its end while this thread only looks in every 100 ms, to pass on an
// interruption and redraw the progress line.
Knackstand Durchlaufen(const Quadratknacker& Knacker, const Optionen& o)
{
    const Unterbrechung Strg;
    Knackgrenzen Grenzen;
    Grenzen.Sekunden = o.Suche.Zeit;
    Grenzen.Threads = o.Suche.Threads;
    Knacklauf Lauf(Knacker, Grenzen);
    const bool Terminal = ::isatty(STDERR_FILENO) != 0;
    while (!Lauf.Fertig()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // An interruption does not leave the loop: the run is told to stop, and the loop goes on
        // until it reports that it is finished, so the best square so far is still returned.
        if (Unterbrechung::Unterbrochen())
            Lauf.Abbrechen();
        if (Terminal)
            Dateien::AllesSchreiben(STDERR_FILENO, Fortschritt(Lauf));
    }
    // Clears the progress line, so that the messages that follow start on an empty one.
    if (Terminal)
        Dateien::AllesSchreiben(STDERR_FILENO, std::string_view("\r\x1B[K"));
    return Lauf.Ergebnis();
}

} // namespace

// Returns the exit code with the bytes to put out. Each check that fails reports its message and
// returns without any output, before the search starts.
Suchergebnis KnackenAusfuehren(const Optionen& o)
{
    std::optional<std::string> Anfang;
    if (o.Suche.Anfang)
        Anfang = DateiZuText(o.Utf8 ? *Utf8ZuCp1252(*o.Suche.Anfang) : *o.Suche.Anfang);
    const auto Eingabe = TextEinlesen(o);
    if (!Eingabe) {
        Melden(Eingabe.Fehler().Text);
        return {1, {}};
    }
    // Read as people write a ciphertext down: groups of five, a space at the end.
    const GelesenerGeheimtext Gelesen = GeheimtextLesen(Alphabetmodus::Standardalphabet, *Eingabe);
    for (const std::string& h : Gelesen.Hinweise)
        Hinweisen(h);
    const std::string& Text = Gelesen.Text;
    // True for an empty text as well as for one of line ends only.
    if (Text.find_first_not_of('\n') == std::string::npos) {
        Melden("Datei " + Dateien::Anzeigbar(Dateien::Eingabename(o.Eingabe)) + " enthält keinen Geheimtext.");
        return {1, {}};
    }
    const Quadratknacker Knacker(Text, Anfang);
    if (!Knacker.Entschluesselbar()) {
        Melden("Der Text hat kein Paar aus zwei Großbuchstaben des Quadrats: jedes Quadrat entschlüsselt ihn "
               "gleich, es gibt nichts zu knacken.");
        return {1, {}};
    }
    if (!Knacker.Moeglich()) {
        Melden("Der Anfang für --anfang hat keinen Buchstaben des Quadrats oder mehr Buchstaben, als der Text hat.");
        return {1, {}};
    }

    const Knackstand Bestes = Durchlaufen(Knacker, o);
    if (!Bestes.Quadrat) {
        // The interruption is still asked for here, after the object in Durchlaufen has gone.
        Melden(Unterbrechung::Unterbrochen() ? "Abgebrochen, bevor ein Quadrat gefunden war."
                                             : "Kein Quadrat ergibt den Anfang.");
        return {Unterbrechung::Unterbrochen() ? Abgebrochen : 1, {}};
    }
    // The first line holds the square's letters, its rating and the estimate, separated by tabs;
    // the decrypted text starts on the second.
    std::string b = Quadratbuchstaben(*Bestes.Quadrat);
    b += '\t';
    b += std::to_string(Quadratknacker::Wertung(Bestes.Wert));
    b += '\t';
    b += Einschaetzung(Bestes.Einschaetzung);
    b += '\n';
    b += Bestes.Text;
    if (o.Utf8)
        b = Cp1252ZuUtf8(b);
    if (Unterbrechung::Unterbrochen()) {
        Melden("Abgebrochen nach " + std::to_string(Bestes.Neustarts) + " Neustarts; es folgt das beste Quadrat bis dahin.");
        return {Abgebrochen, TextZuDatei(b)};
    }
    // Only a notice: the square and its text are still put out, with exit code 0.
    if (Bestes.Einschaetzung == Sicherheit::Rauschen)
        Melden("Hinweis: kein gefundenes Quadrat ergibt einen Text, der deutscher aussieht als das, was Quadrate aus "
               "Zufallsbuchstaben herauslesen (Rauschen).");
    return {0, TextZuDatei(b)};
}

} // namespace Quadratschrift::Kommandozeile
