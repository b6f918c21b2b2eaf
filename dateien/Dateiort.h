// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Systemaufrufe.h"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// Where a file is: its folder, held open, and its name there. Everything done
// to the file's name goes through the folder's descriptor (openat, renameat),
// so no limit of a path's length applies and no name is resolved again.
struct Dateiort {
    Deskriptor Ordner;  // O_PATH
    std::string Name;

    // Whether the name stands for that very file (device and inode) now.
    bool Haelt(const struct stat& Datei) const;
    // Whether the folder lets a new file be made but none be removed or
    // renamed over (append-only or immutable).
    bool NurAnfuegbar() const;
};

// The place of the existing file Datei that Pfad leads to, following links
// as the kernel did when it opened the name, checked by its inode. None with
// errno set.
std::optional<Dateiort> OrtFinden(const std::string& Pfad, const struct stat& Datei);

// The folder that Pfad names, opened, and its last part as it stands, which
// is not followed: where a new file is made by that name. None with errno
// set, EISDIR for a name that stands for a folder itself.
std::optional<Dateiort> NamensOrt(const std::string& Pfad);

} // namespace Quadratschrift::Dateien
