// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Optionen.h"

#include "cli/Schluesselwort.h"

#include "core/Codepage.h"
#include "core/Schluessel.h"

#include <cstddef>
#include <vector>

namespace Quadratschrift::Kommandozeile {

namespace {

// Within 80 columns, as every line of the help.
constexpr std::string_view Synopse =
    "Aufruf: quadratschrift-cli [-a|--alphabet MODUS] [-s|--schluessel TEXT]\n"
    "                           [-w|--wort WORT | --wortdatei DATEI]\n"
    "                           [-d|--decodieren] [-t|--tafel] [-u|--utf8]\n"
    "                           [-q|--leise] [EINGABE [AUSGABE]]\n";

std::optional<Alphabetmodus> ModusLesen(std::string_view Name)
{
    if (Name == "standardmatrix")
        return Alphabetmodus::Standardmatrix;
    if (Name == "standardalphabet")
        return Alphabetmodus::Standardalphabet;
    if (Name == "erweitert")
        return Alphabetmodus::ErweitertesAlphabet;
    return std::nullopt;
}

} // namespace

const char* Schluesseloption(Schluesselherkunft Herkunft)
{
    switch (Herkunft) {
    case Schluesselherkunft::Befehlszeile:
        return "-s";
    case Schluesselherkunft::Datei:
        return "--schluesseldatei";
    case Schluesselherkunft::Terminal:
        return "--schluessel-abfragen";
    case Schluesselherkunft::Umgebung:
        return Schluesselvariable;
    case Schluesselherkunft::Keine:
        break;
    }
    return "";
}

std::string SchluesselInCodepage(const std::string& Text, bool Utf8)
{
    if (!Utf8)
        return Text;
    // Text that isn't valid UTF-8 or has no bytes there can't be a number,
    // so it is left as it is.
    auto Umgewandelt = Utf8ZuCp1252(Text);
    if (!Umgewandelt)
        return Text;
    return std::move(*Umgewandelt);
}

namespace {

Bedienfehler Fehler(std::string Text) { return Bedienfehler{std::move(Text)}; }

// The command line as far as it has been read.
struct Stand {
    Optionen o;
    bool ModusGewaehlt = false;
    std::size_t Dateinamen = 0;
    std::optional<std::string> AusgabeOption;  // -o
    // The earlier way of giving the key when two are given, for the message.
    std::optional<Schluesselherkunft> FruehereHerkunft;
};


using Angewandt = Ergebnis<void, Bedienfehler>;

// One way of giving the key; given again, the last one counts, but two
// different ways don't go together.
void HerkunftSetzen(Stand& s, Schluesselherkunft Herkunft)
{
    if (s.o.Herkunft != Schluesselherkunft::Keine && s.o.Herkunft != Herkunft)
        s.FruehereHerkunft = s.o.Herkunft;
    s.o.Herkunft = Herkunft;
}

Angewandt ModusSetzen(Stand& s, std::string_view Wert)
{
    s.ModusGewaehlt = true;
    const auto Modus = ModusLesen(Wert);
    if (!Modus)
        return Fehler("Unbekanntes Alphabet „" + std::string(Wert)
                      + "“: erlaubt sind standardmatrix, standardalphabet und erweitert.");
    s.o.Modus = *Modus;
    return {};
}

// A switch: sets a flag of the options or of the search's.
template <bool Optionen::*Flagge>
Angewandt Einschalten(Stand& s, std::string_view /*Wert*/)
{
    s.o.*Flagge = true;
    return {};
}

template <bool Suchangaben::*Flagge>
Angewandt Einschalten(Stand& s, std::string_view /*Wert*/)
{
    s.o.Suche.*Flagge = true;
    return {};
}

// An option by its short name ('\0': none) and its long one (empty: none).
// Anwenden is given the option's value, or nothing for a switch.
struct Option {
    char Kurz;
    std::string_view Lang;
    bool MitWert;
    Angewandt (*Anwenden)(Stand& s, std::string_view Wert);
};

constexpr Option Optionstafel[] = {
    {'a', "alphabet", true, ModusSetzen},
    {'s', "schluessel", true,
     [](Stand& s, std::string_view Wert) -> Angewandt {
         HerkunftSetzen(s, Schluesselherkunft::Befehlszeile);
         s.o.Schluessel = std::string(Wert);
         return {};
     }},
    {'w', "wort", true,
     [](Stand& s, std::string_view Wert) -> Angewandt {
         s.o.Wort = std::string(Wert);
         return {};
     }},
    {'\0', "wortdatei", true,
     [](Stand& s, std::string_view Wert) -> Angewandt {
         s.o.Wortdatei = std::string(Wert);
         return {};
     }},
    {'\0', "schluesseldatei", true,
     [](Stand& s, std::string_view Wert) -> Angewandt {
         // Standard input carries the text.
         if (Wert == Dateien::Standardkanal)
             return Fehler("--schluesseldatei nimmt nicht „-“: die Standardeingabe trägt den Text.");
         HerkunftSetzen(s, Schluesselherkunft::Datei);
         s.o.Schluesseldatei = std::string(Wert);
         return {};
     }},
    {'\0', "schluessel-abfragen", false,
     [](Stand& s, std::string_view) -> Angewandt {
         HerkunftSetzen(s, Schluesselherkunft::Terminal);
         return {};
     }},
    {'d', "decodieren", false,
     [](Stand& s, std::string_view) -> Angewandt {
         s.o.Richtung = Richtung::Decodieren;
         return {};
     }},
    {'t', "tafel", false, Einschalten<&Optionen::TafelAusgeben>},
    {'u', "utf8", false, Einschalten<&Optionen::Utf8>},
    {'q', "leise", false, Einschalten<&Optionen::Leise>},
    {'o', "ausgabe", true,
     [](Stand& s, std::string_view Wert) -> Angewandt {
         s.AusgabeOption = std::string(Wert);
         return {};
     }},
    {'h', "help", false, Einschalten<&Optionen::Hilfe>},
    {'\0', "version", false, Einschalten<&Optionen::Version>},
    {'\0', "suchen", false, Einschalten<&Suchangaben::Suchen>},
    {'\0', "schritte", false, Einschalten<&Suchangaben::Schritte>},
    {'\0', "anfang", true,
     [](Stand& s, std::string_view Wert) -> Angewandt {
         s.o.Suche.Anfang = std::string(Wert);
         s.o.Suche.Gesetzt = true;
         return {};
     }},
    {'\0', "bereich", true, [](Stand& s, std::string_view Wert) { return BereichLesen(Wert, s.o.Suche); }},
    {'\0', "anzahl", true, [](Stand& s, std::string_view Wert) { return AnzahlLesen(Wert, s.o.Suche); }},
    {'j', "", true, [](Stand& s, std::string_view Wert) { return ThreadsLesen(Wert, s.o.Suche); }},
    {'\0', "knacken", false, Einschalten<&Suchangaben::Knacken>},
    {'\0', "zeit", true, [](Stand& s, std::string_view Wert) { return ZeitLesen(Wert, s.o.Suche); }},
};

const Option* Kurzform(char Kurz)
{
    for (const Option& o : Optionstafel)
        if (o.Kurz != '\0' && o.Kurz == Kurz)
            return &o;
    return nullptr;
}

// A long name with its umlauts (UTF-8) written as the names of the table
// write them: --schlüssel is --schluessel.
std::string OhneUmlaute(std::string_view Name)
{
    std::string Ergebnis;
    for (std::size_t i = 0; i < Name.size(); ++i) {
        const char* Ersatz = nullptr;
        if (Name[i] == '\xC3' && i + 1 < Name.size()) {
            switch (Name[i + 1]) {
            case '\xA4':
                Ersatz = "ae";
                break;
            case '\xB6':
                Ersatz = "oe";
                break;
            case '\xBC':
                Ersatz = "ue";
                break;
            default:
                break;
            }
        }
        if (Ersatz != nullptr) {
            Ergebnis += Ersatz;
            ++i;
        } else {
            Ergebnis += Name[i];
        }
    }
    return Ergebnis;
}

// The option a long name stands for: written out, or cut short to a
// beginning that no other option shares, as getopt_long takes it.
// Geschrieben is the argument as given, for the message.
Ergebnis<const Option*, Bedienfehler> Langform(std::string_view Geschriebener, std::string_view Geschrieben)
{
    const std::string Umgeschrieben = OhneUmlaute(Geschriebener);
    const std::string_view Name = Umgeschrieben;
    std::vector<const Option*> Passend;
    for (const Option& o : Optionstafel) {
        if (o.Lang.empty())
            continue;
        if (o.Lang == Name)
            return &o;
        if (!Name.empty() && o.Lang.starts_with(Name))
            Passend.push_back(&o);
    }
    if (Passend.size() == 1)
        return Passend.front();
    if (Passend.empty()) {
        if (Name.empty())  // "--=x": "--" alone would read as the end of the options
            return Fehler("Unbekannte Option „" + std::string(Geschrieben) + "“.");
        return Fehler("Unbekannte Option „--" + std::string(Geschriebener) + "“.");
    }
    std::string Liste;
    for (std::size_t i = 0; i < Passend.size(); ++i)
        Liste += (i == 0 ? "--" : i + 1 < Passend.size() ? ", --" : " oder --") + std::string(Passend[i]->Lang);
    return Fehler("Die Option „--" + std::string(Geschriebener) + "“ ist mehrdeutig: " + Liste + ".");
}

// The arguments one after the other; an option may take the next one as
// its value.
class Argumentfolge {
public:
    explicit Argumentfolge(std::span<const char* const> Argumente) : Argumente(Argumente) {}

    std::optional<std::string_view> Naechstes()
    {
        if (i == Argumente.size())
            return std::nullopt;
        const char* Argument = Argumente[i++];
        return Argument != nullptr ? Argument : "";
    }
    // The next argument as a value, if there is one.
    std::optional<std::string_view> Wert()
    {
        if (i == Argumente.size() || Argumente[i] == nullptr)
            return std::nullopt;
        return Argumente[i++];
    }

private:
    std::span<const char* const> Argumente;
    std::size_t i = 0;
};

Angewandt DateinameSetzen(Stand& s, std::string_view Name)
{
    if (s.Dateinamen == 0)
        s.o.Eingabe = Name;
    else if (s.Dateinamen == 1)
        s.o.Ausgabe = Name;
    else
        return Fehler("Zu viele Dateinamen: „" + std::string(Name) + "“.");
    ++s.Dateinamen;
    return {};
}

// "--NAME", "--NAME=WERT", or "--NAME WERT" for an option that takes a
// value; NAME may be cut short.
Angewandt LangeOption(Stand& s, std::string_view Argument, Argumentfolge& Folge)
{
    const auto Gleich = Argument.find('=');
    const std::string_view Name = Argument.substr(2, Gleich == std::string_view::npos ? Gleich : Gleich - 2);
    const auto Gefunden = Langform(Name, Argument);
    if (!Gefunden)
        return Gefunden.Fehler();
    const Option& o = **Gefunden;
    // Named in full from here on, so that an abbreviation shows what it was taken for.
    const std::string Voll = "--" + std::string(o.Lang);
    std::optional<std::string_view> Wert;
    if (Gleich != std::string_view::npos)
        Wert = Argument.substr(Gleich + 1);
    if (!o.MitWert) {
        if (Wert)
            return Fehler("Die Option „" + Voll + "“ nimmt keinen Wert.");
        return o.Anwenden(s, {});
    }
    if (!Wert)
        Wert = Folge.Wert();
    if (!Wert)
        return Fehler("Der Option „" + Voll + "“ fehlt ihr Wert.");
    return o.Anwenden(s, *Wert);
}

// A cluster of short options; one that takes a value takes the rest of the
// cluster or the next argument.
Angewandt KurzeOptionen(Stand& s, std::string_view Argument, Argumentfolge& Folge)
{
    for (std::size_t k = 1; k < Argument.size(); ++k) {
        const Option* Gefunden = Kurzform(Argument[k]);
        if (Gefunden == nullptr)
            return Fehler("Unbekannte Option „-" + std::string(Argument.substr(k, 1)) + "“.");
        if (!Gefunden->MitWert) {
            if (auto Angewendet = Gefunden->Anwenden(s, {}); !Angewendet)
                return Angewendet;
            continue;
        }
        const auto Wert = k + 1 < Argument.size() ? std::optional(Argument.substr(k + 1)) : Folge.Wert();
        if (!Wert)
            return Fehler(std::string("Der Option „-") + Argument[k] + "“ fehlt ihr Wert.");
        return Gefunden->Anwenden(s, *Wert);
    }
    return {};
}

// The key as the square needs it: none for the standard matrix, one for the
// keyed squares, where a script must not go on with a square nobody asked
// for. The window's default key is the window's: here a keyed square without
// a key is a mistake of the call. The environment's key counts only where
// one is needed and none is on the line.
Angewandt SchluesselZuordnen(Stand& s, const char* Umgebungsschluessel)
{
    Optionen& o = s.o;
    if (s.FruehereHerkunft)
        return Fehler(std::string(Schluesseloption(*s.FruehereHerkunft)) + " und " + Schluesseloption(o.Herkunft)
                      + " schließen einander aus: der Schlüssel kommt von einer Stelle.");
    if (o.Suche.Suchen || o.Suche.Knacken || o.Wort || o.Wortdatei || o.Hilfe || o.Version)
        return {};  // the search finds the key, a word makes the square; help and version take none
    if (o.Modus == Alphabetmodus::Standardmatrix) {
        if (o.Herkunft != Schluesselherkunft::Keine)
            return Fehler("Die Standardmatrix braucht keinen Schlüssel: " + std::string(Schluesseloption(o.Herkunft))
                          + " gilt nur mit -a standardalphabet oder -a erweitert.");
        return {};
    }
    if (o.Herkunft != Schluesselherkunft::Keine)
        return {};
    if (Umgebungsschluessel != nullptr && *Umgebungsschluessel != '\0') {
        o.Herkunft = Schluesselherkunft::Umgebung;
        o.Schluessel = std::string(Umgebungsschluessel);
        return {};
    }
    return Fehler(std::string("Das Alphabet ") + (o.Modus == Alphabetmodus::Standardalphabet ? "standardalphabet" : "erweitert")
                  + " braucht einen Schlüssel: -s TEXT, --schluesseldatei DATEI, --schluessel-abfragen oder "
                  + Schluesselvariable + ".");
}

// What only the whole line can tell.
Ergebnis<Optionen, Bedienfehler> Vervollstaendigen(Stand s, const char* Umgebungsschluessel)
{
    if (s.AusgabeOption) {
        if (s.Dateinamen == 2)
            return Fehler("Die Ausgabe ist zweimal gegeben: mit -o und als „" + s.o.Ausgabe + "“.");
        s.o.Ausgabe = *s.AusgabeOption;
    }
    // The table is all that -t writes: a file name in the input's place would
    // stand there for nothing.
    if (s.o.TafelAusgeben && s.Dateinamen > 0 && s.o.Eingabe != Dateien::Standardkanal)
        return Fehler("-t liest keine EINGABE: „" + s.o.Eingabe
                      + "“ bliebe unbeachtet. In eine Datei schreibt -t -o DATEI die Tafel.");
    if (auto Geprueft = SuchangabenPruefen(s.o, s.ModusGewaehlt); !Geprueft)
        return std::move(Geprueft).Fehler();
    if (auto Geprueft = WortangabenPruefen(s.o, s.ModusGewaehlt); !Geprueft)
        return std::move(Geprueft).Fehler();
    if ((s.o.Suche.Suchen || s.o.Suche.Knacken) && !s.ModusGewaehlt)
        s.o.Modus = Alphabetmodus::Standardalphabet;  // the standard matrix has no key to search
    if (auto Zugeordnet = SchluesselZuordnen(s, Umgebungsschluessel); !Zugeordnet)
        return std::move(Zugeordnet).Fehler();
    if (s.o.Herkunft == Schluesselherkunft::Befehlszeile)
        if (auto Geprueft = SchluesselPruefen(*s.o.Schluessel, s.o.Utf8, "„" + *s.o.Schluessel + "“"); !Geprueft)
            return std::move(Geprueft).Fehler();
    if (s.o.Herkunft == Schluesselherkunft::Umgebung)
        if (auto Geprueft = SchluesselPruefen(*s.o.Schluessel, s.o.Utf8, std::string("Der Wert von ") + Schluesselvariable);
            !Geprueft)
            return std::move(Geprueft).Fehler();
    return std::move(s.o);
}

} // namespace

std::size_t Zeichenzahl(std::string_view Text, bool Utf8)
{
    if (!Utf8)
        return Text.size();
    std::size_t Anzahl = 0;
    for (const char c : Text)
        Anzahl += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return Anzahl;
}

Ergebnis<void, Bedienfehler> SchluesselPruefen(const std::string& Text, bool Utf8, const std::string& Benennung)
{
    // The prompt's field takes no more than this; a longer text could never
    // have been typed there, so it is refused rather than cut.
    if (Zeichenzahl(Text, Utf8) > static_cast<std::size_t>(SchluesselHoechstlaenge))
        return Fehler("Der Schlüssel ist länger als " + std::to_string(SchluesselHoechstlaenge) + " Zeichen.");
    // A key the prompt would not take is a mistake in the call: the window
    // falls back to the default key, but a script would go on with a square
    // nobody asked for.
    if (!SchluesselUmwandeln(SchluesselInCodepage(Text, Utf8)))
        return Fehler(Benennung
                      + " ist kein Schlüssel: erlaubt sind Dezimalzahlen von -2147483648 bis 2147483647 und "
                        "Hexadezimalzahlen bis 32 Bit nach $, x, X, 0x oder 0X.");
    return {};
}

Ergebnis<Optionen, Bedienfehler> ArgumenteLesen(std::span<const char* const> Argumente, const char* Umgebungsschluessel)
{
    Stand s;
    Argumentfolge Folge(Argumente);
    bool OptionenZuEnde = false;
    while (const auto Argument = Folge.Naechstes()) {
        Angewandt Gelesen;
        if (OptionenZuEnde || *Argument == Dateien::Standardkanal || !Argument->starts_with('-'))
            Gelesen = DateinameSetzen(s, *Argument);
        else if (*Argument == "--")
            OptionenZuEnde = true;
        else if (Argument->starts_with("--"))
            Gelesen = LangeOption(s, *Argument, Folge);
        else
            Gelesen = KurzeOptionen(s, *Argument, Folge);
        if (!Gelesen)
            return std::move(Gelesen).Fehler();
    }
    return Vervollstaendigen(std::move(s), Umgebungsschluessel);
}

std::string_view Aufrufzeile() { return Synopse; }

// One screen of 80 by 24: the options and the exit statuses; the rest
// stands in the manual page.
std::string_view Hilfetext()
{
    return R"(Aufruf: quadratschrift-cli [OPTION]... [EINGABE [AUSGABE]]
Ver- und entschlüsselt Text Zeile für Zeile mit dem Playfair-Verfahren.
  -a, --alphabet MODUS    standardmatrix (Vorgabe), standardalphabet, erweitert
  -s, --schluessel TEXT   der Schlüssel, eine Zahl (in ps für alle sichtbar)
  --schluesseldatei DATEI der Schlüssel aus der ersten Zeile von DATEI
  --schluessel-abfragen   am Terminal verdeckt; sonst QUADRATSCHRIFT_SCHLUESSEL
  -w, --wort WORT         das Quadrat aus einem Schlüsselwort statt einer Zahl
  --wortdatei DATEI       das Schlüsselwort aus der ersten Zeile von DATEI
  -d, --decodieren        entschlüsseln statt verschlüsseln
  -t, --tafel             das Schlüsselquadrat statt des Textes ausgeben
  -u, --utf8              Ein- und Ausgabe in UTF-8 statt Windows-1252
  -o, --ausgabe DATEI     nach DATEI schreiben, wie AUSGABE
  -q, --leise             keine Hinweise, nur Fehler
  --suchen                den Schlüssel eines Geheimtexts suchen, mit
  --anfang TEXT             dem bekannten Anfang des Klartexts
  --bereich VON:BIS         den Schlüsseln von VON bis BIS (Vorgabe: alle)
  -j N                      N Threads (Vorgabe: alle Kerne)
  --anzahl K                höchstens K Treffern (Vorgabe: 5)
  --knacken               ein 5×5-Quadrat finden, --zeit SEKUNDEN (Vorgabe: 60)
  --schritte              jedes Paar mit seiner Regel zeigen
  -h, --help              diese Hilfe
  --version               Version und Lizenz
Rückgabewert: 0 Erfolg, 1 Fehler beim Lesen oder Schreiben, 2 falscher Aufruf.
Mehr dazu: man quadratschrift-cli
)";
}

std::string_view Versionstext()
{
    return "quadratschrift-cli (Quadratschrift) " QUADRATSCHRIFT_VERSION "\n"
           "Copyright (C) " QUADRATSCHRIFT_JAHRE " Quadratschrift-Team\n"
           "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
           "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
           "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

} // namespace Quadratschrift::Kommandozeile
