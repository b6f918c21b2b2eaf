// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// The file name that stands for standard input and standard output, and how
// messages name the two channels.
inline constexpr std::string_view Standardkanal = "-";
inline constexpr std::string_view Standardeingabename = "(Standardeingabe)";
inline constexpr std::string_view Standardausgabename = "(Standardausgabe)";

// How messages name an input or an output given by its name as typed.
std::string_view Eingabename(std::string_view Name);
std::string_view Ausgabename(std::string_view Name);

// For a program that may be started with standard input, output or error
// closed: each closed one is taken by an empty stand-in of its own, so that
// no file opened later gets its number (messages would go into it), and is
// remembered as closed. The descriptors the caller opened beyond those three
// are remembered too: a name that opens one of their files means the channel.
void StandardkanaeleSichern();

// Whether the descriptor is open as the caller set it up, and not one that
// StandardkanaeleSichern found closed.
bool KanalOffen(int Kanal);

// The channel whose file is Datei (device and inode, as fstat gives them):
// one of the caller's channels, open for writing where Schreibend, or a
// stand-in for a closed one (then Geschlossen). None in a program that
// hasn't called StandardkanaeleSichern, such as the window, whose channels
// are no caller's: there every file is written as the one it is.
struct Kanalbefund {
    int Nummer;
    bool Geschlossen;
};
std::optional<Kanalbefund> KanalDerDatei(const struct stat& Datei, bool Schreibend);

} // namespace Quadratschrift::Dateien
