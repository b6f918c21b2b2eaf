// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Meldungen.h"

#include "core/Klartext.h"

#include "dateien/Systemaufrufe.h"

#include "core/Codepage.h"

#include <string>

#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

// Messages are built as one string, so that prefix, text and newline reach standard error in a
// single AllesSchreiben call. Notes go through Hinweisen, which drops them once Leise is set;
// Melden and Anzeigen ignore that flag.
void Melden(std::string_view Zeile)
{
    std::string Text(Meldungsanfang);
    Text += Zeile;
    // The prefix keeps Text from being empty, so back() is valid even for an empty Zeile.
    if (Text.back() != '\n')
        Text.push_back('\n');
    Dateien::AllesSchreiben(STDERR_FILENO, Text);
}

void Anzeigen(std::string_view Text) { Dateien::AllesSchreiben(STDERR_FILENO, Text); }

namespace {
bool Leise = false;
}

void HinweiseAbschalten() { Leise = true; }

void Hinweisen(std::string_view Text)
{
    if (!Leise)
        Melden("Hinweis: " + std::string(Text));
}

void NullbyteMelden(std::uint64_t Position)
{
    Hinweisen("Die Eingabe endet am Nullbyte nach Byte " + std::to_string(Position)
           + "; was danach folgt, wird nicht gelesen.");
}

void Utf8Vermutung::Pruefen(std::string_view Block, bool GehtWeiter)
{
    // An empty block leaves Geprueft unset; the first one with bytes uses up the check, whatever
    // it finds.
    if (Geprueft || Block.empty())
        return;
    Geprueft = true;
    if (SiehtNachUtf8Aus(Block, GehtWeiter))
        Hinweisen("Die Eingabe sieht nach UTF-8 aus; mit -u wird sie als UTF-8 gelesen.");
}

void KlartextMelden(const Klartextzaehlung& Zaehlung, Alphabetmodus Modus, Richtung d)
{
    const std::string Text = Klartexthinweis(Zaehlung, Modus, d, "-a erweitert");
    if (!Text.empty())
        Hinweisen(Text);
}

} // namespace Quadratschrift::Kommandozeile
