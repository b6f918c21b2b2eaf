// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands on texts of 1, 8 and 32 MiB, driven through
// its menu actions as a user would, with canned dialog answers: Laden,
// Start and Speichern, and as the yardstick for Start the plain setting of
// the same result text into the output box. Then Laden, a key typed at the
// end and Ctrl+End on capitals in one line against the same in lines of 60. Each step counts until the
// window has handled its pending events, so the time is the time the window
// is busy; each round of Laden, Start and the setting begins with the box it
// fills empty. At the end the run prints Start ÷ setting for every size.
// Then Laden and Start of 8 and 48 MiB in lines of 1, 60 and 4096 characters
// with the longest pause of the window's event loop and the peak memory, and
// a key and Ctrl+End in the middle of such lines.

#include "ui/Cp1252Text.h"
#include "ui/Cp1252Textfeld.h"
#include "ui/Dialoge.h"
#include "core/MatrixAufbau.h"
#include "ui/Matrixver.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

constexpr std::array Groessen = {1, 8, 32};  // MiB

// The window's questions answered in advance: the file name last set, the
// key 4711; errors are collected for the benchmark to report.
class Vorgaben : public Dialoge {
public:
    QString Dateiname;
    QStringList Fehlertexte;

    std::optional<QString> Schluessel(QWidget*) override { return QStringLiteral("4711"); }
    std::optional<Wortwahl> Schluesselwort(QWidget*, const Wortwahl&) override { return std::nullopt; }
    bool BeendenBestaetigt(QWidget*) override { return true; }
    std::optional<QString> Datei(QFileDialog&) override { return Dateiname; }
    void Fehler(QWidget*, const QString&, const QString& Text) override { Fehlertexte << Text; }
    bool Frage(QWidget*, const QString&, const QString&) override { return false; }
    void Hinweis(QWidget*, const QString&, const QString& Text) override { Fehlertexte << Text; }
};

// German-looking prose: lines of 60 to 80 characters of words with capitals,
// umlauts and ß, as Windows-1252 bytes. The file of the text with CR LF line
// ends, as the program writes them, is at most MiB mebibytes and at most
// two bytes short of it, so 32 MiB still fits the input box.
std::string Beispieltext(int MiB)
{
    static const std::array<std::string_view, 40> Woerter = {
        "der", "die", "und", "das", "nicht", "mit", "sich", "auf", "f\xFCr", "\xFC" "ber",
        "Stra\xDF" "e", "M\xE4" "dchen", "Gr\xF6\xDF" "e", "sch\xF6n", "K\xE4se", "Br\xFC" "cke", "\xC4pfel", "\xD6l",
        "\xDC" "bung", "Haus", "Garten", "Fenster", "Schl\xFCssel", "Nachricht", "Quadrat", "Buchstaben",
        "Zeile", "geheim", "w\xE4hrend", "zw\xF6lf", "Universit\xE4t", "Technik", "Winter", "Morgen",
        "Abend", "schreiben", "lesen", "Freund", "Wald", "Fu\xDF"};
    const std::size_t Ziel = static_cast<std::size_t>(MiB) << 20;
    std::mt19937 Zufall(static_cast<unsigned>(MiB));
    std::string Text;
    Text.reserve(Ziel);
    std::size_t Datei = 0;  // bytes of the file so far: each line two more for CR LF
    std::string Zeile;
    while (true) {
        Zeile.clear();
        const std::size_t Laenge = 60 + Zufall() % 21;
        while (true) {
            const std::string_view Wort = Woerter[Zufall() % Woerter.size()];
            if (Zeile.size() + (Zeile.empty() ? 0 : 1) + Wort.size() > Laenge)
                break;
            if (!Zeile.empty())
                Zeile.push_back(' ');
            Zeile.append(Wort);
        }
        if (Datei + Zeile.size() + 2 > Ziel)
            break;
        Text.append(Zeile).push_back('\n');
        Datei += Zeile.size() + 2;
    }
    if (Ziel - Datei > 2) {  // the rest as a shorter last line
        Zeile.resize(Ziel - Datei - 2);
        Text.append(Zeile).push_back('\n');
    }
    return Text;
}

const std::string& Text(int MiB)
{
    static std::map<int, std::string> Texte;
    auto& t = Texte[MiB];
    if (t.empty())
        t = Beispieltext(MiB);
    return t;
}

// The result Start gives for the text, computed by the core outside the
// window: what the yardstick sets.
QString Ergebnis(int MiB)
{
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::ErweitertesAlphabet, [] { return std::string("4711"); });
    return Cp1252ZuQString(NachrichtBearbeiten(Text(MiB), Tafel, Alphabetmodus::ErweitertesAlphabet,
                                               Richtung::Codieren));
}

// A shown main window in the extended mode, with its temp folder.
struct Aufbau {
    QTemporaryDir Ordner;
    std::unique_ptr<TMatrixcode> Fenster = std::make_unique<TMatrixcode>();
    Vorgaben* Antworten = nullptr;

    Aufbau()
    {
        auto Neue = std::make_unique<Vorgaben>();
        Antworten = Neue.get();
        Fenster->DialogeSetzen(std::move(Neue));
        Befehl("erweitertesAlphabet")->trigger();
        Fenster->show();
        Abwarten();
    }

    QAction* Befehl(const char* Name) const { return Fenster->findChild<QAction*>(QString::fromLatin1(Name)); }
    Cp1252Textfeld* Box(const char* Name) const
    {
        return Fenster->findChild<Cp1252Textfeld*>(QString::fromLatin1(Name));
    }

    // The window's work that a command leaves pending: layout and painting.
    static void Abwarten()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    bool Fehlerfrei(benchmark::State& state) const
    {
        if (Antworten->Fehlertexte.isEmpty())
            return true;
        state.SkipWithError(Antworten->Fehlertexte.join(QStringLiteral("; ")).toStdString().c_str());
        return false;
    }

    // Empties a box outside the measurement, so that every round starts alike.
    void Leeren(benchmark::State& state, const char* Name)
    {
        state.PauseTiming();
        Box(Name)->clear();
        Abwarten();
        state.ResumeTiming();
    }

    // The rounds of a step that fills the box: each begins with it empty.
    template <class Schritt>
    void Runden(benchmark::State& state, const char* Name, Schritt&& Tun)
    {
        for (auto _ : state) {
            Leeren(state, Name);
            Tun();
            Abwarten();
        }
    }
};

void Bytes(benchmark::State& state, std::size_t Anzahl)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Anzahl));
}

void Laden(benchmark::State& state, int MiB)
{
    Aufbau a;
    const std::string Datei = TextZuDatei(Text(MiB));
    a.Antworten->Dateiname = a.Ordner.filePath(QStringLiteral("eingabe.txt"));
    QFile f(a.Antworten->Dateiname);
    if (!f.open(QIODevice::WriteOnly) || f.write(Datei.data(), static_cast<qint64>(Datei.size())) != qint64(Datei.size())) {
        state.SkipWithError("Eingabedatei nicht geschrieben");
        return;
    }
    f.close();
    a.Runden(state, "Eingabe", [&] { a.Befehl("Laden")->trigger(); });
    if (a.Fehlerfrei(state) && a.Box("Eingabe")->Cp1252Text() != Text(MiB))
        state.SkipWithError("Eingabe falsch geladen");
    Bytes(state, Datei.size());
}

void Start(benchmark::State& state, int MiB)
{
    Aufbau a;
    a.Box("Eingabe")->Cp1252TextSetzen(Text(MiB));
    Aufbau::Abwarten();
    a.Runden(state, "Ausgabe", [&] { a.Befehl("Start")->trigger(); });
    if (a.Fehlerfrei(state) && a.Box("Ausgabe")->toPlainText() != Ergebnis(MiB))
        state.SkipWithError("Ausgabe falsch");
    Bytes(state, Text(MiB).size());
}

// The yardstick: the same result text set into the output box directly, with
// the input box as full as for Start.
void Setzen(benchmark::State& state, int MiB)
{
    Aufbau a;
    a.Box("Eingabe")->Cp1252TextSetzen(Text(MiB));
    const QString Fertig = Ergebnis(MiB);
    Aufbau::Abwarten();
    a.Runden(state, "Ausgabe", [&] { a.Box("Ausgabe")->setPlainText(Fertig); });
    Bytes(state, Text(MiB).size());
}

void Speichern(benchmark::State& state, int MiB)
{
    Aufbau a;
    a.Box("Ausgabe")->setPlainText(Ergebnis(MiB));
    Aufbau::Abwarten();
    a.Antworten->Dateiname = a.Ordner.filePath(QStringLiteral("ausgabe.txt"));
    for (auto _ : state) {
        a.Befehl("Speichern")->trigger();
        Aufbau::Abwarten();
    }
    const std::string Erwartet = TextZuDatei(QStringZuCp1252(Ergebnis(MiB)));
    QFile Datei(a.Antworten->Dateiname);
    if (a.Fehlerfrei(state) && (!Datei.open(QIODevice::ReadOnly) || Datei.readAll().toStdString() != Erwartet))
        state.SkipWithError("Ausgabedatei falsch");
    Bytes(state, Erwartet.size());
}

// The responsiveness with one long line: capitals at random as one line and
// as as many characters in lines of 60, each step counted until the window has answered
// it (layout and painting included).
std::string Grossbuchstaben(int MiB, bool EineZeile)
{
    // A little short of the size, so that a key still fits the box.
    const std::size_t Anzahl = (static_cast<std::size_t>(MiB) << 20) - 1024;
    std::mt19937 Zufall(static_cast<unsigned>(MiB));
    std::string Text(Anzahl, '\n');
    for (std::size_t i = 0; i < Anzahl; ++i) {
        if (EineZeile || i % 61 != 60)
            Text[i] = static_cast<char>('A' + Zufall() % 26);
    }
    return Text;
}

const std::string& Langtext(int MiB, bool EineZeile)
{
    static std::map<std::pair<int, bool>, std::string> Texte;
    auto& t = Texte[{MiB, EineZeile}];
    if (t.empty())
        t = Grossbuchstaben(MiB, EineZeile);
    return t;
}

void Tastendruck(QWidget* Ziel, Qt::Key Taste, Qt::KeyboardModifiers Tasten, const QString& Text = {})
{
    QKeyEvent Druck(QEvent::KeyPress, Taste, Tasten, Text);
    QApplication::sendEvent(Ziel, &Druck);
    QKeyEvent Loslassen(QEvent::KeyRelease, Taste, Tasten, Text);
    QApplication::sendEvent(Ziel, &Loslassen);
}

// The input box with the text, focused, the cursor at its start.
Cp1252Textfeld* Gefuellt(Aufbau& a, const std::string& Text)
{
    Cp1252Textfeld* Box = a.Box("Eingabe");
    Box->Cp1252TextErsetzen(Text);
    a.Fenster->activateWindow();
    Box->setFocus();
    Aufbau::Abwarten();
    return Box;
}

void LangLaden(benchmark::State& state, int MiB, bool EineZeile)
{
    Aufbau a;
    const std::string Datei = TextZuDatei(Langtext(MiB, EineZeile));
    a.Antworten->Dateiname = a.Ordner.filePath(QStringLiteral("lang.txt"));
    QFile f(a.Antworten->Dateiname);
    if (!f.open(QIODevice::WriteOnly) || f.write(Datei.data(), static_cast<qint64>(Datei.size())) != qint64(Datei.size())) {
        state.SkipWithError("Eingabedatei nicht geschrieben");
        return;
    }
    f.close();
    a.Runden(state, "Eingabe", [&] { a.Befehl("Laden")->trigger(); });
    if (a.Fehlerfrei(state) && a.Box("Eingabe")->Cp1252Text() != Langtext(MiB, EineZeile))
        state.SkipWithError("Eingabe falsch geladen");
    Bytes(state, Datei.size());
}

void TasteAmEnde(benchmark::State& state, int MiB, bool EineZeile)
{
    Aufbau a;
    Cp1252Textfeld* Box = Gefuellt(a, Langtext(MiB, EineZeile));
    Tastendruck(Box, Qt::Key_End, Qt::ControlModifier);
    Aufbau::Abwarten();
    for (auto _ : state) {
        Tastendruck(Box, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
        Aufbau::Abwarten();
    }
    if (Box->Textlaenge() != static_cast<qint64>(Langtext(MiB, EineZeile).size()) + state.iterations())
        state.SkipWithError("Tasten nicht angekommen");
}

void RollenAnsEnde(benchmark::State& state, int MiB, bool EineZeile)
{
    Aufbau a;
    Cp1252Textfeld* Box = Gefuellt(a, Langtext(MiB, EineZeile));
    for (auto _ : state) {
        state.PauseTiming();
        Tastendruck(Box, Qt::Key_Home, Qt::ControlModifier);
        Aufbau::Abwarten();
        state.ResumeTiming();
        Tastendruck(Box, Qt::Key_End, Qt::ControlModifier);
        Aufbau::Abwarten();
    }
    if (!Box->textCursor().atEnd())
        state.SkipWithError("nicht am Ende");
}

// Lines of the same length, of capitals: a file of MiB mebibytes with CR LF,
// as the program writes it. One character a line is the most lines a box
// takes; 48 MiB is about the most Laden takes.
std::string Gleiche_Zeilen(std::size_t Laenge, int MiB)
{
    const std::size_t Datei = static_cast<std::size_t>(MiB) << 20;
    const std::size_t Zeilen = Datei / (Laenge + 2);
    std::mt19937 Zufall(static_cast<unsigned>(Laenge));
    std::string Text;
    Text.reserve(Zeilen * (Laenge + 1));
    for (std::size_t z = 0; z < Zeilen; ++z) {
        for (std::size_t i = 0; i < Laenge; ++i)
            Text.push_back(static_cast<char>('A' + Zufall() % 26));
        Text.push_back('\n');
    }
    return Text;
}

const std::string& Zeilentext(std::size_t Laenge, int MiB)
{
    // One text at a time: three of 48 MiB would weigh on the memory measured.
    static std::pair<std::size_t, int> Art;
    static std::string t;
    if (t.empty() || Art != std::pair(Laenge, MiB)) {
        t.clear();
        t.shrink_to_fit();
        t = Gleiche_Zeilen(Laenge, MiB);
        Art = {Laenge, MiB};
    }
    return t;
}

// The resident memory's peak since the last reset, and now, in bytes; 0
// where the system doesn't tell.
std::int64_t Speicherwert(const char* Name)
{
    std::FILE* Status = std::fopen("/proc/self/status", "r");
    if (!Status)
        return 0;
    char Zeile[256];
    std::int64_t Wert = 0;
    const std::size_t Laenge = std::strlen(Name);
    while (std::fgets(Zeile, sizeof Zeile, Status)) {
        if (std::strncmp(Zeile, Name, Laenge) == 0 && Zeile[Laenge] == ':')
            Wert = std::strtoll(Zeile + Laenge + 1, nullptr, 10) * 1024;
    }
    std::fclose(Status);
    return Wert;
}

// The longest the window went without its event loop while a step ran: a
// timer of 5 ms is looked at, and the longest gap between its ticks (or
// from the step's start to its first tick, or from the last to the step's
// end) counts. A step that never lets the loop run has its whole time.
class Pausenmesser {
public:
    explicit Pausenmesser(QObject* Kontext)
    {
        Zeitgeber.setInterval(5);
        QObject::connect(&Zeitgeber, &QTimer::timeout, Kontext, [this] { Ticken(); });
    }
    template <class Schritt>
    void Messen(Schritt&& Tun)
    {
        Uhr.start();
        Letzte = 0;
        Zeitgeber.start();
        Tun();
        Ticken();
        Zeitgeber.stop();
        Pausen.push_back(Laengste);
        Laengste = 0;
    }
    void Melden(benchmark::State& state)
    {
        if (Pausen.empty())
            return;
        std::sort(Pausen.begin(), Pausen.end());
        state.counters["ms_Pause"] = static_cast<double>(Pausen[Pausen.size() / 2]) / 1e6;
    }

private:
    void Ticken()
    {
        const qint64 Jetzt = Uhr.nsecsElapsed();
        Laengste = std::max(Laengste, Jetzt - Letzte);
        Letzte = Jetzt;
    }
    QTimer Zeitgeber;
    QElapsedTimer Uhr;
    qint64 Letzte = 0;
    qint64 Laengste = 0;
    std::vector<qint64> Pausen;
};

// The process's resident memory at its peak during a round (reset before
// each round where the system allows it) and before the round: the benchmark
// holds its own texts besides the window's, the same for every length of line.
class Speicherspitze {
public:
    void Vorher()
    {
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        Anfaenge.push_back(Speicherwert("VmRSS"));
    }
    void Nachher() { Spitzen.push_back(Speicherwert("VmHWM")); }
    // The medians of the rounds, in MB, as counters of the row.
    void Melden(benchmark::State& state)
    {
        if (Spitzen.empty())
            return;
        std::sort(Spitzen.begin(), Spitzen.end());
        std::sort(Anfaenge.begin(), Anfaenge.end());
        state.counters["MB_Spitze"] = static_cast<double>(Spitzen[Spitzen.size() / 2]) / 1e6;
        state.counters["MB_vorher"] = static_cast<double>(Anfaenge[Anfaenge.size() / 2]) / 1e6;
    }

private:
    std::vector<std::int64_t> Anfaenge;
    std::vector<std::int64_t> Spitzen;
};

// The rounds of one command that fills the box Ziel (emptied before each),
// with the window's longest pause and the peak memory of each round.
void BefehlMessen(benchmark::State& state, Aufbau& a, const char* Befehl, const char* Ziel)
{
    Speicherspitze Spitze;
    Pausenmesser Pausen(a.Fenster.get());
    a.Runden(state, Ziel, [&] {
        Spitze.Vorher();
        Pausen.Messen([&] {
            a.Befehl(Befehl)->trigger();
            Aufbau::Abwarten();
        });
        Spitze.Nachher();
    });
    Pausen.Melden(state);
    Spitze.Melden(state);
}

void ZeilenLaden(benchmark::State& state, std::size_t Laenge, int MiB)
{
    Aufbau a;
    const std::string Datei = TextZuDatei(Zeilentext(Laenge, MiB));
    a.Antworten->Dateiname = a.Ordner.filePath(QStringLiteral("zeilen.txt"));
    QFile f(a.Antworten->Dateiname);
    if (!f.open(QIODevice::WriteOnly) || f.write(Datei.data(), static_cast<qint64>(Datei.size())) != qint64(Datei.size())) {
        state.SkipWithError("Eingabedatei nicht geschrieben");
        return;
    }
    f.close();
    BefehlMessen(state, a, "Laden", "Eingabe");
    if (a.Fehlerfrei(state) && a.Box("Eingabe")->Cp1252Text() != Zeilentext(Laenge, MiB))
        state.SkipWithError("Eingabe falsch geladen");
    Bytes(state, Datei.size());
}

void ZeilenStart(benchmark::State& state, std::size_t Laenge, int MiB)
{
    Aufbau a;
    a.Box("Eingabe")->Cp1252TextSetzen(Zeilentext(Laenge, MiB));
    Aufbau::Abwarten();
    BefehlMessen(state, a, "Start", "Ausgabe");
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::ErweitertesAlphabet, [] { return std::string("4711"); });
    if (a.Fehlerfrei(state)
        && a.Box("Ausgabe")->Cp1252Text()
               != NachrichtBearbeiten(Zeilentext(Laenge, MiB), Tafel, Alphabetmodus::ErweitertesAlphabet,
                                      Richtung::Codieren))
        state.SkipWithError("Ausgabe falsch");
    Bytes(state, Zeilentext(Laenge, MiB).size());
}

// A key typed in the middle of the text, and Ctrl+End from there, each until
// the window has answered: in short lines the caret stands in a block that
// many lines share.
void ZeilenTaste(benchmark::State& state, std::size_t Laenge, int MiB)
{
    Aufbau a;
    Cp1252Textfeld* Box = Gefuellt(a, Zeilentext(Laenge, MiB));
    QTextCursor Mitte(Box->document());
    Mitte.setPosition(Box->document()->characterCount() / 2);
    Box->setTextCursor(Mitte);
    Aufbau::Abwarten();
    for (auto _ : state) {
        Tastendruck(Box, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
        Aufbau::Abwarten();
    }
    if (Box->Textlaenge() != static_cast<qint64>(Zeilentext(Laenge, MiB).size()) + state.iterations())
        state.SkipWithError("Tasten nicht angekommen");
}

void ZeilenEnde(benchmark::State& state, std::size_t Laenge, int MiB)
{
    Aufbau a;
    Cp1252Textfeld* Box = Gefuellt(a, Zeilentext(Laenge, MiB));
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor Mitte(Box->document());
        Mitte.setPosition(Box->document()->characterCount() / 2);
        Box->setTextCursor(Mitte);
        Aufbau::Abwarten();
        state.ResumeTiming();
        Tastendruck(Box, Qt::Key_End, Qt::ControlModifier);
        Aufbau::Abwarten();
    }
    if (!Box->textCursor().atEnd())
        state.SkipWithError("nicht am Ende");
}

// The console report, and at its end Start ÷ setting per size.
class Bericht : public benchmark::ConsoleReporter {
public:
    Bericht() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& Laeufe) override
    {
        // Names as registered, without "/iterations:N/real_time".
        std::vector<Run> Kurz = Laeufe;
        for (Run& r : Kurz) {
            r.run_name.iterations.clear();
            r.run_name.time_type.clear();
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                Zeiten[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(Kurz);
    }

    void Finalize() override
    {
        // Appended piece by piece: g++ 12 warns, wrongly, of overlapping
        // copies (-Wrestrict) in a chain of + that begins with a literal.
        const auto Groessenname = [](int MiB) {
            std::string Name = "/";
            Name += std::to_string(MiB);
            Name += "MiB";
            return Name;
        };
        for (const int MiB : Groessen) {
            const std::string Groesse = Groessenname(MiB);
            const auto s = Zeiten.find("Start" + Groesse);
            const auto b = Zeiten.find("Ausgabe_setzen" + Groesse);
            if (s != Zeiten.end() && b != Zeiten.end())
                std::printf("Start / Ausgabe_setzen bei %2d MiB: %.2f\n", MiB, s->second / b->second);
        }
        for (const char* Schritt : {"Laden", "Taste_am_Ende", "Rollen_ans_Ende"}) {
            for (const int MiB : Groessen) {
                const std::string Groesse = Groessenname(MiB);
                const auto e = Zeiten.find(std::string(Schritt) + "_eine_Zeile" + Groesse);
                const auto z = Zeiten.find(std::string(Schritt) + "_60er_Zeilen" + Groesse);
                if (e != Zeiten.end() && z != Zeiten.end())
                    std::printf("%s, eine Zeile / Zeilen von 60 bei %2d MiB: %.2f\n", Schritt, MiB,
                                e->second / z->second);
            }
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, double> Zeiten;
};

// Rounds per size: enough to steady the figures of a shared machine, few
// enough that the whole run takes about two minutes on two cores.
int Runden(int MiB)
{
    return MiB == 1 ? 30 : MiB == 8 ? 10 : 6;
}

// The offscreen platform warns each time a window is shown; the rest goes on
// to Qt's own handler.
QtMessageHandler Qtmeldung = nullptr;

void Meldung(QtMsgType Art, const QMessageLogContext& Ort, const QString& Text)
{
    if (!Text.contains(QLatin1String("propagateSizeHints")))
        Qtmeldung(Art, Ort, Text);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Qtmeldung = qInstallMessageHandler(Meldung);
    QApplication Anwendung(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const std::array<std::pair<const char*, void (*)(benchmark::State&, int)>, 4> Schritte = {{
        {"Laden", Laden},
        {"Start", Start},
        {"Ausgabe_setzen", Setzen},
        {"Speichern", Speichern},
    }};
    for (const int MiB : Groessen)
        for (const auto& [Name, Schritt] : Schritte)
            benchmark::RegisterBenchmark((std::string(Name) + "/" + std::to_string(MiB) + "MiB").c_str(), Schritt, MiB)
                ->Iterations(Runden(MiB))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();

    const std::array<std::pair<const char*, void (*)(benchmark::State&, int, bool)>, 3> Langschritte = {{
        {"Laden", LangLaden},
        {"Taste_am_Ende", TasteAmEnde},
        {"Rollen_ans_Ende", RollenAnsEnde},
    }};
    for (const auto& [Name, Schritt] : Langschritte)
        for (const int MiB : Groessen)
            for (const bool EineZeile : {true, false})
                benchmark::RegisterBenchmark(
                    (std::string(Name) + (EineZeile ? "_eine_Zeile/" : "_60er_Zeilen/") + std::to_string(MiB) + "MiB")
                        .c_str(),
                    Schritt, MiB, EineZeile)
                    ->Iterations(Schritt == LangLaden ? Runden(MiB) / 2 : 20)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();

    // Many lines against few: 8 and 48 MiB in lines of 1, 60 and 4096
    // characters, five rounds each, reported one by one and as their median,
    // with the median of the memory each round took beyond what was there.
    using Zeilenschritt = void (*)(benchmark::State&, std::size_t, int);
    const std::array<std::pair<const char*, Zeilenschritt>, 2> Zeilenschritte = {{
        {"Laden", ZeilenLaden},
        {"Start", ZeilenStart},
    }};
    for (const int MiB : {8, 48})
        for (const auto& [Name, Schritt] : Zeilenschritte)
            for (const std::size_t Laenge : {std::size_t{1}, std::size_t{60}, std::size_t{4096}})
                benchmark::RegisterBenchmark((std::string(Name) + "_Zeilen_von_" + std::to_string(Laenge) + "/"
                                              + std::to_string(MiB) + "MiB")
                                                 .c_str(),
                                             Schritt, Laenge, MiB)
                    ->Iterations(1)
                    ->Repetitions(5)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();

    // A key and Ctrl+End in the middle of large texts of short lines (30 MiB
    // as a file: a key still fits the box).
    for (const auto& [Name, Schritt] : std::array<std::pair<const char*, Zeilenschritt>, 2>{{
             {"Taste_mitten", ZeilenTaste},
             {"Strg_Ende_von_mitten", ZeilenEnde},
         }})
        for (const std::size_t Laenge : {std::size_t{1}, std::size_t{60}, std::size_t{4096}})
            benchmark::RegisterBenchmark((std::string(Name) + "_Zeilen_von_" + std::to_string(Laenge) + "/30MiB").c_str(),
                                         Schritt, Laenge, 30)
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();

    // A format asked for on the command line gets the library's own report.
    bool EigenesFormat = false;
    for (int i = 1; i < argc; ++i)
        EigenesFormat |= std::strncmp(argv[i], "--benchmark_format", 18) == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bericht Konsole;
    if (EigenesFormat)
        benchmark::RunSpecifiedBenchmarks();
    else
        benchmark::RunSpecifiedBenchmarks(&Konsole);
    benchmark::Shutdown();
    return 0;
}
