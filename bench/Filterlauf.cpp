// SPDX-License-Identifier: GPL-3.0-or-later
// The filter's run over a text with a chosen number of helper threads, for
// measuring the stretches of a block against the run without them in one
// build:
//
//   quadratschrift_filterlauf HELFER [OPTIONS] [EINGABE [AUSGABE]]
//
// HELFER is 0 to 3, or "-" for the number the filter itself takes on the
// processors it may use; the rest is the filter's own command line (no
// --suchen, --schritte or -t).

#include "core/Klartext.h"
#include "cli/Lauf.h"
#include "cli/Meldungen.h"
#include "cli/Optionen.h"

#include "dateien/Dateiabbild.h"
#include "dateien/Textquelle.h"
#include "dateien/Textziel.h"

#include "core/Zeichentafel.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <variant>

using namespace Quadratschrift;
using namespace Quadratschrift::Kommandozeile;

namespace {

int Fehlschlagen(const Dateien::Dateifehler& Fehler)
{
    Melden(Fehler.Meldung + ".");
    return 1;
}

int Fehlschlagen(const Lauffehler& Fehler)
{
    Melden(Fehler.Text);
    return 1;
}

int Laufen(const Optionen& o, std::optional<Aufteilung> Teilung)
{
    const Zeichentafel Tafel = TafelBauen(o);
    const std::string_view Quellname = Dateien::Eingabename(o.Eingabe);
    auto Quelle = Dateien::Textquelle::Oeffnen(o.Eingabe, std::string(Quellname));
    if (!Quelle)
        return Fehlschlagen(Quelle.Fehler());
    Quelle->Abbilden();
    auto Ziel = Dateien::Textziel::Oeffnen(o.Ausgabe, std::string(Dateien::Ausgabename(o.Ausgabe)));
    if (!Ziel)
        return Fehlschlagen(Ziel.Fehler());
    const auto Schreiben = [&Ziel](std::string_view Bytes) { return Ziel->Schreiben(Bytes); };
    Klartextzaehlung Zaehlung(Tafel, o.Modus);
    if (Teilung)
        Teilung->Helfer = std::min(Teilung->Helfer, Aufteilung::Hoechsthelfer);
    if (const auto Lauf = TextBearbeiten(*Quelle, Schreiben, Tafel, o, Quellname, o.Leise ? nullptr : &Zaehlung, Teilung);
        !Lauf)
        return std::visit([](const auto& Fehler) { return Fehlschlagen(Fehler); }, Lauf.Fehler());
    if (const auto Abgeschlossen = Ziel->Abschliessen(); !Abgeschlossen)
        return Fehlschlagen(Abgeschlossen.Fehler());
    if (!o.Leise)
        KlartextMelden(Zaehlung, o.Modus, o.Richtung);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("Aufruf: quadratschrift_filterlauf HELFER|- [OPTIONEN] [EINGABE [AUSGABE]]\n", stderr);
        return 2;
    }
    std::optional<Aufteilung> Teilung;
    if (std::string(argv[1]) != "-") {
        Teilung.emplace();
        Teilung->Helfer = std::strtoul(argv[1], nullptr, 10);
    }
    const auto Gelesen = ArgumenteLesen(std::span<const char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    if (!Gelesen) {
        Melden(Gelesen.Fehler().Text);
        return 2;
    }
    Dateien::AbbildschutzEinrichten(Meldungsanfang);
    return Laufen(*Gelesen, Teilung);
}
