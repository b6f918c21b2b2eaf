// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// The name of a temporary file that exists right now under a name of its own,
// entered in fixed storage of the library's, where a signal handler can read
// it: a signal that ends the program removes the file first.
class Zwischendateiname {
public:
    Zwischendateiname() = default;
    // The file Name in the folder Ordner, which stays open as long as this.
    // Given Datei, the name is removed only while it stands for that file
    // (device and inode), as another may have taken it meanwhile.
    Zwischendateiname(int Ordner, std::string_view Name, const struct stat* Datei = nullptr);
    Zwischendateiname(Zwischendateiname&& Anderer) noexcept;
    Zwischendateiname& operator=(Zwischendateiname&& Anderer) noexcept;
    Zwischendateiname(const Zwischendateiname&) = delete;
    Zwischendateiname& operator=(const Zwischendateiname&) = delete;
    ~Zwischendateiname() { Austragen(); }

    // The file is gone or has its final name.
    void Austragen();

private:
    int Platz = -1;
};

// Removes every file entered; safe inside a signal handler.
void ZwischendateienEntfernen();

} // namespace Quadratschrift::Dateien
