// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Meldungen.h"

#include "cli/Klartext.h"

#include "dateien/Systemaufrufe.h"

#include "core/Codepage.h"

#include <string>

#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

void Melden(std::string_view Zeile)
{
    std::string Text(Meldungsanfang);
    Text += Zeile;
    if (Text.back() != '\n')
        Text.push_back('\n');
    Dateien::AllesSchreiben(STDERR_FILENO, Text);
}

void Anzeigen(std::string_view Text) { Dateien::AllesSchreiben(STDERR_FILENO, Text); }

void NullbyteMelden(std::uint64_t Position)
{
    Melden("Hinweis: Die Eingabe endet am Nullbyte nach Byte " + std::to_string(Position)
           + "; was danach folgt, wird nicht gelesen.");
}

void Utf8Vermutung::Pruefen(std::string_view Block, bool GehtWeiter)
{
    if (Geprueft || Block.empty())
        return;
    Geprueft = true;
    if (SiehtNachUtf8Aus(Block, GehtWeiter))
        Melden("Hinweis: Die Eingabe sieht nach UTF-8 aus; mit -u wird sie als UTF-8 gelesen.");
}

void KlartextMelden(const Klartextzaehlung& Zaehlung, Alphabetmodus Modus, Richtung d)
{
    if (Zaehlung.Geblieben() == 0)
        return;
    const bool Eines = Zaehlung.Geblieben() == 1;
    std::string Text = "Hinweis: " + std::to_string(Zaehlung.Geblieben()) + " von " + std::to_string(Zaehlung.Zeichen())
                       + " Zeichen " + (Eines ? "ist " : "sind ")
                       + (d == Richtung::Codieren ? "unverschlüsselt" : "unentschlüsselt") + " geblieben, weil "
                       + (Eines ? "sein" : "ihr") + " Paar ein Zeichen hat, das nicht im Quadrat steht; ";
    if (!IstFuenfMalFuenf(Modus))
        Text += Eines ? "kein Quadrat enthält es." : "kein Quadrat enthält sie alle.";
    else if (Zaehlung.ErweitertHaeltSie())
        Text += Eines ? "das erweiterte Alphabet (-a erweitert) enthält es."
                      : "das erweiterte Alphabet (-a erweitert) enthält sie alle.";
    else
        Text += Eines ? "auch das erweiterte Alphabet (-a erweitert) enthält es nicht."
                      : "auch das erweiterte Alphabet (-a erweitert) enthält nicht alle.";
    Melden(Text);
}

} // namespace Quadratschrift::Kommandozeile
