// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Zwischendatei.h"
#include "dateien/Systemaufrufe.h"

#include "dateien/Signale.h"

#include <cerrno>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// ".NAME.XXXXXXXX" beside the target.
std::string FreierName(const std::string& Ziel)
{
    static constexpr std::string_view Zeichen = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char Zufall[8] = {};
    // GRND_NONBLOCK makes getrandom fail rather than wait while the kernel's pool isn't ready, and
    // a generator seeded once per process steps in. Weaker randomness will do here, as a name
    // already taken is refused on creation and drawn again.
    if (::getrandom(Zufall, sizeof Zufall, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof Zufall)) {
        static std::mt19937 Erzeuger{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
        for (auto& z : Zufall)
            z = static_cast<unsigned char>(Erzeuger());
    }
    // Appended piece by piece: g++ 12 warns, wrongly, of overlapping copies
    // (-Wrestrict) in a chain of + that begins with a literal.
    std::string Name = ".";
    // At most 200 bytes of the target's name: with two dots and eight characters that makes 210,
    // within the 255 that a Linux file name may have.
    Name.append(Ziel, 0, 200);
    Name.push_back('.');
    // A byte of 200 gives 200 % 62 = 14, the letter O.
    for (const unsigned char z : Zufall)
        Name.push_back(Zeichen[z % Zeichen.size()]);
    return Name;
}

// Linking an unnamed file in goes through its entry in /proc.
std::string Prozesspfad(int Kanal) { return "/proc/self/fd/" + std::to_string(Kanal); }

bool UnbenannteDateienMoeglich()
{
    // Asked once and kept: without /proc an unnamed file could be filled, but Benennen could never
    // link it in.
    static const bool Moeglich = ::access("/proc/self/fd", X_OK) == 0;
    return Moeglich;
}

} // namespace

std::optional<Zwischendatei> Zwischendatei::Anlegen(const Dateiort& Ort, mode_t Rechte, bool NurUnbenannt)
{
    // A descriptor of its own, so that the folder stays open for the later link, rename and
    // unlink, whatever becomes of Ort's.
    Deskriptor Ordner(Wiederholt(::fcntl, *Ort.Ordner, F_DUPFD_CLOEXEC, 0));
    if (!Ordner.Gueltig())
        return std::nullopt;
    if (UnbenannteDateienMoeglich()) {
        Deskriptor Datei(Wiederholt(::openat, *Ordner, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, Rechte));
        if (Datei.Gueltig())
            return Zwischendatei(std::move(Datei), std::move(Ordner), Ort.Name);
        // Only a file system without unnamed files tries a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return std::nullopt;
    }
    if (NurUnbenannt) {
        errno = EPERM;
        return std::nullopt;
    }
    for (int Versuch = 0; Versuch < 100; ++Versuch) {
        std::string Name = FreierName(Ort.Name);
        const Signalsperre Sperre;  // until the handler knows the name
        Deskriptor Datei(Wiederholt(::openat, *Ordner, Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                                  Rechte));
        if (!Datei.Gueltig()) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        // Ordner is moved away only here, on the way out, so a round that met EEXIST still leaves
        // it for the next.
        Zwischendatei Neu(std::move(Datei), std::move(Ordner), Ort.Name);
        Neu.Eintrag = Zwischendateiname(*Neu.Ordner, Name);
        Neu.Name = std::move(Name);
        return Neu;
    }
    errno = EEXIST;
    return std::nullopt;
}

// Name is emptied by exchange, as a moved-from string may hold anything: a name left in Andere
// would make its destructor unlink the file that now belongs to the new object.
Zwischendatei::Zwischendatei(Zwischendatei&& Andere) noexcept
    : Datei(std::move(Andere.Datei)), Ordner(std::move(Andere.Ordner)), Ziel(std::move(Andere.Ziel)),
      Name(std::exchange(Andere.Name, {})), Eintrag(std::move(Andere.Eintrag))
{
}

Zwischendatei::~Zwischendatei() { NamenEntfernen(); }

void Zwischendatei::NamenEntfernen()
{
    if (Name.empty())
        return;
    // errno is put back so that Einsetzen reports why the rename failed. The entry goes only after
    // the unlink: a signal in between just tries a name that is gone.
    const int Fehler = errno;
    Wiederholt(::unlinkat, *Ordner, Name.c_str(), 0);
    Eintrag.Austragen();
    Name.clear();
    errno = Fehler;
}

bool Zwischendatei::Benennen()
{
    for (int Versuch = 0; Versuch < 100; ++Versuch) {
        std::string Neu = FreierName(Ziel);
        // Held from before the link until the entry is made, or a signal in between would leave
        // the hidden file behind.
        const Signalsperre Sperre;
        if (Wiederholt(::linkat, AT_FDCWD, Prozesspfad(*Datei).c_str(), *Ordner, Neu.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            Eintrag = Zwischendateiname(*Ordner, Neu);
            Name = std::move(Neu);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

bool Zwischendatei::Einsetzen()
{
    // linkat never replaces a name: the old file is replaced through a name
    // of its own.
    if (Name.empty() && !Benennen())
        return false;
    if (Wiederholt(::renameat, *Ordner, Name.c_str(), *Ordner, Ziel.c_str()) != 0) {
        NamenEntfernen();
        return false;
    }
    // The hidden name ended with the rename; clearing it keeps the destructor from unlinking
    // whatever may bear that name by then.
    Eintrag.Austragen();
    Name.clear();
    return true;
}

} // namespace Quadratschrift::Dateien
