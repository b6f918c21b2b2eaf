// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quadratschrift {
class Klartextzaehlung;
}

namespace Quadratschrift::Kommandozeile {

// A command line that can't be run; Text says why, in German.
struct Bedienfehler {
    std::string Text;
};

// A run that can't go on; Text is its message as it is printed.
struct Lauffehler {
    std::string Text;
};

// What every message starts with, as the messages of coreutils name their tool.
inline constexpr std::string_view Meldungsanfang = "quadratschrift-cli: ";

// A message line to standard error, after Meldungsanfang; its own failure
// can't be reported anywhere.
void Melden(std::string_view Zeile);

// Text to standard error as it stands, such as the synopsis after a message.
void Anzeigen(std::string_view Text);

// A note: a line "Hinweis: TEXT" as Melden writes it, unless notes have been
// silenced (-q), which is done once, before any thread starts. Errors are
// never silenced.
void Hinweisen(std::string_view Text);
void HinweiseAbschalten();

// The note that a zero byte ended the input after so many bytes, so that a
// script doesn't lose what follows it unseen.
void NullbyteMelden(std::uint64_t Position);

// The note that text read as Windows-1252 looks like UTF-8, given once: on
// the first block that has anything, where a mistaken code page shows.
class Utf8Vermutung {
public:
    // Block: the next text read as it came ('\n' for a line end);
    // GehtWeiter: whether more follows it.
    void Pruefen(std::string_view Block, bool GehtWeiter);

private:
    bool Geprueft = false;
};

// The note at the end of a run that left characters as they were, when it did.
void KlartextMelden(const Klartextzaehlung& Zaehlung, Alphabetmodus Modus, Richtung d);

} // namespace Quadratschrift::Kommandozeile
