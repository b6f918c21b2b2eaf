// SPDX-License-Identifier: GPL-3.0-or-later
// Faults as they happen for real: missing rights, a disk that fills up, a
// file-size limit, signals, and files that are more than their content.

#include "Programmlauf.h"

#include <csignal>
#include <cstring>
#include <iterator>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Setpriv = "/usr/bin/setpriv";
const char* const Unshare = "/usr/bin/unshare";
const char* const Prlimit = "/usr/bin/prlimit";
const char* const Strace = "/usr/bin/strace";
const char* const OhneUnbenannte = OHNE_UNBENANNTE_DATEIEN;

struct stat Info(const std::string& Pfad)
{
    struct stat i {};
    EXPECT_EQ(::stat(Pfad.c_str(), &i), 0) << Pfad;
    return i;
}

// Whose a file is and what they may do with it.
void GehoertUndDarf(const std::string& Pfad, uid_t Eigentuemer, gid_t Gruppe, mode_t Rechte)
{
    const auto i = Info(Pfad);
    EXPECT_EQ(i.st_uid, Eigentuemer) << Pfad;
    EXPECT_EQ(i.st_gid, Gruppe) << Pfad;
    EXPECT_EQ(i.st_mode & 07777, Rechte) << Pfad;
}

// The rights of root don't stop anything, so these runs are nobody's.
class OhneRechte : public Programmlauf {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to run the program as nobody";
        if (::access(Setpriv, X_OK) != 0)
            GTEST_SKIP() << "setpriv is missing";
        Programmlauf::SetUp();
        const auto Probe = Ausfuehren(AlsNiemand({"-t"}));
        ASSERT_EQ(Probe.Code, 0) << "the program doesn't run as nobody: " << Probe.Fehler;
    }

    // Gruppe: one that nobody is a member of, or none.
    static std::vector<std::string> AlsNiemand(const std::vector<std::string>& Argumente, const std::string& Gruppe = {})
    {
        std::vector<std::string> Befehl{Setpriv, "--reuid=nobody", "--regid=nogroup",
                                        Gruppe.empty() ? "--clear-groups" : "--groups=" + Gruppe, "--reset-env",
                                        Programm()};
        Befehl.insert(Befehl.end(), Argumente.begin(), Argumente.end());
        return Befehl;
    }
};

TEST_F(OhneRechte, Lesen)
{
    Schreiben("geheim.txt", "TE\r\n");
    ASSERT_EQ(::chmod(Pfad("geheim.txt").c_str(), 0600), 0);
    const auto r = Ausfuehren(AlsNiemand({Pfad("geheim.txt"), Pfad("aus.txt")}));
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Fehler, Vorsilbe + "Datei " + Pfad("geheim.txt") + " kann nicht geöffnet werden: keine Berechtigung.\n");
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"geheim.txt"});
}

// Where nobody may create a file, nothing is created and an old file keeps
// its content; where nobody may write the file, it gets the text, and keeps
// its rights but the set-id bits, which root's file has and nobody may give.
TEST_F(OhneRechte, Erstellen)
{
    struct Fall {
        const char* Name;
        mode_t Ordnerrechte;  // of the target's folder, which is root's
        mode_t Dateirechte;   // of the old file, root's too; 0: there is none
        bool Gelingt;
        mode_t Danach;  // the rights the file has after it, when it succeeds
    };
    const Fall Faelle[] = {
        {"a folder only root may write", 0755, 0, false, 0},
        {"root's file in a folder everyone may write", 0777, 0644, false, 0},
        {"a file everyone may write, replaced", 0777, 06666, true, 0666},
        {"a file everyone may write in a folder that takes no new one, written in place", 0755, 0666, true, 0666},
    };
    int Nummer = 0;
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const std::string Name = "ordner" + std::to_string(++Nummer);
        const std::string Ziel = Name + "/aus.txt";
        ASSERT_EQ(::mkdir(Pfad(Name).c_str(), 0700), 0);
        ASSERT_EQ(::chmod(Pfad(Name).c_str(), f.Ordnerrechte), 0);
        if (f.Dateirechte != 0) {
            Schreiben(Ziel, "alt\r\n");
            ASSERT_EQ(::chmod(Pfad(Ziel).c_str(), f.Dateirechte), 0);
        }

        const auto r = Ausfuehren(AlsNiemand({"-", Pfad(Ziel)}), "TE\n");
        EXPECT_EQ(r.Code, f.Gelingt ? 0 : 1);
        EXPECT_EQ(r.Fehler, f.Gelingt ? "" : Vorsilbe + "Datei " + Pfad(Ziel) + " kann nicht erstellt werden: keine Berechtigung.\n");
        const std::vector<std::string> Bleibt = f.Gelingt || f.Dateirechte != 0 ? std::vector<std::string>{"aus.txt"}
                                                                                : std::vector<std::string>{};
        EXPECT_EQ(Inhalt(Name), Bleibt);
        if (f.Dateirechte != 0) {
            EXPECT_EQ(Lesen(Ziel), f.Gelingt ? "EH\r\n" : "alt\r\n");
        }
        if (f.Gelingt) {
            EXPECT_EQ(Info(Pfad(Ziel)).st_mode & 07777, f.Danach);
        }
    }
}

// A group member replaces a file of another owner in the group's shared
// folder: the file stays its owner's, as it would under "cat > file".
TEST_F(OhneRechte, GeteilterOrdnerBehaeltDenEigentuemer)
{
    const group* Benutzer = ::getgrnam("users");
    const passwd* Dienst = ::getpwnam("daemon");
    if (!Benutzer || !Dienst)
        GTEST_SKIP() << "needs the group users and the user daemon";
    ASSERT_EQ(::mkdir(Pfad("geteilt").c_str(), 0775), 0);
    ASSERT_EQ(::chown(Pfad("geteilt").c_str(), 0, Benutzer->gr_gid), 0);
    ASSERT_EQ(::chmod(Pfad("geteilt").c_str(), 02775), 0);
    Schreiben("geteilt/text.txt", "alt\r\n");
    ASSERT_EQ(::chown(Pfad("geteilt/text.txt").c_str(), Dienst->pw_uid, Benutzer->gr_gid), 0);
    ASSERT_EQ(::chmod(Pfad("geteilt/text.txt").c_str(), 0664), 0);

    const auto r = Ausfuehren(AlsNiemand({"-", Pfad("geteilt/text.txt")}, "users"), "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("geteilt/text.txt"), "EH\r\n");
    GehoertUndDarf(Pfad("geteilt/text.txt"), Dienst->pw_uid, Benutzer->gr_gid, 0664);
    EXPECT_EQ(Inhalt("geteilt"), std::vector<std::string>{"text.txt"});
}

// A folder like the system's temporary one: everyone may create files, but
// only the owner rename over one. A file of root's that everyone may write
// is written, as "cat > file" writes it.
TEST_F(OhneRechte, KlebrigerOrdner)
{
    ASSERT_EQ(::mkdir(Pfad("klebrig").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(Pfad("klebrig").c_str(), 01777), 0);
    Schreiben("klebrig/offen.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("klebrig/offen.txt").c_str(), 0666), 0);

    const auto r = Ausfuehren(AlsNiemand({"-", Pfad("klebrig/offen.txt")}), "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("klebrig/offen.txt"), "EH\r\n");
    EXPECT_EQ(Info(Pfad("klebrig/offen.txt")).st_uid, 0u);
    EXPECT_EQ(Inhalt("klebrig"), std::vector<std::string>{"offen.txt"});
}

// A folder that takes no new file, on a disk too small for the new text:
// written in place, the file keeps its old content, whether the text waited
// in memory or in a file of its own.
TEST_F(OhneRechte, FesterOrdnerAufVollemDatentraeger)
{
    if (::access(Unshare, X_OK) != 0)
        GTEST_SKIP() << "unshare is missing";
    ASSERT_EQ(::mkdir(Pfad("klein").c_str(), 0755), 0);
    // The folder, then the filter as nobody runs it.
    const std::string Skript = "d=$1; shift\n"
                               "mount -t tmpfs -o size=64k,mode=0755 tmpfs \"$d\" || exit 99\n"
                               "printf 'alter Inhalt\\r\\n' > \"$d/aus.txt\"\n"
                               "chmod 666 \"$d/aus.txt\"\n"
                               "\"$@\" - \"$d/aus.txt\" >/dev/null\n"
                               "s=$?\n"
                               "cat \"$d/aus.txt\"\n"
                               "ls -A \"$d\"\n"
                               "exit $s\n";
    std::vector<std::string> Befehl{Unshare, "-m", "/bin/sh", "-c", Skript, "sh", Pfad("klein")};
    const auto Niemand = AlsNiemand({});
    Befehl.insert(Befehl.end(), Niemand.begin(), Niemand.end());
    for (const std::size_t Groesse : {std::size_t{240'000}, std::size_t{2'500'000}}) {
        const auto r = Ausfuehren(Befehl, Grosser(Groesse));
        if (r.Code == 99)
            GTEST_SKIP() << "no tiny filesystem in a mount namespace here: " << r.Fehler;
        EXPECT_EQ(r.Code, 1) << Groesse;
        EXPECT_EQ(r.Fehler,
                  Vorsilbe + "Datei " + Pfad("klein/aus.txt") + ": Stream-Schreibfehler: kein Platz mehr auf dem Gerät.\n");
        EXPECT_EQ(r.Aus, "alter Inhalt\r\naus.txt\n");
    }
}

// A file of nobody's in a folder nobody may not write is written in place:
// the write clears its set-group-id bit, which comes back, and its access
// control list stays as it was.
TEST_F(OhneRechte, FesterOrdnerBehaeltSetGidUndZugriffsliste)
{
    const passwd* Niemand = ::getpwnam("nobody");
    const group* Keine = ::getgrnam("nogroup");
    ASSERT_TRUE(Niemand && Keine);
    ASSERT_EQ(::mkdir(Pfad("fest").c_str(), 0755), 0);
    const std::string Datei = Pfad("fest/sg.txt");
    Schreiben("fest/sg.txt", "alt\r\n");
    ASSERT_EQ(::chown(Datei.c_str(), Niemand->pw_uid, Keine->gr_gid), 0);
    ASSERT_EQ(::chmod(Datei.c_str(), 02775), 0);
    const auto Setzen = Ausfuehren({"/bin/sh", "-c", "setfacl -m u:daemon:rw \"$1\"", "sh", Datei});
    if (Setzen.Code != 0)
        GTEST_SKIP() << "setfacl is missing: " << Setzen.Fehler;
    const std::vector<std::string> Zeigen = {"/bin/sh", "-c", "getfacl -cp \"$1\"", "sh", Datei};
    const auto Vorher = Ausfuehren(Zeigen);
    ASSERT_NE(Vorher.Aus.find("user:daemon:rw-"), std::string::npos) << Vorher.Aus << Vorher.Fehler;

    const auto r = Ausfuehren(AlsNiemand({"-", Datei}), "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("fest/sg.txt"), "EH\r\n");
    GehoertUndDarf(Datei, Niemand->pw_uid, Keine->gr_gid, 02775);
    EXPECT_EQ(Ausfuehren(Zeigen).Aus, Vorher.Aus);
    EXPECT_EQ(Inhalt("fest"), std::vector<std::string>{"sg.txt"});
}

// Ended half-way, a file written in place still has its old content.
TEST_F(OhneRechte, FesterOrdnerUeberstehtDenAbbruch)
{
    ASSERT_EQ(::mkdir(Pfad("fest").c_str(), 0755), 0);
    Schreiben("fest/offen.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("fest/offen.txt").c_str(), 0666), 0);
    for (const int Signal : {SIGTERM, SIGKILL}) {
        auto Hintergrund = ImHintergrund(AlsNiemand({"-", Pfad("fest/offen.txt")}), Grosser(100'000));
        ASSERT_TRUE(WartenAufOffeneDatei(Hintergrund, Pfad("fest")));
        ::kill(Hintergrund.Kind, Signal);
        const auto r = Abwarten(Hintergrund, false);
        EXPECT_EQ(r.Code, 128 + Signal);
        EXPECT_EQ(Lesen("fest/offen.txt"), "alt\r\n");
        EXPECT_EQ(Inhalt("fest"), std::vector<std::string>{"offen.txt"});
    }
}

using Ersetzen = Programmlauf;

TEST_F(Ersetzen, BehaeltZugriffslisteUndAttribute)
{
    Schreiben("text.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("text.txt").c_str(), 0640), 0);
    const auto Setzen = Ausfuehren({"/bin/sh", "-c", "setfacl -m u:nobody:rw \"$1\" && setfattr -n user.notiz -v wichtig \"$1\"",
                                    "sh", Pfad("text.txt")});
    if (Setzen.Code != 0)
        GTEST_SKIP() << "setfacl or setfattr is missing: " << Setzen.Fehler;
    const std::vector<std::string> Zeigen = {
        "/bin/sh", "-c", "getfacl -cp \"$1\" && getfattr -d -m - \"$1\" && stat -c '%a %U %G %h' \"$1\"", "sh",
        Pfad("text.txt")};
    const auto Vorher = Ausfuehren(Zeigen);
    ASSERT_EQ(Vorher.Code, 0) << Vorher.Fehler;
    ASSERT_NE(Vorher.Aus.find("user:nobody:rw-"), std::string::npos) << Vorher.Aus;

    const auto r = Starten({"-", Pfad("text.txt")}, "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("text.txt"), "EH\r\n");
    EXPECT_EQ(Ausfuehren(Zeigen).Aus, Vorher.Aus);
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"text.txt"});
}

TEST_F(Ersetzen, ZweiteVerknuepfungSiehtDenNeuenText)
{
    Schreiben("text.txt", "alt\r\n");
    ASSERT_EQ(::link(Pfad("text.txt").c_str(), Pfad("zweite.txt").c_str()), 0);
    const auto r = Starten({"-", Pfad("text.txt")}, "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("zweite.txt"), "EH\r\n");
    EXPECT_EQ(Info(Pfad("zweite.txt")).st_ino, Info(Pfad("text.txt")).st_ino);
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"text.txt", "zweite.txt"}));
}

TEST_F(Ersetzen, FremdeDateiBehaeltEigentuemerUndSetIdBits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a file to nobody";
    const passwd* Niemand = ::getpwnam("nobody");
    const group* Keine = ::getgrnam("nogroup");
    ASSERT_TRUE(Niemand && Keine);
    Schreiben("fremd.txt", "alt\r\n");
    ASSERT_EQ(::chown(Pfad("fremd.txt").c_str(), Niemand->pw_uid, Keine->gr_gid), 0);
    ASSERT_EQ(::chmod(Pfad("fremd.txt").c_str(), 04755), 0);

    const auto r = Starten({"-", Pfad("fremd.txt")}, "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("fremd.txt"), "EH\r\n");
    GehoertUndDarf(Pfad("fremd.txt"), Niemand->pw_uid, Keine->gr_gid, 04755);
}

using VollerDatentraeger = Programmlauf;

TEST_F(VollerDatentraeger, BehaeltDieAlteDatei)
{
    if (::access(Unshare, X_OK) != 0)
        GTEST_SKIP() << "unshare is missing";
    ASSERT_EQ(::mkdir(Pfad("klein").c_str(), 0755), 0);
    const auto Probe = Ausfuehren({Unshare, "-rm", "/bin/sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$1\"", "sh",
                                   Pfad("klein")});
    if (Probe.Code != 0)
        GTEST_SKIP() << "no tiny filesystem in a mount namespace here: " << Probe.Fehler;

    // Inside the namespace: mount, put the old file there, run, then show what is left.
    // A second link has the file written in place, after staging the text.
    // With -u in the extended alphabet the writing thread converts what it writes.
    struct Fall {
        const char* Name;
        const char* Vorbereitung;
        std::size_t Groesse;
        const char* Bleibt;
        const char* Optionen = "";
    };
    const Fall Faelle[] = {
        {"ersetzt", ":", 240'000, "aus.txt\n"},
        {"zweite Verknüpfung, Text im Speicher", "ln \"$1/aus.txt\" \"$1/zweite.txt\"", 240'000,
         "aus.txt\nzweite.txt\n"},
        {"zweite Verknüpfung, Text in einer Datei", "ln \"$1/aus.txt\" \"$1/zweite.txt\"", 2'500'000,
         "aus.txt\nzweite.txt\n"},
        {"-u, ersetzt", ":", 240'000, "aus.txt\n", "-u -a erweitert -s 4711 "},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const std::string Skript = std::string("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99\n"
                                               "printf 'alter Inhalt\\r\\n' > \"$1/aus.txt\"\n")
                                   + f.Vorbereitung + "\n"
                                   + "\"$2\" " + f.Optionen + "- \"$1/aus.txt\" >/dev/null\n"
                                     "s=$?\n"
                                     "cat \"$1/aus.txt\"\n"
                                     "ls -A \"$1\"\n"
                                     "exit $s\n";
        const auto r = Ausfuehren({Unshare, "-rm", "/bin/sh", "-c", Skript, "sh", Pfad("klein"), Programm()},
                                  Grosser(f.Groesse));
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Fehler,
                  Vorsilbe + "Datei " + Pfad("klein/aus.txt") + ": Stream-Schreibfehler: kein Platz mehr auf dem Gerät.\n");
        EXPECT_EQ(r.Aus, std::string("alter Inhalt\r\n") + f.Bleibt);
    }

    // The same text fits where there is room.
    const auto Genug = Starten({"-", Pfad("aus.txt")}, Grosser(240'000));
    EXPECT_EQ(Genug.Code, 0);
    EXPECT_GT(Lesen("aus.txt").size(), 64u * 1024u);
}

// On a file system that writes every block anew (copy-on-write, here btrfs
// on a loop device, the old blocks shared with a copy) no reservation holds
// room for an overwrite: the copy in place runs out of room half-way. The
// old text, staged before, goes back into the file or, where that finds no
// room either, stays under a name that the message gives.
TEST_F(VollerDatentraeger, KopierendesDateisystem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a btrfs image on a loop device";
    const std::string Alt = Grosser(40'000'000);
    const std::string Neu = Alt.substr(1) + "X";  // another text of the same length
    Schreiben("alt.txt", Alt);
    Schreiben("ein.txt", Neu);
    ASSERT_EQ(::mkdir(Pfad("lager").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Pfad("m").c_str(), 0755), 0);
    const std::string Skript
        = "cd \"$1\" || exit 99\n"
          "command -v mkfs.btrfs >/dev/null || { echo 'mkfs.btrfs (btrfs-progs) is missing' >&2; exit 77; }\n"
          "truncate -s 200M b.img && mkfs.btrfs -q b.img >/dev/null 2>&1 || { echo 'mkfs.btrfs fails here' >&2; exit 77; }\n"
          "mount -o loop b.img m 2>/dev/null || { echo 'no loop device or btrfs here' >&2; exit 77; }\n"
          "trap 'umount m; rm -f b.img' EXIT\n"
          "cp alt.txt m/aus.txt && ln m/aus.txt m/zweit.txt && cp --reflink=always m/aus.txt m/kopie.txt && sync || exit 98\n"
          "frei=$(df -B1 --output=avail m | tail -1)\n"
          "fallocate -l $((frei - 20 * 1024 * 1024)) m/fueller && sync || exit 98\n"
          "TMPDIR=\"$1/lager\" \"$2\" ein.txt m/aus.txt; s=$?\n"
          "cmp -s m/aus.txt alt.txt && echo alt; cmp -s m/zweit.txt alt.txt && echo alt; ls -A m\n"
          "exit $s\n";
    const auto r = Ausfuehren({"/bin/sh", "-c", Skript, "sh", Ordner.string(), Programm()});
    if (r.Code == 77)
        GTEST_SKIP() << r.Fehler;
    EXPECT_EQ(r.Code, 1);
    const std::string Ursache = Vorsilbe + "Datei m/aus.txt: Stream-Schreibfehler: kein Platz mehr auf dem Gerät; ";
    const std::string Beiseite = Pfad("lager") + "/aus.txt.alt";
    if (r.Fehler == Ursache + "Datei m/aus.txt hat wieder ihren alten Text.\n") {
        EXPECT_EQ(r.Aus, "alt\nalt\naus.txt\nfueller\nkopie.txt\nzweit.txt\n");
        EXPECT_EQ(Inhalt("lager"), std::vector<std::string>{});
    } else {
        EXPECT_EQ(r.Fehler, Ursache + "der alte Text von Datei m/aus.txt steht in " + Beiseite + ".\n");
        EXPECT_EQ(r.Aus, "aus.txt\nfueller\nkopie.txt\nzweit.txt\n");
        EXPECT_TRUE(Lesen("lager/aus.txt.alt") == Alt) << "the old text isn't whole where the message says";
    }
}

// Where no thread can be started (every clone fails as it does under a
// limit of processes or of memory), the writing, counting and computing
// threads' work and the search's is done by fewer threads, down to the
// program's own: the same output.
using OhneThreads = Programmlauf;

TEST_F(OhneThreads, GleicheAusgabe)
{
    if (::access(Strace, X_OK) != 0)
        GTEST_SKIP() << "strace is missing";
    Schreiben("ein.txt", Grosser(6'000'000));
    ASSERT_EQ(Starten({"-s", "1234", "-a", "standardalphabet", "-", Pfad("geheim.txt")}, "DIES IST EIN KLARTEXT MIT WORTEN\n")
                  .Code,
              0);
    const std::vector<std::vector<std::string>> Aufrufe = {
        {"-u", Pfad("ein.txt")},
        {"-d", "-a", "erweitert", "-s", "4711", Pfad("ein.txt")},
        {"--suchen", "-a", "standardalphabet", "--bereich", "1000:1500", Pfad("geheim.txt")},
        {"--suchen", "-a", "standardalphabet", "--bereich", "1000:1500", "-j", "1", Pfad("geheim.txt")},
    };
    for (const auto& Argumente : Aufrufe) {
        SCOPED_TRACE(Argumente.front() + " " + Argumente[1]);
        const auto Erwartet = Starten(Argumente);
        ASSERT_EQ(Erwartet.Code, 0) << Erwartet.Fehler;
        // LeakSanitizer can't run under strace, in the sanitizer build.
        std::vector<std::string> Befehl{"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", Strace, "-qq", "-o", "/dev/null",
                                        "-e", "trace=clone,clone3", "-e", "inject=clone,clone3:error=EAGAIN", Programm()};
        Befehl.insert(Befehl.end(), Argumente.begin(), Argumente.end());
        const auto r = Ausfuehren(Befehl);
        EXPECT_EQ(r.Code, 0) << r.Fehler;
        EXPECT_EQ(r.Fehler, Erwartet.Fehler);
        EXPECT_TRUE(r.Aus == Erwartet.Aus) << "another output without threads";
    }
    // The solver's restarts depend on the time given, so only that it runs.
    const auto Knacken = Ausfuehren({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", Strace, "-qq", "-o", "/dev/null",
                                     "-e", "trace=clone,clone3", "-e", "inject=clone,clone3:error=EAGAIN", Programm(),
                                     "--knacken", "-j", "2", "--zeit", "1", Pfad("geheim.txt")});
    EXPECT_EQ(Knacken.Code, 0) << Knacken.Fehler;
    EXPECT_FALSE(Knacken.Aus.empty());
}

// A file-size limit is a write error like a full disk, and the old file stays.
TEST_F(VollerDatentraeger, DateigroessenGrenze)
{
    if (::access(Prlimit, X_OK) != 0)
        GTEST_SKIP() << "prlimit is missing";
    struct Fall {
        const char* Name;
        bool Vorhanden;
        bool Verknuepft;
    };
    for (const Fall f : {Fall{"neu", false, false}, Fall{"ersetzt", true, false}, Fall{"zweite Verknüpfung", true, true}}) {
        SCOPED_TRACE(f.Name);
        std::filesystem::remove(Pfad("aus.txt"));
        std::filesystem::remove(Pfad("zweite.txt"));
        std::vector<std::string> Bleibt;
        if (f.Vorhanden) {
            Schreiben("aus.txt", "alter Inhalt\r\n");
            Bleibt.emplace_back("aus.txt");
        }
        if (f.Verknuepft) {
            ASSERT_EQ(::link(Pfad("aus.txt").c_str(), Pfad("zweite.txt").c_str()), 0);
            Bleibt.emplace_back("zweite.txt");
        }
        const auto r = Ausfuehren({Prlimit, "--fsize=65536", Programm(), "-", Pfad("aus.txt")}, Grosser(240'000));
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Fehler,
                  Vorsilbe + "Datei " + Pfad("aus.txt") + ": Stream-Schreibfehler: Datei zu groß (Grenze der Dateigröße).\n");
        if (f.Vorhanden) {
            EXPECT_EQ(Lesen("aus.txt"), "alter Inhalt\r\n");
        }
        EXPECT_EQ(Inhalt(), Bleibt);
    }
    // Under the limit it is written.
    const auto Klein = Ausfuehren({Prlimit, "--fsize=65536", Programm(), "-", Pfad("aus.txt")}, "TE\n");
    EXPECT_EQ(Klein.Code, 0) << Klein.Fehler;
    EXPECT_EQ(Lesen("aus.txt"), "EH\r\n");
}

// A signal that ends the filter while it waits for more input leaves the old
// file and no temporary: a named one (where the file system has no unnamed
// files) is removed first, and an unnamed one can't stay even on SIGKILL.
// SIGXFSZ is ignored, so that a file-size limit is a write error.
using Signale = Programmlauf;

TEST_F(Signale, HinterlassenKeineZwischendatei)
{
    const bool Benannt = Ausfuehren({OhneUnbenannte, "/bin/true"}).Code == 0;
    struct Fall {
        int Signal;
        bool Benannt;
    };
    // Those that stand for a fault come here from kill: the program removes
    // its file all the same and ends by them (without a core file).
    const Fall Faelle[] = {{SIGQUIT, true}, {SIGALRM, true}, {SIGUSR1, true}, {SIGTERM, true},  {SIGINT, true},
                           {SIGHUP, true},  {SIGPIPE, true}, {SIGXFSZ, true}, {SIGABRT, true},  {SIGSEGV, true},
                           {SIGBUS, true},  {SIGFPE, true},  {SIGILL, true},  {SIGTRAP, true},  {SIGSYS, true},
                           {SIGTERM, false}, {SIGKILL, false}};
    for (const auto& f : Faelle) {
        SCOPED_TRACE(::strsignal(f.Signal) + std::string(f.Benannt ? ", benannt" : ", unbenannt"));
        if (f.Benannt && !Benannt) {
            ADD_FAILURE() << "no run without unnamed files here";
            continue;
        }
        Schreiben("aus.txt", "alter Inhalt\r\n");
        std::vector<std::string> Befehl{Prlimit, "--core=0", Programm(), "-", Pfad("aus.txt")};
        if (f.Benannt)
            Befehl.insert(Befehl.begin() + 2, OhneUnbenannte);
        auto Hintergrund = ImHintergrund(Befehl, "TE\n");
        ASSERT_TRUE(WartenAufOffeneDatei(Hintergrund, Ordner));
        // The target is opened first, its temporary made right after.
        for (int Versuch = 0; Versuch < 2000 && f.Benannt && Inhalt().size() < 2; ++Versuch)
            ::usleep(10'000);
        EXPECT_EQ(Inhalt().size(), f.Benannt ? 2u : 1u);
        ::kill(Hintergrund.Kind, f.Signal);
        if (f.Signal == SIGXFSZ) {
            const auto r = Abwarten(Hintergrund);
            EXPECT_EQ(r.Code, 0) << r.Fehler;
            EXPECT_EQ(Lesen("aus.txt"), "EH\r\n");
        } else {
            const auto r = Abwarten(Hintergrund, false);
            EXPECT_EQ(r.Code, 128 + f.Signal);
            EXPECT_EQ(r.Fehler, "");
            EXPECT_EQ(Lesen("aus.txt"), "alter Inhalt\r\n");
        }
        EXPECT_EQ(Inhalt(), std::vector<std::string>{"aus.txt"});
    }
}

// A signal that the caller ignores (nohup, a background job) stays ignored:
// the run goes on and writes its text.
TEST_F(Signale, IgnorierteBleibenIgnoriert)
{
    for (const int Signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(Signal));
        Schreiben("aus.txt", "alter Inhalt\r\n");
        auto Hintergrund = ImHintergrund({"/usr/bin/env", "--ignore-signal=" + std::string(::sigabbrev_np(Signal)),
                                          Programm(), "-", Pfad("aus.txt")},
                                         "TE\n");
        ASSERT_TRUE(WartenAufOffeneDatei(Hintergrund, Ordner));
        ::kill(Hintergrund.Kind, Signal);
        const auto r = Abwarten(Hintergrund);
        EXPECT_EQ(r.Code, 0) << r.Fehler;
        EXPECT_EQ(Lesen("aus.txt"), "EH\r\n");
        EXPECT_EQ(Inhalt(), std::vector<std::string>{"aus.txt"});
    }
}

} // namespace
