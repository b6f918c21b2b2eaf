// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suche/Deutschwertung.h"

#include "core/Grundtypen.h"
#include "core/Prozessor.h"

#include <array>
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
// The extended square holds the slash twice, and a run decodes a slash of
// the ciphertext from the later of its two cells only, so that with the
// right key some pairs come out wrong. The search reads a pair with a slash
// from either cell, and the pair "//" (which a run reads as "/Q") from both
// in either order.
//
// With a known start of the plain text, a key is a hit when the decoded
// text (lines restored, '\n' after each line) begins with that start under
// some reading of its slashes, the reading of a decoding run included; the
// search fills each key's square only as far as the first pairs need it and
// drops the key as soon as a pair can no longer come out right, which never
// drops a hit. Without it, every key is scored by how much its decoded text
// reads like German, each pair with a slash read as it reads best; a key
// whose first characters read like noise is dropped before the whole text
// is scored.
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
    // w: the search's own way, or the plain decoding and score of every
    // key that the tests hold it against.
    std::uint64_t Durchsuchen(std::int64_t Von, std::int64_t Bis, Bestenliste& Treffer,
                              const std::atomic<bool>* Abbruch = nullptr, Weg w = Weg::Schnell) const;

    // The decoded text of a key as a decoding run prints it: the first
    // characters a score or the start needs, lines restored.
    std::string Entschluesselt(std::int32_t Schluessel) const;

    // The cost of each look at the start of a key's decoded text before it
    // is scored in full (its first 24 and 96 characters), or none where the
    // key fails it or does not get to it: the search's own way, or the plain
    // decoding and score it is held against.
    std::array<std::optional<std::uint32_t>, 2> Vorschaukosten(std::int32_t Schluessel, Weg w = Weg::Schnell) const;

    // The lower bound of the first look's cost that the search checks
    // before the square is complete, and the look's cost itself, decoded
    // plainly; none where it checks no such bound.
    std::optional<std::array<std::uint32_t, 2>> Erstschranke(std::int32_t Schluessel) const;

    // False when no pair of the text is in the square: then every key
    // decodes it alike, and there is nothing to search.
    bool Entschluesselbar() const;

    // How many characters a score covers ('\n's included), and how many of
    // them the square deciphers (the rest are copied as they stand).
    std::size_t Wertungszeichen() const;
    std::size_t Quadratzeichen() const;

    // With a known start: how likely a wrong key fits it by chance, as the
    // binary logarithm of the share of keys (each pair the start covers
    // decodes to one of its allowed characters in about that share of the
    // squares, the readings of a slash counted); none without a start.
    std::optional<double> Zufallsbits() const;

    Alphabetmodus Modus() const;

    struct Daten;

private:
    std::unique_ptr<Daten> d;
};

// A range of keys, both ends included.
struct Schluesselbereich {
    std::int64_t Von = 0;
    std::int64_t Bis = 0;
    friend constexpr bool operator==(const Schluesselbereich&, const Schluesselbereich&) = default;
};

// In the extended mode key k and k + 2^31 (mod 2^32) give the same cipher:
// their generator states differ by 2^31 at every draw, which moves every
// row and column drawn by 5 of 10, a shift of the square around its border
// that leaves every pair's result as it is. Only the lookup of a slash may
// differ, since the later of the two slash cells may be the other one after
// the shift; the search reads slashes from either cell, so a key and its
// partner search alike. The partner of a key, or none in the 5 x 5 modes
// (there the shift is 2.5 cells and changes the square).
std::optional<std::int32_t> Partnerschluessel(Alphabetmodus Modus, std::int32_t Schluessel);

// The parts of Von..Bis to search so that no cipher is tried twice: in the
// extended mode the negative keys whose partner lies in the range too are
// left out. Each hit stands for itself and its partner.
std::vector<Schluesselbereich> Suchbereiche(Alphabetmodus Modus, std::int64_t Von, std::int64_t Bis);

} // namespace Quadratschrift
