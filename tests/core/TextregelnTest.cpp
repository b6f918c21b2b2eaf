// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Textregeln.h"

#include <gtest/gtest.h>

#include <string>

namespace Quadratschrift {
namespace {

using namespace std::string_literals;

// Checks how a file's bytes become text and go back: CR LF, lone CR and lone LF each turn into one
// LF, a zero byte ends the text, and other bytes pass unchanged. A table pins DateiZuText for
// whole files, which then serves as the reference for Zeilenenden, fed the same bytes in pieces.
// The remaining tests split text into lines and write it out with CR LF.
TEST(DateiZuText, ZeilenendenUndNullbyte)
{
    const struct {
        std::string Bytes;
        std::string Text;
    } Faelle[] = {
        {"A\r\nB\r\n", "A\nB\n"},
        {"A\nB\n", "A\nB\n"},
        {"A\rB\r", "A\nB\n"},
        {"A\n\rB", "A\n\nB"},        // LF CR is two line ends
        {"A\r\r\nB", "A\n\nB"},
        {"A\r\n\r\nB", "A\n\nB"},
        {"AB\0CD\r\n"s, "AB"},       // a zero byte ends the text
        {"\0AB"s, ""},
        {"", ""},
        {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80\xFF", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80\xFF"},
        {"ende\r", "ende\n"},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(DateiZuText(f.Bytes), f.Text) << testing::PrintToString(f.Bytes);
}

// Every way of cutting a file into three pieces, empty ones included, gives
// the text of the whole and finds the zero byte where it stands.
TEST(Zeilenenden, StueckeErgebenDasGanze)
{
    const std::string Dateien[] = {
        "A\r\nB\rC\nD\n\rE\r\r\nF\r", "\r\n\r\n\n\r\r", "AB\r\0\nCD"s, "\r\0"s, "AB\r\nCD\0\0EF\r\n"s, "",
    };
    for (const auto& Datei : Dateien) {
        const std::string Ganz = DateiZuText(Datei);
        const auto Null = Datei.find('\0');
        for (std::size_t i = 0; i <= Datei.size(); ++i) {
            for (std::size_t j = i; j <= Datei.size(); ++j) {
                // Needs a fresh object for each pair of cuts, because it carries the end of the
                // text and its position from one Anfuegen to the next.
                Zeilenenden Regeln;
                std::string Text;
                Regeln.Anfuegen(std::string_view(Datei).substr(0, i), Text);
                Regeln.Anfuegen(std::string_view(Datei).substr(i, j - i), Text);
                Regeln.Anfuegen(std::string_view(Datei).substr(j), Text);
                EXPECT_EQ(Text, Ganz) << testing::PrintToString(Datei) << " cut at " << i << " and " << j;
                // The position counts from the start of the file, not of the piece: in
                // "AB\r\nCD\0\0EF\r\n" cut at 5, the zero byte is at offset 1 of its piece but
                // must be reported as 6, and the second one must not replace it.
                EXPECT_EQ(Regeln.Nullbyte(), Null == std::string::npos ? std::nullopt : std::optional<std::uint64_t>(Null));
            }
        }
    }
}

TEST(Zeilenenden, NachDemNullbyteKommtNichtsMehrDazu)
{
    Zeilenenden Regeln;
    std::string Text;
    Regeln.Anfuegen("AB\r", Text);
    // The s suffix keeps the length; as a plain literal this would end at its leading zero byte
    // and pass an empty piece.
    Regeln.Anfuegen("\0CD"s, Text);
    Regeln.Anfuegen("EF\n", Text);
    EXPECT_EQ(Text, "AB\n");
    EXPECT_EQ(Regeln.Nullbyte(), 3u);
}

TEST(TextZuZeilen, LetzteLeereZeileZaehltNicht)
{
    using Zeilen = std::vector<std::string_view>;
    EXPECT_EQ(TextZuZeilen(""), Zeilen{});
    EXPECT_EQ(TextZuZeilen("\n"), Zeilen{""});
    EXPECT_EQ(TextZuZeilen("A"), Zeilen{"A"});
    EXPECT_EQ(TextZuZeilen("A\n"), Zeilen{"A"});
    // A final LF closes the line before it and opens no new one, so four LFs give four lines, two
    // of them empty.
    EXPECT_EQ(TextZuZeilen("A\n\nB\n\n"), (Zeilen{"A", "", "B", ""}));
}

TEST(TextZuZeilen, LangeZeilenBleibenGanz)
{
    const std::string Lang(100000, 'X');
    const auto Zeilen = TextZuZeilen(Lang + "\nY");
    ASSERT_EQ(Zeilen.size(), 2u);
    EXPECT_EQ(Zeilen[0].size(), Lang.size());
}

TEST(TextZuDatei, JederUmbruchMitCrLf)
{
    EXPECT_EQ(TextZuDatei("AB\n\nC\n"), "AB\r\n\r\nC\r\n");
    EXPECT_EQ(TextZuDatei("ohne Umbruch"), "ohne Umbruch");
    EXPECT_EQ(TextZuDatei(""), "");
}

TEST(Textregeln, DateiMitCrLfBleibtNachHinUndZurueckGleich)
{
    // The round trip is exact only because each line end here is CR LF and no zero byte occurs; a
    // lone LF would come back as CR LF.
    const std::string Bytes = "Zeile 1\r\n\r\n\xE4\xF6\xFC\r\nletzte\r\n";
    EXPECT_EQ(TextZuDatei(DateiZuText(Bytes)), Bytes);
}

} // namespace
} // namespace Quadratschrift
