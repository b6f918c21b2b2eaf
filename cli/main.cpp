// quadratschrift-cli: the cipher as a filter for scripts and batch use.

#include "Lauf.h"
#include "Optionen.h"

#include "Signale.h"
#include "Standardkanaele.h"
#include "Systemaufrufe.h"
#include "Textquelle.h"
#include "Textziel.h"

#include "Zeichentafel.h"

#include <exception>
#include <new>
#include <span>
#include <string>

#include <unistd.h>

using namespace Quadratschrift::Kommandozeile;
namespace Dateien = Quadratschrift::Dateien;

namespace {

constexpr int Erfolg = 0;
constexpr int Fehlschlag = 1;
constexpr int Aufruffehler = 2;

// Messages to standard error; their own failures can't be reported anywhere.
void Melden(std::string_view Zeile)
{
    std::string Text(Zeile);
    if (Text.empty() || Text.back() != '\n')
        Text.push_back('\n');
    Dateien::AllesSchreiben(STDERR_FILENO, Text);
}

// A file error as the filter reports it. A closed pipe ends the filter
// quietly, as it ends cat.
int Fehlschlagen(const Dateien::Dateifehler& Fehler)
{
    if (Fehler.Fehlerart == Dateien::Dateifehler::Art::KanalGeschlossen)
        Dateien::AmRohrbruchEnden();
    Melden(Fehler.Meldung + ".");
    return Fehlschlag;
}

int Ausgeben(const std::string& Ausgabe, std::string_view Bytes)
{
    auto Geoeffnet = Dateien::Textziel::Oeffnen(Ausgabe, std::string(Dateien::Ausgabename(Ausgabe)));
    if (const auto* Fehler = std::get_if<Dateien::Dateifehler>(&Geoeffnet))
        return Fehlschlagen(*Fehler);
    auto& Ziel = std::get<Dateien::Textziel>(Geoeffnet);
    auto Fehler = Ziel.Schreiben(Bytes);
    if (!Fehler)
        Fehler = Ziel.Abschliessen();
    return Fehler ? Fehlschlagen(*Fehler) : Erfolg;
}

int Ausfuehren(std::span<const char* const> Argumente)
{
    const auto Gelesen = ArgumenteLesen(Argumente);
    if (const auto* Fehler = std::get_if<Bedienfehler>(&Gelesen)) {
        Melden(Fehler->Text);
        Melden(Aufrufzeile());
        Melden("Mehr dazu: quadratschrift-cli --help");
        return Aufruffehler;
    }
    const auto& o = std::get<Optionen>(Gelesen);
    if (o.Hilfe)
        return Ausgeben(std::string(Dateien::Standardkanal), Hilfetext());

    const auto Tafel = TafelBauen(o, Melden);
    if (o.TafelAusgeben)
        return Ausgeben(o.Ausgabe, TafelAlsDatei(Tafel, o.Utf8));

    // The output is opened once the input is; it takes the new text only
    // when the whole input has been read, so both may be the same file.
    const std::string_view Quellname = Dateien::Eingabename(o.Eingabe);
    auto Quelloeffnung = Dateien::Textquelle::Oeffnen(o.Eingabe, std::string(Quellname));
    if (const auto* Fehler = std::get_if<Dateien::Dateifehler>(&Quelloeffnung))
        return Fehlschlagen(*Fehler);
    auto& Quelle = std::get<Dateien::Textquelle>(Quelloeffnung);
    auto Zieloeffnung = Dateien::Textziel::Oeffnen(o.Ausgabe, std::string(Dateien::Ausgabename(o.Ausgabe)));
    if (const auto* Fehler = std::get_if<Dateien::Dateifehler>(&Zieloeffnung))
        return Fehlschlagen(*Fehler);
    auto& Ziel = std::get<Dateien::Textziel>(Zieloeffnung);

    std::string Text;
    while (Quelle.Lesen(Text)) {
    }
    if (Quelle.Fehler())
        return Fehlschlagen(*Quelle.Fehler());
    // A zero byte ends the text, as in the window; the note says so, so that
    // a script doesn't lose what follows unseen.
    if (const auto Null = Quelle.Nullbyte())
        Melden("Hinweis: Die Eingabe endet am Nullbyte nach Byte " + std::to_string(*Null)
               + "; was danach folgt, wird nicht gelesen.");
    const auto Ergebnis = TextBearbeiten(std::move(Text), Tafel, o, Quellname);
    if (Ergebnis.Fehler) {
        Melden(*Ergebnis.Fehler);
        return Fehlschlag;
    }
    auto Fehler = Ziel.Schreiben(Ergebnis.Bytes);
    if (!Fehler)
        Fehler = Ziel.Abschliessen();
    return Fehler ? Fehlschlagen(*Fehler) : Erfolg;
}

} // namespace

int main(int argc, char** argv)
{
    Dateien::SignaleEinrichten();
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
