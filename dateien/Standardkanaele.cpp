// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Standardkanaele.h"

#include "dateien/Systemaufrufe.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

std::array<bool, 3> Geschlossen{};
// Whether the program has taken its channels as its caller's.
bool Gesichert = false;
// The caller's descriptors past the three standard ones.
std::vector<int> Geerbte;

// An empty file of its own, so that a name that reopens it (/dev/stdin with
// standard input closed) is known by its inode; sealed, so that nothing
// written to a closed channel piles up in memory.
Deskriptor Platzhalter()
{
    Deskriptor Ersatz(::memfd_create("geschlossen", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (Ersatz.Gueltig()) {
        Wiederholt(::fcntl, *Ersatz, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
        return Ersatz;
    }
    return Deskriptor(Wiederholt(::open, "/dev/null", O_RDWR | O_NOCTTY | O_CLOEXEC));
}

bool Gleich(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void GeerbteMerken()
{
    Geerbte.clear();
    DIR* Liste = ::opendir("/proc/self/fd");
    if (Liste == nullptr)
        return;
    const int Eigener = ::dirfd(Liste);
    while (const dirent* Eintrag = ::readdir(Liste)) {
        char* Ende = nullptr;
        const long Nummer = std::strtol(Eintrag->d_name, &Ende, 10);
        if (Ende == Eintrag->d_name || *Ende != '\0' || Nummer < 3 || Nummer == Eigener)
            continue;
        Geerbte.push_back(static_cast<int>(Nummer));
    }
    ::closedir(Liste);
}

} // namespace

std::string_view Eingabename(std::string_view Name)
{
    return Name == Standardkanal ? Standardeingabename : Name;
}

std::string_view Ausgabename(std::string_view Name)
{
    return Name == Standardkanal ? Standardausgabename : Name;
}

void StandardkanaeleSichern()
{
    for (int Kanal = 0; Kanal < 3; ++Kanal) {
        if (Wiederholt(::fcntl, Kanal, F_GETFD) >= 0 || errno != EBADF)
            continue;
        Deskriptor Ersatz = Platzhalter();
        // The lowest free number is this one, as the lower ones are open;
        // should it not be, the channel takes a copy.
        if (Ersatz.Gueltig() && *Ersatz == Kanal)
            Wiederholt(::fcntl, Ersatz.Freigeben(), F_SETFD, 0);
        else if (Ersatz.Gueltig())
            ::dup2(*Ersatz, Kanal);
        Geschlossen[static_cast<std::size_t>(Kanal)] = true;
    }
    GeerbteMerken();
    Gesichert = true;
}

bool KanalOffen(int Kanal)
{
    if (Kanal >= 0 && Kanal < 3 && Geschlossen[static_cast<std::size_t>(Kanal)])
        return false;
    return Wiederholt(::fcntl, Kanal, F_GETFD) >= 0;
}

std::optional<Kanalbefund> KanalDerDatei(const struct stat& Datei, bool Schreibend)
{
    if (!Gesichert)
        return std::nullopt;
    std::vector<int> Kanaele{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    Kanaele.insert(Kanaele.end(), Geerbte.begin(), Geerbte.end());
    for (const int Kanal : Kanaele) {
        struct stat Info {};
        if (Wiederholt(::fstat, Kanal, &Info) != 0 || !Gleich(Info, Datei))
            continue;
        if (Kanal < 3 && Geschlossen[static_cast<std::size_t>(Kanal)])
            return Kanalbefund{Kanal, true};
        const int Zugriff = Wiederholt(::fcntl, Kanal, F_GETFL);
        if (!Schreibend || (Zugriff >= 0 && (Zugriff & O_ACCMODE) != O_RDONLY))
            return Kanalbefund{Kanal, false};
    }
    return std::nullopt;
}

} // namespace Quadratschrift::Dateien
