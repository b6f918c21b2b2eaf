// Whole-text runs of the core (into a reused buffer, as memcpy copies into
// one) against a plain memcpy of the same buffer, so
// that the ratio of the two rates can be read off one run.

#include "MatrixAufbau.h"
#include "Zeichentafel.h"
#include "Zeilenumwandlung.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using namespace Quadratschrift;

constexpr std::size_t Textgroesse = 32u << 20;

// Lines of 20 to 100 characters, mostly capitals with spaces, umlauts and
// digits, as a long letter would have.
const std::string& Beispieltext()
{
    static const std::string Text = [] {
        const std::string Vorrat = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIKLMNOPRSTUVWXYZ  \xC4\xD6\xDC\xE4\xF6\xFC" "0123456789.,";
        std::mt19937 Zufall(1);
        std::string t;
        t.reserve(Textgroesse);
        while (t.size() < Textgroesse) {
            const std::size_t Laenge = 20 + Zufall() % 81;
            for (std::size_t i = 0; i < Laenge && t.size() < Textgroesse - 1; ++i)
                t.push_back(Vorrat[Zufall() % Vorrat.size()]);
            t.push_back('\n');
        }
        return t;
    }();
    return Text;
}

// A whole run as Start makes it, the output allocated anew.
void BM_NachrichtBearbeiten(benchmark::State& state)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::Standardmatrix, {});
    const std::string& Text = Beispieltext();
    for (auto _ : state) {
        std::string Ausgabe = NachrichtBearbeiten(Text, Tafel, Alphabetmodus::Standardmatrix, Richtung::Codieren);
        benchmark::DoNotOptimize(Ausgabe.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
}

void Lauf(benchmark::State& state, Alphabetmodus Modus, Richtung d)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Modus, [] { return std::string("4711"); });
    const std::string& Text = Beispieltext();
    const Paarumwandler Umwandler(Tafel, Modus, d);
    std::string Ausgabe;
    for (auto _ : state) {
        Umwandler.TextUmwandeln(Text, d == Richtung::Decodieren, Ausgabe);
        benchmark::DoNotOptimize(Ausgabe.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
}

void BM_Codieren_Standardmatrix(benchmark::State& s) { Lauf(s, Alphabetmodus::Standardmatrix, Richtung::Codieren); }
void BM_Decodieren_Standardmatrix(benchmark::State& s) { Lauf(s, Alphabetmodus::Standardmatrix, Richtung::Decodieren); }
void BM_Codieren_Erweitert(benchmark::State& s) { Lauf(s, Alphabetmodus::ErweitertesAlphabet, Richtung::Codieren); }

// The plain rules, one lookup over the square per character: the rate a
// straightforward implementation would reach.
void BM_Codieren_Einzelregeln(benchmark::State& state)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::Standardmatrix, {});
    const std::string Text = Beispieltext().substr(0, 1u << 20);
    for (auto _ : state) {
        std::string Ausgabe;
        std::size_t Anfang = 0;
        while (Anfang < Text.size()) {
            auto Ende = Text.find('\n', Anfang);
            if (Ende == std::string::npos)
                Ende = Text.size();
            Ausgabe += ZeileUmwandeln(std::string_view(Text).substr(Anfang, Ende - Anfang), Tafel,
                                      Alphabetmodus::Standardmatrix, Richtung::Codieren, false);
            Ausgabe += '\n';
            Anfang = Ende + 1;
        }
        benchmark::DoNotOptimize(Ausgabe.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
}

void BM_Tafel_Paarumwandler(benchmark::State& state)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::ErweitertesAlphabet, [] { return std::string("4711"); });
    for (auto _ : state) {
        Paarumwandler u(Tafel, Alphabetmodus::ErweitertesAlphabet, Richtung::Codieren);
        benchmark::DoNotOptimize(&u);
    }
}

void BM_Memcpy(benchmark::State& state)
{
    const std::string& Text = Beispieltext();
    std::string Kopie(Text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(Kopie.data(), Text.data(), Text.size());
        benchmark::DoNotOptimize(Kopie.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codieren_Standardmatrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decodieren_Standardmatrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codieren_Erweitert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NachrichtBearbeiten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codieren_Einzelregeln)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tafel_Paarumwandler)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
