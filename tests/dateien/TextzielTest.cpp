// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Textziel.h"

#include "dateien/Standardkanaele.h"

#include "core/Textregeln.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {
namespace {

namespace fs = std::filesystem;

// Writes through Textziel to files, devices and descriptors and then asks the file system what is
// left: bytes, inode, mode, owner, attributes and names. A target is opened, written in any number
// of pieces and committed with Abschliessen(); several tests let it go out of scope uncommitted
// instead. What must happen depends on the target: a new name appears at once, a file with one
// link is replaced by a new inode, one with a second link is rewritten in place, and a device or
// open descriptor is written directly. Each test works in its own folders, and leftover names in
// them count as failures.
fs::path NeuerOrdner(const char* Name)
{
    std::string Vorlage = std::string("/tmp/") + Name + "-XXXXXX";
    if (::mkdtemp(Vorlage.data()) == nullptr)
        throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    return Vorlage;
}

// Every extended attribute, the access list among them.
std::map<std::string, std::string> Attribute(const fs::path& Pfad)
{
    std::map<std::string, std::string> Ergebnis;
    std::string Liste(65536, '\0');
    const ssize_t n = ::listxattr(Pfad.c_str(), Liste.data(), Liste.size());
    // listxattr() returns the names back to back, each with its zero: for "user.a" and "user.b" n
    // is 14, and i goes 0, 7, 14 and stops. A failed call gives n = -1 and so an empty map.
    for (std::size_t i = 0; n > 0 && i < static_cast<std::size_t>(n); i = Liste.find('\0', i) + 1) {
        const std::string Name = Liste.c_str() + i;
        std::string Wert(65536, '\0');
        const ssize_t w = ::getxattr(Pfad.c_str(), Name.c_str(), Wert.data(), Wert.size());
        Wert.resize(w > 0 ? static_cast<std::size_t>(w) : 0);
        Ergebnis[Name] = Wert;
    }
    return Ergebnis;
}

// A missing tool also gives a nonzero status, which lets the callers skip their test. The line
// goes through the shell, so paths in it must be quoted.
bool Befehl(const std::string& Zeile) { return std::system((Zeile + " 2>/dev/null").c_str()) == 0; }

class TextzielTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders must exist before a target is opened. TMPDIR holds for the whole process,
        // so TearDown() takes it away before the folder it names is removed.
        Ordner = NeuerOrdner("quadratschrift-textziel");
        Lager = NeuerOrdner("quadratschrift-lager");
        // The staging file of a write in place, where the test can see it.
        ::setenv("TMPDIR", Lager.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TMPDIR");
        fs::remove_all(Ordner);
        fs::remove_all(Lager);
    }

    std::string Pfad(const std::string& Name) const { return (Ordner / Name).string(); }
    void Anlegen(const std::string& Name, const std::string& Bytes) const
    {
        std::ofstream(Pfad(Name), std::ios::binary) << Bytes;
    }
    std::string Lesen(const std::string& Name) const
    {
        // A file that can't be opened reads as empty, so an empty result doesn't prove that the
        // file exists.
        std::ifstream Datei(Pfad(Name), std::ios::binary);
        return {std::istreambuf_iterator<char>(Datei), std::istreambuf_iterator<char>()};
    }
    struct stat Info(const std::string& Name) const
    {
        struct stat i {};
        EXPECT_EQ(::stat(Pfad(Name).c_str(), &i), 0) << Name;
        return i;
    }
    // Hidden names included.
    static std::vector<std::string> Namen(const fs::path& Wo)
    {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(Wo))
            n.push_back(e.path().filename().string());
        // The order of a directory_iterator is unspecified; the tests compare whole lists.
        std::sort(n.begin(), n.end());
        return n;
    }

    static Textziel Oeffnen(const std::string& Pfad)
    {
        auto z = Textziel::Oeffnen(Pfad, "ZIEL");
        // Without a target there is nothing to return, and an ASSERT can't be used in a function
        // with a result; the exception fails the test.
        if (!z)
            throw std::runtime_error(z.Fehler().Meldung);
        return std::move(*z);
    }
    // Writes the text in two pieces and commits it.
    static void Ersetzen(const std::string& Pfad, const std::string& Bytes)
    {
        auto z = Oeffnen(Pfad);
        // "NEU\r\n" goes out as "NE" and "U\r\n"; an empty text makes two empty writes.
        EXPECT_TRUE(z.Schreiben(Bytes.substr(0, Bytes.size() / 2)));
        EXPECT_TRUE(z.Schreiben(Bytes.substr(Bytes.size() / 2)));
        const auto Abgeschlossen = z.Abschliessen();
        EXPECT_TRUE(Abgeschlossen) << Abgeschlossen.Fehler().Meldung;
    }

    fs::path Ordner;
    fs::path Lager;
};

// Made at once by its name, as ">" makes it, and written as the text comes.
TEST_F(TextzielTest, NeueDateiEntstehtBeimOeffnen)
{
    auto z = Oeffnen(Pfad("neu.txt"));
    EXPECT_EQ(Namen(Ordner), std::vector<std::string>{"neu.txt"});
    EXPECT_TRUE(z.Schreiben("AB\r\n"));
    EXPECT_TRUE(z.Abschliessen());
    EXPECT_EQ(Lesen("neu.txt"), "AB\r\n");
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the file must have mode 0644.
    const mode_t Maske = ::umask(0);
    ::umask(Maske);
    EXPECT_EQ(Info("neu.txt").st_mode & 07777, 0666 & ~Maske);
}

// A new file that didn't get its text whole goes again, but never a file
// that took its name meanwhile.
TEST_F(TextzielTest, NeueDateiOhneAbschlussGehtWieder)
{
    {
        auto z = Oeffnen(Pfad("neu.txt"));
        EXPECT_TRUE(z.Schreiben("AB\r\n"));
    }
    EXPECT_EQ(Namen(Ordner), std::vector<std::string>{});
    {
        auto z = Oeffnen(Pfad("neu.txt"));
        Anlegen("anderer.txt", "ANDERER\r\n");
        // The name now belongs to another inode while z still holds its own file. Cleaning up by
        // name alone would delete the wrong one.
        ASSERT_EQ(::rename(Pfad("anderer.txt").c_str(), Pfad("neu.txt").c_str()), 0);
    }
    EXPECT_EQ(Lesen("neu.txt"), "ANDERER\r\n");
}

TEST_F(TextzielTest, ErsetzteDateiBleibtWasSieWar)
{
    Anlegen("alt.txt", "ALT\r\n");
    ASSERT_EQ(::chmod(Pfad("alt.txt").c_str(), 0640), 0);
    ASSERT_EQ(::setxattr(Pfad("alt.txt").c_str(), "user.notiz", "wichtig", 7, 0), 0);
    if (!Befehl("setfacl -m u:nobody:rw '" + Pfad("alt.txt") + "'"))
        GTEST_SKIP() << "setfacl is missing";
    // Taken after setfacl, which changes the mode as well: with an access list the group bits show
    // its mask, so 0640 is no longer what stat() reports.
    const auto Vorher = Info("alt.txt");
    const auto AlteAttribute = Attribute(Pfad("alt.txt"));
    ASSERT_TRUE(AlteAttribute.contains("system.posix_acl_access"));

    auto z = Oeffnen(Pfad("alt.txt"));
    EXPECT_TRUE(z.Schreiben("NEU\r\n"));
    // Until the commit a reader of the name sees the whole old text.
    EXPECT_EQ(Lesen("alt.txt"), "ALT\r\n");
    EXPECT_TRUE(z.Abschliessen());

    const auto Nachher = Info("alt.txt");
    EXPECT_EQ(Lesen("alt.txt"), "NEU\r\n");
    EXPECT_NE(Nachher.st_ino, Vorher.st_ino);  // replaced, not written over
    EXPECT_EQ(Nachher.st_mode, Vorher.st_mode);
    EXPECT_EQ(Nachher.st_uid, Vorher.st_uid);
    EXPECT_EQ(Nachher.st_gid, Vorher.st_gid);
    EXPECT_EQ(Attribute(Pfad("alt.txt")), AlteAttribute);
    EXPECT_EQ(Namen(Ordner), std::vector<std::string>{"alt.txt"});
}

TEST_F(TextzielTest, FremdeDateiBehaeltEigentuemerUndSetIdBits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a file to nobody";
    const passwd* Niemand = ::getpwnam("nobody");
    const group* Keine = ::getgrnam("nogroup");
    ASSERT_TRUE(Niemand && Keine);
    Anlegen("fremd", "ALT\r\n");
    // The owner comes first, as chown() clears the set-id bits of an executable file; the other
    // way round 04755 would already be lost here.
    ASSERT_EQ(::chown(Pfad("fremd").c_str(), Niemand->pw_uid, Keine->gr_gid), 0);
    ASSERT_EQ(::chmod(Pfad("fremd").c_str(), 04755), 0);

    Ersetzen(Pfad("fremd"), "NEU\r\n");
    const auto Nachher = Info("fremd");
    EXPECT_EQ(Lesen("fremd"), "NEU\r\n");
    EXPECT_EQ(Nachher.st_uid, Niemand->pw_uid);
    EXPECT_EQ(Nachher.st_gid, Keine->gr_gid);
    EXPECT_EQ(Nachher.st_mode & 07777, 04755u);
}

TEST_F(TextzielTest, ZweiteVerknuepfungSiehtDenNeuenText)
{
    Anlegen("a.txt", "ALT\r\n");
    // Both names share one inode. Replacing a.txt by a new file would leave b.txt with the old
    // text, so here the inode has to stay.
    ASSERT_EQ(::link(Pfad("a.txt").c_str(), Pfad("b.txt").c_str()), 0);
    const auto Vorher = Info("a.txt");

    // Longer than what is staged in memory, then shorter than the old text.
    std::string Lang;
    for (int i = 0; Lang.size() < 3u << 20; ++i)
        Lang += "ZEILE " + std::to_string(i) + "\r\n";
    // The order matters: the short text follows the long one, so a file not cut to 6 bytes would
    // keep a tail of the old lines, and the empty text must leave 0 bytes.
    for (const std::string& Text : {Lang, std::string("KURZ\r\n"), std::string()}) {
        Ersetzen(Pfad("a.txt"), Text);
        EXPECT_EQ(Lesen("b.txt"), Text);
        EXPECT_EQ(Info("b.txt").st_ino, Vorher.st_ino);
        EXPECT_EQ(Info("b.txt").st_size, static_cast<off_t>(Text.size()));
        EXPECT_EQ(Namen(Lager), std::vector<std::string>{});
    }
    EXPECT_EQ(Namen(Ordner), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(TextzielTest, OhneAbschlussBleibtAllesWieEsWar)
{
    Anlegen("alt.txt", "ALT\r\n");
    Anlegen("verknuepft.txt", "ALT\r\n");
    ASSERT_EQ(::link(Pfad("verknuepft.txt").c_str(), Pfad("zweiter.txt").c_str()), 0);
    const std::string Gross(2u << 20, 'X');  // staged in a file
    for (const char* Name : {"neu.txt", "alt.txt", "verknuepft.txt"}) {
        for (const std::string& Text : {Gross, std::string("NEU\r\n")}) {
            // z ends with each round without a commit, so neu.txt is a new file again the second
            // time.
            auto z = Oeffnen(Pfad(Name));
            EXPECT_TRUE(z.Schreiben(Text));
        }
    }
    EXPECT_EQ(Lesen("alt.txt"), "ALT\r\n");
    EXPECT_EQ(Lesen("zweiter.txt"), "ALT\r\n");
    EXPECT_EQ(Namen(Ordner), (std::vector<std::string>{"alt.txt", "verknuepft.txt", "zweiter.txt"}));
    EXPECT_EQ(Namen(Lager), std::vector<std::string>{});
}

TEST_F(TextzielTest, ErbtKeineListeDesOrdnersDazu)
{
    // Made before the folder gets its default list, so the file has none of its own. A file
    // created beside it to replace it would inherit one, and that must not reach alt.txt.
    Anlegen("alt.txt", "ALT\r\n");
    if (!Befehl("setfacl -d -m u:nobody:rw '" + Ordner.string() + "'"))
        GTEST_SKIP() << "setfacl is missing";
    Ersetzen(Pfad("alt.txt"), "NEU\r\n");
    Ersetzen(Pfad("neu.txt"), "NEU\r\n");
    EXPECT_FALSE(Attribute(Pfad("alt.txt")).contains("system.posix_acl_access"));
    // A new file gets the folder's list, as any new file does.
    EXPECT_TRUE(Attribute(Pfad("neu.txt")).contains("system.posix_acl_access"));
}

TEST_F(TextzielTest, KanaeleUndGeraeteWerdenBeschrieben)
{
    Ersetzen("/dev/null", "WEG");

    // A name of a file that a descriptor of the caller's holds open for
    // writing is that descriptor as it is, at its place in the file.
    Anlegen("protokoll.txt", "ALT\r\n");
    const int Kanal = ::open(Pfad("protokoll.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(Kanal, 0);
    StandardkanaeleSichern();
    const auto Vorher = Info("protokoll.txt");
    // Opening the path afresh would give a new file position at 0 without O_APPEND and write over
    // "ALT". The old text in front and the same inode show that the caller's descriptor was used.
    Ersetzen("/dev/fd/" + std::to_string(Kanal), "NEU\r\n");
    ::close(Kanal);
    EXPECT_EQ(Lesen("protokoll.txt"), "ALT\r\nNEU\r\n");
    EXPECT_EQ(Info("protokoll.txt").st_ino, Vorher.st_ino);
}

TEST_F(TextzielTest, FehlerNennenDasZiel)
{
    ASSERT_EQ(::mkdir(Pfad("ordner").c_str(), 0755), 0);
    Anlegen("ein.txt", "EIN\r\n");
    const std::pair<std::string, std::string> Faelle[] = {
        {Pfad("ordner"), "ist ein Ordner"},
        {Pfad("fehlt/neu.txt"), "Datei oder Ordner nicht gefunden"},
        {Pfad("neu/"), "ist ein Ordner"},
        {Pfad("ein.txt/neu.txt"), "ein Teil des Namens ist kein Ordner"},
        {std::string(), "Datei oder Ordner nicht gefunden"},
        {std::string("/dev/fd/999"), "Datei oder Ordner nicht gefunden"},
    };
    for (const auto& [Ziel, Ursache] : Faelle) {
        const auto z = Textziel::Oeffnen(Ziel, "ZIEL");
        ASSERT_FALSE(z) << Ziel;
        EXPECT_EQ(z.Fehler().Fehlerart, Dateifehler::Art::Erstellen) << Ziel;
        EXPECT_EQ(z.Fehler().Meldung, "Datei ZIEL kann nicht erstellt werden: " + Ursache);
    }
    EXPECT_EQ(Lesen("ein.txt"), "EIN\r\n");

    // This device opens like any other and fails each write for lack of space, so the error first
    // shows in Schreiben(). The commit after it must fail too.
    auto Voll = Oeffnen("/dev/full");
    const auto Geschrieben = Voll.Schreiben("A");
    ASSERT_FALSE(Geschrieben);
    EXPECT_EQ(Geschrieben.Fehler().Fehlerart, Dateifehler::Art::Schreiben);
    EXPECT_EQ(Geschrieben.Fehler().Meldung, "Stream-Schreibfehler: kein Platz mehr auf dem Gerät");
    EXPECT_FALSE(Voll.Abschliessen());

    // A pipe whose reader is gone, where the program lives on after it.
    int Enden[2];
    ASSERT_EQ(::pipe(Enden), 0);
    ::close(Enden[0]);
    // With the default action SIGPIPE would end the test program; ignored, it leaves the write to
    // fail with EPIPE. The former handler is back before the first ASSERT, which could leave the
    // function early.
    const auto Bisher = std::signal(SIGPIPE, SIG_IGN);
    auto Rohr = Oeffnen("/dev/fd/" + std::to_string(Enden[1]));
    const auto Bruch = Rohr.Schreiben("A");
    std::signal(SIGPIPE, Bisher);
    ::close(Enden[1]);
    ASSERT_FALSE(Bruch);
    EXPECT_EQ(Bruch.Fehler().Fehlerart, Dateifehler::Art::KanalGeschlossen);
}

TEST_F(TextzielTest, TextMitCrLf)
{
    // TextSchreiben() turns each LF into CR LF, while Schreiben() above took its bytes as they
    // were. No line end is added after the C.
    EXPECT_TRUE(TextSchreiben(Pfad("a.txt"), "ZIEL", "AB\n\nC"));
    EXPECT_EQ(Lesen("a.txt"), "AB\r\n\r\nC");

    // Lines longer and shorter than the pieces it is written in.
    std::string Text(700'000, 'L');
    // The first Z joins the 700,000 L, so one very long line is followed by 99,999 short ones and
    // another long one. The 1,200,002 characters hold 100,002 line feeds and make 1,300,004 bytes.
    for (int i = 0; i < 100'000; ++i)
        Text += "Z\n";
    Text += std::string(300'000, 'M') + "\n\n";
    EXPECT_TRUE(TextSchreiben(Pfad("a.txt"), "ZIEL", Text));
    EXPECT_EQ(Lesen("a.txt"), TextZuDatei(Text));
}

} // namespace
} // namespace Quadratschrift::Dateien
