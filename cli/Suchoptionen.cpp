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
    const auto n = Zahl(Wert);
    if (!n || *n < 1 || *n > 1'000'000'000)
        return Bedienfehler{"--anzahl nimmt eine Zahl von 1 bis 1000000000, nicht „" + std::string(Wert) + "“."};
    s.Anzahl = static_cast<std::size_t>(*n);
    return {};
}

Ergebnis<void, Bedienfehler> SuchangabenPruefen(const Optionen& o, bool ModusGewaehlt)
{
    const Suchangaben& s = o.Suche;
    if (!s.Suchen && s.Gesetzt)
        return Bedienfehler{"--anfang, --bereich, -j und --anzahl gelten nur mit --suchen."};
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
    if (s.Anfang && s.Anfang->empty())
        return Bedienfehler{"Der Anfang für --anfang ist leer."};
    if (s.Anfang && o.Utf8 && !Utf8ZuCp1252(*s.Anfang))
        return Bedienfehler{"Der Anfang für --anfang ist kein UTF-8 oder hat ein Zeichen, das es in Windows-1252 "
                            "nicht gibt."};
    return {};
}

std::string_view Suchhilfe()
{
    return R"(
Schlüssel suchen:
  quadratschrift-cli --suchen [-a standardalphabet|erweitert] [--anfang TEXT]
                     [--bereich VON:BIS] [-j N] [--anzahl K] [-u] [EINGABE]

  Die Schlüsselquadrate entstehen aus einer 32-Bit-Zahl: es gibt höchstens
  2^32 davon, und alle lassen sich in Minuten durchprobieren. --suchen liest
  den Anfang des Geheimtexts wie ein Lauf, so weit die Suche ihn braucht
  (1000 Zeichen, mit --anfang mindestens so viele wie TEXT, und zwei mehr),
  und entschlüsselt ihn mit jedem Schlüssel des Modus (Vorgabe:
  standardalphabet; die Standardmatrix hat keinen). Eine Eingabe ohne
  Zeichen ist ein Fehler, ebenso ein Text ohne Paar aus Zeichen des
  Quadrats: jeder Schlüssel entschlüsselte ihn gleich.
  --anfang TEXT   bekannter Klartext: jeder Schlüssel, unter dem der Text
                  mit TEXT beginnen kann; keiner wird übersehen. Ein
                  Schrägstrich des Geheimtexts zählt aus jedem seiner beiden
                  Felder (-d liest ihn nur aus dem späteren). Ein
                  Zeilenumbruch in TEXT steht für ein Zeilenende; mit -u ist
                  TEXT UTF-8, sonst Windows-1252.
  ohne --anfang   die K Schlüssel, deren Text am meisten wie Deutsch aussieht
                  (nach Trigrammen deutscher Prosa aus dem Paket
                  fortunes-de). Ein Schlüssel, dessen Text schon am Anfang
                  wie Rauschen aussieht, scheidet aus; dann sind es weniger
                  als K. Ab etwa 30 Buchstaben (erweitert: 20 Zeichen) steht
                  der richtige Schlüssel meist vorn.
  --bereich VON:BIS  nur die Schlüssel von VON bis BIS, geschrieben wie in
                  der Schlüsselabfrage (Vorgabe -2147483648:2147483647).
                  Teilbereiche auf mehreren Rechnern ergeben zusammen, sortiert
                  mit sort -t'<Tab>' -k2,2nr -k1,1n, dasselbe wie eine Suche.
  -j N            N Threads (Vorgabe: alle Kerne, die der Prozess nutzen
                  darf); das Ergebnis hängt nicht von N ab.
  --anzahl K      höchstens K Schlüssel (Vorgabe 5; mit --anfang alle, doch
                  höchstens 1000000, sonst mit einem Hinweis)
  Im erweiterten Modus verschlüsseln k und k ± 2^31 gleich: gesucht wird nur
  einer der beiden, gemeldet beide, etwa „598833565 (= -1548650083)“.
  Ausgabe, der beste zuerst: je Schlüssel eine Zeile aus dem Schlüssel, einem
  Tabulator, der Wertung (minus hundertmal die Bits je Zeichen; näher an 0
  ist deutscher; gleiche Wertung: kleinerer Schlüssel zuerst), einem
  Tabulator, „sicher“, „unsicher“ oder „Rauschen“ (wie weit die Wertung von
  dem entfernt ist, was der beste falsche Schlüssel bei dieser Textlänge
  erreicht), einem Tabulator und der ersten entschlüsselten Zeile, wie -d sie
  ausgibt (höchstens 60 Zeichen). Sieht kein Schlüssel deutscher aus als
  Rauschen, sagt das eine Zeile auf der Standardfehlerausgabe.
  Auf einem Terminal zeigt die Standardfehlerausgabe den Fortschritt.
  Strg+C bricht ab und gibt die besten bis dahin gefundenen Schlüssel aus.
  Rückgabewert: 0 mit mindestens einem Schlüssel, 1 ohne, ohne Geheimtext
  oder bei einem Text ohne Paar aus Zeichen des Quadrats, 2 bei falschem
  Aufruf, 130 nach Strg+C.

Paare einzeln zeigen:
  quadratschrift-cli --schritte [-a MODUS] [-s TEXT] [-d] [-u]
                     [EINGABE [AUSGABE]]

  Statt des Ergebnisses für jede Zeile N: „Zeile N: “ und die Zeile mit
  ihrem Füll-Q, dann je Paar eine eingerückte Zeile: das Paar, wie es
  gelesen wurde, nach der J- und der Doppelregel (nur wenn sie es ändern),
  „→“ (in Windows-1252 „->“), das Ergebnis und die Regel: Zeile, Spalte,
  Rechteck oder unverändert. Beim Entschlüsseln folgt „wiederhergestellt: “
  mit der Zeile, wie der Lauf sie ausgibt.
)";
}

} // namespace Quadratschrift::Kommandozeile
