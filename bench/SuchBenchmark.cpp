// SPDX-License-Identifier: GPL-3.0-or-later
// The key search on one thread against the plain keyed fill, one key after
// another, so that the search rates can be read as multiples of the fill;
// and the fill the search uses, alone, to the last character.
// Each search runs over 2^22 keys; the end of the run prints the ratios and
// the time the whole key space would take on this machine's cores.
//
// Then the table of reach: for each row (a mode, a length, German prose
// held out from the statistics or a ciphertext no key of the mode made),
// 40 texts, each enciphered with a random key and searched over a window
// of 2^24 keys that holds it; whether the right key comes first and is
// "sicher", whether a wrong key is, and the chance that the right key comes
// first in the whole key space, by the wrong keys' fitted tail.

#include "suche/Einschaetzung.h"
#include "suche/Schluesselsuche.h"
#include "suche/Schnellfuellung.h"

#include "core/Alphabete.h"
#include "core/MatrixAufbau.h"
#include "core/Schluesselwort.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"
#include "core/Zufallsgenerator.h"

#include "Deutschtexte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

using namespace Quadratschrift;

constexpr std::int64_t Suchbreite = std::int64_t{1} << 22;
constexpr std::int64_t Fuellbreite = std::int64_t{1} << 18;
constexpr std::int32_t Schluessel = 20'240'611;

constexpr std::string_view Brief =
    "Lieber Freund, ich schreibe dir aus dem kleinen Dorf am See, in dem wir den Sommer verbringen. "
    "Das Wetter ist schoen und warm, am Morgen gehen wir oft schwimmen und am Abend sitzen wir lange "
    "vor dem Haus und sehen zu, wie die Sonne hinter den Bergen versinkt.";

std::map<std::string, double>& Raten()
{
    static std::map<std::string, double> r;
    return r;
}

const char* Name(Alphabetmodus Modus) { return Modus == Alphabetmodus::Standardalphabet ? "standardalphabet" : "erweitert"; }

// A start whose first characters the fill places late: a mark and digits
// in the extended square, the last letters in the 5 x 5 one.
constexpr std::string_view SpaeterAnfang[] = {"ZWEI VOEGEL: ", "\xA7 3 Abs. 2: "};

std::string Klartext(Alphabetmodus Modus, bool Spaet = false)
{
    const std::string Text = (Spaet ? std::string(SpaeterAnfang[Modus == Alphabetmodus::ErweitertesAlphabet ? 1 : 0]) : "")
                             + std::string(Brief);
    if (Modus == Alphabetmodus::ErweitertesAlphabet)
        return Text + "\n";
    std::string s;
    for (const char c : Text)
        if (c >= 'a' && c <= 'z')
            s.push_back(static_cast<char>(c - 'a' + 'A'));
        else if (c >= 'A' && c <= 'Z')
            s.push_back(c);
    return s + "\n";
}

std::string Geheimtext(Alphabetmodus Modus, bool Spaet = false)
{
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [] { return std::to_string(Schluessel); });
    return NachrichtBearbeiten(Klartext(Modus, Spaet), t, Modus, Richtung::Codieren);
}

template <typename Arbeit>
void Messen(benchmark::State& state, const std::string& Art, Alphabetmodus Modus, std::int64_t Breite, Arbeit&& a)
{
    double Sekunden = 0;
    std::int64_t Anzahl = 0;
    for (auto _ : state) {
        const auto Anfang = std::chrono::steady_clock::now();
        a();
        Sekunden += std::chrono::duration<double>(std::chrono::steady_clock::now() - Anfang).count();
        Anzahl += Breite;
    }
    state.counters["Schluessel/s"] = benchmark::Counter(static_cast<double>(Anzahl), benchmark::Counter::kIsRate);
    Raten()[Art + "/" + Name(Modus)] = static_cast<double>(Anzahl) / Sekunden;
}

// The fill as the build makes it: reset, seed, place, complete the border.
void EinfacheFuellung(benchmark::State& state, Alphabetmodus Modus)
{
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [] { return std::string("0"); });
    const int N = t.Seitenlaenge;
    Zufallsgenerator g;
    Messen(state, "Fuellung", Modus, Fuellbreite, [&] {
        for (std::int64_t k = Schluessel; k < Schluessel + Fuellbreite; ++k) {
            t.Zuruecksetzen(N);
            g.Setzen(static_cast<std::int32_t>(k));
            Zufallsfuellung(t, g);
            benchmark::DoNotOptimize(t.Zellen);
        }
    });
}

// The fill the search uses, to the last character, and nothing after it.
template <int N>
void Suchfuellung(benchmark::State& state, Alphabetmodus Modus)
{
    Schnellfuellung<N> f;
    Messen(state, "Schnellfuellung", Modus, Fuellbreite, [&] {
        for (std::int64_t k = Schluessel; k < Schluessel + Fuellbreite; ++k) {
            f.Beginnen(static_cast<std::int32_t>(k));
            f.FuellenBis(Schnellfuellung<N>::Felder);
            benchmark::DoNotOptimize(f.Ort(0));
        }
    });
}

void Suche(benchmark::State& state, Alphabetmodus Modus, bool MitAnfang, bool Spaet)
{
    const std::string Text = Geheimtext(Modus, Spaet);
    // The known start: the first words of the letter.
    std::optional<std::string> Anfang;
    if (MitAnfang)
        Anfang = Klartext(Modus, Spaet).substr(0, 16);
    const Schluesselsuche s(Modus, Text, Anfang);
    const std::int64_t Von = Schluessel - Suchbreite / 2;
    Messen(state, Spaet ? "SpaeterAnfang" : MitAnfang ? "Anfang" : "Geheimtext", Modus, Suchbreite, [&] {
        Bestenliste Treffer(5);
        s.Durchsuchen(Von, Von + Suchbreite - 1, Treffer);
        const auto Beste = Treffer.Sortiert();
        if (Beste.empty() || Beste[0].Schluessel != Schluessel)
            state.SkipWithError("the key was not found first");
    });
}

int Kerne()
{
    cpu_set_t Menge;
    if (sched_getaffinity(0, sizeof Menge, &Menge) == 0)
        return CPU_COUNT(&Menge);
    return static_cast<int>(std::thread::hardware_concurrency());
}

void Zusammenfassen()
{
    const auto& r = Raten();
    std::printf("\nOne thread, keys per second and as a multiple of the plain fill; the whole key space on %d cores\n"
                "(in the extended mode the half that a search tries):\n",
                Kerne());
    for (const char* Modus : {"standardalphabet", "erweitert"}) {
        const auto f = r.find(std::string("Fuellung/") + Modus);
        if (f == r.end())
            continue;
        for (const char* Art : {"Fuellung", "Schnellfuellung", "Anfang", "SpaeterAnfang", "Geheimtext"}) {
            const auto a = r.find(std::string(Art) + "/" + Modus);
            if (a == r.end())
                continue;
            // The extended mode searches one key of each pair of partners.
            const double Ganz = (std::string_view(Modus) == "erweitert" ? 2147483648.0 : 4294967296.0) / (a->second * Kerne());
            std::printf("  %-17s %-15s %12.0f keys/s  %6.2f x fill  %8.1f min\n", Modus, Art, a->second,
                        a->second / f->second, Ganz / 60);
        }
    }
}

// A text of the 5 x 5 squares with its word gaps: capitals, one space
// between words.
std::string FuenfertextMitLuecken(std::string_view Text)
{
    std::string s;
    for (std::size_t a = 0; a < Text.size();) {
        const std::size_t e = std::min(Text.find(' ', a), Text.size());
        const std::string w = Quadratschreibung(Text.substr(a, e - a));
        if (!w.empty())
            s += (s.empty() ? "" : " ") + w;
        a = e + 1;
    }
    return s;
}

// The first Laenge letters of a 5 x 5 text with gaps, and the gaps between them.
std::string ErsteBuchstaben(const std::string& Text, std::size_t Laenge)
{
    std::string s;
    std::size_t n = 0;
    for (const char c : Text) {
        if (n == Laenge)
            break;
        s.push_back(c);
        n += c != ' ' ? 1 : 0;
    }
    return s;
}

// One row of the table: what is enciphered, in which mode, and how it is searched.
enum class Art { Deutsch, MitLuecken, AndererModus, Zufall };
struct Reihe {
    const char* Name;
    Alphabetmodus Modus;  // of the search
    std::size_t Laenge;
    Art Was;
};

struct Fenster {
    const Reihe* r;
    std::string Klar;
    std::int32_t Schluessel = 0;
    bool Zuerst = false;      // the right key came first in the window
    double ZuerstImRaum = 0;  // how likely it comes first in the whole space, by the fitted tail
    bool Sicher = false;      // the right key is "sicher"
    bool FalschSicher = false;  // a wrong key is
    double Skala = 0;         // of the first hit's tail, in bits over the text
    double Abstand = 0;       // the margin "sicher" needs above the expected best wrong key, in bits
};

// The German sentences held out from the statistics (tools/pruefsaetze.py).
std::vector<std::string> Pruefsaetze(const char* Datei)
{
    std::vector<std::string> Saetze;
    if (std::FILE* f = std::fopen(Datei, "rb")) {
        std::string Zeile;
        for (int c; (c = std::fgetc(f)) != EOF;) {
            if (c != '\n') {
                Zeile.push_back(static_cast<char>(c));
                continue;
            }
            Saetze.push_back(std::move(Zeile));
            Zeile.clear();
        }
        std::fclose(f);
    }
    return Saetze;
}

void FensterSuchen(Fenster& f, std::int64_t Breite)
{
    const Reihe& r = *f.r;
    std::mt19937 Zufall(static_cast<unsigned>(f.Schluessel));
    Alphabetmodus Verschluesselung = r.Modus;
    if (r.Was == Art::AndererModus)
        Verschluesselung = r.Modus == Alphabetmodus::Standardalphabet ? Alphabetmodus::Standardmatrix : Alphabetmodus::Standardalphabet;
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Verschluesselung, [&f] { return std::to_string(f.Schluessel); });
    const std::string Geheim = NachrichtBearbeiten(f.Klar + "\n", Tafel, Verschluesselung, Richtung::Codieren);
    const Schluesselsuche s(r.Modus, Geheim, std::nullopt);
    const bool Echt = r.Was == Art::Deutsch || r.Was == Art::MitLuecken;
    const std::string Richtig = Echt ? s.Entschluesselt(f.Schluessel) : std::string();
    const auto Raum = static_cast<std::int64_t>(Schluesselraum(r.Modus));
    const std::int64_t Unten = r.Modus == Alphabetmodus::Standardalphabet ? INT32_MIN : 0;
    const std::int64_t Von = std::clamp<std::int64_t>(std::int64_t{f.Schluessel} - static_cast<std::int64_t>(Zufall() % static_cast<unsigned>(Breite)),
                                                      Unten, Unten + Raum - Breite);
    Bestenliste l(Probenzahl);
    s.Durchsuchen(Von, Von + Breite - 1, l);
    const auto Liste = l.Sortiert();
    const auto Worte = Einschaetzen(s, Liste, static_cast<std::uint64_t>(Breite));
    const double Je = 100.0 / static_cast<double>(s.Wertungszeichen());
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const bool Wahr = Echt && s.Entschluesselt(Liste[i].Schluessel) == Richtig;
        if (i == 0) {
            f.Zuerst = Wahr;
            f.Skala = Worte[0].Skala / Je;
            f.Abstand = Worte[0].Abstand / Je;
        }
        if (Wahr && Worte[i].Wort == Sicherheit::Sicher)
            f.Sicher = true;
        if (!Wahr && Worte[i].Wort == Sicherheit::Sicher)
            f.FalschSicher = true;
        // The right key against the best wrong key of the whole space: the
        // wrong keys above a score over the space, as the tail has them
        // (one at the expected best), give the chance that none is above.
        if (Wahr && i == 0 && Worte[0].Fit > 0) {
            const double Ueber = static_cast<double>(Raum) / static_cast<double>(Breite)
                                 * std::exp(-(Liste[0].Wertung - Worte[0].BesteFalsche) / Worte[0].Fit);
            f.ZuerstImRaum = std::exp(-Ueber);
        }
    }
}

std::string Zufallstext(std::mt19937& Zufall, Alphabetmodus Modus, std::size_t Laenge)
{
    const std::string_view Alphabet = Modus == Alphabetmodus::Standardalphabet ? Standardalphabet : ErweitertesAlphabet;
    std::string s;
    for (std::size_t i = 0; i < Laenge; ++i)
        s.push_back(Alphabet[Zufall() % Alphabet.size()]);
    return s;
}

// The table of how far the search reaches on held-out German prose, a
// random key and a window of 2^Bits keys that holds it for each text; the
// words and the chance to come first are carried to the whole key space by
// the wrong keys' fitted tail.
void Reichweite(const char* Datei, int Bits, std::size_t Texte, unsigned Threads)
{
    const auto Saetze = Pruefsaetze(Datei);
    if (Saetze.size() < 2 * Texte) {
        std::printf("\nNo held-out sentences in %s (tools/pruefsaetze.py makes them): no table of reach.\n", Datei);
        return;
    }
    constexpr auto Fuenf = Alphabetmodus::Standardalphabet;
    constexpr auto Zehn = Alphabetmodus::ErweitertesAlphabet;
    static const Reihe Reihen[] = {
        {"5 x 5, 20 letters", Fuenf, 20, Art::Deutsch},
        {"5 x 5, 25 letters", Fuenf, 25, Art::Deutsch},
        {"5 x 5, 30 letters", Fuenf, 30, Art::Deutsch},
        {"5 x 5, 30 letters with gaps", Fuenf, 30, Art::MitLuecken},
        {"10 x 10, 12 characters", Zehn, 12, Art::Deutsch},
        {"10 x 10, 15 characters", Zehn, 15, Art::Deutsch},
        {"5 x 5, 30, standard matrix", Fuenf, 30, Art::AndererModus},
        {"5 x 5, 300, standard matrix", Fuenf, 300, Art::AndererModus},
        {"10 x 10, 40, 5 x 5 cipher", Zehn, 40, Art::AndererModus},
        {"5 x 5, 30 random letters", Fuenf, 30, Art::Zufall},
        {"10 x 10, 15 random characters", Zehn, 15, Art::Zufall},
    };
    std::vector<Fenster> Alle;
    std::mt19937 Zufall(20270105);
    std::size_t Satz = 0;
    for (const Reihe& r : Reihen)
        for (std::size_t t = 0; t < Texte; ++t) {
            Fenster f;
            f.r = &r;
            f.Schluessel = static_cast<std::int32_t>(Zufall());
            if (r.Modus == Zehn)
                f.Schluessel &= 0x7FFFFFFF;  // the half a search tries
            std::string Klar;
            // Sentences long enough for the row, each used once.
            while (Klar.empty()) {
                const std::string& g = Saetze[Satz++ % Saetze.size()];
                const bool Fuenfer = r.Modus == Fuenf || r.Was == Art::AndererModus;
                const std::string k = r.Was == Art::MitLuecken ? ErsteBuchstaben(FuenfertextMitLuecken(g), r.Laenge)
                                      : Fuenfer               ? Quadratschreibung(g).substr(0, r.Laenge)
                                                              : g.substr(0, r.Laenge);
                if (std::count_if(k.begin(), k.end(), [](char c) { return c != ' '; }) == static_cast<std::ptrdiff_t>(r.Laenge))
                    Klar = k;
            }
            f.Klar = r.Was == Art::Zufall ? Zufallstext(Zufall, r.Modus, r.Laenge) : Klar;
            Alle.push_back(std::move(f));
        }
    std::atomic<std::size_t> Naechstes{0};
    const auto Beginn = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> Arbeiter;
        for (unsigned i = 0; i < Threads; ++i)
            Arbeiter.emplace_back([&] {
                for (std::size_t j; (j = Naechstes++) < Alle.size();)
                    FensterSuchen(Alle[j], std::int64_t{1} << Bits);
            });
    }
    const double Sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - Beginn).count();
    std::printf("\nReach on held-out German prose (%s), %zu texts a row, a window of 2^%d keys each, carried to the\n"
                "whole key space by the fitted tail (%.0f s on %u threads):\n",
                Datei, Texte, Bits, Sekunden, Threads);
    std::printf("  %-31s %12s %12s %9s %14s %10s %10s\n", "row", "first (win)", "first (all)", "sicher", "false sicher",
                "tail bits", "margin");
    for (const Reihe& r : Reihen) {
        int n = 0;
        int Zuerst = 0;
        int Sicher = 0;
        int Falsch = 0;
        double ImRaum = 0;
        std::vector<double> Skalen;
        std::vector<double> Abstaende;
        for (const Fenster& f : Alle) {
            if (f.r != &r)
                continue;
            ++n;
            Zuerst += f.Zuerst ? 1 : 0;
            Sicher += f.Sicher ? 1 : 0;
            Falsch += f.FalschSicher ? 1 : 0;
            ImRaum += f.ZuerstImRaum;
            Skalen.push_back(f.Skala);
            Abstaende.push_back(f.Abstand);
        }
        std::sort(Skalen.begin(), Skalen.end());
        std::sort(Abstaende.begin(), Abstaende.end());
        const bool Echt = r.Was == Art::Deutsch || r.Was == Art::MitLuecken;
        char Erste[32] = "-";
        char ErsteRaum[32] = "-";
        char Sichere[32] = "-";
        if (Echt) {
            std::snprintf(Erste, sizeof Erste, "%d/%d", Zuerst, n);
            std::snprintf(ErsteRaum, sizeof ErsteRaum, "%.0f %%", 100 * ImRaum / n);
            std::snprintf(Sichere, sizeof Sichere, "%d/%d", Sicher, n);
        }
        std::printf("  %-31s %12s %12s %9s %11d/%-2d %10.1f %10.1f\n", r.Name, Erste, ErsteRaum, Sichere, Falsch, n,
                    Skalen[Skalen.size() / 2], Abstaende[Abstaende.size() / 2]);
    }
    std::printf("(first (all): the mean chance to come first in the whole space; sicher: the right key is; tail bits and\n"
                "margin: medians, in bits over the text, of the fitted scale and of the margin that \"sicher\" needs above\n"
                "the expected best wrong key of the whole space)\n");
}

} // namespace

int main(int argc, char** argv)
{
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const std::string n = Name(Modus);
        benchmark::RegisterBenchmark(("Fuellung/" + n).c_str(), EinfacheFuellung, Modus)->Iterations(1)->Unit(benchmark::kMillisecond);
        if (Modus == Alphabetmodus::Standardalphabet)
            benchmark::RegisterBenchmark(("Schnellfuellung/" + n).c_str(), Suchfuellung<5>, Modus)->Iterations(1)->Unit(benchmark::kMillisecond);
        else
            benchmark::RegisterBenchmark(("Schnellfuellung/" + n).c_str(), Suchfuellung<10>, Modus)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Anfang/" + n).c_str(), Suche, Modus, true, false)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SpaeterAnfang/" + n).c_str(), Suche, Modus, true, true)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Geheimtext/" + n).c_str(), Suche, Modus, false, false)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    // --nur-raten: the rates alone, without the table of reach (minutes);
    // --nur-reichweite: the table alone. --saetze FILE: the held-out
    // sentences (tools/pruefsaetze.py); --fenster BITS, --texte N and
    // --threads N: the table's windows, texts a row and threads.
    bool Tabelle = true;
    bool Raten = true;
    std::string Saetze = "saetze.txt";
    int Bits = 24;
    std::size_t Texte = 40;
    unsigned Threads = std::min(8u, static_cast<unsigned>(Kerne()));
    for (int i = 1; i < argc;) {
        const std::string_view a = argv[i];
        int Genommen = 1;
        if (a == "--nur-raten")
            Tabelle = false;
        else if (a == "--nur-reichweite")
            Raten = false;
        else if (i + 1 < argc && a == "--saetze")
            Saetze = argv[i + 1], Genommen = 2;
        else if (i + 1 < argc && a == "--fenster")
            Bits = std::atoi(argv[i + 1]), Genommen = 2;
        else if (i + 1 < argc && a == "--texte")
            Texte = static_cast<std::size_t>(std::atoi(argv[i + 1])), Genommen = 2;
        else if (i + 1 < argc && a == "--threads")
            Threads = static_cast<unsigned>(std::atoi(argv[i + 1])), Genommen = 2;
        else
            Genommen = 0;
        if (Genommen == 0) {
            ++i;
            continue;
        }
        std::copy(argv + i + Genommen, argv + argc, argv + i);
        argc -= Genommen;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (Raten) {
        benchmark::RunSpecifiedBenchmarks();
        Zusammenfassen();
    }
    benchmark::Shutdown();
    if (Tabelle)
        Reichweite(Saetze.c_str(), Bits, Texte, Threads);
    return 0;
}
