// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-text runs of the core (into a reused buffer, as memcpy copies into
// one) against a plain memcpy of the same buffer, so
// that the ratio of the two rates can be read off one run; and the pieces
// of the filter's one pass over a file's bytes, in pieces of 256 KiB.

#include "Beispieltexte.h"
#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenstrom.h"
#include "core/Zeilenumwandlung.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace Quadratschrift;

constexpr std::size_t Textgroesse = 32u << 20;

const std::string& Beispieltext()
{
    static const std::string Text = Beispieltexte::Brieftext(Textgroesse);
    return Text;
}

const std::string& DeutscherText()
{
    static const std::string Text = Beispieltexte::DeutscherText(Textgroesse);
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

constexpr std::size_t Stueckgroesse = 256u << 10;

// A text handed to Umwandeln in pieces, the output buffer emptied after each.
template <typename Umwandeln>
void Stueckweise(std::string_view Text, std::string& Ausgabe, const Umwandeln& u)
{
    for (std::size_t i = 0; i < Text.size(); i += Stueckgroesse) {
        Ausgabe.clear();
        u(Text.substr(i, Stueckgroesse), Ausgabe);
        benchmark::DoNotOptimize(Ausgabe.data());
    }
}

// The sample text as a file holds it, with CR LF.
const std::string& Beispieldatei()
{
    static const std::string Bytes = Beispieltexte::Brieftext(Textgroesse, "\r\n");
    return Bytes;
}

// The filter's one pass over a file's bytes, CR LF read and written, a piece
// at a time, into one buffer that is reused, as the filter writes into the
// buffers of its writer: a std::string grown for each piece would clear
// twice the piece's size first, a cost of this loop and not of the pass.
void Strom(benchmark::State& state, Richtung d)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::Standardmatrix, {});
    const std::string_view Text = Beispieldatei();
    const Paarumwandler Umwandler(Tafel, Alphabetmodus::Standardmatrix, d);
    std::vector<char> Ausgabe(Zeilenstrom::Hoechstlaenge(Stueckgroesse));
    for (auto _ : state) {
        Zeilenstrom z(Umwandler, d == Richtung::Decodieren);
        for (std::size_t i = 0; i < Text.size(); i += Stueckgroesse) {
            char* const Nach = z.Umwandeln(Text.substr(i, Stueckgroesse), Ausgabe.data());
            benchmark::DoNotOptimize(Nach);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(z.Beenden(Ausgabe.data()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
}

void BM_Zeilenstrom_Codieren(benchmark::State& s) { Strom(s, Richtung::Codieren); }
void BM_Zeilenstrom_Decodieren(benchmark::State& s) { Strom(s, Richtung::Decodieren); }

// The code-page conversions of -u: on the sample text, one character in
// eleven an umlaut, and on German words, one in fifty-five.
void Utf8Lesen(benchmark::State& state, const std::string& Beispiel)
{
    const std::string Utf8 = Cp1252ZuUtf8(Beispiel);
    std::string Text;
    for (auto _ : state) {
        Utf8Leser Leser;
        Stueckweise(Utf8, Text, [&Leser](std::string_view Stueck, std::string& t) { (void)Leser.Umwandeln(Stueck, t); });
        benchmark::DoNotOptimize(Leser.Beenden());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Utf8.size()));
}

// As the filter reads: parts of 64 KiB looked at once (for their line ends,
// and whether they are ASCII), then converted into memory of its own.
void Utf8InSpeicher(benchmark::State& state, const std::string& Beispiel)
{
    constexpr std::size_t Teilgroesse = std::size_t{64} << 10;
    const std::string Utf8 = Cp1252ZuUtf8(Beispiel);
    std::vector<char> Text(Utf8Leser::Cp1252Hoechstlaenge(Teilgroesse));
    for (auto _ : state) {
        Utf8Leser Leser;
        for (std::size_t i = 0; i < Utf8.size(); i += Teilgroesse) {
            const std::string_view Teil = std::string_view(Utf8).substr(i, Teilgroesse);
            const Teilbefund Befund = TeilPruefen(Teil);
            benchmark::DoNotOptimize(Leser.Umwandeln(Teil, Text.data(), &Befund));
        }
        benchmark::DoNotOptimize(Leser.Beenden());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Utf8.size()));
}

void Utf8Schreiben(benchmark::State& state, const std::string& Text)
{
    std::string Utf8;
    for (auto _ : state)
        Stueckweise(Text, Utf8, [](std::string_view Stueck, std::string& u) { Cp1252ZuUtf8(Stueck, u); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
}

void BM_Utf8Leser(benchmark::State& s) { Utf8Lesen(s, Beispieltext()); }
void BM_Utf8Leser_Deutsch(benchmark::State& s) { Utf8Lesen(s, DeutscherText()); }
void BM_Utf8Leser_Teile(benchmark::State& s) { Utf8InSpeicher(s, Beispieltext()); }
void BM_Utf8Leser_Teile_Deutsch(benchmark::State& s) { Utf8InSpeicher(s, DeutscherText()); }
void BM_Cp1252ZuUtf8(benchmark::State& s) { Utf8Schreiben(s, Beispieltext()); }
void BM_Cp1252ZuUtf8_Deutsch(benchmark::State& s) { Utf8Schreiben(s, DeutscherText()); }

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
BENCHMARK(BM_Zeilenstrom_Codieren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zeilenstrom_Decodieren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8Leser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8Leser_Deutsch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8Leser_Teile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8Leser_Teile_Deutsch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp1252ZuUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp1252ZuUtf8_Deutsch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codieren_Einzelregeln)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tafel_Paarumwandler)->Unit(benchmark::kMicrosecond);

namespace {

// The console's report, and the rates of the rows that the ratios need:
// the median of a row's repetitions, or its first run.
class Ratenbericht : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own report.
    Ratenbericht() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& Laeufe) override
    {
        for (const Run& r : Laeufe) {
            const auto Rate = r.counters.find("bytes_per_second");
            if (Rate == r.counters.end() || r.error_occurred)
                continue;
            const std::string Name = r.run_name.function_name;
            if (r.run_type == Run::RT_Iteration)
                Einzeln.emplace(Name, Rate->second.value);
            else if (r.aggregate_name == "median")
                Median[Name] = Rate->second.value;
        }
        ConsoleReporter::ReportRuns(Laeufe);
    }

    // 0 when the row didn't run.
    double RateVon(const std::string& Name) const
    {
        if (const auto m = Median.find(Name); m != Median.end())
            return m->second;
        const auto e = Einzeln.find(Name);
        return e == Einzeln.end() ? 0 : e->second;
    }

private:
    std::map<std::string, double> Einzeln;
    std::map<std::string, double> Median;
};

} // namespace

// The ratios to memcpy's rate in the same run, and the target of the
// filter's one pass: at least 0.3 of memcpy when encoding.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Ratenbericht Bericht;
    benchmark::RunSpecifiedBenchmarks(&Bericht);
    benchmark::Shutdown();
    const double Memcpy = Bericht.RateVon("BM_Memcpy");
    if (Memcpy <= 0)
        return 0;
    std::printf("\nRatios to memcpy, in this run:\n");
    for (const char* Name : {"BM_Codieren_Standardmatrix", "BM_Decodieren_Standardmatrix", "BM_Codieren_Erweitert",
                             "BM_Zeilenstrom_Codieren", "BM_Zeilenstrom_Decodieren"})
        if (const double Rate = Bericht.RateVon(Name); Rate > 0)
            std::printf("  %-44s %5.2f\n", Name, Rate / Memcpy);
    if (const double Strom = Bericht.RateVon("BM_Zeilenstrom_Codieren"); Strom > 0) {
        const double Verhaeltnis = Strom / Memcpy;
        std::printf("  %-44s %5.2f  (target >= 0.30)  %s\n", "the one pass encoding ÷ memcpy", Verhaeltnis,
                    Verhaeltnis >= 0.3 ? "holds" : "MISSED");
    }
    return 0;
}
