// Faults as they happen for real: missing rights and a disk that fills up.

#include "Programmlauf.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Setpriv = "/usr/bin/setpriv";
const char* const Unshare = "/usr/bin/unshare";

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

    static std::vector<std::string> AlsNiemand(const std::vector<std::string>& Argumente)
    {
        std::vector<std::string> Befehl{Setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                        "--reset-env", Programm()};
        Befehl.insert(Befehl.end(), Argumente.begin(), Argumente.end());
        return Befehl;
    }
};

using VollerDatentraeger = Programmlauf;

TEST_F(OhneRechte, Lesen)
{
    Schreiben("geheim.txt", "TE\r\n");
    ASSERT_EQ(::chmod(Pfad("geheim.txt").c_str(), 0600), 0);
    const auto r = Ausfuehren(AlsNiemand({Pfad("geheim.txt"), Pfad("aus.txt")}));
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Fehler, "Datei " + Pfad("geheim.txt") + " kann nicht geöffnet werden.\n");
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"geheim.txt"});
}

TEST_F(OhneRechte, Erstellen)
{
    // A folder that only root may write.
    ASSERT_EQ(::mkdir(Pfad("fremd").c_str(), 0755), 0);
    auto r = Ausfuehren(AlsNiemand({"-", Pfad("fremd/aus.txt")}), "TE\n");
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Fehler, "Datei " + Pfad("fremd/aus.txt") + " kann nicht erstellt werden.\n");
    EXPECT_TRUE(std::filesystem::is_empty(Pfad("fremd")));

    // A file of root's in a folder that everyone may write: nobody could
    // rename over it, but it isn't theirs to replace, and it keeps its content.
    Schreiben("schreibgeschuetzt.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("schreibgeschuetzt.txt").c_str(), 0644), 0);
    r = Ausfuehren(AlsNiemand({"-", Pfad("schreibgeschuetzt.txt")}), "TE\n");
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Fehler, "Datei " + Pfad("schreibgeschuetzt.txt") + " kann nicht erstellt werden.\n");
    EXPECT_EQ(Lesen("schreibgeschuetzt.txt"), "alt\r\n");
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"fremd", "schreibgeschuetzt.txt"}));

    // A file nobody may write is replaced and keeps its rights, except the
    // set-id bits: the new file is nobody's, and root's bits aren't theirs to get.
    Schreiben("offen.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("offen.txt").c_str(), 06666), 0);
    r = Ausfuehren(AlsNiemand({"-", Pfad("offen.txt")}), "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("offen.txt"), "EH\r\n");
    struct stat Info {};
    ASSERT_EQ(::stat(Pfad("offen.txt").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0666u);

    // In a folder that takes no new file, a file nobody may write is written directly.
    ASSERT_EQ(::mkdir(Pfad("fest").c_str(), 0755), 0);
    Schreiben("fest/offen.txt", "alt\r\n");
    ASSERT_EQ(::chmod(Pfad("fest/offen.txt").c_str(), 0666), 0);
    r = Ausfuehren(AlsNiemand({"-", Pfad("fest/offen.txt")}), "TE\n");
    EXPECT_EQ(r.Code, 0) << r.Fehler;
    EXPECT_EQ(Lesen("fest/offen.txt"), "EH\r\n");
    EXPECT_EQ(Inhalt(), (std::vector<std::string>{"fest", "fremd", "offen.txt", "schreibgeschuetzt.txt"}));
}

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
    const std::string Skript = "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99\n"
                               "printf 'alter Inhalt\\r\\n' > \"$1/aus.txt\"\n"
                               "\"$2\" - \"$1/aus.txt\" >/dev/null\n"
                               "s=$?\n"
                               "cat \"$1/aus.txt\"\n"
                               "ls -A \"$1\"\n"
                               "exit $s\n";
    std::string Text;
    for (int i = 0; i < 20000; ++i)
        Text += "TECHNISCHE\n";  // some 240 kB written, far more than fits
    const auto r = Ausfuehren({Unshare, "-rm", "/bin/sh", "-c", Skript, "sh", Pfad("klein"), Programm()}, Text);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Fehler, "Stream-Schreibfehler.\n");
    EXPECT_EQ(r.Aus, "alter Inhalt\r\naus.txt\n");

    // The same text fits where there is room.
    const auto Genug = Starten({"-", Pfad("aus.txt")}, Text);
    EXPECT_EQ(Genug.Code, 0);
    EXPECT_GT(Lesen("aus.txt").size(), 64u * 1024u);
}

} // namespace
