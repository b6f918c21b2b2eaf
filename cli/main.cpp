// quadratschrift-cli: the cipher as a filter for scripts and batch use.

#include "Dateien.h"
#include "Lauf.h"
#include "Optionen.h"

#include "Textregeln.h"
#include "Zeichentafel.h"

#include <algorithm>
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

    // For now the whole text is read at once: it goes to the run in pieces,
    // and the run's bytes are collected for AusgabeSchreiben.
    const std::string Text = Quadratschrift::DateiZuText(Eingabe.Bytes);
    Eingabe.Bytes = std::string();
    std::string_view Rest = Text;
    std::string Ergebnis;
    const auto Lesen = [&Rest](std::string& Stueck) {
        const std::size_t n = std::min<std::size_t>(Rest.size(), std::size_t{256} << 10);
        Stueck.append(Rest.substr(0, n));
        Rest.remove_prefix(n);
        return !Rest.empty();
    };
    const auto Sammeln = [&Ergebnis](std::string_view Bytes) {
        Ergebnis.append(Bytes);
        return true;
    };
    if (const auto Fehler = TextBearbeiten(Lesen, Sammeln, Tafel, o, Quelle)) {
        Melden(*Fehler);
        return Fehlschlag;
    }
    return Ausgeben(o.Ausgabe, Ergebnis);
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
