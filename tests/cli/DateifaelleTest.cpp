// SPDX-License-Identifier: GPL-3.0-or-later
// The file cases that decide by what a file is, not by how its name is
// spelt: what the shell's ">" would write, the program writes; where the
// kernel refuses it, the program is refused with the kernel's reason. Each
// row of a table names the case it shows.

#include "Programmlauf.h"

#include "Kernelschutz.h"

#include <csignal>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const Setpriv = "/usr/bin/setpriv";
const char* const AmSchreibenAnhalten = AM_SCHREIBEN_ANHALTEN;
const char* const Strace = "/usr/bin/strace";

struct stat Info(const std::string& Pfad)
{
    struct stat i {};
    EXPECT_EQ(::lstat(Pfad.c_str(), &i), 0) << Pfad;
    return i;
}

// Each script runs in a folder of its own with the program as "$0"; 77
// skips the row, with the reason on standard error.
struct Skriptfall {
    const char* Name;
    const char* Skript;
    int Code;
    std::string Aus;
    std::string Fehler;
};

class Dateifaelle : public Programmlauf {
protected:
    void SkripteAusfuehren(const std::vector<Skriptfall>& Faelle)
    {
        std::string Uebersprungen;
        int Nummer = 0;
        for (const auto& f : Faelle) {
            SCOPED_TRACE(f.Name);
            const std::string Fallordner = Pfad("fall" + std::to_string(++Nummer));
            ASSERT_EQ(::mkdir(Fallordner.c_str(), 0777), 0);
            // LeakSanitizer can't run under strace, in the sanitizer build.
            const std::string Skript = std::string("cd \"$1\" || exit 99\n"
                                                   "if command -v strace >/dev/null; then strace() {"
                                                   " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\""
                                                   " command strace \"$@\"; }; fi\n")
                                       + f.Skript;
            const auto r = Ausfuehren({"/bin/sh", "-c", Skript, Programm(), Fallordner});
            if (r.Code == 77) {
                Uebersprungen += std::string("\n  ") + f.Name + ": " + r.Fehler;
                continue;
            }
            EXPECT_EQ(r.Code, f.Code) << r.Fehler;
            EXPECT_EQ(r.Aus, f.Aus);
            EXPECT_EQ(r.Fehler, f.Fehler.empty() ? "" : Vorsilbe + f.Fehler);
        }
        if (!Uebersprungen.empty())
            GTEST_SKIP() << "rows not run here:" << Uebersprungen;
    }

    static std::vector<std::string> AlsNiemand(const std::vector<std::string>& Befehl)
    {
        std::vector<std::string> Voll{Setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--reset-env"};
        Voll.insert(Voll.end(), Befehl.begin(), Befehl.end());
        return Voll;
    }
};

TEST_F(Dateifaelle, WieDieShell)
{
    const std::string Eh = "EH\r\n";
    const std::vector<Skriptfall> Faelle = {
        {"4: /dev/stdin with standard input closed fails as \"-\" does",
         "printf 'alt\\r\\n' > k; \"$0\" /dev/stdin k <&-; s=$?; cat k; exit $s", 1, "alt\r\n",
         "Datei /dev/stdin kann nicht geöffnet werden: Kanal ist geschlossen.\n"},
        {"5: //dev/stdout appends as >> set it up",
         "printf 'alt\\r\\n' > log; echo TE | \"$0\" - //dev/stdout >> log && cat log", 0, "alt\r\n" + Eh, ""},
        {"5: /dev/./stdout", "printf 'alt\\r\\n' > log; echo TE | \"$0\" - /dev/./stdout >> log && cat log", 0,
         "alt\r\n" + Eh, ""},
        {"5: /dev/fd//1", "printf 'alt\\r\\n' > log; echo TE | \"$0\" - /dev/fd//1 >> log && cat log", 0,
         "alt\r\n" + Eh, ""},
        {"5: /proc/thread-self/fd/1",
         "printf 'alt\\r\\n' > log; echo TE | \"$0\" - /proc/thread-self/fd/1 >> log && cat log", 0, "alt\r\n" + Eh,
         ""},
        {"5: a link to /dev/stdout",
         "ln -s /dev/stdout aus; printf 'alt\\r\\n' > log; echo TE | \"$0\" - aus >> log && cat log && test -L aus", 0,
         "alt\r\n" + Eh, ""},
        {"6: root keeps the file capability of a file written in place",
         "printf 'alt\\r\\n' > prog; ln prog zweit; setcap cap_net_raw+ep prog || exit 77\n"
         "echo TE | \"$0\" - prog && getcap prog | sed 's/.* //' && cat zweit",
         0, "cap_net_raw=ep\n" + Eh, ""},
        {"6: written in place, a close that fails once the text is durable changes nothing",
         "command -v strace >/dev/null || { echo 'strace is missing' >&2; exit 77; }\n"
         "printf 'alt\\r\\n' > aus.txt; ln aus.txt zweit.txt\n"
         "echo TE | strace -f -qq -o /dev/null -P \"$PWD/aus.txt\" -e trace=close -e inject=close:error=EIO"
         " \"$0\" - aus.txt; s=$?; cat zweit.txt; exit $s",
         0, Eh, ""},
        {"6: a new file, the same",
         "command -v strace >/dev/null || { echo 'strace is missing' >&2; exit 77; }\n"
         "echo TE | strace -f -qq -o /dev/null -P \"$PWD/neu.txt\" -e trace=close -e inject=close:error=EIO"
         " \"$0\" - neu.txt; s=$?; cat neu.txt; exit $s",
         0, Eh, ""},
        {"7: an append-only folder: written in place, no temporary left",
         "mkdir fest; printf 'alt\\r\\n' > fest/f.txt; trap 'chattr -a fest' EXIT\n"
         "chattr +a fest 2>/dev/null || { echo 'no chattr +a on this file system' >&2; exit 77; }\n"
         "echo TE | \"$0\" - fest/f.txt; s=$?; cat fest/f.txt; ls -A fest; exit $s",
         0, Eh + "f.txt\n", ""},
        {"9: a chain of links to nothing: the file where it ends, the links stay",
         "ln -s b a; ln -s c b; echo TE | \"$0\" - a && test -L a && test -L b && cat c", 0, Eh, ""},
        {"10: a file mounted over another: written in place",
         "printf 'alt\\r\\n' > quelle; : > ziel\n"
         "unshare -m /bin/sh -c 'mount --bind quelle ziel || exit 77; echo TE | \"$0\" - ziel' \"$0\" 2>&1"
         " || { s=$?; [ $s -eq 77 ] && echo 'no bind mount here' >&2; exit $s; }\n"
         "cat quelle; ls -A",
         0, Eh + "quelle\nziel\n", ""},
        {"11: a relative link in a folder deeper than PATH_MAX",
         "n=$(printf '%0100d' 0); i=0\n"
         "while [ $i -lt 45 ]; do mkdir $n && cd -P ./$n || exit 98; i=$((i+1)); done\n"
         "printf 'alt\\r\\n' > ziel.txt; ln -s ziel.txt link\n"
         "echo TE | \"$0\" - link; s=$?; test -L link && cat ziel.txt; ls -A; rm -f link ziel.txt\n"
         "i=0; while [ $i -lt 45 ]; do cd -P .. && rmdir $n; i=$((i+1)); done; exit $s",
         0, Eh + "link\nziel.txt\n", ""},
        {"15: a read that fails", "\"$0\" /proc/self/mem", 1, "",
         "Datei /proc/self/mem kann nicht geöffnet werden: Ein-/Ausgabefehler.\n"},
        {"15: no descriptor left", "echo TE > ein.txt; exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; prlimit --nofile=4 \"$0\" ein.txt aus.txt", 1, "",
         "Datei aus.txt kann nicht erstellt werden: zu viele offene Dateien.\n"},
        {"15: an input cut short while a piece of it is mapped: told once, the target kept",
         "command -v strace >/dev/null || { echo 'strace is missing' >&2; exit 77; }\n"
         "yes TEXTZEILEXTEXTZEILE | head -c 6000000 > ein.txt; printf 'alt\\r\\n' > aus.txt\n"
         "strace -f -qq -o spur -P \"$PWD/ein.txt\" -e trace=mmap -e inject=mmap:delay_exit=300000:when=3"
         " \"$0\" ein.txt aus.txt 2>fehler & p=$!\n"
         "while ! grep -q DELAYED spur 2>/dev/null; do kill -0 $p 2>/dev/null || break; sleep 0.01; done\n"
         "truncate -s 1M ein.txt; wait $p; s=$?; cat fehler >&2; rm spur fehler; cat aus.txt; ls -A; exit $s",
         1, "alt\r\naus.txt\nein.txt\n", "Datei ein.txt wurde während des Lesens verkürzt.\n"},
        {"15: an input cut short between two pieces",
         "command -v strace >/dev/null || { echo 'strace is missing' >&2; exit 77; }\n"
         "yes TEXTZEILEXTEXTZEILE | head -c 6000000 > ein.txt; printf 'alt\\r\\n' > aus.txt\n"
         "strace -f -qq -o spur -P \"$PWD/ein.txt\" -e trace=mmap -e inject=mmap:delay_exit=300000:when=3"
         " \"$0\" ein.txt aus.txt 2>fehler & p=$!\n"
         "while ! grep -q DELAYED spur 2>/dev/null; do kill -0 $p 2>/dev/null || break; sleep 0.01; done\n"
         "truncate -s 3M ein.txt; wait $p; s=$?; cat fehler >&2; rm spur fehler; cat aus.txt; ls -A; exit $s",
         1, "alt\r\naus.txt\nein.txt\n", "Datei ein.txt wurde während des Lesens verkürzt.\n"},
        {"a write that fails after the open names the file: a full device",
         "echo TE | \"$0\" - /dev/full", 1, "",
         "Datei /dev/full: Stream-Schreibfehler: kein Platz mehr auf dem Gerät.\n"},
        {"the same: a new file whose fsync fails, which goes again",
         "command -v strace >/dev/null || { echo 'strace is missing' >&2; exit 77; }\n"
         "echo TE | strace -f -qq -o /dev/null -P \"$PWD/neu.txt\" -e trace=fsync -e inject=fsync:error=EIO"
         " \"$0\" - neu.txt; s=$?; ls -A; exit $s",
         1, "", "Datei neu.txt: Stream-Schreibfehler: Ein-/Ausgabefehler.\n"},
        {"the same: a replacement whose mode can't be set again at the end, the old file kept",
         "command -v strace >/dev/null || { echo 'strace is missing' >&2; exit 77; }\n"
         "printf 'alt\\r\\n' > aus.txt\n"
         "echo TE | strace -f -qq -o /dev/null -e trace=fchmod -e inject=fchmod:error=EPERM:when=2"
         " \"$0\" - aus.txt; s=$?; cat aus.txt; ls -A; exit $s",
         1, "alt\r\naus.txt\n", "Datei aus.txt: Stream-Schreibfehler: keine Berechtigung.\n"},
        {"16: a name with a line break, ESC and a byte that isn't UTF-8",
         "\"$0\" \"$(printf 'a\\nb\\033[31m\\377.txt')\"", 1, "",
         "Datei a\\nb\\033[31m\\xff.txt kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.\n"},
    };
    SkripteAusfuehren(Faelle);
}

// 1 and 2, with the kernel's guards on for the run, in a sticky folder of
// root's: a link that someone else planted there, to a file the writer may
// write or to nothing, and a file that someone else made there, are refused
// as the shell's ">" is refused, for root (nobody planted them) and for
// nobody (daemon did); a link of the folder's owner and a file of one's own
// are written, as ">" writes them.
TEST_F(Dateifaelle, GeschuetzteOrdner)
{
    if (::geteuid() != 0 || ::access(Setpriv, X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv, to plant files of other users' and to run as nobody";
    // Copied at once: getpwnam gives the same storage each time.
    struct Benutzer {
        uid_t Nummer;
        gid_t Gruppe;
    };
    const auto Nachschlagen = [](const char* Name) {
        const passwd* Eintrag = ::getpwnam(Name);
        return Eintrag ? Benutzer{Eintrag->pw_uid, Eintrag->pw_gid} : Benutzer{0, 0};
    };
    const Benutzer Niemand = Nachschlagen("nobody");
    const Benutzer Dienst = Nachschlagen("daemon");
    const Benutzer Root{0, 0};
    ASSERT_TRUE(Niemand.Nummer != 0 && Dienst.Nummer != 0);
    ASSERT_EQ(::mkdir(Pfad("S").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(Pfad("S").c_str(), 01777), 0);
    // Everyone may write it: only the guards stop the writer.
    Schreiben("offen.txt", "");
    ASSERT_EQ(::chmod(Pfad("offen.txt").c_str(), 0666), 0);

    struct Fall {
        const char* Name;
        const char* Ziel;
        bool Verknuepfung;  // to offen.txt, or (nullptr) to nothing
        const char* Nach;
        Benutzer Planer;
        bool AlsNiemand;
        bool Gelingt;  // where the shell writes too
    };
    const Fall Faelle[] = {
        {"1: a link to a file", "S/bericht", true, "offen.txt", Niemand, false, false},
        {"1: a link to nothing", "S/leer", true, "neu.txt", Niemand, false, false},
        {"2: a file of someone else's", "S/b.txt", false, nullptr, Niemand, false, false},
        {"1 as nobody: a link of daemon's", "S/d-bericht", true, "offen.txt", Dienst, true, false},
        {"2 as nobody: a file of daemon's", "S/d.txt", false, nullptr, Dienst, true, false},
        {"the shell writes: a link of the folder's owner", "S/eigen", true, "offen.txt", Root, true, true},
        {"the shell writes: nobody's own file", "S/n.txt", false, nullptr, Niemand, true, true},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        if (f.Verknuepfung) {
            ASSERT_EQ(::symlink(Pfad(f.Nach).c_str(), Pfad(f.Ziel).c_str()), 0);
        }
        std::vector<std::string> Befehl{Programm(), "-", Pfad(f.Ziel)};
        if (f.AlsNiemand)
            Befehl.insert(Befehl.begin(), {Setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--reset-env"});
        Lauf r;
        // Again where another program switched the guards off meanwhile.
        for (bool Gezaehlt = false; !Gezaehlt;) {
            Schreiben("offen.txt", "offen\r\n");
            // Renamed into place: the guards, switched on by another
            // program, would refuse root's writing into the file itself.
            if (!f.Verknuepfung) {
                Schreiben("fremd.neu", "fremd\r\n");
                ASSERT_EQ(::chmod(Pfad("fremd.neu").c_str(), 0666), 0);
                ASSERT_EQ(::rename(Pfad("fremd.neu").c_str(), Pfad(f.Ziel).c_str()), 0);
            }
            ASSERT_EQ(::lchown(Pfad(f.Ziel).c_str(), f.Planer.Nummer, f.Planer.Gruppe), 0);
            std::string Grund;
            const auto Schutz = Kernelschutz::Einschalten(Grund);
            if (!Schutz)
                GTEST_SKIP() << Grund;
            r = Ausfuehren(Befehl, "TE\n");
            Gezaehlt = Schutz->Eingeschaltet();
        }
        EXPECT_EQ(r.Code, f.Gelingt ? 0 : 1);
        EXPECT_EQ(r.Fehler,
                  f.Gelingt ? ""
                            : Vorsilbe + "Datei " + Pfad(f.Ziel) + " kann nicht erstellt werden: keine Berechtigung.\n");
        EXPECT_EQ(Lesen(f.Verknuepfung ? "offen.txt" : f.Ziel),
                  f.Gelingt ? "EH\r\n" : f.Verknuepfung ? "offen\r\n" : "fremd\r\n");
    }
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"S", "offen.txt"}));
    EXPECT_EQ(Inhalt("S"),
              (std::vector<std::string>{"b.txt", "bericht", "d-bericht", "d.txt", "eigen", "leer", "n.txt"}));
}

// 1, the race: another user plants a link in the sticky folder while the
// program, about to make a target that isn't there, waits at a step (strace
// holds it there). The link leads into a folder that user may not write;
// the kernel's guard, not the program, decides on following it, so no file
// appears there, whenever the link comes.
TEST_F(Dateifaelle, SpaeterGepflanzteVerknuepfung)
{
    if (::geteuid() != 0 || ::access(Setpriv, X_OK) != 0 || ::access(Strace, X_OK) != 0)
        GTEST_SKIP() << "needs root, setpriv and strace, to plant a link as nobody while the program waits";
    ASSERT_EQ(::mkdir(Pfad("S").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(Pfad("S").c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(Pfad("G").c_str(), 0755), 0);
    struct Fall {
        const char* Name;
        const char* Aufruf;  // where strace holds the program
        int Code;
        const char* Fehler;
    };
    const Fall Faelle[] = {
        {"planted while the program opens the name", "openat", 0, ""},
        {"planted between looking and opening", "newfstatat", 1, "kann nicht erstellt werden: keine Berechtigung.\n"},
    };
    int Nummer = 0;
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const std::string Ziel = Pfad("S/ziel" + std::to_string(++Nummer));
        const std::string Skript = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\""
                                               " \"$1\" -f -qq -o \"$4.spur\" -P \"$4\" -e inject=")
                                   + f.Aufruf
                                   + ":delay_exit=300000:when=1 \"$2\" - \"$4\" <<E &\nTE\nE\n"
                                     "p=$!\n"
                                     "while ! grep -q DELAYED \"$4.spur\" 2>/dev/null; do kill -0 $p 2>/dev/null || break; sleep 0.01; done\n"
                                     "\"$3\" --reuid=nobody --regid=nogroup --clear-groups ln -s \"$5\" \"$4\" 2>/dev/null\n"
                                     "wait $p; s=$?; rm -f \"$4.spur\"; exit $s\n";
        Lauf r;
        for (bool Gezaehlt = false; !Gezaehlt;) {
            ::unlink(Ziel.c_str());
            std::string Grund;
            const auto Schutz = Kernelschutz::Einschalten(Grund);
            if (!Schutz)
                GTEST_SKIP() << Grund;
            r = Ausfuehren({"/bin/sh", "-c", Skript, "sh", Strace, Programm(), Setpriv, Ziel, Pfad("G/neu.txt")});
            Gezaehlt = Schutz->Eingeschaltet();
        }
        EXPECT_EQ(r.Code, f.Code) << r.Fehler;
        std::string Meldung;
        if (f.Code != 0)
            Meldung.append(Vorsilbe).append("Datei ").append(Ziel).append(" ").append(f.Fehler);
        EXPECT_EQ(r.Fehler, Meldung);
        EXPECT_EQ(Inhalt("G"), std::vector<std::string>{}) << "a file was made through the planted link";
        if (f.Code == 0) {
            EXPECT_TRUE(S_ISREG(Info(Ziel).st_mode));
            EXPECT_EQ(Lesen("S/ziel" + std::to_string(Nummer)), "EH\r\n");
        }
    }
}

// 6: an owner who isn't root keeps the set-id bits of their file, written in
// place (a second link) or replaced; writing clears them, so they are set
// again after the text.
TEST_F(Dateifaelle, EigentuemerBehaeltSetIdBits)
{
    if (::geteuid() != 0 || ::access(Setpriv, X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv, to run the program as nobody";
    const passwd* Niemand = ::getpwnam("nobody");
    ASSERT_TRUE(Niemand);
    ASSERT_EQ(::chown(Ordner.c_str(), Niemand->pw_uid, Niemand->pw_gid), 0);
    for (const bool Verknuepft : {true, false}) {
        SCOPED_TRACE(Verknuepft ? "in place" : "replaced");
        Schreiben("prog", "alt\r\n");
        if (Verknuepft) {
            ASSERT_EQ(::link(Pfad("prog").c_str(), Pfad("zweit").c_str()), 0);
        }
        ASSERT_EQ(::chown(Pfad("prog").c_str(), Niemand->pw_uid, Niemand->pw_gid), 0);
        ASSERT_EQ(::chmod(Pfad("prog").c_str(), 06755), 0);
        const auto r = Ausfuehren(AlsNiemand({Programm(), "-", Pfad("prog")}), "TE\n");
        EXPECT_EQ(r.Code, 0) << r.Fehler;
        EXPECT_EQ(Lesen("prog"), "EH\r\n");
        EXPECT_EQ(Info(Pfad("prog")).st_mode & 07777, 06755u);
        EXPECT_EQ(Info(Pfad("prog")).st_nlink, Verknuepft ? 2u : 1u);
        ::unlink(Pfad("zweit").c_str());
    }
}

// 3: a run that writes in place waits for the lock of another writer (here
// the test, as the program takes it) before it touches the file.
TEST_F(Dateifaelle, ZweiSchreiberNacheinander)
{
    Schreiben("aus.txt", "alter Inhalt\r\n");
    ASSERT_EQ(::link(Pfad("aus.txt").c_str(), Pfad("zweite.txt").c_str()), 0);
    const int Datei = ::open(Pfad("aus.txt").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(Datei, 0);
    struct flock Sperre {};
    Sperre.l_type = F_WRLCK;
    Sperre.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(Datei, F_OFD_SETLK, &Sperre), 0);

    auto Hintergrund = ImHintergrund({Programm(), "-", Pfad("aus.txt")}, "TE\n");
    ::close(std::exchange(Hintergrund.Eingabe, -1));
    // /proc/locks shows a writer that waits as "-> OFDLCK ... dev:inode".
    const auto Inode = ":" + std::to_string(Info(Pfad("aus.txt")).st_ino) + " ";
    bool Wartet = false;
    for (int Versuch = 0; Versuch < 2000 && !Wartet; ++Versuch) {
        std::ifstream Sperren("/proc/locks");
        for (std::string Zeile; std::getline(Sperren, Zeile);)
            Wartet = Wartet || (Zeile.find("->") != std::string::npos && Zeile.find(Inode) != std::string::npos);
        siginfo_t Zustand{};
        if (!Wartet
            && ::waitid(P_PID, static_cast<id_t>(Hintergrund.Kind), &Zustand, WEXITED | WNOHANG | WNOWAIT) == 0
            && Zustand.si_pid != 0)
            break;
        if (!Wartet)
            ::usleep(10'000);
    }
    EXPECT_TRUE(Wartet) << "the program wrote without waiting for the lock";
    if (Wartet) {
        EXPECT_EQ(Lesen("aus.txt"), "alter Inhalt\r\n");
    }
    ::close(Datei);
    const auto r = Abwarten(Hintergrund);
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("zweite.txt"), "EH\r\n");
}

// 8 (the copy in place): a signal that comes while the old content is being
// written over waits until the whole new text is in, then ends the program.
TEST_F(Dateifaelle, SignalWaehrendDesUeberschreibens)
{
    const std::string Text = Grosser(1'500'000);
    const auto Erwartet = Starten({"-", Pfad("erwartet.txt")}, Text);
    ASSERT_EQ(Erwartet.Code, 0);
    Schreiben("aus.txt", std::string(2'000'000, 'X'));
    ASSERT_EQ(::link(Pfad("aus.txt").c_str(), Pfad("zweite.txt").c_str()), 0);

    const auto r = Ausfuehren({AmSchreibenAnhalten, std::to_string(SIGTERM), "2", Programm(), "-", Pfad("aus.txt")},
                              Text);
    if (r.Code == 77)
        GTEST_SKIP() << r.Fehler;
    EXPECT_EQ(r.Code, 128 + SIGTERM) << r.Fehler;
    EXPECT_TRUE(Lesen("aus.txt") == Lesen("erwartet.txt")) << "the file holds neither text whole";
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"aus.txt", "erwartet.txt", "zweite.txt"}));
}

} // namespace
