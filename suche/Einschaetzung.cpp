// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Einschaetzung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Quadratschrift {

namespace {

// A wrong key stands this many scales above the next wrong one in one
// search of 2^10 (the gap at the top of an exponential tail is itself
// exponential): the false rate the word "sicher" is held to.
const double Sicherheitsfaktor = std::log(1024.0);
// And never by less than this many bits over the characters scored, so
// that a tail fitted too steep (scores that hardly differ) does not make
// any small lead sure.
constexpr double Mindestabstand = 8;
// The wrong keys a fit needs, and the most it uses: the top of the tail.
constexpr std::size_t Mindestprobe = 8;
constexpr std::size_t Hoechstprobe = 32;
// Where a run has too few wrong keys: the scale of their tail, in bits
// over the characters scored, as fitted on the German texts measured (the
// largest of the usual ones), which had up to Vorgabelaenge characters. A
// longer text's wrong keys spread further: the scale of a sum of costs
// grows as the square root of the characters summed.
constexpr double Vorgabeskala = 4;
constexpr double Vorgabelaenge = 60;

// Where the best wrong key of the whole space is expected, and the scale
// of the wrong keys' tail, in hundredths of a bit a character.
struct Rauschlage {
    double Beste = -std::numeric_limits<double>::infinity();
    double Skala = 0;
    double Fit = 0;
};

// Falsche: the scores of the wrong keys, best first.
Rauschlage Schaetzen(const std::vector<double>& Falsche, double Ausdehnung, Alphabetmodus Modus, std::size_t Zeichen,
                     std::size_t Quadratzeichen)
{
    const double Je = 100.0 / static_cast<double>(std::max<std::size_t>(Zeichen, 1));  // one bit over the text
    Rauschlage r;
    if (Falsche.size() >= Mindestprobe) {
        // The scale of an exponential tail by its mean excess over the
        // lowest score used, widened by one standard error of the fit.
        const std::size_t k = std::min(Falsche.size(), Hoechstprobe);
        double Summe = 0;
        for (std::size_t i = 0; i + 1 < k; ++i)
            Summe += Falsche[i] - Falsche[k - 1];
        const double Fit = Summe / static_cast<double>(k - 1);
        r.Fit = Fit;
        r.Skala = std::max(Fit, Je / 4) * (1 + 1 / std::sqrt(static_cast<double>(k - 1)));
        r.Beste = Falsche.front() + r.Skala * Ausdehnung;
        return r;
    }
    r.Skala = Vorgabeskala * Je * std::max(1.0, std::sqrt(static_cast<double>(Zeichen) / Vorgabelaenge));
    if (!Falsche.empty())
        r.Beste = Falsche.front() + r.Skala * Ausdehnung;
    // A part of the space says little of where its best wrong key lies.
    if (Ausdehnung > std::log(2.0))
        r.Beste = std::max(r.Beste, static_cast<double>(Rauschwertung(Modus, Quadratzeichen)));
    return r;
}

Befund Stufe(double Wertung, const std::vector<double>& Falsche, const Rauschlage& r, std::size_t Zeichen)
{
    Befund b;
    b.Rauschen = r.Beste;
    b.Skala = r.Skala;
    b.Fit = r.Fit;
    b.BesteFalsche = Falsche.empty() ? -std::numeric_limits<double>::infinity() : Falsche.front();
    b.Abstand = std::max(Sicherheitsfaktor * r.Skala, Mindestabstand * 100.0 / static_cast<double>(std::max<std::size_t>(Zeichen, 1)));
    b.Wort = Wertung <= r.Beste                ? Sicherheit::Rauschen
             : Wertung - r.Beste >= b.Abstand ? Sicherheit::Sicher
                                               : Sicherheit::Unsicher;
    return b;
}

} // namespace

double Schluesselraum(Alphabetmodus Modus) { return IstFuenfMalFuenf(Modus) ? 4294967296.0 : 2147483648.0; }

std::vector<Befund> Einschaetzen(const Schluesselsuche& Suche, const std::vector<Suchtreffer>& Beste,
                                 std::uint64_t Durchsucht)
{
    std::vector<Befund> Worte(Beste.size());
    if (Beste.empty())
        return Worte;
    const Alphabetmodus Modus = Suche.Modus();
    const double Raum = Schluesselraum(Modus);
    const double Gesucht = std::clamp(static_cast<double>(Durchsucht), 1.0, Raum);
    // The evidence is the top of the list; a hit below it is below every
    // one of the top, which is as far as its word can tell.
    const std::size_t n = std::min(Beste.size(), Probenzahl);
    std::vector<std::string> Texte;
    Texte.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        Texte.push_back(Suche.Entschluesselt(Beste[i].Schluessel));

    if (const auto Bits = Suche.Zufallsbits()) {
        const double Erwartet = Gesucht * std::exp2(*Bits);
        if (Erwartet <= 1) {
            const bool Einig = std::all_of(Texte.begin(), Texte.end(), [&](const std::string& t) { return t == Texte[0]; });
            for (Befund& b : Worte)
                b.Wort = Einig && Erwartet * 1024 <= 1 ? Sicherheit::Sicher : Sicherheit::Unsicher;
            return Worte;
        }
    }

    const double Ausdehnung = std::log(Raum / Gesucht);
    const std::size_t Zeichen = Suche.Wertungszeichen();
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> Falsche;
        for (std::size_t j = 0; j < n; ++j)
            if (Texte[j] != Texte[i])
                Falsche.push_back(Beste[j].Wertung);
        const Rauschlage r = Schaetzen(Falsche, Ausdehnung, Modus, Zeichen, Suche.Quadratzeichen());
        Worte[i] = Stufe(Beste[i].Wertung, Falsche, r, Zeichen);
    }
    return Worte;
}

std::int32_t Rauschwertung(Alphabetmodus Modus, std::size_t Zeichen)
{
    // The best wrong score of a search grows by about the same for each
    // doubling of the keys; the search benchmark measures it in windows of
    // 2^20 and 2^24 keys on German texts and carries it on to 2^32 (the
    // mean over its texts, in bits a character): 3.09, 3.86, 4.08 and 4.63
    // at 20, 30, 40 and 60 letters in the 5 x 5 squares, 5.56, 6.04 and
    // 6.41 at 20, 30 and 40 characters in the extended one (there, at 60,
    // hardly a wrong key passes the first looks). The curve a - b / sqrt(n)
    // through them is within 0.1 bits of each.
    const bool Fuenf = IstFuenfMalFuenf(Modus);
    const double a = Fuenf ? 6.73 : 8.47;
    const double b = Fuenf ? 16.3 : 13.0;
    const double n = static_cast<double>(std::max<std::size_t>(Zeichen, 1));
    return -static_cast<std::int32_t>(std::lround(std::max(a - b / std::sqrt(n), 0.0) * 100));
}

const char* Einschaetzung(Sicherheit s)
{
    switch (s) {
    case Sicherheit::Sicher:
        return "sicher";
    case Sicherheit::Unsicher:
        return "unsicher";
    case Sicherheit::Rauschen:
        break;
    }
    return "Rauschen";
}

} // namespace Quadratschrift
