// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Schluesselwort.h"

#include "cli/Optionen.h"

#include "dateien/Standardkanaele.h"
#include "dateien/Textquelle.h"

#include "core/Codepage.h"
#include "core/Schluessel.h"

#include <cstddef>

namespace Quadratschrift::Kommandozeile {

namespace {

constexpr auto Hoechstlaenge = static_cast<std::size_t>(SchluesselHoechstlaenge);

const std::string Zulang = "Das Schlüsselwort ist länger als " + std::to_string(Hoechstlaenge) + " Zeichen.";

} // namespace

Ergebnis<void, Bedienfehler> WortangabenPruefen(Optionen& o, bool ModusGewaehlt)
{
    if (!o.Wort && !o.Wortdatei)
        return {};
    const std::string Name = o.Wort ? "-w" : "--wortdatei";
    if (o.Wort && o.Wortdatei)
        return Bedienfehler{"-w und --wortdatei schließen einander aus."};
    if (o.Herkunft != Schluesselherkunft::Keine)
        return Bedienfehler{Name + " baut das Quadrat aus einem Wort statt aus einem Schlüssel; "
                            + Schluesseloption(o.Herkunft) + " passt nicht dazu."};
    if (o.Suche.Suchen)
        return Bedienfehler{"--suchen sucht einen Schlüssel; " + Name + " passt nicht dazu."};
    if (ModusGewaehlt && o.Modus == Alphabetmodus::Standardmatrix)
        return Bedienfehler{"Die Standardmatrix ist fest; " + Name
                            + " braucht -a standardalphabet (5×5) oder -a erweitert (10×10)."};
    if (!ModusGewaehlt)
        o.Modus = Alphabetmodus::Standardalphabet;
    if (o.Wortdatei && *o.Wortdatei == Dateien::Standardkanal && o.Eingabe == Dateien::Standardkanal
        && !o.TafelAusgeben)
        return Bedienfehler{"--wortdatei - und die Eingabe lesen beide die Standardeingabe; eine davon muss eine "
                            "Datei sein."};
    if (!o.Wort)
        return {};
    if (Zeichenzahl(*o.Wort, o.Utf8) > Hoechstlaenge)
        return Bedienfehler{Zulang};
    if (o.Utf8) {
        auto Umgewandelt = Utf8ZuCp1252(*o.Wort);
        if (!Umgewandelt)
            return Bedienfehler{"Das Schlüsselwort ist kein UTF-8 oder hat ein Zeichen, das es in Windows-1252 nicht gibt."};
        o.Wort = std::move(*Umgewandelt);
    }
    return {};
}

Ergebnis<std::string, Lauffehler> WortdateiLesen(const std::string& Datei, bool Utf8)
{
    const std::string Anzeigename(Dateien::Eingabename(Datei));
    auto Geoeffnet = Dateien::Textquelle::Oeffnen(Datei, Anzeigename);
    if (!Geoeffnet)
        return Lauffehler{Geoeffnet.Fehler().Meldung + "."};
    // No more than the longest word and its line end can take, in UTF-8 four bytes a character.
    Geoeffnet->Hoechstens(4 * Hoechstlaenge + 2);
    std::string Text;
    while (Text.find('\n') == std::string::npos && Geoeffnet->Lesen(Text)) {
    }
    if (!Geoeffnet->Ausgang())
        return Lauffehler{Geoeffnet->Ausgang().Fehler().Meldung + "."};
    std::string Wort = Text.substr(0, Text.find('\n'));
    if (Zeichenzahl(Wort, Utf8) > Hoechstlaenge)
        return Lauffehler{"Datei " + Dateien::Anzeigbar(Anzeigename) + ": " + Zulang};
    if (Utf8) {
        auto Umgewandelt = Utf8ZuCp1252(Wort, Utf8Leser::Bytereihenfolge::Uebergehen);
        if (!Umgewandelt)
            return Lauffehler{"Datei " + Dateien::Anzeigbar(Anzeigename)
                              + ": das Schlüsselwort ist kein UTF-8 oder hat ein Zeichen, das es in Windows-1252 "
                                "nicht gibt."};
        Wort = std::move(*Umgewandelt);
    }
    return Wort;
}

} // namespace Quadratschrift::Kommandozeile
