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
// first in the whole key space, by the wrong keys' fitted tail. Then where
// right keys are lost (dropped by a look, or kept and outscored), the same
// carry of the tail checked from a 256th of each window to the window, how
// many of the best keys a run must keep for the right key to be among them,
// and with --ganz K the first K texts of each row of German searched over
// the whole key space beside what their window's tail expects.

#include "suche/Einschaetzung.h"
#include "suche/Rangfolge.h"
#include "suche/Schluesselsuche.h"
#include "suche/Schnellfuellung.h"
#include "suche/Suchlauf.h"
#include "suche/Deutschwertung.h"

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


void Zusammenfassen()
{
    const auto& r = Raten();
    std::printf("\nOne thread, keys per second and as a multiple of the plain fill; the whole key space on %u cores\n"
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
            const double Ganz = (std::string_view(Modus) == "erweitert" ? 2147483648.0 : 4294967296.0) / (a->second * static_cast<double>(Kerne()));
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
    std::string Geheim;
    std::int32_t Schluessel = 0;
    bool Zuerst = false;      // the right key came first in the window
    double ZuerstImRaum = 0;  // how likely it comes first in the whole space, by the fitted tail
    bool Sicher = false;      // the right key is "sicher"
    bool FalschSicher = false;  // a wrong key is
    double Skala = 0;         // of the first hit's tail, in bits over the text
    double Abstand = 0;       // the margin "sicher" needs above the expected best wrong key, in bits
    // Where the right key is lost: how many looks it passed (2: all), its
    // score from the full decode, its place among the window's hits (-1:
    // not among them), and the chance it would come first in the whole
    // space if no look dropped it, by the window's wrong keys' tail.
    int Blicke = 2;
    double Richtig = 0;
    int Platz = -1;
    double OhneBlicke = 0;
    double BesteFalsche = -1e9;  // of the window
    double Fit = 0;              // the scale of the window's wrong keys' tail
    std::size_t Zeichen = 0;     // that the score covers
    // From a 256th of the window: its best wrong key and the chance of the
    // right key to come first, as the part's tail expects them (none: NaN).
    double TeilErwartet = std::nan("");
    double TeilChance = std::nan("");
    double TeilBeste = 0;
    double TeilFit = 0;
    // A search of the whole space: the right key first, and the best wrong key.
    bool Ganz = false;
    bool GanzZuerst = false;
    double GanzBesteFalsche = -1e9;
};

// The scale of the wrong keys' tail as Einschaetzen fits it: the mean
// excess of the best 32 over the last of them.
double Tailskala(const std::vector<double>& Falsche)
{
    const std::size_t k = std::min<std::size_t>(Falsche.size(), 32);
    if (k < 8)
        return 0;
    double Summe = 0;
    for (std::size_t i = 0; i + 1 < k; ++i)
        Summe += Falsche[i] - Falsche[k - 1];
    return Summe / static_cast<double>(k - 1);
}

// The chance that no wrong key of a space Faktor times the window's comes
// above Wertung, by the window's tail.
double ErsterImRaum(double Wertung, double BesteFalsche, double Fit, double Faktor)
{
    if (Fit <= 0)
        return Wertung > BesteFalsche ? 1 : 0;
    return std::exp(-Faktor * std::exp(-(Wertung - BesteFalsche) / Fit));
}

// The chance that fewer than K wrong keys of the space come above Wertung:
// their number is Poisson, with the mean the tail gives.
double UnterDenBesten(double Wertung, double BesteFalsche, double Fit, double Faktor, int K)
{
    if (Fit <= 0)
        return Wertung > BesteFalsche ? 1 : 0;
    const double Mittel = Faktor * std::exp(-(Wertung - BesteFalsche) / Fit);
    if (Mittel <= 0)
        return 1;
    double Summe = 0;
    for (int i = 0; i < K; ++i)  // in logarithms: a mean of thousands underflows e^-mean
        Summe += std::exp(-Mittel + i * std::log(Mittel) - std::lgamma(i + 1.0));
    return std::min(Summe, 1.0);
}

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

// A search of the whole space keeps its Kandidatenzahl best keys by the
// trigrams alone for the final order: the chance that the right key is
// among them, by the trigram scores of the window's wrong keys carried to
// the whole space (Faktor times the window) by their fitted tail.
double ImVorrat(const Schluesselsuche& s, const std::vector<Suchtreffer>& Roh, const std::string& Richtig, double Faktor)
{
    std::vector<double> Falsche;
    double Wertung = 0;
    bool Gefunden = false;
    for (const Suchtreffer& t : Roh) {
        if (!Gefunden && s.Entschluesselt(t.Schluessel) == Richtig) {
            Wertung = t.Wertung;
            Gefunden = true;
        } else {
            Falsche.push_back(t.Wertung);
        }
    }
    const double Fit = Tailskala(Falsche);
    if (!Gefunden || Fit <= 0)
        return Gefunden ? 1 : 0;
    // How many wrong keys of the space score above it: Poisson with mean m.
    const double m = Faktor * std::exp(-(Wertung - Falsche.front()) / Fit);
    double Summe = 0;
    for (std::size_t k = 0; k < Kandidatenzahl; ++k)
        Summe += std::exp(-m + static_cast<double>(k) * std::log(std::max(m, 1e-300)) - std::lgamma(static_cast<double>(k) + 1));
    return std::min(Summe, 1.0);
}

// The word score's full weight in the final order for the 5 x 5 and the
// extended square (--wortgewicht A,B; below 0: the search's own).
double Wortgewichte[2] = {-1, -1};

void FensterSuchen(Fenster& f, std::int64_t Breite)
{
    const Reihe& r = *f.r;
    std::mt19937 Zufall(static_cast<unsigned>(f.Schluessel));
    Alphabetmodus Verschluesselung = r.Modus;
    if (r.Was == Art::AndererModus)
        Verschluesselung = r.Modus == Alphabetmodus::Standardalphabet ? Alphabetmodus::Standardmatrix : Alphabetmodus::Standardalphabet;
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Verschluesselung, [&f] { return std::to_string(f.Schluessel); });
    f.Geheim = NachrichtBearbeiten(f.Klar + "\n", Tafel, Verschluesselung, Richtung::Codieren);
    const Schluesselsuche s(r.Modus, f.Geheim, std::nullopt);
    const bool Echt = r.Was == Art::Deutsch || r.Was == Art::MitLuecken;
    const std::string Richtig = Echt ? s.Entschluesselt(f.Schluessel) : std::string();
    const auto Raum = static_cast<std::int64_t>(Schluesselraum(r.Modus));
    const std::int64_t Unten = r.Modus == Alphabetmodus::Standardalphabet ? INT32_MIN : 0;
    const std::int64_t Von = std::clamp<std::int64_t>(std::int64_t{f.Schluessel} - static_cast<std::int64_t>(Zufall() % static_cast<unsigned>(Breite)),
                                                      Unten, Unten + Raum - Breite);
    // German is searched in 256 parts, each with its own list, and the
    // first part's tail is carried to the window.
    Bestenliste l(Kandidatenzahl);
    if (Echt && Breite >= std::int64_t{1} << 16) {
        const std::int64_t Teil = Breite / 256;
        for (std::int64_t a = Von; a < Von + Breite; a += Teil) {
            Bestenliste t(Kandidatenzahl);
            s.Durchsuchen(a, a + Teil - 1, t);
            l.Aufnehmen(t);
            // The tail by the trigrams, from the top of the part's list.
            std::vector<double> Falsche;
            const auto Sortiert = t.Sortiert();
            for (std::size_t i = 0; i < std::min(Sortiert.size(), Probenzahl); ++i)
                if (s.Entschluesselt(Sortiert[i].Schluessel) != Richtig)
                    Falsche.push_back(Sortiert[i].Wertung);
            const double Fit = Tailskala(Falsche);
            if (a == Von && Fit > 0) {
                f.TeilErwartet = Falsche.front() + Fit * std::log(256.0);
                f.TeilChance = -1;  // set once the right key's score is known
                f.TeilBeste = Falsche.front();
                f.TeilFit = Fit;
            }
        }
    } else {
        s.Durchsuchen(Von, Von + Breite - 1, l);
    }
    const double Gewicht = Wortgewichte[r.Modus == Alphabetmodus::Standardalphabet ? 0 : 1];
    const auto Roh = l.Sortiert();
    const auto Liste = Rangfolge(s, Roh, Gewicht < 0 ? -1 : Gewicht * Gewichtsanteil(s.Wertungszeichen()));
    const auto Worte = Einschaetzen(s, Liste, static_cast<std::uint64_t>(Breite));
    const double Vorrat = Echt ? ImVorrat(s, Roh, Richtig, static_cast<double>(Raum) / static_cast<double>(Breite)) : 0;
    if (Echt) {
        const auto Kosten = s.Vorschaukosten(f.Schluessel, Weg::Schlicht);
        f.Blicke = Kosten[1] ? 2 : Kosten[0] ? 1 : 0;
        f.Richtig = Deutschwertung(r.Modus).Wertung(Richtig);
        // By the trigrams alone, as the parts' tails are.
        std::vector<double> Falsche;
        for (std::size_t i = 0; i < Roh.size(); ++i) {
            if (s.Entschluesselt(Roh[i].Schluessel) == Richtig) {
                if (f.Platz < 0) {
                    f.Platz = static_cast<int>(i);
                    f.Richtig = Roh[i].Wertung;  // with the slashes read as the search reads them
                }
            } else if (Falsche.size() < Probenzahl) {
                Falsche.push_back(Roh[i].Wertung);
            }
        }
        if (!Falsche.empty())
            f.BesteFalsche = Falsche.front();
        f.Fit = Tailskala(Falsche);
        f.OhneBlicke = ErsterImRaum(f.Richtig, f.BesteFalsche, f.Fit, static_cast<double>(Raum) / static_cast<double>(Breite));
    }
    f.Zeichen = s.Wertungszeichen();
    if (f.TeilChance < 0)
        f.TeilChance = ErsterImRaum(f.Richtig, f.TeilBeste, f.TeilFit, 256);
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
            f.ZuerstImRaum = Vorrat * std::exp(-Ueber);
        }
    }
}

// The same text searched over the whole key space.
void GanzSuchen(Fenster& f, unsigned Threads)
{
    const Schluesselsuche s(f.r->Modus, f.Geheim, std::nullopt);
    const std::string Richtig = s.Entschluesselt(f.Schluessel);
    Suchlauf Lauf(s, INT32_MIN, INT32_MAX, Kandidatenzahl, Threads);
    const double Gewicht = Wortgewichte[f.r->Modus == Alphabetmodus::Standardalphabet ? 0 : 1];
    const auto Alle = Rangfolge(s, Lauf.Ergebnis().Sortiert(), Gewicht < 0 ? -1 : Gewicht * Gewichtsanteil(s.Wertungszeichen()));
    f.Ganz = true;
    for (std::size_t i = 0; i < Alle.size(); ++i) {
        const bool Wahr = s.Entschluesselt(Alle[i].Schluessel) == Richtig;
        if (i == 0)
            f.GanzZuerst = Wahr;
        if (!Wahr) {
            f.GanzBesteFalsche = Alle[i].Wertung;
            break;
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
void Reichweite(const char* Datei, int Bits, std::size_t Texte, unsigned Threads, const std::string& Auswahl,
                std::size_t Ganze, bool Einzeln)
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
    const auto Gewaehlt = [&Auswahl](std::size_t i) {
        return Auswahl.empty() || ("," + Auswahl + ",").find("," + std::to_string(i) + ",") != std::string::npos;
    };
    for (std::size_t i = 0; i < std::size(Reihen); ++i)
        for (std::size_t t = 0; t < Texte; ++t) {
            const Reihe& r = Reihen[i];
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
            if (Gewaehlt(i))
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
    // Some texts of each row of German searched over the whole space too, one after another.
    const auto GanzBeginn = std::chrono::steady_clock::now();
    std::map<const Reihe*, std::size_t> Gesucht;
    for (Fenster& f : Alle)
        if ((f.r->Was == Art::Deutsch || f.r->Was == Art::MitLuecken) && Gesucht[f.r]++ < Ganze)
            GanzSuchen(f, Threads);
    const double GanzSekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - GanzBeginn).count();
    const auto Faktor = [Bits](const Reihe& r) { return Schluesselraum(r.Modus) / static_cast<double>(std::int64_t{1} << Bits); };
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
        if (n == 0)
            continue;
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

    // Where the right keys are lost: dropped by a look, or kept and
    // outscored; and what the whole space would give without the looks.
    std::printf("\nWhere the right key is lost (texts of German; chance: the mean chance to come first in the whole space,\n"
                "by the window's fitted tail, as the run orders the keys, and by the trigrams alone if no look dropped\n"
                "the key; its trigram score and the best wrong key's of the window, medians, in bits over the text):\n");
    std::printf("  %-31s %8s %8s %8s %9s %9s %9s %9s %9s\n", "row", "look 1", "look 2", "first", "beaten", "chance",
                "no looks", "right", "wrong");
    for (const Reihe& r : Reihen) {
        if (r.Was != Art::Deutsch && r.Was != Art::MitLuecken)
            continue;
        int n = 0;
        std::array<int, 2> Fallen{};
        int Erste = 0;
        int Geschlagen = 0;
        double Chance = 0;
        double Ohne = 0;
        std::vector<double> Rechts;
        std::vector<double> Falsch;
        for (const Fenster& f : Alle) {
            if (f.r != &r)
                continue;
            ++n;
            if (f.Blicke < 2)
                ++Fallen[static_cast<std::size_t>(f.Blicke)];
            else if (f.Platz == 0)
                ++Erste;
            else
                ++Geschlagen;
            Chance += f.ZuerstImRaum;
            Ohne += f.OhneBlicke;
            const double Je = static_cast<double>(f.Zeichen) / 100.0;
            Rechts.push_back(f.Richtig * Je);
            Falsch.push_back(f.BesteFalsche * Je);
        }
        if (n == 0)
            continue;
        std::sort(Rechts.begin(), Rechts.end());
        std::sort(Falsch.begin(), Falsch.end());
        std::printf("  %-31s %8d %8d %8d %9d %8.0f%% %8.0f%% %9.1f %9.1f\n", r.Name, Fallen[0], Fallen[1], Erste, Geschlagen,
                    100 * Chance / n, 100 * Ohne / n, Rechts[Rechts.size() / 2], Falsch[Falsch.size() / 2]);
    }
    if (Einzeln) {
        std::printf("\nEach text of German: the row, its score with the right key and the window's best wrong key (hundredths\n"
                    "of a bit a character), the scale, the chance to come first in the whole space, the looks passed, the text:\n");
        for (const Fenster& f : Alle)
            if (f.r->Was == Art::Deutsch || f.r->Was == Art::MitLuecken)
                std::printf("  %-31s %6.0f %6.0f %6.1f %5.0f%% %d  %s\n", f.r->Name, f.Richtig, f.BesteFalsche, f.Fit,
                            100 * f.OhneBlicke, f.Blicke, f.Klar.c_str());
    }
    // The carry checked within the window: from a 256th of it to all of it.
    std::printf("\nThe fitted tail carried over 2^8, from a 256th of the window to the window, against the window searched:\n"
                "the mean chance of the right key to come first as expected and the share that did; the error of\n"
                "the window's best wrong key as expected (median and range, bits over the text; above 0: expected too high):\n");
    std::printf("  %-31s %6s %9s %7s %8s %18s\n", "row", "texts", "expected", "first", "error", "range");
    for (const Reihe& r : Reihen) {
        int n = 0;
        double Erwartet = 0;
        int Zuerst = 0;
        std::vector<double> Fehler;
        for (const Fenster& f : Alle) {
            if (f.r != &r || std::isnan(f.TeilChance))
                continue;
            ++n;
            Erwartet += f.TeilChance;
            Zuerst += f.Platz == 0 ? 1 : 0;  // first by the trigrams, as the tail is fitted
            Fehler.push_back((f.TeilErwartet - f.BesteFalsche) * static_cast<double>(f.Zeichen) / 100.0);
        }
        if (n == 0)
            continue;
        std::sort(Fehler.begin(), Fehler.end());
        std::printf("  %-31s %6d %8.0f%% %6.0f%% %8.1f %8.1f .. %6.1f\n", r.Name, n, 100 * Erwartet / n, 100.0 * Zuerst / n,
                    Fehler[Fehler.size() / 2], Fehler.front(), Fehler.back());
    }
    // How many of the best keys a run must keep so that the right key is among them.
    std::printf("\nThe right key among the K best of the whole space (mean chance by the window's fitted tail; for a\n"
                "second score that ranks the kept keys again):\n  %-31s", "row");
    constexpr int Behalten[] = {1, 4, 16, 64, 256, 1024, 4096};
    for (const int K : Behalten)
        std::printf(" %7d", K);
    std::printf("\n");
    for (const Reihe& r : Reihen) {
        if (r.Was != Art::Deutsch && r.Was != Art::MitLuecken)
            continue;
        std::vector<const Fenster*> Texte;
        for (const Fenster& f : Alle)
            if (f.r == &r && f.Blicke == 2)
                Texte.push_back(&f);
        if (Texte.empty())
            continue;
        std::printf("  %-31s", r.Name);
        for (const int K : Behalten) {
            double Summe = 0;
            for (const Fenster* f : Texte)
                Summe += UnterDenBesten(f->Richtig, f->BesteFalsche, f->Fit, Faktor(r), K);
            std::printf(" %6.0f%%", 100 * Summe / static_cast<double>(Texte.size()));
        }
        std::printf("\n");
    }
    // The tail carried from the window to the whole space against searches of it.
    bool Kopf = false;
    for (const Fenster& f : Alle) {
        if (!f.Ganz)
            continue;
        if (!Kopf) {
            std::printf("\nThe window's tail against searches of the whole space (%.0f s on %u threads), in hundredths of a bit a\n"
                        "character: the right key, the window's best wrong key, the best wrong key of the space as the tail\n"
                        "expects it (fitted scale) and as searched; the chance to come first by the tail, and whether it did:\n",
                        GanzSekunden, Threads);
            std::printf("  %-31s %12s %7s %7s %9s %9s %7s %7s %6s\n", "row", "key", "right", "wrong", "expected", "searched",
                        "scale", "chance", "first");
            Kopf = true;
        }
        const double F = Faktor(*f.r);
        std::printf("  %-31s %12d %7.0f %7.0f %9.0f %9.0f %7.1f %6.0f%% %6s\n", f.r->Name, f.Schluessel, f.Richtig,
                    f.BesteFalsche, f.BesteFalsche + f.Fit * std::log(F), f.GanzBesteFalsche, f.Fit,
                    100 * ErsterImRaum(f.Richtig, f.BesteFalsche, f.Fit, F), f.GanzZuerst ? "yes" : "no");
    }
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
    // --threads N: the table's windows, texts a row and threads;
    // --wortgewicht A,B: the word score's weight in the final order, 5 x 5
    // and extended, in place of the search's own (to measure it).
    bool Tabelle = true;
    bool Raten = true;
    std::string Saetze = "saetze.txt";
    int Bits = 24;
    std::size_t Texte = 40;
    unsigned Threads = std::min(8u, Kerne());
    std::string Auswahl;
    std::size_t Ganze = 0;
    bool Einzeln = false;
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
        else if (a == "--einzeln")
            Einzeln = true;
        else if (i + 1 < argc && a == "--reihen")
            Auswahl = argv[i + 1], Genommen = 2;
        else if (i + 1 < argc && a == "--ganz")
            Ganze = static_cast<std::size_t>(std::atoi(argv[i + 1])), Genommen = 2;
        else if (i + 1 < argc && a == "--wortgewicht")
            std::sscanf(argv[i + 1], "%lf,%lf", &Wortgewichte[0], &Wortgewichte[1]), Genommen = 2;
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
        Reichweite(Saetze.c_str(), Bits, Texte, Threads, Auswahl, Ganze, Einzeln);
    return 0;
}
