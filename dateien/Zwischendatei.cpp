#include "dateien/Zwischendatei.h"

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
    if (::getrandom(Zufall, sizeof Zufall, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof Zufall)) {
        static std::mt19937 Erzeuger{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
        for (auto& z : Zufall)
            z = static_cast<unsigned char>(Erzeuger());
    }
    const auto Schraegstrich = Ziel.rfind('/');
    const std::string Ordner = Schraegstrich == std::string::npos ? std::string() : Ziel.substr(0, Schraegstrich + 1);
    const std::string Basis = Schraegstrich == std::string::npos ? Ziel : Ziel.substr(Schraegstrich + 1);
    std::string Name = Ordner + "." + Basis.substr(0, 200) + ".";
    for (const unsigned char z : Zufall)
        Name.push_back(Zeichen[z % Zeichen.size()]);
    return Name;
}

// Linking an unnamed file in goes through its entry in /proc.
std::string Prozesspfad(int Kanal) { return "/proc/self/fd/" + std::to_string(Kanal); }

bool UnbenannteDateienMoeglich()
{
    static const bool Moeglich = ::access("/proc/self/fd", X_OK) == 0;
    return Moeglich;
}

} // namespace

std::optional<Zwischendatei> Zwischendatei::Anlegen(const std::string& Ordner, const std::string& Ziel, mode_t Rechte)
{
    if (UnbenannteDateienMoeglich()) {
        Deskriptor Datei(::open(Ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, Rechte));
        if (Datei.Gueltig())
            return Zwischendatei(std::move(Datei), Ziel);
        // Only a file system without unnamed files tries a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return std::nullopt;
    }
    for (int Versuch = 0; Versuch < 100; ++Versuch) {
        std::string Name = FreierName(Ziel);
        const Signalsperre Sperre;  // until the handler knows the name
        Deskriptor Datei(::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, Rechte));
        if (!Datei.Gueltig()) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        Zwischendatei Neu(std::move(Datei), Ziel);
        Neu.Eintrag = Zwischendateiname(Name);
        Neu.Name = std::move(Name);
        return Neu;
    }
    errno = EEXIST;
    return std::nullopt;
}

Zwischendatei::Zwischendatei(Zwischendatei&& Andere) noexcept
    : Datei(std::move(Andere.Datei)), Ziel(std::move(Andere.Ziel)), Name(std::exchange(Andere.Name, {})),
      Eintrag(std::move(Andere.Eintrag))
{
}

Zwischendatei::~Zwischendatei()
{
    if (!Name.empty())
        ::unlink(Name.c_str());
}

bool Zwischendatei::Benennen()
{
    for (int Versuch = 0; Versuch < 100; ++Versuch) {
        std::string Neu = FreierName(Ziel);
        const Signalsperre Sperre;
        if (::linkat(AT_FDCWD, Prozesspfad(*Datei).c_str(), AT_FDCWD, Neu.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            Eintrag = Zwischendateiname(Neu);
            Name = std::move(Neu);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

bool Zwischendatei::Einsetzen(bool Neu)
{
    if (Name.empty()) {
        // linkat never replaces a name: a new file is linked in directly, an
        // old one is replaced through a name of its own.
        if (Neu && ::linkat(AT_FDCWD, Prozesspfad(*Datei).c_str(), AT_FDCWD, Ziel.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if ((Neu && errno != EEXIST) || !Benennen())
            return false;
    }
    if (::rename(Name.c_str(), Ziel.c_str()) != 0)
        return false;
    Eintrag.Austragen();
    Name.clear();
    return true;
}

} // namespace Quadratschrift::Dateien
