// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programmlauf.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program as a child process for tests and collects its exit status, standard output and
// standard error. SetUp makes two new folders under /tmp, one for the files a test works with, one
// for the captured streams, and TearDown removes both. Ausfuehren waits for the child's end, while
// ImHintergrund returns with the child still running and needs Abwarten to reap it. Both ways use
// the same capture files, so a second run in the same test overwrites what the first one left
// there.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the X's in Name itself, so the string holds the real path only after the call.
// It creates the folder with 0700; wider rights have to be set afterwards, and the umask doesn't
// narrow them.
fs::path NeuerOrdner(const char* Vorlage, fs::perms Rechte)
{
    std::string Name = (fs::path("/tmp") / Vorlage).string();
    if (::mkdtemp(Name.data()) == nullptr)
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    fs::permissions(Name, Rechte);
    return Name;
}

// Starts Befehl with these file actions; posix_spawn's answer.
int Erzeugen(pid_t& Kind, const std::vector<std::string>& Befehl, const posix_spawn_file_actions_t& Aktionen)
{
    // The pointers lead into Befehl's own strings, which must stay unchanged until the spawn
    // returns. Befehl needs at least one element, and the first must be a path, since posix_spawn
    // doesn't search PATH.
    std::vector<char*> Zeiger;
    Zeiger.reserve(Befehl.size() + 1);
    for (const auto& Teil : Befehl)
        Zeiger.push_back(const_cast<char*>(Teil.c_str()));
    Zeiger.push_back(nullptr);
    return posix_spawn(&Kind, Zeiger[0], &Aktionen, nullptr, Zeiger.data(), environ);
}

// An exit status as the shell gives it: 128 plus the signal that ended the program.
int Statuscode(int Status) { return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status); }

// A file that can't be opened gives an empty string, just as an empty file does.
std::string DateiLesen(const fs::path& Pfad)
{
    std::ifstream Datei(Pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(Datei), std::istreambuf_iterator<char>()};
}

} // namespace

// Appends whole lines of 11 bytes, so the result may be longer than asked for: 100 gives 110
// bytes, 0 gives none.
std::string Grosser(std::size_t Bytes)
{
    std::string Text;
    while (Text.size() < Bytes)
        Text += "TECHNISCHE\n";
    return Text;
}

std::string Programmlauf::Programm()
{
    // A copy under /tmp, so that an unprivileged user can run it wherever the
    // build tree lives.
    // Kept until exit: the handler that removes it runs after static destructors.
    static const auto* const Ablage = new fs::path(NeuerOrdner("quadratschrift-cli-programm-XXXXXX", fs::perms(0755)));
    // The copy is made once per test process, on the first call; later calls return the same path.
    static const std::string Kopie = [] {
        const fs::path Ziel = *Ablage / "quadratschrift-cli";
        fs::copy_file(QUADRATSCHRIFT_CLI, Ziel);
        fs::permissions(Ziel, fs::perms(0755));
        std::atexit([] {
            // With an error code a failed removal is ignored; an exception leaving an exit handler
            // would end the process through std::terminate.
            std::error_code f;
            fs::remove_all(*Ablage, f);
        });
        return Ziel.string();
    }();
    return Kopie;
}

void Programmlauf::SetUp()
{
    // A key exported where the tests run would stand in for a missing one.
    ::unsetenv("QUADRATSCHRIFT_SCHLUESSEL");
    Ordner = NeuerOrdner("quadratschrift-cli-test-XXXXXX", fs::perms::all);
    // The child opens its capture files before it executes the command, still as the test's user,
    // so this folder can stay closed to others.
    Auffang = NeuerOrdner("quadratschrift-cli-lauf-XXXXXX", fs::perms(0700));
}

void Programmlauf::TearDown()
{
    std::error_code f;
    fs::remove_all(Ordner, f);
    fs::remove_all(Auffang, f);
}

void Programmlauf::Schreiben(std::string_view Name, std::string_view Bytes) const
{
    std::ofstream Datei(Ordner / Name, std::ios::binary | std::ios::trunc);
    Datei.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    ASSERT_TRUE(Datei.good()) << Name;
}

std::string Programmlauf::Lesen(std::string_view Name) const { return DateiLesen(Ordner / Name); }

// Names only, without descending into subfolders. They are sorted because a directory is listed in
// no defined order.
std::vector<std::string> Programmlauf::Inhalt(std::string_view Unterordner) const
{
    std::vector<std::string> Namen;
    for (const auto& Eintrag : fs::directory_iterator(Ordner / Unterordner))
        Namen.push_back(Eintrag.path().filename().string());
    std::sort(Namen.begin(), Namen.end());
    return Namen;
}

Lauf Programmlauf::Starten(const std::vector<std::string>& Argumente, std::string_view Eingabe,
                           Standardausgabe Wohin)
{
    std::vector<std::string> Befehl{Programm()};
    Befehl.insert(Befehl.end(), Argumente.begin(), Argumente.end());
    return Ausfuehren(Befehl, Eingabe, Wohin);
}

Lauf Programmlauf::Ausfuehren(const std::vector<std::string>& Befehl, std::string_view Eingabe,
                              Standardausgabe Wohin)
{
    const auto Ein = Auffang / "ein";
    const auto Aus = Auffang / "aus";
    const auto Fehler = Auffang / "fehler";
    {
        // The stream lives only in this block, so the bytes are flushed and the file is closed
        // before the child opens it.
        std::ofstream Datei(Ein, std::ios::binary | std::ios::trunc);
        Datei.write(Eingabe.data(), static_cast<std::streamsize>(Eingabe.size()));
    }
    // Readable by whoever the command runs as.
    fs::permissions(Ein, fs::perms(0644));

    posix_spawn_file_actions_t Aktionen;
    posix_spawn_file_actions_init(&Aktionen);
    // Input comes from a file and captured output goes to one, so neither side can block on a full
    // pipe while the parent just waits.
    posix_spawn_file_actions_addopen(&Aktionen, STDIN_FILENO, Ein.c_str(), O_RDONLY, 0);
    int Rohr[2] = {-1, -1};
    switch (Wohin) {
    case Standardausgabe::Auffangen:
        posix_spawn_file_actions_addopen(&Aktionen, STDOUT_FILENO, Aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        break;
    case Standardausgabe::GeschlossenesRohr:
        // O_CLOEXEC makes the child drop both original ends when it executes the command. If it
        // kept a read end, its writes would find a reader and not fail. The copy made by dup2
        // doesn't carry the flag and stays open as standard output.
        if (::pipe2(Rohr, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2");
        posix_spawn_file_actions_adddup2(&Aktionen, Rohr[1], STDOUT_FILENO);
        break;
    case Standardausgabe::VollesGeraet:
        // Each write to this device fails with ENOSPC, as on a full disk.
        posix_spawn_file_actions_addopen(&Aktionen, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    }
    posix_spawn_file_actions_addopen(&Aktionen, STDERR_FILENO, Fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);

    // The reader of the pipe is closed before the program can write.
    if (Rohr[0] >= 0)
        ::close(Rohr[0]);
    pid_t Kind = 0;
    const int Start = Erzeugen(Kind, Befehl, Aktionen);
    posix_spawn_file_actions_destroy(&Aktionen);
    if (Rohr[1] >= 0)
        ::close(Rohr[1]);
    // posix_spawn returns the error number instead of setting errno. The check comes after the
    // cleanup, so a throw here leaves no pipe end open.
    if (Start != 0)
        throw std::runtime_error("posix_spawn " + Befehl[0] + ": " + std::strerror(Start));

    int Status = 0;
    while (::waitpid(Kind, &Status, 0) < 0 && errno == EINTR) {
    }
    Lauf Ergebnis;
    Ergebnis.Code = Statuscode(Status);
    // In the other modes the file may be absent or still hold an earlier run's output, so it isn't
    // read.
    if (Wohin == Standardausgabe::Auffangen)
        Ergebnis.Aus = DateiLesen(Aus);
    Ergebnis.Fehler = DateiLesen(Fehler);
    return Ergebnis;
}

Programmlauf::Hintergrundlauf Programmlauf::ImHintergrund(const std::vector<std::string>& Befehl,
                                                          std::string_view Anfang)
{
    // The child must not inherit the write end, or its standard input would never reach its end.
    int Rohr[2] = {-1, -1};
    if (::pipe2(Rohr, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2");
    posix_spawn_file_actions_t Aktionen;
    posix_spawn_file_actions_init(&Aktionen);
    posix_spawn_file_actions_adddup2(&Aktionen, Rohr[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&Aktionen, STDOUT_FILENO, (Auffang / "aus").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0666);
    posix_spawn_file_actions_addopen(&Aktionen, STDERR_FILENO, (Auffang / "fehler").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0666);
    Hintergrundlauf Hintergrund;
    const int Start = Erzeugen(Hintergrund.Kind, Befehl, Aktionen);
    posix_spawn_file_actions_destroy(&Aktionen);
    ::close(Rohr[0]);
    if (Start != 0) {
        ::close(Rohr[1]);
        throw std::runtime_error("posix_spawn " + Befehl[0] + ": " + std::strerror(Start));
    }
    Hintergrund.Eingabe = Rohr[1];
    // The child is already running, so a beginning larger than the pipe's buffer waits here until
    // the program reads.
    if (::write(Hintergrund.Eingabe, Anfang.data(), Anfang.size()) != static_cast<ssize_t>(Anfang.size()))
        throw std::runtime_error("write");
    return Hintergrund;
}

// Compares the descriptors' link targets as text, so Wo must be absolute and free of symbolic
// links. The slash at the end of the prefix keeps /tmp/a from matching /tmp/ab/x.
bool Programmlauf::WartenAufOffeneDatei(const Hintergrundlauf& Hintergrund, const fs::path& Wo)
{
    // The program opens and closes descriptors while they are listed, and
    // its folder can't be read for a moment while it execs: such errors mean
    // "look again". Only its end, seen without reaping it, ends the wait.
    const std::string Vorsatz = Wo.string() + "/";
    const fs::path Kanaele = "/proc/" + std::to_string(Hintergrund.Kind) + "/fd";
    // 2000 rounds with pauses of 10 ms make a limit of about 20 seconds.
    for (int Versuch = 0; Versuch < 2000; ++Versuch) {
        std::error_code f;
        for (fs::directory_iterator Eintrag(Kanaele, f), Ende; !f && Eintrag != Ende; Eintrag.increment(f)) {
            std::error_code Lesefehler;
            const auto Ziel = fs::read_symlink(Eintrag->path(), Lesefehler);
            if (!Lesefehler && Ziel.string().starts_with(Vorsatz))
                return true;
        }
        // waitid also returns 0 while the child still runs; only a process id other than 0 shows
        // that it ended, hence the zeroed structure. WNOWAIT leaves the status for Abwarten to
        // collect.
        siginfo_t Zustand{};
        if (::waitid(P_PID, static_cast<id_t>(Hintergrund.Kind), &Zustand, WEXITED | WNOHANG | WNOWAIT) == 0
            && Zustand.si_pid != 0)
            return false;
        ::usleep(10'000);
    }
    return false;
}

Lauf Programmlauf::Abwarten(Hintergrundlauf& Hintergrund, bool EingabeSchliessen)
{
    // Closing the write end gives the program its end of input. The -1 left behind keeps the later
    // close from hitting a descriptor number that may be in use again.
    if (EingabeSchliessen && Hintergrund.Eingabe >= 0)
        ::close(std::exchange(Hintergrund.Eingabe, -1));
    int Status = 0;
    pid_t Fertig = 0;
    // waitpid returns 0 as long as the child runs, which keeps the loop going for about 20 seconds
    // at most.
    for (int Versuch = 0; Versuch < 2000 && (Fertig = ::waitpid(Hintergrund.Kind, &Status, WNOHANG)) == 0; ++Versuch)
        ::usleep(10'000);
    if (Fertig == 0) {
        // Marks the test as failed but goes on, so the child is killed and reaped and its output
        // so far is still returned; the code is then 128 + 9 = 137.
        ADD_FAILURE() << "the program didn't end";
        ::kill(Hintergrund.Kind, SIGKILL);
        ::waitpid(Hintergrund.Kind, &Status, 0);
    }
    // Reached with an open descriptor when the caller wanted the input kept open during the run.
    if (Hintergrund.Eingabe >= 0)
        ::close(std::exchange(Hintergrund.Eingabe, -1));
    Lauf Ergebnis;
    Ergebnis.Code = Statuscode(Status);
    Ergebnis.Aus = DateiLesen(Auffang / "aus");
    Ergebnis.Fehler = DateiLesen(Auffang / "fehler");
    return Ergebnis;
}
