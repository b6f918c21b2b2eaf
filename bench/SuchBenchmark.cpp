// SPDX-License-Identifier: GPL-3.0-or-later
// The key search on one thread against the plain keyed fill, one key after
// another, so that the search rates can be read as multiples of the fill;
// and the fill the search uses, alone, to the last character.
// Each search runs over 2^22 keys; the end of the run prints the ratios and
// the time the whole key space would take on this machine's cores.
//
// Then, on all cores, the table of success against length: for each mode,
// length and German text of bench/Deutschtexte.h, a window of 2^24 keys
// that holds the key, whether the key comes first, and the best score of a
// wrong key, in the window and in its sixteen parts of 2^20 keys, from
// which the best wrong score over all 2^32 keys is estimated.

#include "suche/Schluesselsuche.h"
#include "suche/Schnellfuellung.h"

#include "core/MatrixAufbau.h"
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

// The texts of the 5 x 5 squares: capitals, umlauts written out, no J.
std::string Fuenfertext(std::string_view Text)
{
    std::string s;
    for (const char c : Text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0xC4 || b == 0xE4)
            s += "AE";
        else if (b == 0xD6 || b == 0xF6)
            s += "OE";
        else if (b == 0xDC || b == 0xFC)
            s += "UE";
        else if (b == 0xDF)
            s += "SS";
        else if (c >= 'a' && c <= 'z')
            s.push_back(static_cast<char>(c - 'a' + 'A'));
        else if (c >= 'A' && c <= 'Z')
            s.push_back(c);
    }
    std::replace(s.begin(), s.end(), 'J', 'I');
    return s;
}

struct Fenster {
    Alphabetmodus Modus;
    std::size_t Laenge;
    std::size_t Text;
    bool Erster = false;    // the key (or a twin of its square) came first
    std::int32_t Echt = 0;  // the key's score
    std::int32_t BesteFalsche = -100000;    // over the window
    double MittelFalsche20 = 0;            // over its parts of 2^20 keys, on average; NaN when too few had one
};

// The best score in the list of a key whose text is not the true key's.
std::int32_t BesteFalsche(const Schluesselsuche& s, const Bestenliste& l, const std::string& Richtig)
{
    for (const auto& t : l.Sortiert())
        if (s.Entschluesselt(t.Schluessel) != Richtig)
            return t.Wertung;
    return -100000;
}

void FensterSuchen(Fenster& f)
{
    const std::string t(Deutschtexte::Texte[f.Text]);
    const std::string Klar = (f.Modus == Alphabetmodus::Standardalphabet ? Fuenfertext(t) : t).substr(0, f.Laenge);
    std::mt19937 Zufall(static_cast<unsigned>(f.Text * 1000 + f.Laenge * 10 + static_cast<unsigned>(f.Modus)));
    const auto k = static_cast<std::int32_t>(Zufall());
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, f.Modus, [k] { return std::to_string(k); });
    const std::string Geheim = NachrichtBearbeiten(Klar + "\n", Tafel, f.Modus, Richtung::Codieren);
    const Schluesselsuche s(f.Modus, Geheim, std::nullopt);
    const std::string Richtig = s.Entschluesselt(k);
    constexpr std::int64_t Teil = std::int64_t{1} << 20;
    const std::int64_t Von = std::clamp<std::int64_t>(std::int64_t{k} - static_cast<std::int64_t>(Zufall() % (16 * Teil)),
                                                      INT32_MIN, std::int64_t{INT32_MAX} - 16 * Teil + 1);
    Bestenliste Ganz(16);
    double Summe = 0;
    int Teile = 0;  // those in which a wrong key passed the first looks
    for (int i = 0; i < 16; ++i) {
        Bestenliste l(16);
        s.Durchsuchen(Von + i * Teil, Von + (i + 1) * Teil - 1, l);
        if (const std::int32_t b = BesteFalsche(s, l, Richtig); b > -100000) {
            Summe += b;
            ++Teile;
        }
        Ganz.Aufnehmen(l);
    }
    const auto Liste = Ganz.Sortiert();
    f.Erster = !Liste.empty() && s.Entschluesselt(Liste[0].Schluessel) == Richtig;
    Bestenliste Nur(1);
    s.Durchsuchen(k, k, Nur);
    f.Echt = Nur.Anzahl() == 1 ? Nur.Sortiert()[0].Wertung : -100000;
    f.BesteFalsche = BesteFalsche(s, Ganz, Richtig);
    f.MittelFalsche20 = Teile >= 8 ? Summe / Teile : std::nan("");
}

void Erfolgstabelle()
{
    std::vector<Fenster> Alle;
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet})
        for (const std::size_t Laenge : {20u, 30u, 40u, 60u})
            for (std::size_t t = 0; t < Deutschtexte::Texte.size(); ++t)
                Alle.push_back({Modus, Laenge, t});
    std::atomic<std::size_t> Naechstes{0};
    {
        std::vector<std::jthread> Arbeiter;
        Arbeiter.reserve(static_cast<std::size_t>(Kerne()));
        for (int i = 0; i < Kerne(); ++i)
            Arbeiter.emplace_back([&] {
                for (std::size_t j; (j = Naechstes++) < Alle.size();)
                    FensterSuchen(Alle[j]);
            });
    }
    std::printf("\nSuccess against length, windows of 2^24 keys holding the key, %zu German texts each "
                "(5 x 5: letters; extended: characters):\n",
                Deutschtexte::Texte.size());
    std::printf("  %-17s %6s %7s %12s %11s %11s %11s %11s\n", "mode", "length", "first", "key's score", "wrong 2^24",
                "wrong 2^20", "2^32 mean", "2^32 max");
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet})
        for (const std::size_t Laenge : {20u, 30u, 40u, 60u}) {
            int Erste = 0;
            int n = 0;
            std::int32_t EchtMin = 0;
            std::int32_t FalschMax = -100000;
            double Falsch20 = 0;
            // The best wrong score grows by about the same for each doubling of
            // the keys (the tail of the scores falls off exponentially): from
            // 2^20 to 2^24 four doublings, from 2^24 to 2^32 eight more.
            std::vector<double> Geschaetzt;
            for (const auto& f : Alle) {
                if (f.Modus != Modus || f.Laenge != Laenge)
                    continue;
                ++n;
                Erste += f.Erster ? 1 : 0;
                EchtMin = std::min(EchtMin, f.Echt);
                FalschMax = std::max(FalschMax, f.BesteFalsche);
                if (!std::isnan(f.MittelFalsche20)) {
                    Falsch20 += f.MittelFalsche20;
                    Geschaetzt.push_back(f.BesteFalsche + 2 * (f.BesteFalsche - f.MittelFalsche20));
                }
            }
            const auto m = static_cast<double>(Geschaetzt.size());
            double Mittel = 0;
            for (const double g : Geschaetzt)
                Mittel += g / m;
            std::printf("  %-17s %6zu %4d/%-2d %12d %11d", Name(Modus), Laenge, Erste, n, EchtMin, FalschMax);
            if (Geschaetzt.size() * 2 >= static_cast<std::size_t>(n))
                std::printf(" %11.0f %11.0f %11.0f\n", Falsch20 / m, Mittel,
                            *std::max_element(Geschaetzt.begin(), Geschaetzt.end()));
            else
                std::printf(" %11s %11s %11s\n", "-", "-", "-");
        }
    std::printf("(key's score: the worst over the texts; wrong 2^24: the best wrong score over all windows; "
                "2^32: estimated per text, their mean and their best; '-': in most windows no wrong key passed)\n");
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
    // --nur-raten: the rates alone, without the table of success (minutes on all cores).
    bool Tabelle = true;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--nur-raten") {
            Tabelle = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Zusammenfassen();
    if (Tabelle)
        Erfolgstabelle();
    return 0;
}
