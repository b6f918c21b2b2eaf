#include "Codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Quadratschrift {
namespace {

TEST(Codepage, AlleBytesHinUndZurueck)
{
    std::set<char32_t> Gesehen;
    for (int b = 0; b < 256; ++b) {
        const char32_t u = Cp1252ZuUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(Gesehen.insert(u).second) << b;
        EXPECT_EQ(UnicodeZuCp1252(u), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_EQ(Cp1252ZuUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ZuUnicode(0x9F), U'\u0178');
    EXPECT_EQ(Cp1252ZuUnicode(0xE4), U'ä');
    for (unsigned char Frei : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Cp1252ZuUnicode(Frei), static_cast<char32_t>(Frei));
    // C1 controls the code page puts elsewhere have no byte.
    EXPECT_EQ(UnicodeZuCp1252(0x80), std::nullopt);
    EXPECT_EQ(UnicodeZuCp1252(U'\u20AD'), std::nullopt);
    EXPECT_EQ(UnicodeZuCp1252(U'😀'), std::nullopt);
}

TEST(Codepage, Utf8HinUndZurueck)
{
    std::string Alle;
    for (int b = 1; b < 256; ++b)
        Alle.push_back(static_cast<char>(b));
    const auto Utf8 = Cp1252ZuUtf8(Alle);
    const auto Zurueck = Utf8ZuCp1252(Utf8);
    EXPECT_FALSE(Zurueck.Fehler);
    EXPECT_EQ(Zurueck.Text, Alle);
    EXPECT_EQ(Cp1252ZuUtf8("\xC4\x80"), "Ä€");
}

TEST(Codepage, Utf8FehlerNenntZeileUndSpalte)
{
    const struct {
        std::string Utf8;
        std::size_t Zeile, Spalte;
        bool Ungueltig;
    } Faelle[] = {
        {"ab\nc€d😀", 2, 4, false},
        {"äöü\nÄÖÜ\nx→", 3, 2, false},
        {"ab\xFF", 1, 3, true},
        {"\xC3", 1, 1, true},                // cut short
        {"a\xC0\xAF", 1, 2, true},           // overlong
        {"a\xED\xA0\x80", 1, 2, true},       // surrogate
    };
    for (const auto& f : Faelle) {
        const auto r = Utf8ZuCp1252(f.Utf8);
        ASSERT_TRUE(r.Fehler) << f.Utf8;
        EXPECT_EQ(r.Fehler->Zeile, f.Zeile) << f.Utf8;
        EXPECT_EQ(r.Fehler->Spalte, f.Spalte) << f.Utf8;
        EXPECT_EQ(r.Fehler->Ungueltig, f.Ungueltig) << f.Utf8;
        EXPECT_TRUE(r.Text.empty());
    }
}

} // namespace
} // namespace Quadratschrift
