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

#include <cstring>
#include <string>
#include <vector>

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
// at a time.
void Strom(benchmark::State& state, Richtung d)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::Standardmatrix, {});
    const std::string& Text = Beispieldatei();
    const Paarumwandler Umwandler(Tafel, Alphabetmodus::Standardmatrix, d);
    std::string Ausgabe;
    for (auto _ : state) {
        Zeilenstrom z(Umwandler, d == Richtung::Decodieren);
        Stueckweise(Text, Ausgabe, [&z](std::string_view Stueck, std::string& a) { z.Umwandeln(Stueck, a); });
        z.Beenden(Ausgabe);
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

BENCHMARK_MAIN();
