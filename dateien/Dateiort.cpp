// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Dateiort.h"
#include "dateien/Systemaufrufe.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// As many links as the kernel follows in one name.
constexpr int Hoechstzahl = 40;

// Splits a name at its last slash into the folder (nullopt: the one given)
// and the last part.
std::pair<std::optional<std::string>, std::string> Teilen(const std::string& Text)
{
    // "a.txt" gives no folder, "/x" gives "/" and "x", "a/b/" gives "a/b" and an empty name, which
    // the callers refuse.
    const auto Schraegstrich = Text.rfind('/');
    if (Schraegstrich == std::string::npos)
        return {std::nullopt, Text};
    return {Schraegstrich == 0 ? std::string("/") : Text.substr(0, Schraegstrich), Text.substr(Schraegstrich + 1)};
}

// Reads a link's target. Laenge is only a first guess; nullopt leaves the errno of readlinkat.
std::optional<std::string> Linktext(int Ordner, const std::string& Name, std::size_t Laenge)
{
    std::string Text(Laenge + 1, '\0');
    for (;;) {
        const ssize_t n = Wiederholt(::readlinkat, Ordner, Name.c_str(), Text.data(), Text.size());
        if (n < 0)
            return std::nullopt;
        // readlinkat cuts a long target without an error, so only a result shorter than the buffer
        // is surely whole. With Laenge 0 and a target of 5 bytes the buffer grows 1, 2, 4, 8
        // before it is accepted.
        if (static_cast<std::size_t>(n) < Text.size()) {
            Text.resize(static_cast<std::size_t>(n));
            return Text;
        }
        Text.resize(Text.size() * 2);
    }
}

} // namespace

bool Dateiort::Haelt(const struct stat& Datei) const
{
    // The name itself is looked at, not what it links to: a link put in the file's place doesn't
    // count as the file. Inode numbers are unique only within one device, hence both are compared.
    struct stat Jetzt {};
    return Wiederholt(::fstatat, *Ordner, Name.c_str(), &Jetzt, AT_SYMLINK_NOFOLLOW) == 0 && Jetzt.st_dev == Datei.st_dev
           && Jetzt.st_ino == Datei.st_ino;
}

bool Dateiort::NurAnfuegbar() const
{
    // Ordner is an O_PATH descriptor, which takes no ioctl, so the folder is opened again for
    // reading. If that fails, or the file system knows no such flags, the answer is false.
    const Deskriptor Lesbar(Wiederholt(::openat, *Ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int Merkmale = 0;
    if (!Lesbar.Gueltig() || Wiederholt(::ioctl, *Lesbar, FS_IOC_GETFLAGS, &Merkmale) != 0)
        return false;
    return (Merkmale & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

std::optional<Dateiort> NamensOrt(const std::string& Pfad)
{
    auto [Ordnername, Name] = Teilen(Pfad);
    if (Name.empty() || Name == "." || Name == "..") {
        // An empty path fails as the kernel fails it; "ordner/", "." and ".." name a folder.
        errno = Pfad.empty() ? ENOENT : EISDIR;
        return std::nullopt;
    }
    Dateiort Ort{Deskriptor(Wiederholt(::openat, AT_FDCWD, Ordnername.value_or(".").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                 std::move(Name)};
    if (!Ort.Ordner.Gueltig())
        return std::nullopt;
    return Ort;
}

std::optional<Dateiort> OrtFinden(const std::string& Pfad, const struct stat& Datei)
{
    auto [Ordnername, Name] = Teilen(Pfad);
    Dateiort Ort{Deskriptor(Wiederholt(::openat, AT_FDCWD, Ordnername.value_or(".").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                 std::move(Name)};
    // Allows 40 links and one more round for the file behind them; a chain of 41 ends in ELOOP.
    for (int Schritt = 0; Schritt <= Hoechstzahl; ++Schritt) {
        if (Ort.Name.empty() || Ort.Name == "." || Ort.Name == "..") {
            errno = Pfad.empty() ? ENOENT : EISDIR;
            return std::nullopt;
        }
        // Also catches a folder that the previous round failed to open.
        if (!Ort.Ordner.Gueltig())
            return std::nullopt;
        struct stat Info {};
        if (Wiederholt(::fstatat, *Ort.Ordner, Ort.Name.c_str(), &Info, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        if (!S_ISLNK(Info.st_mode)) {
            if (Info.st_dev == Datei.st_dev && Info.st_ino == Datei.st_ino)
                return Ort;
            // The name now leads to another file than the one opened.
            errno = ESTALE;
            return std::nullopt;
        }
        auto Text = Linktext(*Ort.Ordner, Ort.Name, static_cast<std::size_t>(Info.st_size));
        if (!Text)
            return std::nullopt;
        auto [Weiter, Letzter] = Teilen(*Text);
        // A relative target counts from the folder of the link, not from the working directory:
        // "../b/t" in /a opens /b and leaves "t". An absolute one makes openat ignore the
        // descriptor. Without a slash the folder stays.
        if (Weiter)
            Ort.Ordner = Deskriptor(Wiederholt(::openat, *Ort.Ordner, Weiter->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        Ort.Name = std::move(Letzter);
    }
    errno = ELOOP;
    return std::nullopt;
}

} // namespace Quadratschrift::Dateien
