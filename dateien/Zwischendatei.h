// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Dateiort.h"
#include "dateien/Systemaufrufe.h"
#include "dateien/Zwischendateien.h"

#include <optional>
#include <string>

#include <sys/types.h>

namespace Quadratschrift::Dateien {

// The new file beside the one it replaces, in the same folder so that the
// rename is atomic: unnamed where the file system allows, so that nothing is
// left even when the program is killed; otherwise under a hidden name of its
// own, which the signals that end the program remove.
class Zwischendatei {
public:
    // For the file at Ort; Rechte are a new file's (less the umask). Only an
    // unnamed one where NurUnbenannt (a folder where no name can be removed
    // again). None, with errno set, when the folder takes no new file.
    static std::optional<Zwischendatei> Anlegen(const Dateiort& Ort, mode_t Rechte, bool NurUnbenannt);

    Zwischendatei(Zwischendatei&& Andere) noexcept;
    Zwischendatei& operator=(Zwischendatei&&) = delete;
    ~Zwischendatei();

    int operator*() const { return *Datei; }

    // Gives it the target's name, renamed over the old file. False with
    // errno set; then it has no name.
    bool Einsetzen();

private:
    Zwischendatei(Deskriptor Datei, Deskriptor Ordner, std::string Ziel)
        : Datei(std::move(Datei)), Ordner(std::move(Ordner)), Ziel(std::move(Ziel))
    {
    }
    bool Benennen();
    void NamenEntfernen();

    Deskriptor Datei;
    Deskriptor Ordner;
    std::string Ziel;  // the name in Ordner
    std::string Name;  // the hidden name while it has one
    Zwischendateiname Eintrag;
};

} // namespace Quadratschrift::Dateien
