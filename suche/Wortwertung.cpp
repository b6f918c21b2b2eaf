// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Wortwertung.h"

#include "core/Schluesselwort.h"
#include "suche/Deutschwertung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Quadratschrift {

// The words as a tree of letters: each node's children stand side by side,
// sorted by their letter.
struct Wortwertung::Baum {
    static constexpr std::uint16_t KeinWort = 0xFFFF;
    struct Knoten {
        std::uint32_t Kinder = 0;  // the first child's index
        std::uint16_t Kosten = KeinWort;  // of the word that ends here, in quarter bits
        std::uint16_t Anfangskosten = 0;  // of a word that begins so, in quarter bits
        char Zeichen = 0;
        std::uint8_t Anzahl = 0;  // of children
    };
    std::vector<Knoten> Alle;  // the root first

    // The child of node k for character c, or 0 (the root is nobody's child).
    std::uint32_t Kind(std::uint32_t k, char c) const
    {
        const auto& n = Alle[k];
        for (std::uint32_t i = n.Kinder; i < n.Kinder + n.Anzahl; ++i)
            if (Alle[i].Zeichen == c)
                return i;
        return 0;
    }
};

namespace {

using Eintrag = std::pair<std::string, std::uint32_t>;  // a word and its cost in quarter bits

// A word of the list in the form the square writes it: in Windows-1252 for
// the extended square, and as the 5 x 5 squares write a keyword's letters.
std::string Schreibung(std::string_view Wort, bool Fuenf)
{
    std::string s;
    for (const char c : Wort)
        s += c == 'A' ? '\xE4' : c == 'O' ? '\xF6' : c == 'U' ? '\xFC' : c == 'S' ? '\xDF' : c;
    return Fuenf ? Quadratschreibung(s) : s;
}

// The words of the list with their costs, sorted; a word that two words
// of the list are written as costs what both cost together.
std::vector<Eintrag> Eintraege(bool Fuenf)
{
    std::vector<Eintrag> e;
    e.reserve(Woerterbuch::Anzahl);
    const std::string_view Praefix = Woerterbuch::Praefix;
    std::string Wort;
    const char* p = Woerterbuch::Woerter;
    for (unsigned i = 0; i < Woerterbuch::Anzahl; ++i) {
        Wort.resize(Praefix.find(*p++));
        while (*p != '\0' && Praefix.find(*p) == std::string_view::npos)
            Wort += *p++;
        e.emplace_back(Schreibung(Wort, Fuenf), 2u * static_cast<unsigned>(Woerterbuch::Kosten[i] - '0'));
    }
    std::sort(e.begin(), e.end());
    std::vector<Eintrag> Einmal;
    for (auto& x : e) {
        if (!Einmal.empty() && Einmal.back().first == x.first) {
            const double a = std::exp2(-static_cast<double>(Einmal.back().second) / 4) + std::exp2(-static_cast<double>(x.second) / 4);
            Einmal.back().second = static_cast<std::uint32_t>(std::lround(-4 * std::log2(a)));
        } else {
            Einmal.push_back(std::move(x));
        }
    }
    return Einmal;
}

// The tree of sorted words, breadth first: a node stands for the words
// Von..Bis that share its first Tiefe letters.
Wortwertung::Baum Bauen(const std::vector<Eintrag>& e)
{
    Wortwertung::Baum b;
    struct Offen {
        std::size_t Von, Bis, Tiefe;
        std::uint32_t Knoten;
    };
    std::vector<Offen> Warteschlange{{0, e.size(), 0, 0}};
    b.Alle.emplace_back();
    for (std::size_t q = 0; q < Warteschlange.size(); ++q) {
        auto [Von, Bis, Tiefe, k] = Warteschlange[q];
        if (Von < Bis && e[Von].first.size() == Tiefe) {
            b.Alle[k].Kosten = static_cast<std::uint16_t>(std::min<std::uint32_t>(e[Von].second, Wortwertung::Baum::KeinWort - 1));
            ++Von;
        }
        b.Alle[k].Kinder = static_cast<std::uint32_t>(b.Alle.size());
        for (std::size_t i = Von; i < Bis;) {
            const char c = e[i].first[Tiefe];
            std::size_t j = i + 1;
            while (j < Bis && e[j].first[Tiefe] == c)
                ++j;
            Wortwertung::Baum::Knoten n;
            n.Zeichen = c;
            Warteschlange.push_back({i, j, Tiefe + 1, static_cast<std::uint32_t>(b.Alle.size())});
            b.Alle.push_back(n);
            ++b.Alle[k].Anzahl;
            i = j;
        }
    }
    // How likely a word begins as a node says: its own word and all below
    // it, children standing after their parents.
    std::vector<double> Masse(b.Alle.size());
    for (std::size_t k = b.Alle.size(); k-- > 0;) {
        auto& n = b.Alle[k];
        Masse[k] = n.Kosten == Wortwertung::Baum::KeinWort ? 0 : std::exp2(-n.Kosten / 4.0);
        for (std::uint32_t c = n.Kinder; c < n.Kinder + n.Anzahl; ++c)
            Masse[k] += Masse[c];
        n.Anfangskosten = static_cast<std::uint16_t>(std::clamp(std::lround(-4 * std::log2(Masse[k])), 0L, 0xFFFEL));
    }
    return b;
}

const Wortwertung::Baum& Wortbaum(bool Fuenf)
{
    // Each built on its first use, once.
    if (Fuenf) {
        static const Wortwertung::Baum f = Bauen(Eintraege(true));
        return f;
    }
    static const Wortwertung::Baum z = Bauen(Eintraege(false));
    return z;
}

// A letter of the text as the tree holds it, or '\0' for a gap or another character.
char Buchstabe(char c, bool Fuenf)
{
    const auto u = static_cast<unsigned char>(c);
    if (Fuenf)
        return c >= 'A' && c <= 'Z' ? c : '\0';
    if (c >= 'a' && c <= 'z')
        return c;
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    if (u == 0xE4 || u == 0xF6 || u == 0xFC || u == 0xDF)
        return c;
    if (u == 0xC4 || u == 0xD6 || u == 0xDC)
        return static_cast<char>(u + 0x20);
    return '\0';
}

} // namespace

Wortwertung::Wortwertung(Alphabetmodus Modus, std::uint32_t Zuschlag)
    : Fuenf(IstFuenfMalFuenf(Modus)), Zuschlag(Zuschlag), Trigramme(Modus), Woerter(Wortbaum(Fuenf))
{
}

std::optional<std::uint32_t> Wortwertung::Wortkosten(std::string_view Wort) const
{
    std::uint32_t k = 0;
    for (const char c : Wort) {
        const char b = Buchstabe(c, Fuenf);
        if (b == '\0' || (k = Woerter.Kind(k, b)) == 0)
            return std::nullopt;
    }
    if (Woerter.Alle[k].Kosten == Baum::KeinWort)
        return std::nullopt;
    return Woerter.Alle[k].Kosten;
}

std::uint32_t Wortwertung::Kosten(std::string_view Text) const
{
    Text = Text.substr(0, std::min(Text.size(), Deutschwertung::Wertungslaenge));
    // What each character costs by the trigrams, where no word covers it.
    std::vector<std::uint32_t> Einzeln(Text.size());
    Deutschwertung::Stand z = Trigramme.Beginn();
    for (std::size_t i = 0; i < Text.size(); ++i)
        Einzeln[i] = Trigramme.Zeichenkosten(z, Text[i]);
    std::string Lauf;  // a run of letters, from Text[Von] on
    std::size_t Von = 0;
    std::vector<std::uint32_t> Beste;
    std::uint32_t Summe = 0;
    // The cheapest reading of a run: Beste[j] for its first j letters. The
    // text's last run may end in the beginning of a word: a text may be
    // cut off within one.
    auto Lesen = [&](bool Letzter) {
        const std::size_t m = Lauf.size();
        Beste.assign(m + 1, std::numeric_limits<std::uint32_t>::max());
        Beste[0] = 0;
        const std::uint32_t Fuge = Fuenf ? 0 : Fugenkosten;
        for (std::size_t i = 0; i < m; ++i) {
            Beste[i + 1] = std::min(Beste[i + 1], Beste[i] + Einzeln[Von + i] + Zuschlag);
            const std::uint32_t Vorher = Beste[i] + (i > 0 ? Fuge : 0);
            // The words from i on; a repeated letter may stand for a "Q".
            std::array<std::uint32_t, 4> Orte{0};
            std::size_t n = 1;
            for (std::size_t j = i; j < m && n > 0; ++j) {
                std::array<std::uint32_t, 4> Neu{};
                std::size_t a = 0;
                const bool AuchQ = Fuenf && j > 0 && Lauf[j] == Lauf[j - 1];
                for (std::size_t o = 0; o < n; ++o) {
                    if (const std::uint32_t k = Woerter.Kind(Orte[o], Lauf[j]); k != 0 && a < Neu.size())
                        Neu[a++] = k;
                    if (AuchQ)
                        if (const std::uint32_t k = Woerter.Kind(Orte[o], 'Q'); k != 0 && a < Neu.size())
                            Neu[a++] = k;
                }
                Orte = Neu;
                n = a;
                for (std::size_t o = 0; o < n; ++o) {
                    const auto& k = Woerter.Alle[Orte[o]];
                    if (k.Kosten != Baum::KeinWort)
                        Beste[j + 1] = std::min<std::uint32_t>(Beste[j + 1], Vorher + k.Kosten);
                    if (Letzter && j + 1 == m)
                        Beste[m] = std::min<std::uint32_t>(Beste[m], Vorher + k.Anfangskosten);
                }
            }
        }
        Summe += Beste[m];
        Lauf.clear();
    };
    // Where the last run ends: only gaps after it.
    const std::size_t Ende = Text.find_last_not_of(" \n") + 1;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (const char b = Buchstabe(Text[i], Fuenf); b != '\0') {
            if (Lauf.empty())
                Von = i;
            Lauf += b;
            continue;
        }
        Lesen(i == Ende);
        Summe += Einzeln[i] + (Fuenf || Text[i] == ' ' || Text[i] == '\n' || (Text[i] >= '0' && Text[i] <= '9') ? 0 : Zuschlag);
    }
    Lesen(true);
    return Summe;
}

std::int32_t Wortwertung::Wertung(std::string_view Text) const
{
    return Deutschwertung::Wertung(Kosten(Text), std::min(Text.size(), Deutschwertung::Wertungslaenge));
}

} // namespace Quadratschrift
