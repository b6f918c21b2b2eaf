// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Dateifehler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace Quadratschrift::Dateien {
namespace {

// A name in a message shows what it is, and nothing in it can act on a
// terminal or start a line of its own.
TEST(Dateifehler, NamenWerdenSicherGezeigt)
{
    struct Fall {
        const char* Name;
        std::string Roh;
        std::string Gezeigt;
    };
    const Fall Faelle[] = {
        {"plain with umlauts and a space", "/tmp/Grüße an €.txt", "/tmp/Grüße an €.txt"},
        {"line break, tab, CR", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"ESC and DEL", "\x1b[31mrot\x7f", "\\033[31mrot\\177"},
        {"the backslash itself", "a\\n", "a\\\\n"},
        {"a byte of Windows-1252", "K\xf6ln", "K\\xf6ln"},
        {"a C1 control character", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a sequence cut short at the end", "ab\xe2\x82", "ab\\xe2\\x82"},
        {"four bytes, valid", "\xf0\x9f\x94\x91", "\xf0\x9f\x94\x91"},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(Anzeigbar(f.Roh), f.Gezeigt) << f.Name;

    EXPECT_EQ(NichtErstellt("a\nb", EACCES).Meldung, "Datei a\\nb kann nicht erstellt werden: keine Berechtigung");
}

} // namespace
} // namespace Quadratschrift::Dateien
