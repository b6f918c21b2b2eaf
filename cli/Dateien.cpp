#include "Dateien.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

namespace {

Dateifehler NichtGeoeffnet(std::string_view Name)
{
    return {"Datei " + std::string(Name) + " kann nicht geöffnet werden."};
}

Dateifehler NichtErstellt(std::string_view Name)
{
    return {"Datei " + std::string(Name) + " kann nicht erstellt werden."};
}

Dateifehler Schreibfehler() { return {"Stream-Schreibfehler."}; }

// The temporary file being written, for the signal handler.
std::atomic<const char*> OffeneZwischendatei{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

extern "C" void SignalBeenden(int Signal)
{
    if (const char* Pfad = OffeneZwischendatei.load())
        ::unlink(Pfad);
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

bool AllesSchreiben(int fd, std::string_view Bytes)
{
    while (!Bytes.empty()) {
        // Large writes in pieces, so that no single call exceeds what the kernel takes at once.
        const std::size_t Stueck = std::min<std::size_t>(Bytes.size(), std::size_t{1} << 30);
        const ssize_t n = ::write(fd, Bytes.data(), Stueck);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {  // an inherited non-blocking descriptor
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, -1);
                continue;
            }
            return false;
        }
        if (n == 0)
            return false;
        Bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads to the end; Erwartet is the size a regular file has, so that it is
// read into one buffer of the right size.
bool AllesLesen(int fd, std::string& Bytes, std::size_t Erwartet)
{
    Bytes.resize(std::max<std::size_t>(Erwartet + 1, 65536));
    std::size_t Gelesen = 0;
    for (;;) {
        if (Gelesen == Bytes.size())
            Bytes.resize(Bytes.size() * 2);
        const ssize_t n = ::read(fd, Bytes.data() + Gelesen, Bytes.size() - Gelesen);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd p{fd, POLLIN, 0};
                ::poll(&p, 1, -1);
                continue;
            }
            return false;
        }
        if (n == 0)
            break;
        Gelesen += static_cast<std::size_t>(n);
    }
    Bytes.resize(Gelesen);
    return true;
}

std::string Zufallsendung()
{
    static constexpr std::string_view Zeichen = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 Erzeuger{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    std::uniform_int_distribution<std::size_t> Wahl(0, Zeichen.size() - 1);
    std::string Endung(8, '\0');
    for (auto& c : Endung)
        c = Zeichen[Wahl(Erzeuger)];
    return Endung;
}

// The descriptor that names like /dev/stdout or /dev/fd/3 stand for. Such a
// name means the descriptor as the caller set it up ("> log" or ">> log"),
// never the file behind it, which must not be replaced.
std::optional<int> OffenerKanal(std::string_view Name)
{
    if (Name == "/dev/stdout")
        return STDOUT_FILENO;
    if (Name == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view Vorsatz : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!Name.starts_with(Vorsatz))
            continue;
        const std::string_view Nummer = Name.substr(Vorsatz.size());
        int Kanal = 0;
        const auto [Ende, Fehler] = std::from_chars(Nummer.data(), Nummer.data() + Nummer.size(), Kanal);
        if (Fehler == std::errc() && Ende == Nummer.data() + Nummer.size() && !Nummer.empty()
            && Nummer.front() != '-')
            return Kanal;
    }
    return std::nullopt;
}

// Writes into a device, a named pipe or the like, which can't be replaced.
std::optional<Dateifehler> DirektSchreiben(const std::string& Name, const std::string& Ziel, std::string_view Bytes)
{
    const int fd = ::open(Ziel.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return NichtErstellt(Name);
    const bool Gut = AllesSchreiben(fd, Bytes);
    const bool Geschlossen = ::close(fd) == 0;
    if (!Gut || !Geschlossen)
        return Schreibfehler();
    return std::nullopt;
}

// The file a link points to, also when it doesn't exist yet: then the
// link's own text, read from the link's folder, names the file to create.
std::optional<std::string> Verknuepfungsziel(const std::string& Name)
{
    if (char* Aufgeloest = ::realpath(Name.c_str(), nullptr)) {
        std::string Ziel = Aufgeloest;
        std::free(Aufgeloest);
        return Ziel;
    }
    if (errno != ENOENT)
        return std::nullopt;
    std::string Text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(Name.c_str(), Text.data(), Text.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= Text.size())
        return std::nullopt;
    Text.resize(static_cast<std::size_t>(n));
    if (Text.front() == '/')
        return Text;
    const auto Schraegstrich = Name.rfind('/');
    return Schraegstrich == std::string::npos ? Text : Name.substr(0, Schraegstrich + 1) + Text;
}

std::optional<Dateifehler> DateiErsetzen(const std::string& Name, std::string_view Bytes)
{
    // A name that ends with a slash names a folder.
    if (Name.empty() || Name.back() == '/')
        return NichtErstellt(Name);

    // A link is followed, so that the file it points to gets the text and the link stays.
    std::string Ziel = Name;
    struct stat Info {};
    if (::lstat(Name.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode)) {
        const std::optional<std::string> Aufgeloest = Verknuepfungsziel(Name);
        if (!Aufgeloest)
            return NichtErstellt(Name);
        Ziel = *Aufgeloest;
    }

    std::optional<struct stat> Alt;
    if (::stat(Ziel.c_str(), &Info) == 0) {
        if (S_ISDIR(Info.st_mode))
            return NichtErstellt(Name);
        if (!S_ISREG(Info.st_mode))
            return DirektSchreiben(Name, Ziel, Bytes);
        // A file its owner may not write is not replaced behind their back.
        if (::faccessat(AT_FDCWD, Ziel.c_str(), W_OK, AT_EACCESS) != 0)
            return NichtErstellt(Name);
        Alt = Info;
    } else if (errno != ENOENT) {
        return NichtErstellt(Name);
    }

    // The temporary stays in the same folder, so that the rename is atomic.
    const auto Schraegstrich = Ziel.rfind('/');
    const std::string Ordner = Schraegstrich == std::string::npos ? std::string(".")
                               : Schraegstrich == 0               ? std::string("/")
                                                                  : Ziel.substr(0, Schraegstrich);
    const std::string Basis = Schraegstrich == std::string::npos ? Ziel : Ziel.substr(Schraegstrich + 1);
    const std::string Vorsatz = (Ordner == "/" ? std::string() : Ordner) + "/." + Basis.substr(0, 200) + ".";

    std::string Zwischendatei;
    int fd = -1;
    int Grund = 0;
    for (int Versuch = 0; Versuch < 100 && fd < 0; ++Versuch) {
        Zwischendatei = Vorsatz + Zufallsendung();
        fd = ::open(Zwischendatei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        Grund = errno;
        if (fd < 0 && Grund != EEXIST)
            break;
    }
    // A folder that takes no new file, with a file in it that may be written:
    // the file is written directly, as the user asked for.
    if (fd < 0 && Alt && Grund == EACCES)
        return DirektSchreiben(Name, Ziel, Bytes);
    if (fd < 0)
        return NichtErstellt(Name);
    OffeneZwischendatei.store(Zwischendatei.c_str());

    auto Verwerfen = [&](Dateifehler Fehler) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(Zwischendatei.c_str());
        OffeneZwischendatei.store(nullptr);
        return std::optional(std::move(Fehler));
    };

    if (Alt) {
        // Owner first: changing it may clear the set-id bits that the mode then restores.
        // Where the owner can't be kept, the set-id bits are not handed to the new one.
        mode_t Rechte = Alt->st_mode & 07777;
        if (::fchown(fd, Alt->st_uid, Alt->st_gid) != 0)
            Rechte &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        if (::fchmod(fd, Rechte) != 0)
            return Verwerfen(NichtErstellt(Name));
    }

    if (!AllesSchreiben(fd, Bytes))
        return Verwerfen(Schreibfehler());
    // A filesystem without sync support answers EINVAL; its data is as safe as it gets.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return Verwerfen(Schreibfehler());
    const int Geschlossen = ::close(fd);
    fd = -1;
    if (Geschlossen != 0)
        return Verwerfen(Schreibfehler());

    if (::rename(Zwischendatei.c_str(), Ziel.c_str()) != 0)
        return Verwerfen(NichtErstellt(Name));
    OffeneZwischendatei.store(nullptr);

    // Make the rename itself durable; the new content is already complete either way.
    const int Ordnerfd = ::open(Ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Ordnerfd >= 0) {
        ::fsync(Ordnerfd);
        ::close(Ordnerfd);
    }
    return std::nullopt;
}

} // namespace

Leseergebnis EingabeLesen(const std::string& Name)
{
    const bool Standardeingabe = Name == Standardkanal;
    const int fd = Standardeingabe ? STDIN_FILENO : ::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    const std::string Anzeigename(Eingabename(Name));
    if (fd < 0)
        return {{}, NichtGeoeffnet(Anzeigename)};

    Leseergebnis Ergebnis;
    struct stat Info {};
    bool Gut = ::fstat(fd, &Info) == 0 && !S_ISDIR(Info.st_mode);
    const std::size_t Erwartet = Gut && S_ISREG(Info.st_mode) && Info.st_size > 0 ? static_cast<std::size_t>(Info.st_size) : 0;
    Gut = Gut && AllesLesen(fd, Ergebnis.Bytes, Erwartet);
    if (!Standardeingabe)
        ::close(fd);
    if (!Gut)
        return {{}, NichtGeoeffnet(Anzeigename)};
    return Ergebnis;
}

std::optional<Dateifehler> AusgabeSchreiben(const std::string& Name, std::string_view Bytes)
{
    const std::optional<int> Kanal = Name == Standardkanal ? STDOUT_FILENO : OffenerKanal(Name);
    if (!Kanal)
        return DateiErsetzen(Name, Bytes);
    if (::fcntl(*Kanal, F_GETFD) < 0)
        return NichtErstellt(Name);
    if (!AllesSchreiben(*Kanal, Bytes))
        return Schreibfehler();
    return std::nullopt;
}

void Melden(std::string_view Zeile)
{
    std::string Text(Zeile);
    if (Text.empty() || Text.back() != '\n')
        Text.push_back('\n');
    AllesSchreiben(STDERR_FILENO, Text);
}

void SignaleEinrichten()
{
    struct sigaction Aktion {};
    Aktion.sa_handler = SignalBeenden;
    sigemptyset(&Aktion.sa_mask);
    for (const int Signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction Bisher {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (::sigaction(Signal, nullptr, &Bisher) == 0 && Bisher.sa_handler == SIG_IGN)
            continue;
        ::sigaction(Signal, &Aktion, nullptr);
    }
    // A closed pipe is reported as a write error instead of ending the program unseen.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace Quadratschrift::Kommandozeile
