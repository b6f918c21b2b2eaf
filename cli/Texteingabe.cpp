// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Texteingabe.h"

#include "cli/Lauf.h"
#include "cli/Optionen.h"

#include "dateien/Standardkanaele.h"

namespace Quadratschrift::Kommandozeile {

Ergebnis<Texteingabe, Lauffehler> Texteingabe::Oeffnen(const Optionen& o)
{
    std::string Quellname(Dateien::Eingabename(o.Eingabe));
    auto Geoeffnet = Dateien::Textquelle::Oeffnen(o.Eingabe, Quellname);
    if (!Geoeffnet)
        return Lauffehler{Geoeffnet.Fehler().Meldung + "."};
    return Texteingabe(std::move(*Geoeffnet), std::move(Quellname), o.Utf8);
}

bool Texteingabe::Lesen(std::string& Text)
{
    if (Falsch)
        return false;
    if (!Utf8) {
        const std::size_t Anfang = Text.size();
        const bool Weiter = Quelle.Lesen(Text);
        Vermutung.Pruefen(std::string_view(Text).substr(Anfang), Weiter);
        return Weiter;
    }
    Roh.clear();
    const bool Weiter = Quelle.Lesen(Roh);
    auto Gelesen = Leser.Umwandeln(Roh, Text);
    // A failed read may cut a sequence in two: that is the read's failure.
    if (Gelesen && !Weiter && Quelle.Ausgang())
        Gelesen = Leser.Beenden();
    if (!Gelesen) {
        Falsch = Gelesen.Fehler();
        return false;
    }
    return Weiter;
}

Ergebnis<void, Lauffehler> Texteingabe::Abschliessen(bool Vorzeitig)
{
    if (!Quelle.Ausgang())
        return Lauffehler{Quelle.Ausgang().Fehler().Meldung + "."};
    if (Vorzeitig)
        return {};
    if (const auto Null = Quelle.Nullbyte())
        NullbyteMelden(*Null);
    if (Falsch)
        return Umwandlungsmeldung(*Falsch, Quellname);
    return {};
}

Ergebnis<std::string, Lauffehler> TextEinlesen(const Optionen& o, std::size_t Hoechstens)
{
    auto Geoeffnet = Texteingabe::Oeffnen(o);
    if (!Geoeffnet)
        return Geoeffnet.Fehler();
    auto& Eingabe = *Geoeffnet;
    std::string Text;
    while (Text.size() < Hoechstens && Eingabe.Lesen(Text)) {
    }
    if (auto Ausgang = Eingabe.Abschliessen(Text.size() >= Hoechstens); !Ausgang)
        return std::move(Ausgang).Fehler();
    if (Text.size() > Hoechstens)
        Text.resize(Hoechstens);
    return Text;
}

} // namespace Quadratschrift::Kommandozeile
