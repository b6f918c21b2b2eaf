#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quadratschrift::Kommandozeile {

// A command line that can't be run; Text says why, in German.
struct Bedienfehler {
    std::string Text;
};

// A run that can't go on; Text is its message as it is printed.
struct Lauffehler {
    std::string Text;
};

// A message line to standard error; its own failure can't be reported anywhere.
void Melden(std::string_view Zeile);

// The note that a zero byte ended the input after so many bytes, so that a
// script doesn't lose what follows it unseen.
void NullbyteMelden(std::uint64_t Position);

} // namespace Quadratschrift::Kommandozeile
