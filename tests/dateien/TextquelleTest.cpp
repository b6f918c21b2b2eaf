// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Textquelle.h"

#include "dateien/Dateiabbild.h"

#include "core/Textregeln.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {
namespace {

using namespace std::string_literals;

// Runs Textquelle and TextLesen on real files, pipes and devices and compares text, errors and
// bytes consumed. Tests put their bytes into a file with Datei() or a pipe with Rohr(), open the
// path with Geoeffnet() and drain it with Ganz(). Long inputs are checked against DateiZuText(),
// which gets the bytes in one go, so a difference points to a block border. Enden holds one pipe,
// so Rohr() may be called once per test.
class TextquelleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Vorlage = "/tmp/quadratschrift-textquelle-XXXXXX";
        ASSERT_NE(::mkdtemp(Vorlage.data()), nullptr);
        Ordner = Vorlage;
    }
    void TearDown() override { std::filesystem::remove_all(Ordner); }

    std::string Datei(const std::string& Bytes) const
    {
        std::string Pfad = (Ordner / "ein.txt").string();
        // The unnamed stream is destroyed with this statement, so the bytes are flushed before the
        // path is returned.
        std::ofstream(Pfad, std::ios::binary) << Bytes;
        return Pfad;
    }

    // A pipe whose writer stays open: reading more than was written would
    // wait for ever.
    std::string Rohr(const std::string& Bytes)
    {
        EXPECT_EQ(::pipe(Enden), 0);
        EXPECT_EQ(::write(Enden[1], Bytes.data(), Bytes.size()), static_cast<ssize_t>(Bytes.size()));
        return "/proc/self/fd/" + std::to_string(Enden[0]);
    }
    int ImRohr() const
    {
        int Anzahl = -1;
        ::ioctl(Enden[0], FIONREAD, &Anzahl);
        return Anzahl;
    }
    ~TextquelleTest() override
    {
        // Runs after TearDown(). Until then the open write end keeps a reader from seeing an end
        // of file; -1 marks an end never opened.
        for (const int e : Enden)
            if (e >= 0)
                ::close(e);
    }

    std::filesystem::path Ordner;
    int Enden[2] = {-1, -1};
};

std::string Ganz(Textquelle& Quelle)
{
    std::string Text;
    // Lesen() appends to Text, so the loop needs no body.
    while (Quelle.Lesen(Text)) {
    }
    return Text;
}

Textquelle Geoeffnet(const std::string& Pfad)
{
    auto q = Textquelle::Oeffnen(Pfad, "ein");
    if (!q)
        ADD_FAILURE() << q.Fehler().Meldung;
    return std::move(*q);
}

TEST_F(TextquelleTest, LiestInBloeckenWieDasGanze)
{
    // A line longer than a block, and a CR LF split across two blocks.
    std::string Bytes(3 * Textquelle::Blockgroesse + 17, 'A');
    // The CR is the last byte of the first block, its LF the first of the second. The CR that
    // starts the third block has an A after it, and the tail ends in a CR with nothing after it.
    Bytes[Textquelle::Blockgroesse - 1] = '\r';
    Bytes[Textquelle::Blockgroesse] = '\n';
    Bytes[2 * Textquelle::Blockgroesse] = '\r';
    Bytes += "\n\rB\r";
    auto Quelle = Geoeffnet(Datei(Bytes));
    EXPECT_EQ(Ganz(Quelle), DateiZuText(Bytes));
    EXPECT_TRUE(Quelle.Ausgang());
    EXPECT_FALSE(Quelle.Nullbyte());
}

TEST_F(TextquelleTest, NachDemNullbyteWirdNichtsGelesen)
{
    // The s suffix keeps the bytes after the zero. Nullbyte() counts bytes of the file, not
    // characters of the text: A, B, CR and LF are 0 to 3 and the zero is 4, though the text has
    // three characters.
    auto Quelle = Geoeffnet(Rohr("AB\r\n\0CD"s));
    std::string Text;
    EXPECT_TRUE(Quelle.Lesen(Text));
    EXPECT_FALSE(Quelle.Lesen(Text));
    EXPECT_EQ(Text, "AB\n");
    EXPECT_EQ(Quelle.Nullbyte(), 4u);
    EXPECT_TRUE(Quelle.Ausgang());

    auto Null = Geoeffnet("/dev/zero");
    EXPECT_EQ(Ganz(Null), "");
    EXPECT_EQ(Null.Nullbyte(), 0u);
}

TEST_F(TextquelleTest, FehlerNennenDieDatei)
{
    // A plain open() for reading accepts a folder, so that case needs more than the error of the
    // call.
    const std::pair<std::string, std::string> Faelle[] = {
        {(Ordner / "fehlt.txt").string(), "Datei NAME kann nicht geöffnet werden: Datei oder Ordner nicht gefunden"},
        {Ordner.string(), "Datei NAME kann nicht geöffnet werden: ist ein Ordner"},
        {std::string(), "Datei NAME kann nicht geöffnet werden: Datei oder Ordner nicht gefunden"},
    };
    for (const auto& [Pfad, Meldung] : Faelle) {
        const auto q = Textquelle::Oeffnen(Pfad, "NAME");
        ASSERT_FALSE(q) << Pfad;
        EXPECT_EQ(q.Fehler().Fehlerart, Dateifehler::Art::Oeffnen);
        EXPECT_EQ(q.Fehler().Meldung, Meldung);
    }
}

TEST_F(TextquelleTest, GanzerTextHoechstensBisZurKapazitaet)
{
    // The capacity counts characters after conversion: the second input has 13 bytes, but 7 digits
    // and 3 line ends make 10. In the third the text ends at the first zero.
    const auto Gelesen = [&](const std::string& Bytes) { return TextLesen(Datei(Bytes), "ein", 10); };
    EXPECT_EQ(*Gelesen("0123456789"), "0123456789");
    EXPECT_EQ(*Gelesen("\r\n0123456\r\n\r\n"), "\n0123456\n\n");
    EXPECT_EQ(*Gelesen("AB" + std::string(100, '\0')), "AB");
    const auto Zuviel = Gelesen("0123456789A");
    ASSERT_FALSE(Zuviel);
    EXPECT_EQ(Zuviel.Fehler().Fehlerart, Dateifehler::Art::Kapazitaet);
    EXPECT_EQ(Zuviel.Fehler().Meldung, "Text überschreitet Memo-Kapazität");

    // Twice the capacity and a pair, and no byte more, even where more waits.
    const auto Rohrtext = TextLesen(Rohr(std::string(100, 'A')), "ein", 10);
    EXPECT_FALSE(Rohrtext);
    // Ten characters can take 20 bytes if each is a CR LF; one pair more, 22 bytes, is enough to
    // know that the text is too long.
    EXPECT_EQ(ImRohr(), 100 - 22);
}

} // namespace
} // namespace Quadratschrift::Dateien

namespace Quadratschrift::Dateien {
namespace {

TEST_F(TextquelleTest, AbgebildetWieGelesen)
{
    // Pieces of a megabyte: a CR LF split across two, and a last short one.
    constexpr std::size_t Stueck = std::size_t{1} << 20;
    std::string Bytes(2 * Stueck + Stueck / 2, 'A');
    // The CR that ends the second piece is followed by an A, so it must not be joined to a line
    // feed that isn't there.
    Bytes[Stueck - 1] = '\r';
    Bytes[Stueck] = '\n';
    Bytes[2 * Stueck - 1] = '\r';
    Bytes += "Q\r\n\r";
    auto Quelle = Geoeffnet(Datei(Bytes));
    Quelle.Abbilden();
    EXPECT_EQ(Ganz(Quelle), DateiZuText(Bytes));
    EXPECT_TRUE(Quelle.Ausgang());

    // A file of the kernel's says it has no bytes, and yet has a text.
    auto Kernel = Geoeffnet("/proc/self/status");
    Kernel.Abbilden();
    EXPECT_TRUE(Ganz(Kernel).starts_with("Name:"));
}

using TextquelleTodestest = TextquelleTest;

TEST_F(TextquelleTodestest, EineVerkuerzteDateiIstEinLesefehler)
{
    // Another program shortens the file while a piece of it is mapped: the
    // program ends as on a failed read, not by SIGBUS.
    const std::string Pfad = Datei(std::string(std::size_t{1} << 16, 'A'));
    // The block runs in a child process. Touching a mapped page past the new end of the file
    // raises SIGBUS, and volatile keeps that read from being optimised away. Code 3 means the
    // set-up failed and 0 that the read went through, so neither passes for the expected 1.
    EXPECT_EXIT(
        {
            AbbildschutzEinrichten("programm: ");
            const Deskriptor Kanal(::open(Pfad.c_str(), O_RDWR));
            const Dateiabbild Stueck(*Kanal, 0, std::size_t{1} << 16, "ein.txt");
            if (!Stueck.Gueltig() || ::ftruncate(*Kanal, 0) != 0)
                std::_Exit(3);
            volatile char Zeichen = Stueck.Bytes()[std::size_t{1} << 15];
            (void)Zeichen;
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "^programm: Datei ein\\.txt wurde während des Lesens verkürzt\\.\n$");
}

} // namespace
} // namespace Quadratschrift::Dateien
