// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Zwischenlager.h"
#include "dateien/Systemaufrufe.h"

#include "dateien/Signale.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// Tries TMPDIR, if it is an absolute path, then /tmp, and leaves in Ordnerpfad the folder that
// took the file, for Lagerordner. Where no folder takes one, errno is that of the last try.
Deskriptor Lagerdatei(std::string& Ordnerpfad)
{
    std::vector<std::string> Ordner;
    if (const char* Eigener = std::getenv("TMPDIR"); Eigener != nullptr && Eigener[0] == '/')
        Ordner.emplace_back(Eigener);
    Ordner.emplace_back("/tmp");
    int Fehler = 0;
    for (const auto& o : Ordner) {
        Ordnerpfad = o;
        // Opened without O_EXCL, which would forbid it, so that Ablegen can still link this file
        // in under a name.
        if (const int Kanal = Wiederholt(::open, o.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); Kanal >= 0)
            return Deskriptor(Kanal);
        // A file system without unnamed files: a named one, removed at once,
        // and no signal in between.
        std::string Name = o + "/quadratschrift-XXXXXX";
        const Signalsperre Sperre;
        const int Kanal = ::mkostemp(Name.data(), O_CLOEXEC);
        if (Kanal >= 0) {
            ::unlink(Name.c_str());
            return Deskriptor(Kanal);
        }
        // Kept aside, as the end of the round also ends the signal guard, which may change errno.
        Fehler = errno;
    }
    errno = Fehler;
    return Deskriptor();
}

} // namespace

int Zwischenlager::Anfuegen(std::string_view Bytes)
{
    // The limit of 1048576 bytes counts old and new together: with 1000000 held, 48576 more stay
    // in memory, and one byte beyond that moves the whole text into the file, where later pieces
    // follow it.
    if (!Datei.Gueltig() && Speicher.size() + Bytes.size() <= Speichergrenze) {
        Speicher.append(Bytes);
        Laenge += Bytes.size();
        return 0;
    }
    if (!Datei.Gueltig()) {
        Datei = Lagerdatei(Ordnerpfad);
        if (!Datei.Gueltig())
            return errno;
        if (const int Fehler = AllesSchreiben(*Datei, Speicher))
            return Fehler;
        Speicher = std::string();
    }
    if (const int Fehler = AllesSchreiben(*Datei, Bytes))
        return Fehler;
    // Speicher's bytes were counted when they came in, so moving them into the file adds nothing
    // here.
    Laenge += Bytes.size();
    return 0;
}

bool Zwischenlager::Abgeben(const std::function<bool(std::string_view)>& Nehmen) const
{
    if (!Datei.Gueltig())
        return Nehmen(Speicher);
    return StueckweiseAbgeben(*Datei, Laenge, Nehmen);
}

bool Zwischenlager::Ablegen(int Ordner, const std::string& Name) const
{
    const std::string Prozesspfad = "/proc/self/fd/" + std::to_string(*Datei);
    // The link fails for a text on another file system, for a file that mkostemp made and that was
    // unlinked, and for a name already taken. The open below then starts a copy, or fails with the
    // EEXIST on which AltenTextRetten tries its next number.
    if (Datei.Gueltig() && Wiederholt(::linkat, AT_FDCWD, Prozesspfad.c_str(), Ordner, Name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    const Deskriptor Neu(Wiederholt(::openat, Ordner, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!Neu.Gueltig())
        return false;
    int Fehler = 0;
    if (!Abgeben([&](std::string_view Stueck) { return (Fehler = AllesSchreiben(*Neu, Stueck)) == 0; }) || !Sichern(*Neu)) {
        Fehler = Fehler != 0 ? Fehler : errno;
        Wiederholt(::unlinkat, Ordner, Name.c_str(), 0);
        errno = Fehler;
        return false;
    }
    return true;
}

Deskriptor Zwischenlager::Lagerordner() const
{
    if (!Datei.Gueltig())
        return Deskriptor();
    return Deskriptor(Wiederholt(::open, Ordnerpfad.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool StueckweiseAbgeben(int Kanal, std::uint64_t Laenge, const std::function<bool(std::string_view)>& Nehmen)
{
    std::string Puffer(std::size_t{256} * 1024, '\0');
    for (std::uint64_t Stelle = 0; Stelle < Laenge;) {
        // Each read names its own offset, so the text can be handed out more than once. With full
        // reads, 600 KiB comes as 256, 256 and 88 KiB; a file that ends before Laenge counts as a
        // failure.
        const ssize_t n = LesenAn(Kanal, Puffer.data(), Puffer.size(), Stelle);
        if (n <= 0 || !Nehmen(std::string_view(Puffer.data(), static_cast<std::size_t>(n))))
            return false;
        Stelle += static_cast<std::uint64_t>(n);
    }
    return true;
}

} // namespace Quadratschrift::Dateien
