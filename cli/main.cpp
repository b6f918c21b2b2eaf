// quadratschrift-cli: the cipher as a filter for scripts and batch use.

#include "Dateien.h"
#include "Lauf.h"
#include "Optionen.h"

#include "Zeichentafel.h"

#include <exception>
#include <new>
#include <span>
#include <string>

using namespace Quadratschrift::Kommandozeile;

namespace {

constexpr int Erfolg = 0;
constexpr int Fehlschlag = 1;
constexpr int Aufruffehler = 2;

int Ausgeben(const std::string& Ausgabe, std::string_view Bytes)
{
    if (const auto Fehler = AusgabeSchreiben(Ausgabe, Bytes)) {
        Melden(Fehler->Meldung);
        return Fehlschlag;
    }
    return Erfolg;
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
        return Ausgeben("-", Hilfetext());
    if (o.Version)
        return Ausgeben("-", "quadratschrift-cli " QUADRATSCHRIFT_VERSION "\n");

    const auto Tafel = TafelBauen(o, Melden);
    if (o.TafelAusgeben)
        return Ausgeben(o.Ausgabe, TafelAlsDatei(Tafel, o.Utf8));

    auto Eingabe = EingabeLesen(o.Eingabe);
    if (Eingabe.Fehler) {
        Melden(Eingabe.Fehler->Meldung);
        return Fehlschlag;
    }
    const std::string_view Quelle = Eingabename(o.Eingabe);
    // A zero byte ends the text, as in the window; what follows it is named,
    // so that a script doesn't lose it unseen.
    if (const auto Null = Eingabe.Bytes.find('\0'); Null != std::string::npos && Null + 1 < Eingabe.Bytes.size())
        Melden("Hinweis: Die Eingabe endet am Nullbyte nach Byte " + std::to_string(Null) + "; die übrigen "
               + std::to_string(Eingabe.Bytes.size() - Null - 1) + " Bytes werden nicht gelesen.");
    const auto Ergebnis = TextBearbeiten(std::move(Eingabe.Bytes), Tafel, o, Quelle);
    if (Ergebnis.Fehler) {
        Melden(*Ergebnis.Fehler);
        return Fehlschlag;
    }
    return Ausgeben(o.Ausgabe, Ergebnis.Bytes);
}

} // namespace

int main(int argc, char** argv)
{
    SignaleEinrichten();
    try {
        return Ausfuehren(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
    } catch (const std::bad_alloc&) {
        Melden("Nicht genug Arbeitsspeicher.");
    } catch (const std::exception& Ausnahme) {
        Melden(std::string("Interner Fehler: ") + Ausnahme.what());
    }
    return Fehlschlag;
}
