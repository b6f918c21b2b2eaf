#include "cli/Suche.h"

#include "cli/Meldungen.h"
#include "cli/Optionen.h"
#include "cli/Texteingabe.h"

#include "dateien/Systemaufrufe.h"

#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluesselsuche.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

namespace {

constexpr std::size_t Zeilenvorschau = 60;  // characters of the first decoded line in the report
constexpr std::size_t Standardanzahl = 5;
// With a known start every hit is reported, up to this many: a start of one
// or two letters fits millions of keys, whose report would fill the memory.
constexpr std::size_t Hoechstanzahl = 1'000'000;

std::atomic<bool> Unterbrochen{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void SucheUnterbrechen(int /*Signal*/) { Unterbrochen.store(true); }

// While the search runs, Ctrl+C stops it, and it then reports what it has;
// there is no half-written file yet that the filter's own handler would
// have to remove. Afterwards the filter's handling is back, so that a
// second Ctrl+C ends a long report. A caller who ignores SIGINT keeps it
// ignored.
class Unterbrechung {
public:
    Unterbrechung()
    {
        if (::sigaction(SIGINT, nullptr, &Bisher) != 0 || Bisher.sa_handler == SIG_IGN)
            return;
        struct sigaction Aktion {};
        Aktion.sa_handler = SucheUnterbrechen;
        sigemptyset(&Aktion.sa_mask);
        Eingerichtet = ::sigaction(SIGINT, &Aktion, nullptr) == 0;
    }
    ~Unterbrechung()
    {
        if (Eingerichtet)
            ::sigaction(SIGINT, &Bisher, nullptr);
    }
    Unterbrechung(const Unterbrechung&) = delete;
    Unterbrechung& operator=(const Unterbrechung&) = delete;

private:
    struct sigaction Bisher {};
    bool Eingerichtet = false;
};

unsigned Kerne()
{
    cpu_set_t Menge;
    CPU_ZERO(&Menge);
    if (::sched_getaffinity(0, sizeof Menge, &Menge) == 0 && CPU_COUNT(&Menge) > 0)
        return static_cast<unsigned>(CPU_COUNT(&Menge));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string Komma(double Wert, const char* Format)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, Format, Wert);
    std::string s = Text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string Dauer(double Sekunden)
{
    const long long s = std::llround(Sekunden);
    char Text[48];
    if (s >= 3600)
        std::snprintf(Text, sizeof Text, "%lld:%02lld:%02lld h", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(Text, sizeof Text, "%lld:%02lld min", s / 60, s % 60);
    return Text;
}

// One line on the terminal, kept up to date in place.
void FortschrittZeigen(std::uint64_t Getan, std::uint64_t Gesamt, double Sekunden)
{
    const double Anteil = Gesamt == 0 ? 1.0 : static_cast<double>(Getan) / static_cast<double>(Gesamt);
    const double Rate = Sekunden > 0 ? static_cast<double>(Getan) / Sekunden : 0.0;
    std::string Zeile = "\r" + Komma(100 * Anteil, "%5.1f") + " %  ·  ";
    Zeile += Rate >= 1e6 ? Komma(Rate / 1e6, "%.1f") + " Mio." : Komma(Rate / 1e3, "%.1f") + " Tsd.";
    Zeile += " Schlüssel/s  ·  noch ";
    Zeile += Rate > 0 ? Dauer(static_cast<double>(Gesamt - Getan) / Rate) : std::string("?");
    Zeile += "\x1B[K";
    Dateien::AllesSchreiben(STDERR_FILENO, Zeile);
}

void FortschrittLoeschen()
{
    constexpr std::string_view Loeschen = "\r\x1B[K";
    Dateien::AllesSchreiben(STDERR_FILENO, Loeschen);
}

// The first line of a key's decoded text (Geheim: the first line of the
// ciphertext), by the program's own build and rules, cut to the length of
// the report.
std::string ErsteZeile(const Optionen& o, std::string_view Geheim, std::int32_t Schluessel)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, o.Modus, [Schluessel] { return std::to_string(Schluessel); });
    // Two characters more, so that the end of the shown part is restored as
    // within the line and not as its last place.
    std::string Zeile = ZeileUmwandeln(Geheim.substr(0, Zeilenvorschau + 2), Tafel, o.Modus, Richtung::Decodieren, true);
    if (Zeile.size() > Zeilenvorschau)
        Zeile.resize(Zeilenvorschau);
    return Zeile;
}

} // namespace

Suchergebnis SucheAusfuehren(const Optionen& o)
{
    const auto Eingabe = TextEinlesen(o);
    if (!Eingabe) {
        Melden(Eingabe.Fehler().Text);
        return {1, {}};
    }
    const std::string& Text = *Eingabe;
    // The start in the program's code page and with its line ends as '\n'.
    std::optional<std::string> Anfang;
    if (o.Suche.Anfang)
        Anfang = DateiZuText(o.Utf8 ? *Utf8ZuCp1252(*o.Suche.Anfang) : *o.Suche.Anfang);

    const Schluesselsuche Suche(o.Modus, Text, Anfang);
    if (!Suche.Moeglich()) {
        Melden("Kein Schlüssel kann diesen Anfang ergeben: er ist länger als der Text, seine Zeilenenden "
               "passen nicht, oder er hat ein Zeichen, das an seiner Stelle nicht herauskommen kann.");
        return {1, {}};
    }

    const std::size_t Grenze = o.Suche.Anzahl ? *o.Suche.Anzahl : Anfang ? Hoechstanzahl : Standardanzahl;
    const std::int64_t Von = o.Suche.Von;
    const std::int64_t Bis = o.Suche.Bis;
    const auto Gesamt = static_cast<std::uint64_t>(Bis - Von + 1);
    const unsigned Threads = o.Suche.Threads != 0 ? o.Suche.Threads : Kerne();
    // Pieces small enough that all threads share even a small range and
    // that Ctrl+C is answered at once, large enough to cost nothing to hand out.
    const auto Stueck = static_cast<std::int64_t>(
        std::clamp<std::uint64_t>(Gesamt / (std::uint64_t{Threads} * 64), 256, 65536));

    std::atomic<std::int64_t> Naechstes{Von};
    std::atomic<std::uint64_t> Getan{0};
    std::atomic<unsigned> Fertig{0};
    std::vector<Bestenliste> Listen(Threads, Bestenliste(Grenze));
    {
        const Unterbrechung Strg;
        std::vector<std::jthread> Arbeiter;
        for (unsigned t = 0; t < Threads; ++t)
            Arbeiter.emplace_back([&, t] {
                while (!Unterbrochen.load(std::memory_order_relaxed)) {
                    const std::int64_t a = Naechstes.fetch_add(Stueck);
                    if (a > Bis)
                        break;
                    Getan += Suche.Durchsuchen(a, std::min(a + Stueck - 1, Bis), Listen[t], &Unterbrochen);
                }
                ++Fertig;
            });
        const bool Terminal = ::isatty(STDERR_FILENO) != 0;
        const auto Beginn = std::chrono::steady_clock::now();
        while (Fertig.load() < Threads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (Terminal)
                FortschrittZeigen(Getan.load(), Gesamt,
                                  std::chrono::duration<double>(std::chrono::steady_clock::now() - Beginn).count());
        }
        if (Terminal)
            FortschrittLoeschen();
    }

    Bestenliste Alle(Grenze);
    for (const auto& l : Listen)
        Alle.Aufnehmen(l);
    if (Anfang && !o.Suche.Anzahl && Alle.Angeboten() > Grenze)
        Melden("Hinweis: " + std::to_string(Alle.Angeboten()) + " Schlüssel passen; gemeldet werden die besten "
               + std::to_string(Grenze) + " (mehr mit --anzahl).");
    std::string Bericht;
    const auto Treffer = Alle.Sortiert();
    const std::string_view Geheim = std::string_view(Text).substr(0, Text.find('\n'));
    for (const auto& t : Treffer) {
        const std::string Zeile = ErsteZeile(o, Geheim, t.Schluessel);
        Bericht += std::to_string(t.Schluessel) + "\t" + std::to_string(t.Wertung) + "\t"
                   + (o.Utf8 ? Cp1252ZuUtf8(Zeile) : Zeile) + "\n";
    }

    if (Unterbrochen.load()) {
        Melden("Abgebrochen: " + Komma(100.0 * static_cast<double>(Getan.load()) / static_cast<double>(Gesamt), "%.1f")
               + " % der Schlüssel sind durchsucht; es folgen die besten bis dahin.");
        return {Abgebrochen, TextZuDatei(Bericht)};
    }
    if (Treffer.empty()) {
        Melden("Kein Schlüssel gefunden.");
        return {1, {}};
    }
    return {0, TextZuDatei(Bericht)};
}

} // namespace Quadratschrift::Kommandozeile
