// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Geheimtextlesung.h"

#include "core/Alphabete.h"
#include "core/Textregeln.h"

#include <algorithm>

namespace Quadratschrift {

namespace {

bool Leerraum(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool ImStandardalphabet(char c) { return Standardalphabet.find(c) != std::string_view::npos; }

// The words of a text between its white space.
std::vector<std::string_view> Woerter(std::string_view Text)
{
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < Text.size()) {
        while (i < Text.size() && Leerraum(Text[i]))
            ++i;
        std::size_t j = i;
        while (j < Text.size() && !Leerraum(Text[j]))
            ++j;
        if (j > i)
            w.push_back(Text.substr(i, j - i));
        i = j;
    }
    return w;
}

// Groups of five or of ten: all but the last of one of these lengths, the
// last no longer, and at least two of them.
bool InGruppen(const std::vector<std::string_view>& w)
{
    if (w.size() < 2)
        return false;
    const std::size_t Breite = w.front().size();
    if (Breite != 5 && Breite != 10)
        return false;
    return std::all_of(w.begin(), w.end() - 1, [Breite](std::string_view g) { return g.size() == Breite; })
           && w.back().size() <= Breite;
}

// A line of odd length before the last: a run writes every line in pairs.
bool UmbrochenUngerade(const std::vector<std::string_view>& Zeilen)
{
    return Zeilen.size() >= 2
           && std::any_of(Zeilen.begin(), Zeilen.end() - 1, [](std::string_view z) { return z.size() % 2 == 1; });
}

} // namespace

GelesenerGeheimtext GeheimtextLesen(Alphabetmodus Modus, std::string_view Text)
{
    GelesenerGeheimtext g;
    std::string t(Text);
    // What follows the last character is not the ciphertext's.
    while (!t.empty() && Leerraum(t.back()))
        t.pop_back();
    // Line ends there are only the end of the text; a space or a tab would
    // be a character of the extended square.
    const std::string_view Rest = Text.substr(t.size());
    if (!IstFuenfMalFuenf(Modus) && Rest.find_first_not_of('\n') != std::string_view::npos)
        g.Hinweise.emplace_back("Leerraum am Ende des Geheimtexts wird nicht mitgelesen.");
    if (t.empty())
        return g;
    if (IstFuenfMalFuenf(Modus)) {
        const bool Gross = std::any_of(t.begin(), t.end(), ImStandardalphabet);
        const bool Klein = std::any_of(t.begin(), t.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (!Gross && Klein) {
            for (char& c : t)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            g.Hinweise.emplace_back("Das Quadrat hat nur Großbuchstaben: die kleinen Buchstaben des Geheimtexts "
                                    "werden als große gelesen.");
        }
        std::vector<std::string_view> Zeilen;
        for (const std::string_view z : TextZuZeilen(t)) {
            const auto a = std::find_if_not(z.begin(), z.end(), Leerraum);
            const auto e = std::find_if_not(z.rbegin(), z.rend(), Leerraum).base();
            Zeilen.emplace_back(a < e ? std::string_view(&*a, static_cast<std::size_t>(e - a)) : std::string_view());
        }
        const auto w = Woerter(t);
        const bool Gruppen = InGruppen(w);
        if (Gruppen || UmbrochenUngerade(Zeilen)) {
            std::string Ein;
            for (const std::string_view Wort : w)
                Ein += Wort;
            g.Hinweise.emplace_back(Gruppen ? "Der Geheimtext steht in Gruppen: er wird ohne Leerraum als ein Stück gelesen."
                                            : "Der Geheimtext hat Zeilen ungerader Länge: er wird ohne Leerraum als ein "
                                              "Stück gelesen.");
            t = std::move(Ein);
        } else {
            // The ends of the lines hold no pair of the square.
            std::string Ohne;
            for (const std::string_view z : Zeilen) {
                Ohne += z;
                Ohne += '\n';
            }
            if (!Ohne.empty())
                Ohne.pop_back();
            t = std::move(Ohne);
        }
    }
    g.Text = std::move(t);
    g.Text += '\n';
    return g;
}

} // namespace Quadratschrift
