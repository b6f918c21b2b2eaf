// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Suche.h"

#include "cli/Meldungen.h"
#include "cli/Optionen.h"
#include "cli/Texteingabe.h"
#include "cli/Unterbrechung.h"

#include "dateien/Dateifehler.h"
#include "dateien/Standardkanaele.h"
#include "dateien/Systemaufrufe.h"

#include "suche/Einschaetzung.h"
#include "suche/Geheimtextlesung.h"
#include "suche/Rangfolge.h"
#include "suche/Schluesselsuche.h"
#include "suche/Suchlauf.h"

#include "core/Codepage.h"
#include "core/Textregeln.h"

#include <chrono>
#include <thread>
#include <vector>

#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

namespace {

constexpr std::size_t Zeilenvorschau = 60;  // characters of the first decoded line in the report
constexpr std::size_t Standardanzahl = 5;
// With a known start every hit is reported, up to this many: a start of one
// or two letters fits millions of keys, whose report would fill the memory.
constexpr std::size_t Hoechstanzahl = 1'000'000;

// One line on the terminal, kept up to date in place.
void FortschrittZeigen(std::uint64_t Getan, std::uint64_t Gesamt, double Sekunden)
{
    std::string Zeile = "\r";
    Zeile += Fortschrittstext(Getan, Gesamt, Sekunden);
    Zeile += "\x1B[K";
    Dateien::AllesSchreiben(STDERR_FILENO, Zeile);
}

void FortschrittLoeschen()
{
    constexpr std::string_view Loeschen = "\r\x1B[K";
    Dateien::AllesSchreiben(STDERR_FILENO, Loeschen);
}

// The run on all threads, with the progress line on a terminal; Ctrl+C
// stops it. Getan: the keys searched, Anteil: their share.
Bestenliste Durchlaufen(const Schluesselsuche& Suche, const Optionen& o, std::size_t Grenze, std::uint64_t& Getan,
                        double& Anteil)
{
    const Unterbrechung Strg;
    Suchlauf Lauf(Suche, o.Suche.Von, o.Suche.Bis, Grenze, o.Suche.Threads);
    const bool Terminal = ::isatty(STDERR_FILENO) != 0;
    const auto Beginn = std::chrono::steady_clock::now();
    while (!Lauf.Fertig()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (Unterbrechung::Unterbrochen())
            Lauf.Abbrechen();
        if (Terminal)
            FortschrittZeigen(Lauf.Getan(), Lauf.Gesamt(),
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - Beginn).count());
    }
    Bestenliste Alle = Lauf.Ergebnis();
    if (Terminal)
        FortschrittLoeschen();
    Getan = Lauf.Getan();
    Anteil = Lauf.Gesamt() == 0 ? 1.0 : static_cast<double>(Lauf.Getan()) / static_cast<double>(Lauf.Gesamt());
    return Alle;
}

// One line per key: the key (and its partner), the score, how sure it is,
// the first decoded line.
std::string Bericht(const Optionen& o, std::string_view Text, const std::vector<Suchtreffer>& Treffer,
                    const std::vector<Befund>& Worte)
{
    // Appended piece by piece: g++ 12 warns, wrongly, of overlapping copies
    // (-Wrestrict) in a chain of + that begins with a literal.
    std::string b;
    const std::string_view Geheim = Text.substr(0, Text.find('\n'));
    for (std::size_t i = 0; i < Treffer.size(); ++i) {
        const Suchtreffer& t = Treffer[i];
        const std::string Zeile = ErsteZeile(o.Modus, Geheim, t.Schluessel, Zeilenvorschau);
        b += std::to_string(t.Schluessel);
        if (const auto p = Partnerschluessel(o.Modus, t.Schluessel)) {
            b += " (= ";
            b += std::to_string(*p);
            b += ")";
        }
        b += '\t';
        b += std::to_string(t.Wertung);
        b += '\t';
        b += Einschaetzung(Worte[i].Wort);
        b += '\t';
        b += o.Utf8 ? Cp1252ZuUtf8(Zeile) : Zeile;
        b += '\n';
    }
    return b;
}

} // namespace

Suchergebnis SucheAusfuehren(const Optionen& o)
{
    // The start in the program's code page and with its line ends as '\n'.
    std::optional<std::string> Anfang;
    if (o.Suche.Anfang)
        Anfang = DateiZuText(o.Utf8 ? *Utf8ZuCp1252(*o.Suche.Anfang) : *o.Suche.Anfang);
    // Only what the search looks at is read: an endless input is no larger.
    const auto Eingabe = TextEinlesen(o, Schluesselsuche::Textbedarf(Anfang ? Anfang->size() : 0));
    if (!Eingabe) {
        Melden(Eingabe.Fehler().Text);
        return {1, {}};
    }
    if (Eingabe->find_first_not_of('\n') == std::string::npos) {
        Melden("Datei " + Dateien::Anzeigbar(Dateien::Eingabename(o.Eingabe)) + " enthält keinen Geheimtext.");
        return {1, {}};
    }

    const GelesenerGeheimtext Gelesen = GeheimtextLesen(o.Modus, *Eingabe);
    for (const std::string& h : Gelesen.Hinweise)
        Hinweisen(h);
    const std::string& Text = Gelesen.Text;
    const Schluesselsuche Suche(o.Modus, Text, Anfang);
    if (!Suche.Entschluesselbar()) {
        Melden("Der Text hat kein Paar aus Zeichen des Quadrats: jeder Schlüssel entschlüsselt ihn gleich, "
               "es gibt nichts zu suchen.");
        return {1, {}};
    }
    if (!Suche.Moeglich()) {
        Melden("Kein Schlüssel kann diesen Anfang ergeben: er ist länger als der Text, seine Zeilenenden "
               "passen nicht, oder er hat ein Zeichen, das an seiner Stelle nicht herauskommen kann.");
        return {1, {}};
    }

    const std::size_t Grenze = o.Suche.Anzahl ? *o.Suche.Anzahl : Anfang ? Hoechstanzahl : Standardanzahl;
    std::uint64_t Getan = 0;
    double Anteil = 0;
    // The run keeps enough hits for the words (without a start, for the
    // final order), and reports Grenze of them.
    const Bestenliste Alle = Durchlaufen(Suche, o, std::max(Grenze, Anfang ? Probenzahl : Kandidatenzahl), Getan, Anteil);
    if (Anfang && !o.Suche.Anzahl && Alle.Angeboten() > Grenze)
        Hinweisen(std::to_string(Alle.Angeboten()) + " Schlüssel passen; gemeldet werden die besten "
                  + std::to_string(Grenze) + " (mehr mit --anzahl).");
    auto Treffer = Anfang ? Alle.Sortiert() : Rangfolge(Suche, Alle.Sortiert());
    auto Worte = Einschaetzen(Suche, Treffer, Getan);
    if (Treffer.size() > Grenze) {
        Treffer.resize(Grenze);
        Worte.resize(Grenze);
    }
    const std::string b = Bericht(o, Text, Treffer, Worte);

    if (Unterbrechung::Unterbrochen()) {
        Melden("Abgebrochen: " + Komma(100.0 * Anteil, "%.1f") + " % der Schlüssel sind durchsucht; es folgen die besten bis dahin.");
        return {Abgebrochen, TextZuDatei(b)};
    }
    if (Treffer.empty()) {
        Melden("Kein Schlüssel gefunden.");
        return {1, {}};
    }
    if (!Anfang && Worte[0].Wort == Sicherheit::Rauschen)
        Hinweisen("kein Schlüssel ergibt einen Text, der deutscher aussieht als das, was falsche Schlüssel "
                  "ergeben (Rauschen).");
    return {0, TextZuDatei(b)};
}

} // namespace Quadratschrift::Kommandozeile
