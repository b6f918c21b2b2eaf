// SPDX-License-Identifier: GPL-3.0-or-later
// The whole filter against cat, as child processes on the same files in one
// run, in alternating rounds: the median wall time of each with its range,
// the filter on all processors and on one, CPU seconds per GiB beside the
// wall time, peak memory, and the ratio of each median to cat's on the
// same input, with the targets and whether each holds; the machine's load
// before and after, for a busy machine moves every figure. cat
// copies its file into the output at the speed of the file system, the
// yardstick for any filter that reads a file and writes one; the row that
// replaces AUSGABE is held against a copy that waits for fsync and renames,
// as the filter does. Every row's output is compared byte for byte with
// what the plain two passes of the core make of the same input.
//
//   quadratschrift_filter_benchmark [FOLDER]
//
// QUADRATSCHRIFT_FILTER=PROGRAM measures another build of the filter instead,
// an older one for a comparison on the same machine.
//
// The generated texts, about 3.5 GB at the most, go into a folder of their
// own inside FOLDER (the temporary folder when missing), which is removed
// at the end.

#include "Beispieltexte.h"
#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MiB = std::size_t{1} << 20;

struct Messung {
    double Sekunden = 0;
    long SpitzeKiB = 0;  // the child's peak resident memory
    double Cpu = 0;      // the child's user and system time, in seconds
};

// The load average over the last one, five and fifteen minutes.
std::string Last()
{
    std::ifstream Datei("/proc/loadavg");
    std::string Eins, Fuenf, Fuenfzehn;
    Datei >> Eins >> Fuenf >> Fuenfzehn;
    return Eins + " " + Fuenf + " " + Fuenfzehn;
}

[[noreturn]] void Abbrechen(const std::string& Was) { throw std::runtime_error(Was); }

// A copy of Eingabe that replaces Ziel as the filter replaces AUSGABE: into a
// new file beside it, on the disk before it takes Ziel's name. Run in a
// child of its own, in place of a program.
int KopieMitFsync(const fs::path& Eingabe, const fs::path& Ziel)
{
    const int Von = ::open(Eingabe.c_str(), O_RDONLY | O_CLOEXEC);
    std::string Neu = (Ziel.parent_path() / ".kopie-XXXXXX").string();
    const int Nach = ::mkstemp(Neu.data());
    if (Von < 0 || Nach < 0)
        return 1;
    for (;;) {
        const ssize_t n = ::copy_file_range(Von, nullptr, Nach, nullptr, std::size_t{1} << 30, 0);
        if (n < 0)
            return 1;
        if (n == 0)
            break;
    }
    return ::fsync(Nach) == 0 && ::close(Nach) == 0 && ::rename(Neu.c_str(), Ziel.c_str()) == 0 ? 0 : 1;
}

// Runs the command, or Kopie when it is set, with its standard output in
// Ausgabe, created anew. It must succeed; with Suche it may also find no key
// (exit status 1).
// EinProzessor: the child may use the first of this process's processors only.
Messung Starten(const std::vector<std::string>& Befehl, const fs::path& Ausgabe,
                const std::function<int()>& Kopie = {}, bool Suche = false, bool EinProzessor = false)
{
    fs::remove(Ausgabe);
    std::vector<char*> Argumente;
    Argumente.reserve(Befehl.size() + 1);
    for (const auto& a : Befehl)
        Argumente.push_back(const_cast<char*>(a.c_str()));
    Argumente.push_back(nullptr);

    // A child's peak starts with the pages it shares with this process at
    // the fork: the texts made and freed here must not stay among them.
    ::malloc_trim(0);
    const auto Anfang = std::chrono::steady_clock::now();
    const pid_t Kind = ::fork();
    if (Kind < 0)
        Abbrechen("fork: " + std::string(std::strerror(errno)));
    if (Kind == 0) {
        // The notes the filter gives at the end would only clutter the table.
        const int fd = ::open(Ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int Nichts = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || Nichts < 0 || ::dup2(Nichts, STDERR_FILENO) < 0)
            ::_exit(127);
        if (EinProzessor) {
            cpu_set_t Menge;
            CPU_ZERO(&Menge);
            if (::sched_getaffinity(0, sizeof Menge, &Menge) != 0)
                ::_exit(127);
            int Erster = 0;
            while (!CPU_ISSET(Erster, &Menge))
                ++Erster;
            CPU_ZERO(&Menge);
            CPU_SET(Erster, &Menge);
            if (::sched_setaffinity(0, sizeof Menge, &Menge) != 0)
                ::_exit(127);
        }
        if (Kopie)
            ::_exit(Kopie());
        ::execv(Argumente[0], Argumente.data());
        ::_exit(127);
    }
    int Status = 0;
    rusage Verbrauch{};
    if (::wait4(Kind, &Status, 0, &Verbrauch) != Kind)
        Abbrechen("wait4: " + std::string(std::strerror(errno)));
    const std::chrono::duration<double> Dauer = std::chrono::steady_clock::now() - Anfang;
    if (!WIFEXITED(Status) || (WEXITSTATUS(Status) != 0 && !(Suche && WEXITSTATUS(Status) == 1)))
        Abbrechen("failed: " + Befehl.front() + " " + Befehl.back());
    const auto Sekunden = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {Dauer.count(), Verbrauch.ru_maxrss, Sekunden(Verbrauch.ru_utime) + Sekunden(Verbrauch.ru_stime)};
}

// The same as UTF-8, cut to the size at a line end.
std::string AlsUtf8(const std::string& Text, std::size_t Groesse)
{
    std::string Utf8 = Quadratschrift::Cp1252ZuUtf8(Text);
    Utf8.resize(Utf8.rfind('\n', Groesse - 1) + 1);
    return Utf8;
}

// The letter text with every byte of the upper half made a capital: ASCII.
std::string AlsAscii(std::string Text)
{
    for (auto& c : Text)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = 'E';
    return Text;
}

void Schreiben(const fs::path& Pfad, const std::string& Bytes)
{
    std::ofstream Datei(Pfad, std::ios::binary);
    Datei.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Datei.flush())
        Abbrechen("can't write " + Pfad.string());
}

// How a row's output is made, for the comparison.
struct Art {
    Quadratschrift::Alphabetmodus Modus = Quadratschrift::Alphabetmodus::Standardmatrix;
    Quadratschrift::Richtung d = Quadratschrift::Richtung::Codieren;
    bool Utf8 = false;
};

struct Zeile {
    std::string Name;
    std::vector<std::string> Befehl;
    fs::path Eingabe;
    Art Wie;
    std::optional<fs::path> Ersetzt;  // where the row puts its output, when not on standard output
    std::vector<Messung> Messungen;
    std::vector<Messung> Einzeln{};  // the same on one processor, in the same rounds
    std::vector<Messung> Cat{};  // cat on the same input, or the copy with fsync, in the same rounds
    bool Gleich = false;       // the output as the plain two passes make it
    double Bytes = 0;          // of the input
};

// What the core's plain two passes make of a file's bytes: the file rules,
// then the whole text, written with CR LF (and UTF-8 both ways with -u).
std::string ZweiDurchgaenge(const Quadratschrift::Paarumwandler& Umwandler, const Art& Wie, std::string_view Bytes)
{
    using namespace Quadratschrift;
    std::string Text(Bytes);
    if (Wie.Utf8) {
        auto Umgewandelt = Utf8ZuCp1252(Text, Utf8Leser::Bytereihenfolge::Uebergehen);
        if (!Umgewandelt)
            Abbrechen("the sample isn't UTF-8");
        Text = std::move(*Umgewandelt);
    }
    std::string Datei = TextZuDatei(Umwandler.TextUmwandeln(DateiZuText(Text), Wie.d == Richtung::Decodieren));
    return Wie.Utf8 ? Cp1252ZuUtf8(Datei) : Datei;
}

// Compares the output with the two passes, in parts that end at a line end.
bool Vergleichen(const Zeile& z, const fs::path& Ausgabe)
{
    using namespace Quadratschrift;
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, z.Wie.Modus, [] { return std::string(StandardschluesselText); });
    const Paarumwandler Umwandler(Tafel, z.Wie.Modus, z.Wie.d);
    std::ifstream Ein(z.Eingabe, std::ios::binary);
    std::ifstream Aus(Ausgabe, std::ios::binary);
    std::string Rest;
    std::vector<char> Block(std::size_t{8} << 20);
    for (bool Weiter = true; Weiter;) {
        Ein.read(Block.data(), static_cast<std::streamsize>(Block.size()));
        const auto n = static_cast<std::size_t>(Ein.gcount());
        Weiter = n == Block.size();
        Rest.append(Block.data(), n);
        const std::size_t Schnitt = Weiter ? Rest.rfind('\n') + 1 : Rest.size();
        if (Schnitt == 0)
            continue;
        const std::string Erwartet = ZweiDurchgaenge(Umwandler, z.Wie, std::string_view(Rest).substr(0, Schnitt));
        std::string Gelesen(Erwartet.size(), '\0');
        Aus.read(Gelesen.data(), static_cast<std::streamsize>(Gelesen.size()));
        if (static_cast<std::size_t>(Aus.gcount()) != Erwartet.size() || Gelesen != Erwartet)
            return false;
        Rest.erase(0, Schnitt);
    }
    return Aus.peek() == std::char_traits<char>::eof();
}

Messung Median(std::vector<Messung> m)
{
    std::vector<double> Cpu;
    Cpu.reserve(m.size());
    for (const auto& x : m)
        Cpu.push_back(x.Cpu);
    std::sort(Cpu.begin(), Cpu.end());
    std::sort(m.begin(), m.end(), [](const Messung& a, const Messung& b) { return a.Sekunden < b.Sekunden; });
    Messung Mitte = m[m.size() / 2];
    Mitte.Cpu = Cpu[Cpu.size() / 2];
    for (const auto& x : m)
        Mitte.SpitzeKiB = std::max(Mitte.SpitzeKiB, x.SpitzeKiB);
    return Mitte;
}

double Rate(const Zeile& z, const std::vector<Messung>& m)
{
    return z.Bytes / Median(m).Sekunden / static_cast<double>(MiB);
}

// The median in milliseconds with the fastest and the slowest round.
std::string Spanne(const std::vector<Messung>& m)
{
    const auto [Kurz, Lang] = std::minmax_element(m.begin(), m.end(), [](const Messung& a, const Messung& b) {
        return a.Sekunden < b.Sekunden;
    });
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.0f (%.0f-%.0f)", Median(m).Sekunden * 1000, Kurz->Sekunden * 1000,
                  Lang->Sekunden * 1000);
    return Text;
}

// The median CPU seconds per GiB of the input.
double CpuJeGiB(const Zeile& z, const std::vector<Messung>& m)
{
    return Median(m).Cpu / (z.Bytes / static_cast<double>(std::size_t{1} << 30));
}

// Runs every row and its yardstick on its input, in turns, for the given
// rounds (the row on all processors, then on one), and compares each row's
// first output; then prints them with the medians and ranges of the times,
// the CPU time per GiB and the highest peak memory.
void Messen(std::vector<Zeile>& Zeilen, int Rundenzahl, const fs::path& Ausgabe, const char* Titel)
{
    for (auto& z : Zeilen)
        z.Bytes = static_cast<double>(fs::file_size(z.Eingabe));
    for (int r = 0; r < Rundenzahl; ++r)
        for (auto& z : Zeilen) {
            if (z.Ersetzt)
                z.Cat.push_back(Starten({"copy"}, Ausgabe, [&z] { return KopieMitFsync(z.Eingabe, *z.Ersetzt); }));
            else
                z.Cat.push_back(Starten({"/bin/cat", z.Eingabe.string()}, Ausgabe));
            z.Messungen.push_back(Starten(z.Befehl, Ausgabe));
            if (r == 0)
                z.Gleich = Vergleichen(z, z.Ersetzt.value_or(Ausgabe));
            z.Einzeln.push_back(Starten(z.Befehl, Ausgabe, {}, false, true));
        }
    fs::remove(Ausgabe);

    std::printf("\n%s\n", Titel);
    std::printf("%-34s %-17s %6s %8s   %-17s %6s %8s %9s %s\n", "run", "all: ms (range)", "÷ cat", "CPU s/GiB",
                "one: ms (range)", "÷ cat", "CPU s/GiB", "peak", "output");
    for (const auto& z : Zeilen) {
        const Messung m = Median(z.Messungen);
        std::printf("%-34s %-17s %6.2f %8.2f   %-17s %6.2f %8.2f %5.1f MiB %s\n", z.Name.c_str(),
                    Spanne(z.Messungen).c_str(), Rate(z, z.Messungen) / Rate(z, z.Cat), CpuJeGiB(z, z.Messungen),
                    Spanne(z.Einzeln).c_str(), Rate(z, z.Einzeln) / Rate(z, z.Cat), CpuJeGiB(z, z.Einzeln),
                    static_cast<double>(std::max(m.SpitzeKiB, Median(z.Einzeln).SpitzeKiB)) / 1024,
                    z.Gleich ? "as two passes" : "DIFFERS");
        std::printf("%-34s %-17s %6s %8.2f\n", z.Ersetzt ? "  copy, fsync, rename" : "  cat, same input",
                    Spanne(z.Cat).c_str(), "", CpuJeGiB(z, z.Cat));
    }
}

// The targets: a row's ratio to its yardstick (or to another row's rate)
// at least Mindestens; and every row's peak memory at most 16 MiB.
bool Ziel(const char* Was, double Wert, double Mindestens)
{
    const bool Gilt = Wert >= Mindestens;
    std::printf("  %-52s %5.2f  (target >= %.2f)  %s\n", Was, Wert, Mindestens, Gilt ? "holds" : "MISSED");
    return Gilt;
}

// A fresh folder, removed again when the run ends or fails.
struct Arbeitsordner {
    fs::path Pfad;
    explicit Arbeitsordner(const fs::path& Oben)
    {
        std::string Muster = (Oben / "quadratschrift-filter-XXXXXX").string();
        if (::mkdtemp(Muster.data()) == nullptr)
            Abbrechen("can't create a folder in " + Oben.string());
        Pfad = Muster;
    }
    ~Arbeitsordner()
    {
        std::error_code Egal;
        fs::remove_all(Pfad, Egal);
    }
    Arbeitsordner(const Arbeitsordner&) = delete;
    Arbeitsordner& operator=(const Arbeitsordner&) = delete;
};

} // namespace

namespace {

double Verhaeltnis(const Zeile& z) { return Rate(z, z.Messungen) / Rate(z, z.Cat); }

// The key search reads no more of its text than it scores, and the pair
// steps go out line by line: their memory doesn't grow with the input.
void Suchen(const std::string& Filter, const fs::path& Ordner, const fs::path& Klar512, const fs::path& Aus)
{
    const fs::path Klar10 = Ordner / "klar10.txt";
    Schreiben(Klar10, Beispieltexte::Brieftext(10 * MiB, "\r\n", 3));
    const std::string Ohne = " 2>/dev/null";
    const std::pair<const char*, std::vector<std::string>> Laeufe[] = {
        {"--suchen, 512 MiB, 10000 keys", {Filter, "--suchen", "--bereich", "0:9999", "-j", "2", Klar512.string()}},
        {"--suchen, endless yes via a pipe",
         {"/bin/sh", "-c", "yes DIESITZUNGBEGINNTMORGEN | \"$0\" --suchen --bereich 0:9999 -j 2" + Ohne, Filter}},
        {"--schritte, 10 MiB", {Filter, "--schritte", Klar10.string()}},
    };
    std::printf("\nThe key search and the pair steps, one round each\n");
    std::printf("%-34s %9s %12s\n", "run", "time", "peak memory");
    for (const auto& [Name, Befehl] : Laeufe) {
        const Messung m = Starten(Befehl, Aus, {}, true);
        std::printf("%-34s %7.0f ms %8.1f MiB\n", Name, m.Sekunden * 1000, static_cast<double>(m.SpitzeKiB) / 1024);
    }
    fs::remove(Aus);
    fs::remove(Klar10);
}

bool Ausfuehren(const fs::path& Oben)
{
    using Quadratschrift::Alphabetmodus;
    using Quadratschrift::Richtung;
    const char* const Anderer = std::getenv("QUADRATSCHRIFT_FILTER");
    const std::string Filter = Anderer != nullptr ? Anderer : QUADRATSCHRIFT_CLI;
    const Arbeitsordner Ordner(Oben);
    const fs::path Aus = Ordner.Pfad / "aus.txt";

    // 512 MiB with CR LF: the letter text, its cipher (made by the filter),
    // the letter text in ASCII, and German words as UTF-8.
    constexpr std::size_t Groesse = 512 * MiB;
    const fs::path Klar = Ordner.Pfad / "klar.txt";
    const fs::path Geheim = Ordner.Pfad / "geheim.txt";
    const fs::path Ascii = Ordner.Pfad / "ascii.txt";
    const fs::path Deutsch = Ordner.Pfad / "deutsch.txt";
    {
        const std::string Text = Beispieltexte::Brieftext(Groesse, "\r\n", 2);
        Schreiben(Klar, Text);
        Schreiben(Ascii, AlsAscii(Text));
    }
    Schreiben(Deutsch, AlsUtf8(Beispieltexte::DeutscherText(Groesse, "\r\n"), Groesse));
    Starten({Filter, Klar.string()}, Geheim);
    const fs::path Ersetzt = Ordner.Pfad / "ersetzt.txt";

    const Art Erweitert{Alphabetmodus::ErweitertesAlphabet, Richtung::Codieren, true};
    std::vector<Zeile> Reihe = {
        {"encode, standard matrix", {Filter, Klar.string()}, Klar, {}, {}, {}, {}},
        {"decode, standard matrix", {Filter, "-d", Geheim.string()}, Geheim,
         {Alphabetmodus::Standardmatrix, Richtung::Decodieren, false}, {}, {}, {}},
        {"encode, standard matrix, -q", {Filter, "-q", Klar.string()}, Klar, {}, {}, {}, {}},
        {"decode, standard matrix, -q", {Filter, "-q", "-d", Geheim.string()}, Geheim,
         {Alphabetmodus::Standardmatrix, Richtung::Decodieren, false}, {}, {}, {}},
        {"-u encode, extended, German words", {Filter, "-u", "-a", "erweitert", "-s", "4711", Deutsch.string()}, Deutsch, Erweitert,
         {}, {}, {}},
        {"encode, ASCII letter text", {Filter, Ascii.string()}, Ascii, {}, {}, {}, {}},
        {"-u encode, ASCII letter text", {Filter, "-u", Ascii.string()}, Ascii,
         {Alphabetmodus::Standardmatrix, Richtung::Codieren, true}, {}, {}, {}},
        {"encode into AUSGABE (replaced)", {Filter, Klar.string(), Ersetzt.string()}, Klar, {}, Ersetzt, {}, {}},
    };
    constexpr int Runden = 7;
    std::printf("quadratschrift-cli against cat, writing to a file; %d alternating rounds: the median time with\n"
                "the fastest and the slowest round, on all %ld processors and on one; the ratio of the medians to\n"
                "cat's; the median CPU seconds (user + system) per GiB; the highest peak memory (-q: without the\n"
                "count of characters left as they were; the targets are judged on the medians on all processors)\n"
                "load before: %s\n",
                Runden, ::sysconf(_SC_NPROCESSORS_ONLN), Last().c_str());
    Messen(Reihe, Runden, Aus,
           "512 MiB with CR LF line ends: the letter text (one character in eleven an umlaut), its cipher, "
           "German words as UTF-8 (one in fifty-five an umlaut), and the letter text in ASCII");

    fs::remove(Geheim);
    fs::remove(Deutsch);
    fs::remove(Ascii);
    fs::remove(Ersetzt);
    Suchen(Filter, Ordner.Pfad, Klar, Aus);
    const fs::path Zeile6 = Ordner.Pfad / "zeile6.txt";
    Schreiben(Zeile6, std::string(6 * MiB, 'A') + "\r\n");
    std::vector<Zeile> Lang = {
        {"decode, one line of 6 MiB", {Filter, "-d", Zeile6.string()}, Zeile6,
         {Alphabetmodus::Standardmatrix, Richtung::Decodieren, false}, {}, {}, {}},
    };
    Messen(Lang, 1, Aus, "One round: one line of 6 MiB");

    std::printf("\nload after: %s\n", Last().c_str());
    std::printf("\nTargets, in this run:\n");
    bool Alle = true;
    Alle &= Ziel("encode ÷ cat", Verhaeltnis(Reihe[0]), 0.5);
    Alle &= Ziel("decode ÷ cat", Verhaeltnis(Reihe[1]), 0.4);
    // The same without the count of characters left as they were, which
    // came after the targets were set.
    Alle &= Ziel("encode -q ÷ cat", Verhaeltnis(Reihe[2]), 0.5);
    Alle &= Ziel("decode -q ÷ cat", Verhaeltnis(Reihe[3]), 0.4);
    Alle &= Ziel("-u encode, German words ÷ cat", Verhaeltnis(Reihe[4]), 0.4);
    Alle &= Ziel("-u encode, ASCII ÷ plain encode of the same text", Rate(Reihe[6], Reihe[6].Messungen)
                                                                      / Rate(Reihe[5], Reihe[5].Messungen), 0.9);
    Alle &= Ziel("encode into AUSGABE ÷ copy with fsync and rename", Verhaeltnis(Reihe[7]), 0.5);
    long Spitze = 0;
    bool Gleich = true;
    for (const auto* Gruppe : {&Reihe, &Lang})
        for (const auto& z : *Gruppe) {
            Spitze = std::max(Spitze, Median(z.Messungen).SpitzeKiB);
            Gleich = Gleich && z.Gleich;
        }
    const bool Speicher = Spitze <= long{16} * 1024;
    std::printf("  %-52s %5.1f MiB (target <= 16 MiB)  %s\n", "highest peak memory of the filter",
                static_cast<double>(Spitze) / 1024, Speicher ? "holds" : "MISSED");
    std::printf("  %-52s %s\n", "every output byte for byte as the two passes", Gleich ? "holds" : "MISSED");
    return Alle && Speicher && Gleich;
}

} // namespace

int main(int argc, char** argv)
{
    // Freed memory goes back at once, for the same reason: no threshold
    // that grows with the large texts.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    try {
        // A missed target is reported, not an error: the machine may be busy.
        Ausfuehren(argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path());
    } catch (const std::exception& Fehler) {
        std::fprintf(stderr, "quadratschrift_filter_benchmark: %s\n", Fehler.what());
        return 1;
    }
    return 0;
}
