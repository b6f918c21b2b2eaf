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

// Characters as the key prompt counts them: bytes of Windows-1252, or the
// code points of UTF-8 (every byte that doesn't continue a sequence).
std::size_t Zeichenzahl(std::string_view Text, bool Utf8)
{
    if (!Utf8)
        return Text.size();
    std::size_t Anzahl = 0;
    for (const char c : Text)
        Anzahl += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return Anzahl;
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
    if (o.Suche.Suchen || o.Wort || o.Wortdatei || o.Hilfe || o.Version)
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
    if (s.o.Suche.Suchen && !s.ModusGewaehlt)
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

std::string_view Hilfetext()
{
    static const std::string Text = std::string(Synopse) + R"(
Ver- und entschlüsselt Text Zeile für Zeile mit dem Playfair-Verfahren über
einem Schlüsselquadrat: jede Zeile der Eingabe wird genau eine Zeile der
Ausgabe, leere Zeilen eingeschlossen. Ohne Optionen wird mit der
Standardmatrix verschlüsselt.

Optionen:
  -a, --alphabet MODUS    das Schlüsselquadrat:
        standardmatrix    die feste 5×5-Matrix der Großbuchstaben A–Z ohne J
                          (Vorgabe; braucht keinen Schlüssel)
        standardalphabet  dieselben 25 Buchstaben, nach dem Schlüssel
                          zufällig angeordnet
        erweitert         ein 10×10-Quadrat aus 100 Zeichen: Groß- und
                          Kleinbuchstaben mit Ä Ö Ü ä ö ü ß, Ziffern,
                          Leerzeichen und dreißig Satzzeichen, nach dem
                          Schlüssel zufällig angeordnet
  -s, --schluessel TEXT   der Schlüssel, genau so, wie er in die
                          Schlüsselabfrage des Programms eingegeben würde
                          (höchstens 255 Zeichen, sonst ein Aufruffehler):
                          eine Dezimalzahl von -2147483648 bis 2147483647,
                          mit oder ohne Vorzeichen, oder eine Hexadezimalzahl
                          von höchstens 32 Bit nach $, x, X, 0x oder 0X;
                          führende Leerzeichen zählen nicht, jedes andere
                          Zeichen macht den Text ungültig. Ein ungültiger
                          Text ist ein Aufruffehler, der ihn nennt (das
                          Fenster nähme dafür den Standardschlüssel). Ohne -s
                          gilt der Standardschlüssel 4711. Derselbe Schlüssel
                          ergibt immer dasselbe Quadrat. Die Standardmatrix
                          braucht keinen Schlüssel.
  -w, --wort WORT         das Quadrat aus einem Schlüsselwort statt aus einer
                          Zahl: erst die Zeichen des Worts der Reihe nach,
                          jedes nur beim ersten Mal, dann die übrigen des
                          Alphabets in dessen Reihenfolge, Zeile für Zeile.
                          -a standardalphabet (die Vorgabe bei -w) gibt 5×5:
                          Kleinbuchstaben zählen als große, J als I, Ä Ö Ü
                          als AE OE UE, ß als SS; jedes andere Zeichen fällt
                          weg. -a erweitert gibt 10×10: die Zeichen, wie sie
                          sind; was das Alphabet nicht hat, fällt weg. Der
                          Schrägstrich steht darin zweimal: das Wort setzt
                          ihn bis zu zweimal, erst ein dritter ist eine
                          Wiederholung. Ein Wort, das jedes der 25 (100)
                          Zeichen einmal hat (den Schrägstrich zweimal),
                          ergibt genau sein Quadrat. Höchstens 255 Zeichen;
                          nicht mit -s, der Standardmatrix oder --suchen
  --wortdatei DATEI       das Schlüsselwort aus der ersten Zeile von DATEI
                          ("-": der Standardeingabe), mit -u in UTF-8
  -d, --decodieren        entschlüsseln statt verschlüsseln
  -t, --tafel             statt des Textes das Schlüsselquadrat mit seinem
                          Rand ausgeben: eine Zeile je Tafelzeile, 7 Zeilen
                          zu 7 Zeichen (erweitert: 12 zu 12), jede mit CR LF;
                          EINGABE wird dann nicht gelesen
  -u, --utf8              Ein- und Ausgabe in UTF-8 statt Windows-1252; ein
                          Byte-Order-Mark am Anfang der Eingabe wird
                          übergangen. Ein Zeichen, das es in Windows-1252
                          nicht gibt, oder ungültiges UTF-8 ist ein Fehler
                          mit Zeile und Spalte: eine Datei als AUSGABE
                          bleibt dann, wie sie war; in die Standardausgabe
                          können die Zeilen davor schon geschrieben sein,
                          wie bei iconv. Ohne -u sagt ein Hinweis, einmal,
                          wenn der erste Block der Eingabe nach UTF-8 aussieht;
                          gelesen wird sie trotzdem als Windows-1252.
  -q, --leise             kein Hinweis auf Zeichen, die unverändert blieben
                          (siehe Verfahren); die Ausgabe ist dieselbe
  -h, --help              diese Hilfe
  --version               die Versionsnummer ausgeben
  --                      Ende der Optionen: alles danach sind Dateinamen
Werte gehen auch als --alphabet=MODUS und --schluessel=TEXT, kurze Optionen
lassen sich bündeln (-dt, -aerweitert, -s4711). Lange Optionen dürfen
abgekürzt werden, solange keine andere ebenso beginnt (--decod, --alph=MODUS);
eine mehrdeutige Abkürzung ist ein Aufruffehler, der die möglichen nennt.

Verfahren:
  Eine Zeile ungerader Länge erhält ein Q angehängt; dann wird sie paarweise
  umgesetzt. In den 5×5-Quadraten gilt J als I. Sind beide Zeichen eines
  Paars gleich, wird das zweite zum Q. Zeichen in derselben Zeile werden
  ihr rechter Nachbar (entschlüsseln: linker), in derselben Spalte ihr
  unterer (entschlüsseln: oberer), sonst die anderen Ecken ihres Rechtecks.
  Ein Paar mit einem Zeichen, das nicht im Quadrat steht, bleibt, wie es ist;
  dann sagt am Ende ein Hinweis, wie viele Zeichen von wie vielen so blieben
  und ob das erweiterte Quadrat sie enthält (-q schweigt dazu).
  Nach dem Entschlüsseln wird ein Q am Zeilenende zum Leerzeichen und jedes
  andere Q zum Zeichen davor; ein Q am Zeilenanfang bleibt Q.

Dateien:
  EINGABE wird blockweise gelesen, aus der Standardeingabe, wenn sie fehlt
  oder "-" ist. Eine Zeile endet an CR LF, an LF oder an CR allein (LF
  gefolgt von CR sind zwei Zeilenenden); ein Nullbyte beendet den Text:
  was danach folgt, wird nicht mehr gelesen, und ein Hinweis sagt es. Ohne
  -u sind die Bytes Windows-1252, wie in den Dateien des Programms.
  Jede Ergebniszeile wird mit CR LF nach AUSGABE geschrieben, auch die
  letzte; fehlt AUSGABE oder ist sie "-", in die Standardausgabe. Eine
  vorhandene AUSGABE wird erst ersetzt, wenn der neue Text vollständig
  geschrieben ist; bei jedem Fehler und bei jedem Signal behält sie ihren
  alten Inhalt, und keine Zwischendatei bleibt zurück. Die neue Datei
  erhält Eigentümer, Gruppe, Zugriffsrechte, Zugriffsliste (ACL) und
  erweiterte Attribute der alten. Wo sie das nicht könnte (ein Eigentümer,
  den der Aufrufer nicht vergeben darf, eine zweite harte Verknüpfung, ein
  Ordner mit Sticky-Bit und eine fremde Datei darin) oder wo der Ordner
  keine neue Datei aufnimmt, wird die Datei an Ort und Stelle
  überschrieben: erst wenn der ganze Text vorliegt und sein Platz in der
  Datei reserviert ist. Eine neue Datei erhält die Rechte 0666 ohne die der
  umask. EINGABE und AUSGABE dürfen dieselbe Datei sein. Ist AUSGABE keine
  gewöhnliche Datei (etwa ein Gerät oder eine benannte Pipe), wird
  unmittelbar hineingeschrieben, ebenso in /dev/stdout, /dev/stderr und
  /dev/fd/N, so wie die Shell sie eingerichtet hat (">>" hängt an). Eine
  symbolische Verknüpfung bleibt stehen: ihr Ziel erhält den Text.

Meldungen (auf der Standardfehlerausgabe, jede mit „quadratschrift-cli: “ vorn):
  Datei NAME kann nicht geöffnet werden.   EINGABE fehlt, ist ein Ordner
                                           oder darf nicht gelesen werden
  Datei NAME kann nicht erstellt werden.   AUSGABE ist ein Ordner, liegt in
                                           einem fehlenden Ordner oder darf
                                           nicht geschrieben werden
  Stream-Schreibfehler.                    der Text konnte nicht vollständig
                                           geschrieben werden (Datenträger
                                           voll, Grenze der Dateigröße)

Rückgabewert:
  0    Erfolg, auch nach einem Hinweis
  1    ein Fehler beim Lesen, Umwandeln oder Schreiben; nichts wurde ersetzt
  2    ein falscher Aufruf, auch ein Schlüssel, der keine gültige Zahl ist; die
       Aufrufzeile steht dann auf der Standardfehlerausgabe
  141  (in der Shell) die Pipe der Ausgabe wurde von ihrem Leser geschlossen:
       der Filter endet still durch SIGPIPE, wie cat
)" + std::string(Suchhilfe());
    return Text;
}

} // namespace Quadratschrift::Kommandozeile
