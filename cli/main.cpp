// SPDX-License-Identifier: GPL-3.0-or-later
// quadratschrift-cli: the cipher as a filter for scripts and batch use.

#include "core/Klartext.h"
#include "cli/Lauf.h"
#include "cli/Meldungen.h"
#include "cli/Optionen.h"
#include "cli/Schluesselwort.h"
#include "cli/Schluesselquelle.h"
#include "cli/Schritte.h"
#include "cli/Knacken.h"
#include "cli/Suche.h"
#include "cli/Texteingabe.h"

#include "dateien/Dateiabbild.h"
#include "dateien/Dateifehler.h"
#include "dateien/Signale.h"
#include "dateien/Standardkanaele.h"
#include "dateien/Textquelle.h"
#include "dateien/Textziel.h"

#include "core/Zeichentafel.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <variant>

using namespace Quadratschrift::Kommandozeile;
namespace Dateien = Quadratschrift::Dateien;

namespace {

constexpr int Erfolg = 0;
constexpr int Fehlschlag = 1;
constexpr int Aufruffehler = 2;

// A file error as the filter reports it. A closed pipe ends the filter
// quietly, as it ends cat.
int Fehlschlagen(const Dateien::Dateifehler& Fehler)
{
    if (Fehler.Fehlerart == Dateien::Dateifehler::Art::KanalGeschlossen)
        Dateien::AmRohrbruchEnden();
    Melden(Fehler.Meldung + ".");
    return Fehlschlag;
}

int Fehlschlagen(const Lauffehler& Fehler)
{
    Melden(Fehler.Text);
    return Fehlschlag;
}

// An error on the way to the target AUSGABE: one of writing, which says only
// what failed, is told with the target's name, as every file error is.
int ZielFehlschlagen(const Dateien::Dateifehler& Fehler, std::string_view Ausgabe)
{
    return Fehlschlagen(Dateien::MitDateiname(Fehler, Dateien::Ausgabename(Ausgabe)));
}

// A call that can't be run: the reason, then the synopsis.
int FalscherAufruf(const Bedienfehler& Fehler)
{
    Melden(Fehler.Text);
    Anzeigen(Aufrufzeile());
    Anzeigen("Mehr dazu: quadratschrift-cli --help\n");
    return Aufruffehler;
}

int Ausgeben(const std::string& Ausgabe, std::string_view Bytes)
{
    auto Geoeffnet = Dateien::Textziel::Oeffnen(Ausgabe, std::string(Dateien::Ausgabename(Ausgabe)));
    if (!Geoeffnet)
        return ZielFehlschlagen(Geoeffnet.Fehler(), Ausgabe);
    auto Geschrieben = Geoeffnet->Schreiben(Bytes);
    if (Geschrieben)
        Geschrieben = Geoeffnet->Abschliessen();
    return Geschrieben ? Erfolg : ZielFehlschlagen(Geschrieben.Fehler(), Ausgabe);
}

// The run over EINGABE into AUSGABE. The output is opened once the input
// is. A replaced file takes the new text only when the whole input has been
// read, so both may be the same file, and a run that fails half-way leaves
// it as it was.
int TextAusfuehren(const Optionen& o, const Quadratschrift::Zeichentafel& Tafel)
{
    const std::string_view Quellname = Dateien::Eingabename(o.Eingabe);
    auto Quelloeffnung = Dateien::Textquelle::Oeffnen(o.Eingabe, std::string(Quellname));
    if (!Quelloeffnung)
        return Fehlschlagen(Quelloeffnung.Fehler());
    auto& Quelle = *Quelloeffnung;
    Quelle.Abbilden();
    auto Zieloeffnung = Dateien::Textziel::Oeffnen(o.Ausgabe, std::string(Dateien::Ausgabename(o.Ausgabe)));
    if (!Zieloeffnung)
        return ZielFehlschlagen(Zieloeffnung.Fehler(), o.Ausgabe);
    auto& Ziel = *Zieloeffnung;

    const auto Schreiben = [&Ziel](std::string_view Bytes) { return Ziel.Schreiben(Bytes); };
    Quadratschrift::Klartextzaehlung Zaehlung(Tafel, o.Modus);
    if (const auto Lauf = TextBearbeiten(Quelle, Schreiben, Tafel, o, Quellname, o.Leise ? nullptr : &Zaehlung); !Lauf) {
        // Only the target is written: the input's errors name their file.
        if (const auto* Fehler = std::get_if<Dateien::Dateifehler>(&Lauf.Fehler()))
            return ZielFehlschlagen(*Fehler, o.Ausgabe);
        return Fehlschlagen(std::get<Lauffehler>(Lauf.Fehler()));
    }
    if (const auto Abgeschlossen = Ziel.Abschliessen(); !Abgeschlossen)
        return ZielFehlschlagen(Abgeschlossen.Fehler(), o.Ausgabe);
    if (!o.Leise)
        KlartextMelden(Zaehlung, o.Modus, o.Richtung);
    return Erfolg;
}

int Ausfuehren(std::span<const char* const> Argumente)
{
    auto Gelesen = ArgumenteLesen(Argumente, std::getenv(Schluesselvariable));
    if (!Gelesen)
        return FalscherAufruf(Gelesen.Fehler());
    Optionen& o = *Gelesen;
    if (o.Leise)
        HinweiseAbschalten();
    if (o.Hilfe)
        return Ausgeben(std::string(Dateien::Standardkanal), Hilfetext());
    if (o.Version)
        return Ausgeben(std::string(Dateien::Standardkanal), Versionstext());

    if (o.Suche.Suchen || o.Suche.Knacken) {
        const auto Ergebnis = o.Suche.Knacken ? KnackenAusfuehren(o) : SucheAusfuehren(o);
        const int Geschrieben = Ergebnis.Bytes.empty() ? Erfolg : Ausgeben(o.Ausgabe, Ergebnis.Bytes);
        return Geschrieben != Erfolg ? Geschrieben : Ergebnis.Code;
    }

    if (o.Wortdatei) {
        auto Wort = WortdateiLesen(*o.Wortdatei, o.Utf8);
        if (!Wort)
            return Fehlschlagen(Wort.Fehler());
        o.Wort = std::move(*Wort);
    }
    if (auto Geholt = SchluesselHolen(o); !Geholt) {
        const auto& Fehler = Geholt.Fehler();
        if (const auto* Falsch = std::get_if<Bedienfehler>(&Fehler))
            return FalscherAufruf(*Falsch);
        return Fehlschlagen(std::get<Lauffehler>(Fehler));
    }
    const auto Tafel = TafelBauen(o);
    if (o.TafelAusgeben)
        return Ausgeben(o.Ausgabe, TafelAlsDatei(Tafel, o.Utf8));
    if (o.Suche.Schritte) {
        auto Eingabe = Texteingabe::Oeffnen(o);
        if (!Eingabe)
            return Fehlschlagen(Eingabe.Fehler());
        auto Ziel = Dateien::Textziel::Oeffnen(o.Ausgabe, std::string(Dateien::Ausgabename(o.Ausgabe)));
        if (!Ziel)
            return ZielFehlschlagen(Ziel.Fehler(), o.Ausgabe);
        Quadratschrift::Ergebnis<void, Dateien::Dateifehler> Geschrieben;
        const auto Gezeigt = SchritteBearbeiten(*Eingabe, Tafel, o, [&Ziel, &Geschrieben](std::string_view Bytes) {
            Geschrieben = Ziel->Schreiben(Bytes);
            return static_cast<bool>(Geschrieben);
        });
        if (!Geschrieben)
            return ZielFehlschlagen(Geschrieben.Fehler(), o.Ausgabe);
        if (!Gezeigt)
            return Fehlschlagen(Gezeigt.Fehler());
        const auto Abgeschlossen = Ziel->Abschliessen();
        return Abgeschlossen ? Erfolg : ZielFehlschlagen(Abgeschlossen.Fehler(), o.Ausgabe);
    }
    return TextAusfuehren(o, Tafel);
}

} // namespace

int main(int argc, char** argv)
{
    Dateien::SignaleEinrichten();
    Dateien::AbbildschutzEinrichten(Meldungsanfang);
    Dateien::StandardkanaeleSichern();
    try {
        return Ausfuehren(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
    } catch (const std::bad_alloc&) {
        Melden("Nicht genug Arbeitsspeicher.");
    } catch (const std::exception& Ausnahme) {
        Melden(std::string("Interner Fehler: ") + Ausnahme.what());
    }
    return Fehlschlag;
}
