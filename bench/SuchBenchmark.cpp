// The key search on one thread against the plain keyed fill, one key after
// another, so that the search rates can be read as multiples of the fill.
// Each search runs over 2^22 keys; the end of the run prints the ratios and
// the time the whole key space would take on this machine's cores.

#include "core/MatrixAufbau.h"
#include "core/Schluesselsuche.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"
#include "core/Zufallsgenerator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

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

std::string Klartext(Alphabetmodus Modus)
{
    if (Modus == Alphabetmodus::ErweitertesAlphabet)
        return std::string(Brief) + "\n";
    std::string s;
    for (const char c : Brief)
        if (c >= 'a' && c <= 'z')
            s.push_back(static_cast<char>(c - 'a' + 'A'));
        else if (c >= 'A' && c <= 'Z')
            s.push_back(c);
    return s + "\n";
}

std::string Geheimtext(Alphabetmodus Modus)
{
    Zeichentafel t;
    MatrixAufbauen(t, Modus, [] { return std::to_string(Schluessel); });
    return NachrichtBearbeiten(Klartext(Modus), t, Modus, Richtung::Codieren);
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

void Suche(benchmark::State& state, Alphabetmodus Modus, bool MitAnfang)
{
    const std::string Text = Geheimtext(Modus);
    // The known start: the first words of the letter.
    std::optional<std::string> Anfang;
    if (MitAnfang)
        Anfang = Klartext(Modus).substr(0, 16);
    const Schluesselsuche s(Modus, Text, Anfang);
    const std::int64_t Von = Schluessel - Suchbreite / 2;
    Messen(state, MitAnfang ? "Anfang" : "Geheimtext", Modus, Suchbreite, [&] {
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
    std::printf("\nOne thread, keys per second and as a multiple of the plain fill; the whole key space on %d cores:\n",
                Kerne());
    for (const char* Modus : {"standardalphabet", "erweitert"}) {
        const auto f = r.find(std::string("Fuellung/") + Modus);
        if (f == r.end())
            continue;
        for (const char* Art : {"Fuellung", "Anfang", "Geheimtext"}) {
            const auto a = r.find(std::string(Art) + "/" + Modus);
            if (a == r.end())
                continue;
            const double Ganz = 4294967296.0 / (a->second * Kerne());
            std::printf("  %-17s %-10s %12.0f keys/s  %6.2f x fill  %8.1f min\n", Modus, Art, a->second,
                        a->second / f->second, Ganz / 60);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const auto Modus : {Alphabetmodus::Standardalphabet, Alphabetmodus::ErweitertesAlphabet}) {
        const std::string n = Name(Modus);
        benchmark::RegisterBenchmark(("Fuellung/" + n).c_str(), EinfacheFuellung, Modus)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Anfang/" + n).c_str(), Suche, Modus, true)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Geheimtext/" + n).c_str(), Suche, Modus, false)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Zusammenfassen();
    return 0;
}
