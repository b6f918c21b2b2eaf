// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Prozessor.h"
#include "core/Schluessel.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenstrom.h"
#include "core/Zeilenumwandlung.h"

#include "Stufen.h"

#include <gtest/gtest.h>

#include <string>

namespace Quadratschrift {
namespace {

// A tier is named as asked for as far as the processor has it; Schnell is
// the best it has.
TEST(Prozessor, StufeNachDemWasDerProzessorHat)
{
    EXPECT_TRUE(Hat(Weg::Schlicht));
    EXPECT_TRUE(Hat(Weg::Schnell));
    const Weg Beste = Stufe(Weg::Schnell);
    EXPECT_NE(Beste, Weg::Schnell);
    for (const Weg w : Stufen) {
        EXPECT_EQ(Hat(w), w <= Beste) << Wegname(w);
        EXPECT_EQ(Stufe(w), w <= Beste ? w : Beste) << Wegname(w);
    }
#if QUADRATSCHRIFT_X86_64
    EXPECT_TRUE(Hat(Weg::Sse2));  // every x86-64 processor has it
#endif
}

// The processor's tiers hidden one after the other, as on an older
// processor: the fast way takes none of their kernels, and gives what the
// plain way gives. A kernel reached without its check would count.
TEST(Prozessor, VerborgeneStufenWerdenNichtBetreten)
{
    std::string Text;
    for (int i = 0; i < 300; ++i)
        Text += "GRAUSTEH\xE4\xD6 QQ KOMM\r\nA\n\x80" + std::string(static_cast<std::size_t>(i % 40), 'E');
    const std::string Utf8 = Cp1252ZuUtf8(Text, Weg::Schlicht);
    Zeichentafel Tafel;
    MatrixAufbauen(Tafel, Alphabetmodus::ErweitertesAlphabet, [] { return std::string(StandardschluesselText); });
    const Paarumwandler Umwandler(Tafel, Alphabetmodus::ErweitertesAlphabet, Richtung::Decodieren);
    const auto Strom = [&](Weg w) {
        Zeilenstrom s(Umwandler, true, w);
        std::string Aus;
        s.Umwandeln(Text, Aus);
        s.Beenden(Aus);
        return Aus;
    };
    const auto Wiederhergestellt = [&](Weg w) {
        std::string t = Text;
        Wiederherstellen(t, true, w);
        return t;
    };
    const std::uint64_t Vorher = Prozessorprobe::Fehlgriffe();
    for (const Weg Hoechste : VorhandeneStufen()) {
        SCOPED_TRACE(Wegname(Hoechste));
        Prozessorprobe::Verbergen(Hoechste);
        EXPECT_EQ(Stufe(Weg::Schnell), Hoechste);
        EXPECT_EQ(Cp1252ZuUtf8(Text, Weg::Schnell), Utf8);
        EXPECT_EQ(Utf8ZuCp1252(Utf8, Utf8Leser::Bytereihenfolge::Behalten, Weg::Schnell), Text);
        EXPECT_EQ(TeilPruefen(Utf8, Weg::Schnell).Zeilenenden, TeilPruefen(Utf8, Weg::Schlicht).Zeilenenden);
        EXPECT_EQ(NurAscii(std::string(500, 'a'), Weg::Schnell), true);
        EXPECT_EQ(Strom(Weg::Schnell), Strom(Weg::Schlicht));
        EXPECT_EQ(Wiederhergestellt(Weg::Schnell), Wiederhergestellt(Weg::Schlicht));
        Prozessorprobe::Zuruecksetzen();
        EXPECT_EQ(Prozessorprobe::Fehlgriffe(), Vorher) << "a kernel above " << Wegname(Hoechste) << " ran";
    }
    EXPECT_EQ(Stufe(Weg::Schnell), VorhandeneStufen().back());
}

} // namespace
} // namespace Quadratschrift
