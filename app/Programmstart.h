// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window program does before its first window: it answers --help and
// --version on standard output, without a desktop; and where no desktop can
// be reached it says so in German and ends with exit status 1, where Qt would
// print its English text and abort.

#include <optional>

namespace Quadratschrift::Programm {

// The exit status when the command line asked for the help or the version,
// which are then written; nothing otherwise (the arguments are Qt's).
std::optional<int> BefehlszeileBeantworten(int argc, char* argv[]);

// The exit status when there is no desktop to start on at all (neither
// DISPLAY nor WAYLAND_DISPLAY, and no platform chosen), after the message.
std::optional<int> OhneArbeitsflaeche();

// Held while the application object is created: Qt's messages wait, and
// when the platform can't start, the German message replaces them and the
// program ends with exit status 1. Once the object stands, the messages
// that waited go out as Qt would have written them.
class Arbeitsflaechenwache {
public:
    Arbeitsflaechenwache();
    ~Arbeitsflaechenwache();
    Arbeitsflaechenwache(const Arbeitsflaechenwache&) = delete;
    Arbeitsflaechenwache& operator=(const Arbeitsflaechenwache&) = delete;
};

} // namespace Quadratschrift::Programm
