// The whole filter against cat, as child processes on the same files in one
// run: wall time, rate and peak memory of each, and the ratio of each rate
// to cat's on the same input. cat copies its file into the output at the
// speed of the file system, the yardstick for any filter that reads a file
// and writes one.
//
//   quadratschrift_filter_benchmark [FOLDER]
//
// The generated texts, about 1.2 GB at the most, go into a folder of their
// own inside FOLDER (the temporary folder when missing), which is removed
// at the end.

#include "Beispieltexte.h"
#include "core/Codepage.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MiB = std::size_t{1} << 20;
constexpr int Runden = 5;

struct Messung {
    double Sekunden = 0;
    long SpitzeKiB = 0;  // the child's peak resident memory
};

[[noreturn]] void Abbrechen(const std::string& Was) { throw std::runtime_error(Was); }

// Runs the command with its standard output in Ausgabe, created anew. It
// must succeed; with Suche it may also find no key (exit status 1).
Messung Starten(const std::vector<std::string>& Befehl, const fs::path& Ausgabe, bool Suche = false)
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
        const int fd = ::open(Ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
            ::_exit(127);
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
    return {Dauer.count(), Verbrauch.ru_maxrss};
}

// The same as UTF-8, cut to the size at a line end.
std::string AlsUtf8(const std::string& Text, std::size_t Groesse)
{
    std::string Utf8 = Quadratschrift::Cp1252ZuUtf8(Text);
    Utf8.resize(Utf8.rfind('\n', Groesse - 1) + 1);
    return Utf8;
}

void Schreiben(const fs::path& Pfad, const std::string& Bytes)
{
    std::ofstream Datei(Pfad, std::ios::binary);
    Datei.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Datei.flush())
        Abbrechen("can't write " + Pfad.string());
}

struct Zeile {
    std::string Name;
    std::vector<std::string> Befehl;
    fs::path Eingabe;
    std::vector<Messung> Messungen;
    std::vector<Messung> Cat;  // cat on the same input, in the same rounds
};

Messung Median(std::vector<Messung> m)
{
    std::sort(m.begin(), m.end(), [](const Messung& a, const Messung& b) { return a.Sekunden < b.Sekunden; });
    Messung Mitte = m[m.size() / 2];
    for (const auto& x : m)
        Mitte.SpitzeKiB = std::max(Mitte.SpitzeKiB, x.SpitzeKiB);
    return Mitte;
}

// Runs every row and cat on its input, in turns, for the given rounds; then
// prints them with the medians of the times and the highest peak memory.
void Messen(std::vector<Zeile>& Zeilen, int Rundenzahl, const fs::path& Ausgabe, const char* Titel)
{
    for (int r = 0; r < Rundenzahl; ++r)
        for (auto& z : Zeilen) {
            z.Cat.push_back(Starten({"/bin/cat", z.Eingabe.string()}, Ausgabe));
            z.Messungen.push_back(Starten(z.Befehl, Ausgabe));
        }
    fs::remove(Ausgabe);

    std::printf("\n%s\n", Titel);
    std::printf("%-34s %9s %11s %7s %12s\n", "run", "time", "rate", "÷ cat", "peak memory");
    for (const auto& z : Zeilen) {
        const double Bytes = static_cast<double>(fs::file_size(z.Eingabe));
        const Messung m = Median(z.Messungen);
        const Messung c = Median(z.Cat);
        const double Rate = Bytes / m.Sekunden / static_cast<double>(MiB);
        const double CatRate = Bytes / c.Sekunden / static_cast<double>(MiB);
        std::printf("%-34s %7.0f ms %6.0f MiB/s %7.2f %8.1f MiB\n", z.Name.c_str(), m.Sekunden * 1000, Rate,
                    Rate / CatRate, static_cast<double>(m.SpitzeKiB) / 1024);
        std::printf("%-34s %7.0f ms %6.0f MiB/s %7s %8.1f MiB\n", "  cat, same input", c.Sekunden * 1000, CatRate, "",
                    static_cast<double>(c.SpitzeKiB) / 1024);
    }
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

void Ausfuehren(const fs::path& Oben)
{
    const std::string Filter = QUADRATSCHRIFT_CLI;
    const Arbeitsordner Ordner(Oben);
    const fs::path Aus = Ordner.Pfad / "aus.txt";

    // 64 MiB: the letter text, its cipher (made by the filter), and as UTF-8
    // the letter text and German words.
    const fs::path Klar = Ordner.Pfad / "klar64.txt";
    const fs::path Geheim = Ordner.Pfad / "geheim64.txt";
    const fs::path Utf8 = Ordner.Pfad / "utf8-64.txt";
    const fs::path Deutsch = Ordner.Pfad / "deutsch64.txt";
    {
        const std::string Text = Beispieltexte::Brieftext(64 * MiB, "\r\n");
        Schreiben(Klar, Text);
        Schreiben(Utf8, AlsUtf8(Text, 64 * MiB));
    }
    Schreiben(Deutsch, AlsUtf8(Beispieltexte::DeutscherText(64 * MiB, "\r\n"), 64 * MiB));
    Starten({Filter, Klar.string()}, Geheim);

    std::vector<Zeile> Gross64 = {
        {"encode, standard matrix", {Filter, Klar.string()}, Klar, {}, {}},
        {"encode, standard matrix, -q", {Filter, "-q", Klar.string()}, Klar, {}, {}},
        {"decode, standard matrix", {Filter, "-d", Geheim.string()}, Geheim, {}, {}},
        {"decode, standard matrix, -q", {Filter, "-q", "-d", Geheim.string()}, Geheim, {}, {}},
        {"-u encode, extended, German words", {Filter, "-u", "-a", "erweitert", Deutsch.string()}, Deutsch, {}, {}},
        {"-u encode, extended, letter text", {Filter, "-u", "-a", "erweitert", Utf8.string()}, Utf8, {}, {}},
        {"encode into AUSGABE (replaced)", {Filter, Klar.string(), (Ordner.Pfad / "ersetzt.txt").string()}, Klar, {},
         {}},
    };
    std::printf("quadratschrift-cli against cat, writing to a file; median time of %d rounds, highest peak memory\n"
                "(-q: without the count of characters left as they were)\n",
                Runden);
    Messen(Gross64, Runden, Aus,
           "64 MiB with CR LF line ends: the letter text (one character in eleven an umlaut), its cipher, "
           "and as UTF-8 German words (one in fifty-five) and the letter text");

    // The memory of large inputs and of a long line: one round each.
    fs::remove(Geheim);
    fs::remove(Utf8);
    fs::remove(Deutsch);
    fs::remove(Ordner.Pfad / "ersetzt.txt");
    const fs::path Zeile6 = Ordner.Pfad / "zeile6.txt";
    Schreiben(Zeile6, std::string(6 * MiB, 'A') + "\r\n");
    const fs::path Klar512 = Ordner.Pfad / "klar512.txt";
    Schreiben(Klar512, Beispieltexte::Brieftext(512 * MiB, "\r\n", 2));
    std::vector<Zeile> Gross512 = {
        {"encode, 512 MiB", {Filter, Klar512.string()}, Klar512, {}, {}},
        {"decode, one line of 6 MiB", {Filter, "-d", Zeile6.string()}, Zeile6, {}, {}},
    };
    Messen(Gross512, 1, Aus, "One round each: 512 MiB of text, and one line of 6 MiB");

    // The key search reads no more of its text than it scores, and the pair
    // steps go out line by line: their memory doesn't grow with the input.
    const fs::path Klar10 = Ordner.Pfad / "klar10.txt";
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
        const Messung m = Starten(Befehl, Aus, true);
        std::printf("%-34s %7.0f ms %8.1f MiB\n", Name, m.Sekunden * 1000, static_cast<double>(m.SpitzeKiB) / 1024);
    }
    fs::remove(Aus);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Ausfuehren(argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path());
    } catch (const std::exception& Fehler) {
        std::fprintf(stderr, "quadratschrift_filter_benchmark: %s\n", Fehler.what());
        return 1;
    }
    return 0;
}
