#pragma once

#include "core/Deutschwertung.h"
#include "core/Grundtypen.h"

#include <atomic>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

// A key the search reports, with the score of its decoded text.
struct Suchtreffer {
    std::int32_t Schluessel = 0;
    std::int32_t Wertung = 0;
    friend constexpr bool operator==(const Suchtreffer&, const Suchtreffer&) = default;
};

// The order of the report: the better score first, on a tie the smaller
// key. It is a total order, so the result never depends on which thread or
// which part of the key range found a key first.
constexpr bool Vorrangig(const Suchtreffer& a, const Suchtreffer& b)
{
    return a.Wertung != b.Wertung ? a.Wertung > b.Wertung : a.Schluessel < b.Schluessel;
}

// The best hits offered so far, at most Hoechstzahl of them (0: all).
class Bestenliste {
public:
    explicit Bestenliste(std::size_t Hoechstzahl) : Grenze(Hoechstzahl) {}

    void Anbieten(const Suchtreffer& Treffer);
    void Aufnehmen(const Bestenliste& Andere);
    std::size_t Anzahl() const { return Treffer.size(); }
    // All hits offered, also those not kept.
    std::uint64_t Angeboten() const { return Gezaehlt; }
    // Best first.
    std::vector<Suchtreffer> Sortiert() const;

private:
    std::size_t Grenze;
    std::uint64_t Gezaehlt = 0;
    std::vector<Suchtreffer> Treffer;  // a heap with the worst on top while Grenze is set
};

// Tries keys of a keyed mode against a ciphertext, one range of keys at a
// time; any number of threads may search disjoint ranges with one object.
//
// With a known start of the plain text, a key is a hit when the decoded
// text as a decoding run prints it (lines restored, '\n' after each line)
// begins with that start; the search fills each key's square only as far
// as the first pairs need it and drops the key as soon as a pair can no
// longer come out right, which never drops a hit. Without it, every key is
// scored by how much its decoded text reads like German; a key whose first
// characters read like noise is dropped before the whole text is scored.
class Schluesselsuche {
public:
    // Modus: one of the two keyed modes; Geheimtext as a run reads it
    // (Windows-1252, '\n' between lines); Anfang with '\n' for a line end.
    Schluesselsuche(Alphabetmodus Modus, std::string_view Geheimtext, std::optional<std::string> Anfang);
    ~Schluesselsuche();
    Schluesselsuche(const Schluesselsuche&) = delete;
    Schluesselsuche& operator=(const Schluesselsuche&) = delete;

    // How many characters of a ciphertext ('\n' counted) a search with a
    // start of this length looks at: its first so many give the same result
    // as the whole text, so no more need be read.
    static std::size_t Textbedarf(std::size_t Anfangslaenge);

    // False when no key can give the start: its line ends, its length or a
    // character that no square can yield don't fit the text.
    bool Moeglich() const;

    // Tries the keys Von..Bis (inclusive) and offers every hit. Abbruch, when
    // it becomes true, ends the run after the key at hand. Returns how many
    // keys were tried.
    std::uint64_t Durchsuchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                              const std::atomic<bool>* Abbruch = nullptr) const;

    // The decoded text of a key as the search sees it: the first
    // characters a score or the start needs, lines restored.
    std::string Entschluesselt(std::int32_t Schluessel) const;

    struct Daten;

private:
    std::unique_ptr<Daten> d;
};

} // namespace Quadratschrift
