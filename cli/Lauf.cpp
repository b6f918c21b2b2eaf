#include "cli/Lauf.h"

#include "cli/Klartext.h"
#include "cli/Optionen.h"

#include "dateien/Dateifehler.h"

#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <cstdio>
#include <memory>

namespace Quadratschrift::Kommandozeile {

namespace {

// Memory reused from piece to piece, grown when a piece needs more and
// never cleared: only what was just written there is read.
class Puffer {
public:
    char* Platz(std::size_t Groesse)
    {
        if (Groesse > Kapazitaet) {
            Daten = std::make_unique_for_overwrite<char[]>(Groesse);
            Kapazitaet = Groesse;
        }
        return Daten.get();
    }

private:
    std::unique_ptr<char[]> Daten;
    std::size_t Kapazitaet = 0;
};

} // namespace

Lauffehler Umwandlungsmeldung(const Umwandlungsfehler& Fehler, std::string_view Quelle)
{
    const std::string Ort = "Datei " + Dateien::Anzeigbar(Quelle) + ", Zeile " + std::to_string(Fehler.Zeile) + ", Spalte "
                            + std::to_string(Fehler.Spalte) + ": ";
    if (Fehler.Ungueltig)
        return {Ort + "ungültiges UTF-8."};
    char Nummer[16];
    std::snprintf(Nummer, sizeof Nummer, "U+%04X", static_cast<unsigned>(Fehler.Zeichen));
    return {Ort + "Das Zeichen „" + ZeichenAlsUtf8(Fehler.Zeichen) + "“ (" + Nummer
            + ") gibt es in Windows-1252 nicht."};
}

Zeichentafel TafelBauen(const Optionen& o, const Warnung& Warnen)
{
    if (o.Schluessel && o.Modus == Alphabetmodus::Standardmatrix)
        Warnen("Hinweis: Die Standardmatrix braucht keinen Schlüssel; -s bleibt unbeachtet.");

    // Asked once, in the keyed modes only, like the prompt.
    std::string Schluessel =
        o.Schluessel ? SchluesselInCodepage(*o.Schluessel, o.Utf8) : std::string(StandardschluesselText);
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, o.Modus, [&Schluessel] { return Schluessel; });
    return Tafel;
}

std::string TafelAlsDatei(const Zeichentafel& Tafel, bool Utf8)
{
    const std::string Text = Tafel.Anzeigetext();
    return TextZuDatei(Utf8 ? Cp1252ZuUtf8(Text) : Text);
}

Ergebnis<void, Lauffehler> TextBearbeiten(const Leser& Lesen, const Schreiber& Schreiben, const Zeichentafel& Tafel,
                                          const Optionen& o, std::string_view Quelle, Klartextzaehlung* Zaehlung)
{
    const Paarumwandler Umwandler(Tafel, o.Modus, o.Richtung);
    Zeilenstrom Strom(Umwandler, o.Richtung == Richtung::Decodieren);
    Utf8Leser Leser;

    // Buffers reused from piece to piece: they grow to what a piece needs once.
    std::string Stueck;
    std::string Text;
    Puffer Ergebnis;
    Puffer Utf8;
    for (bool Weiter = true; Weiter;) {
        Stueck.clear();
        Weiter = Lesen(Stueck);
        std::string_view Klartext = Stueck;
        if (o.Utf8) {
            Text.clear();
            auto Gelesen = Leser.Umwandeln(Stueck, Text);
            if (Gelesen && !Weiter)
                Gelesen = Leser.Beenden();
            if (!Gelesen)
                return Umwandlungsmeldung(Gelesen.Fehler(), Quelle);
            Klartext = Text;
        }
        if (Zaehlung != nullptr) {
            Zaehlung->Zaehlen(Klartext);
            if (!Weiter)
                Zaehlung->Beenden();
        }

        char* const Anfang =
            Ergebnis.Platz(Zeilenstrom::Hoechstlaenge(Klartext.size()) + Zeilenstrom::Hoechstlaenge(1));
        char* Ende = Strom.Umwandeln(Klartext, Anfang);
        if (!Weiter)
            Ende = Strom.Beenden(Ende);
        std::string_view Bytes(Anfang, static_cast<std::size_t>(Ende - Anfang));
        if (o.Utf8) {
            char* const Utf8Anfang = Utf8.Platz(Utf8Hoechstlaenge(Bytes.size()));
            Bytes = {Utf8Anfang, static_cast<std::size_t>(Cp1252ZuUtf8(Bytes, Utf8Anfang) - Utf8Anfang)};
        }
        if (!Bytes.empty() && !Schreiben(Bytes))
            break;
    }
    return {};
}

} // namespace Quadratschrift::Kommandozeile
