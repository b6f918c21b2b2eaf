#include "cli/Texteingabe.h"

#include "cli/Lauf.h"
#include "cli/Meldungen.h"
#include "cli/Optionen.h"

#include "dateien/Standardkanaele.h"
#include "dateien/Textquelle.h"

#include "core/Codepage.h"

namespace Quadratschrift::Kommandozeile {

Ergebnis<std::string, Lauffehler> TextEinlesen(const Optionen& o)
{
    const std::string_view Quellname = Dateien::Eingabename(o.Eingabe);
    auto Geoeffnet = Dateien::Textquelle::Oeffnen(o.Eingabe, std::string(Quellname));
    if (!Geoeffnet)
        return Lauffehler{Geoeffnet.Fehler().Meldung + "."};
    auto& Quelle = *Geoeffnet;
    std::string Text;
    while (Quelle.Lesen(Text)) {
    }
    if (!Quelle.Ausgang())
        return Lauffehler{Quelle.Ausgang().Fehler().Meldung + "."};
    if (const auto Null = Quelle.Nullbyte())
        NullbyteMelden(*Null);
    if (!o.Utf8)
        return Text;

    auto Umgewandelt = Utf8ZuCp1252(Text, Utf8Leser::Bytereihenfolge::Uebergehen);
    if (!Umgewandelt)
        return Umwandlungsmeldung(Umgewandelt.Fehler(), Quellname);
    return std::move(*Umgewandelt);
}

} // namespace Quadratschrift::Kommandozeile
