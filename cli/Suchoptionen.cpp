// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Suchoptionen.h"

#include "cli/Optionen.h"

#include "core/Codepage.h"
#include "core/Schluessel.h"

#include <charconv>

namespace Quadratschrift::Kommandozeile {

namespace {

std::optional<std::uint64_t> Zahl(std::string_view Text)
{
    std::uint64_t Wert = 0;
    const auto [Ende, Fehler] = std::from_chars(Text.data(), Text.data() + Text.size(), Wert);
    if (Fehler != std::errc() || Ende != Text.data() + Text.size() || Text.empty())
        return std::nullopt;
    return Wert;
}

} // namespace

Ergebnis<void, Bedienfehler> BereichLesen(std::string_view Wert, Suchangaben& s)
{
    s.Gesetzt = true;
    s.NurSuche = true;
    // Keys are written as the prompt takes them; no form of a key has a colon.
    const auto Doppelpunkt = Wert.find(':');
    const auto Von = Doppelpunkt == std::string_view::npos ? std::nullopt : SchluesselUmwandeln(Wert.substr(0, Doppelpunkt));
    const auto Bis = Doppelpunkt == std::string_view::npos ? std::nullopt : SchluesselUmwandeln(Wert.substr(Doppelpunkt + 1));
    if (!Von || !Bis)
        return Bedienfehler{"Der Bereich „" + std::string(Wert)
                            + "“ ist nicht VON:BIS aus zwei Schlüsseln, wie die Schlüsselabfrage sie nimmt."};
    if (*Von > *Bis)
        return Bedienfehler{"Im Bereich „" + std::string(Wert) + "“ ist VON größer als BIS."};
    s.Von = *Von;
    s.Bis = *Bis;
    return {};
}

Ergebnis<void, Bedienfehler> ThreadsLesen(std::string_view Wert, Suchangaben& s)
{
    s.Gesetzt = true;
    const auto n = Zahl(Wert);
    if (!n || *n < 1 || *n > 1024)
        return Bedienfehler{"-j nimmt eine Zahl von 1 bis 1024, nicht „" + std::string(Wert) + "“."};
    s.Threads = static_cast<unsigned>(*n);
    return {};
}

Ergebnis<void, Bedienfehler> AnzahlLesen(std::string_view Wert, Suchangaben& s)
{
    s.Gesetzt = true;
    s.NurSuche = true;
    const auto n = Zahl(Wert);
    if (!n || *n < 1 || *n > 1'000'000'000)
        return Bedienfehler{"--anzahl nimmt eine Zahl von 1 bis 1000000000, nicht „" + std::string(Wert) + "“."};
    s.Anzahl = static_cast<std::size_t>(*n);
    return {};
}

Ergebnis<void, Bedienfehler> ZeitLesen(std::string_view Wert, Suchangaben& s)
{
    s.ZeitGesetzt = true;
    const auto n = Zahl(Wert);
    if (!n || *n < 1 || *n > 86400)
        return Bedienfehler{"--zeit nimmt Sekunden von 1 bis 86400, nicht „" + std::string(Wert) + "“."};
    s.Zeit = static_cast<double>(*n);
    return {};
}

namespace {

Ergebnis<void, Bedienfehler> AnfangPruefen(const Optionen& o)
{
    const Suchangaben& s = o.Suche;
    if (s.Anfang && s.Anfang->empty())
        return Bedienfehler{"Der Anfang für --anfang ist leer."};
    if (s.Anfang && o.Utf8 && !Utf8ZuCp1252(*s.Anfang))
        return Bedienfehler{"Der Anfang für --anfang ist kein UTF-8 oder hat ein Zeichen, das es in Windows-1252 "
                            "nicht gibt."};
    return {};
}

// --knacken finds any 5 x 5 square: no key, no word, no other square.
Ergebnis<void, Bedienfehler> KnackangabenPruefen(const Optionen& o, bool ModusGewaehlt)
{
    const Suchangaben& s = o.Suche;
    if (s.Suchen || s.Schritte)
        return Bedienfehler{std::string("--knacken und ") + (s.Suchen ? "--suchen" : "--schritte")
                            + " schließen einander aus."};
    if (o.TafelAusgeben)
        return Bedienfehler{"--knacken und -t schließen einander aus."};
    if (s.NurSuche)
        return Bedienfehler{"--bereich und --anzahl gelten nur mit --suchen."};
    if (o.Herkunft != Schluesselherkunft::Keine || o.Wort || o.Wortdatei)
        return Bedienfehler{"--knacken sucht das Quadrat; "
                            + std::string(o.Wort ? "-w" : o.Wortdatei ? "--wortdatei" : Schluesseloption(o.Herkunft))
                            + " passt nicht dazu."};
    if (ModusGewaehlt && o.Modus != Alphabetmodus::Standardalphabet)
        return Bedienfehler{"--knacken findet 5×5-Quadrate aus den 25 Großbuchstaben ohne J: es gilt nur mit "
                            "-a standardalphabet."};
    return AnfangPruefen(o);
}

} // namespace

Ergebnis<void, Bedienfehler> SuchangabenPruefen(const Optionen& o, bool ModusGewaehlt)
{
    const Suchangaben& s = o.Suche;
    if (s.ZeitGesetzt && !s.Knacken)
        return Bedienfehler{"--zeit gilt nur mit --knacken."};
    if (s.Knacken)
        return KnackangabenPruefen(o, ModusGewaehlt);
    if (!s.Suchen && s.Gesetzt)
        return Bedienfehler{s.NurSuche ? "--anfang, --bereich, -j und --anzahl gelten nur mit --suchen."
                                       : "--anfang und -j gelten nur mit --suchen oder --knacken."};
    if (s.Suchen && s.Schritte)
        return Bedienfehler{"--suchen und --schritte schließen einander aus."};
    if ((s.Suchen || s.Schritte) && o.TafelAusgeben)
        return Bedienfehler{std::string(s.Suchen ? "--suchen" : "--schritte") + " und -t schließen einander aus."};
    if (!s.Suchen)
        return {};
    if (o.Herkunft != Schluesselherkunft::Keine)
        return Bedienfehler{"--suchen sucht den Schlüssel; " + std::string(Schluesseloption(o.Herkunft))
                            + " passt nicht dazu."};
    if (ModusGewaehlt && o.Modus == Alphabetmodus::Standardmatrix)
        return Bedienfehler{"Die Standardmatrix hat keinen Schlüssel; es gibt nichts zu suchen."};
    return AnfangPruefen(o);
}

} // namespace Quadratschrift::Kommandozeile
