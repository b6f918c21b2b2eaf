// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Dateifehler.h"

#include "core/Ergebnis.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quadratschrift::Dateien {

class Zielart;

// Where a text's file bytes go, written as they come. The name is opened as
// the shell's ">" opens it, so the kernel's rights and its guards of shared
// folders decide, and from then on the file opened is the one written:
// - "-" is standard output; a name whose file is open on one of the caller's
//   channels (/dev/stdout, /dev/fd/N, a link to either, ">> log" itself) is
//   that channel as the caller set it up;
// - devices and named pipes are written into as they are;
// - a name that nothing stands for is made a new file by one open, which
//   follows no link (the kernel's guards decide on one that is there by
//   then); the text goes straight into it, and where it fails, the file
//   goes again;
// - an old regular file is replaced: the new text goes into a new
//   file beside it that gets the old one's owner, group, mode, access list
//   and extended attributes and takes its name once complete. Where the
//   replacement couldn't be what the file is (an owner not the writer's to
//   give, more than one hard link, a sticky folder and a file of someone
//   else's) or couldn't take its place (a folder that takes no new file or
//   lets none be removed, a file mounted over the name), the file is written
//   in place, only once the whole text is at hand and its room is reserved.
// Until Abschliessen nothing of an old regular file changes; an object
// destroyed without it leaves the old file as it was, no new one, and no
// temporary behind.
class Textziel {
public:
    // Anzeigename names the target in messages.
    static Ergebnis<Textziel, Dateifehler> Oeffnen(const std::string& Pfad, const std::string& Anzeigename);

    Textziel(Textziel&&) noexcept;
    Textziel& operator=(Textziel&&) noexcept;
    ~Textziel();

    // After a failure every later call gives the same one.
    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes);
    Ergebnis<void, Dateifehler> Abschliessen();

private:
    explicit Textziel(std::unique_ptr<Zielart> Art);

    std::unique_ptr<Zielart> Art;
    Ergebnis<void, Dateifehler> Stand;
};

// The window's save: a text whose lines '\n' separates, as a file with
// CR LF line ends, through a Textziel.
Ergebnis<void, Dateifehler> TextSchreiben(const std::string& Pfad, const std::string& Anzeigename, std::string_view Text);

} // namespace Quadratschrift::Dateien
