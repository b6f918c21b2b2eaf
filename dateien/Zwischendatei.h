#pragma once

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
    // For the file Ziel in Ordner; Rechte are a new file's (less the umask).
    // None, with errno set, when the folder takes no new file.
    static std::optional<Zwischendatei> Anlegen(const std::string& Ordner, const std::string& Ziel, mode_t Rechte);

    Zwischendatei(Zwischendatei&& Andere) noexcept;
    Zwischendatei& operator=(Zwischendatei&&) = delete;
    ~Zwischendatei();

    int operator*() const { return *Datei; }

    // Gives it the target's name: linked in where there is no file of that
    // name (Neu), otherwise renamed over the old file. False with errno set.
    bool Einsetzen(bool Neu);

private:
    Zwischendatei(Deskriptor Datei, std::string Ziel) : Datei(std::move(Datei)), Ziel(std::move(Ziel)) {}
    bool Benennen();

    Deskriptor Datei;
    std::string Ziel;
    std::string Name;  // the hidden name while it has one
    Zwischendateiname Eintrag;
};

} // namespace Quadratschrift::Dateien
