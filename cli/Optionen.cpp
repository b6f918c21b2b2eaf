#include "Optionen.h"

#include "Schluessel.h"

#include <cstddef>

namespace Quadratschrift::Kommandozeile {

namespace {

// Within 80 columns, as every line of the help.
constexpr std::string_view Synopse =
    "Aufruf: quadratschrift-cli [-a|--alphabet MODUS] [-s|--schluessel TEXT]\n"
    "                           [-d|--decodieren] [-t|--tafel] [-u|--utf8]\n"
    "                           [EINGABE [AUSGABE]]\n";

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

Bedienfehler Fehler(std::string Text) { return Bedienfehler{std::move(Text)}; }

// The long options of the search and the steps, which have no short form.
constexpr char Suchen = 1;
constexpr char Schritte = 2;
constexpr char Anfang = 3;
constexpr char Bereich = 4;
constexpr char Anzahl = 5;

// The values of the search's options; any other option is not one of them.
std::optional<Bedienfehler> SuchwertSetzen(char Kurz, std::string_view Wert, Suchangaben& s)
{
    std::optional<std::string> Grund;
    switch (Kurz) {
    case Anfang: s.Anfang = std::string(Wert); s.Gesetzt = true; break;
    case Bereich: Grund = BereichLesen(Wert, s); break;
    case Anzahl: Grund = AnzahlLesen(Wert, s); break;
    case 'j': Grund = ThreadsLesen(Wert, s); break;
    default: return std::nullopt;
    }
    if (Grund)
        return Fehler(std::move(*Grund));
    return std::nullopt;
}

} // namespace

Aufruf ArgumenteLesen(std::span<const char* const> Argumente)
{
    Optionen o;
    std::size_t Positionen = 0;
    bool OptionenZuEnde = false;
    bool ModusGewaehlt = false;

    // Applies an option that takes a value.
    auto WertSetzen = [&o, &ModusGewaehlt](char Kurz, std::string_view Wert) -> std::optional<Bedienfehler> {
        if (Kurz == 's') {
            o.Schluessel = std::string(Wert);
            return std::nullopt;
        }
        if (auto Suchfehler = SuchwertSetzen(Kurz, Wert, o.Suche))
            return *Suchfehler;
        if (Kurz != 'a')
            return std::nullopt;
        ModusGewaehlt = true;
        const auto Modus = ModusLesen(Wert);
        if (!Modus)
            return Fehler("Unbekanntes Alphabet „" + std::string(Wert)
                          + "“: erlaubt sind standardmatrix, standardalphabet und erweitert.");
        o.Modus = *Modus;
        return std::nullopt;
    };
    auto SchalterSetzen = [&o](char Kurz) -> bool {
        switch (Kurz) {
        case 'd': o.Verfahren = Richtung::Decodieren; return true;
        case 't': o.TafelAusgeben = true; return true;
        case 'u': o.Utf8 = true; return true;
        case 'h': o.Hilfe = true; return true;
        case Suchen: o.Suche.Suchen = true; return true;
        case Schritte: o.Suche.Schritte = true; return true;
        case 'V': o.Version = true; return true;
        default: return false;
        }
    };

    for (std::size_t i = 0; i < Argumente.size(); ++i) {
        const std::string_view Argument = Argumente[i] != nullptr ? Argumente[i] : "";

        if (OptionenZuEnde || Argument == Dateien::Standardkanal || !Argument.starts_with('-')) {
            if (Positionen == 0)
                o.Eingabe = Argument;
            else if (Positionen == 1)
                o.Ausgabe = Argument;
            else
                return Fehler("Zu viele Dateinamen: „" + std::string(Argument) + "“.");
            ++Positionen;
            continue;
        }
        if (Argument == "--") {
            OptionenZuEnde = true;
            continue;
        }

        if (Argument.starts_with("--")) {
            const auto Gleich = Argument.find('=');
            const std::string_view Name = Argument.substr(2, Gleich == std::string_view::npos ? Gleich : Gleich - 2);
            const std::optional<std::string_view> Angehaengt =
                Gleich == std::string_view::npos ? std::nullopt : std::optional(Argument.substr(Gleich + 1));

            char Kurz = 0;
            bool MitWert = false;
            if (Name == "alphabet") { Kurz = 'a'; MitWert = true; }
            else if (Name == "schluessel") { Kurz = 's'; MitWert = true; }
            else if (Name == "decodieren") Kurz = 'd';
            else if (Name == "tafel") Kurz = 't';
            else if (Name == "utf8") Kurz = 'u';
            else if (Name == "help") Kurz = 'h';
            else if (Name == "suchen") Kurz = Suchen;
            else if (Name == "schritte") Kurz = Schritte;
            else if (Name == "anfang") { Kurz = Anfang; MitWert = true; }
            else if (Name == "bereich") { Kurz = Bereich; MitWert = true; }
            else if (Name == "anzahl") { Kurz = Anzahl; MitWert = true; }
            else if (Name == "version") Kurz = 'V';
            else if (Name.empty())  // "--=x": "--" alone would read as the end of the options
                return Fehler("Unbekannte Option „" + std::string(Argument) + "“.");
            else
                return Fehler("Unbekannte Option „--" + std::string(Name) + "“.");

            if (!MitWert) {
                if (Angehaengt)
                    return Fehler("Die Option „--" + std::string(Name) + "“ nimmt keinen Wert.");
                SchalterSetzen(Kurz);
                continue;
            }
            std::string_view Wert;
            if (Angehaengt) {
                Wert = *Angehaengt;
            } else if (i + 1 < Argumente.size() && Argumente[i + 1] != nullptr) {
                Wert = Argumente[++i];
            } else {
                return Fehler("Der Option „--" + std::string(Name) + "“ fehlt ihr Wert.");
            }
            if (auto f = WertSetzen(Kurz, Wert))
                return *f;
            continue;
        }

        // A cluster of short options; -a, -s and -j take the rest of it or the next argument.
        for (std::size_t k = 1; k < Argument.size(); ++k) {
            const char Kurz = Argument[k];
            if (Kurz == 'a' || Kurz == 's' || Kurz == 'j') {
                std::string_view Wert;
                if (k + 1 < Argument.size()) {
                    Wert = Argument.substr(k + 1);
                } else if (i + 1 < Argumente.size() && Argumente[i + 1] != nullptr) {
                    Wert = Argumente[++i];
                } else {
                    return Fehler(std::string("Der Option „-") + Kurz + "“ fehlt ihr Wert.");
                }
                if (auto f = WertSetzen(Kurz, Wert))
                    return *f;
                break;
            }
            // The codes of the long options are no short ones, and --version has no short form.
            if (static_cast<unsigned char>(Kurz) < ' ' || Kurz == 'V' || !SchalterSetzen(Kurz))
                return Fehler("Unbekannte Option „-" + std::string(Argument.substr(k, 1)) + "“.");
        }
    }

    // The prompt's field takes no more than this; a longer text could never
    // have been typed there, so it is refused rather than cut.
    if (o.Schluessel && Zeichenzahl(*o.Schluessel, o.Utf8) > static_cast<std::size_t>(SchluesselHoechstlaenge))
        return Fehler("Der Schlüssel ist länger als " + std::to_string(SchluesselHoechstlaenge) + " Zeichen.");
    if (auto Suchfehler = SuchangabenPruefen(o, ModusGewaehlt))
        return Fehler(std::move(*Suchfehler));
    if (o.Suche.Suchen && !ModusGewaehlt)
        o.Modus = Alphabetmodus::Standardalphabet;  // the standard matrix has no key to search
    return o;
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
                          Zeichen macht den Text ungültig. Ohne -s gilt der
                          Standardschlüssel 4711, ebenso für einen Text, der
                          keine gültige Zahl ist: dann erscheint eine Warnung,
                          und die Arbeit geht weiter. Derselbe Schlüssel ergibt
                          immer dasselbe Quadrat. Die Standardmatrix braucht
                          keinen Schlüssel.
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
                          wie bei iconv.
  -h, --help              diese Hilfe
  --version               die Versionsnummer ausgeben
  --                      Ende der Optionen: alles danach sind Dateinamen
Werte gehen auch als --alphabet=MODUS und --schluessel=TEXT, kurze Optionen
lassen sich bündeln (-dt, -aerweitert, -s4711).

Verfahren:
  Eine Zeile ungerader Länge erhält ein Q angehängt; dann wird sie paarweise
  umgesetzt. In den 5×5-Quadraten gilt J als I. Sind beide Zeichen eines
  Paars gleich, wird das zweite zum Q. Zeichen in derselben Zeile werden
  ihr rechter Nachbar (entschlüsseln: linker), in derselben Spalte ihr
  unterer (entschlüsseln: oberer), sonst die anderen Ecken ihres Rechtecks.
  Ein Paar mit einem Zeichen, das nicht im Quadrat steht, bleibt, wie es ist.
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

Meldungen (auf der Standardfehlerausgabe):
  Datei NAME kann nicht geöffnet werden.   EINGABE fehlt, ist ein Ordner
                                           oder darf nicht gelesen werden
  Datei NAME kann nicht erstellt werden.   AUSGABE ist ein Ordner, liegt in
                                           einem fehlenden Ordner oder darf
                                           nicht geschrieben werden
  Stream-Schreibfehler.                    der Text konnte nicht vollständig
                                           geschrieben werden (Datenträger
                                           voll, Grenze der Dateigröße)

Rückgabewert:
  0    Erfolg, auch nach einer Warnung zum Schlüssel
  1    ein Fehler beim Lesen, Umwandeln oder Schreiben; nichts wurde ersetzt
  2    ein falscher Aufruf; die Aufrufzeile steht auf der Standardfehlerausgabe
  141  (in der Shell) die Pipe der Ausgabe wurde von ihrem Leser geschlossen:
       der Filter endet still durch SIGPIPE, wie cat
)" + std::string(Suchhilfe());
    return Text;
}

} // namespace Quadratschrift::Kommandozeile
