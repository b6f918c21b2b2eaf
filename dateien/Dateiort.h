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

// The place of the file that Pfad leads to, following links as the kernel
// does when it opens the name: the place of Datei, checked by its inode, or
// for a file not there yet (Datei null), the missing name where the chain of
// links ends. None with errno set.
std::optional<Dateiort> OrtFinden(const std::string& Pfad, const struct stat* Datei);

} // namespace Quadratschrift::Dateien
