#include "dateien/Textziel.h"

#include "dateien/Dateieigenschaften.h"
#include "dateien/Ersetzung.h"
#include "dateien/Standardkanaele.h"
#include "dateien/Systemaufrufe.h"
#include "dateien/Ueberschreibung.h"
#include "dateien/Zielart.h"

#include "core/Textregeln.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

Dateifehler Schreibfehler(int Fehler) { return Fehler == EPIPE ? Rohrbruch() : Schreibfehler(); }

Ergebnis<void, Dateifehler> AnKanalSchreiben(int Kanal, std::string_view Bytes)
{
    if (const int Fehler = AllesSchreiben(Kanal, Bytes))
        return Schreibfehler(Fehler);
    return {};
}

namespace {

// A descriptor that the caller opened, written as it is and left open.
class Kanal final : public Zielart {
public:
    explicit Kanal(int Nummer) : Nummer(Nummer) {}
    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override { return AnKanalSchreiben(Nummer, Bytes); }
    Ergebnis<void, Dateifehler> Abschliessen() override { return {}; }

private:
    int Nummer;
};

// A device or a named pipe, which no file can replace: written into.
class Geraet final : public Zielart {
public:
    explicit Geraet(Deskriptor Datei) : Datei(std::move(Datei)) {}
    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override { return AnKanalSchreiben(*Datei, Bytes); }
    Ergebnis<void, Dateifehler> Abschliessen() override
    {
        if (!Datei.Schliessen())
            return Schreibfehler(errno);
        return {};
    }

private:
    Deskriptor Datei;
};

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

// The file a link points to, also when it doesn't exist yet: then the link's
// own text, read from the link's folder, names the file to create.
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

std::string OrdnerVon(const std::string& Ziel)
{
    const auto Schraegstrich = Ziel.rfind('/');
    return Schraegstrich == std::string::npos ? std::string(".")
           : Schraegstrich == 0               ? std::string("/")
                                              : Ziel.substr(0, Schraegstrich);
}

// Where a replacement couldn't be what the old file is, known before trying:
// a second link would keep the old text, and in a sticky folder only the
// owner of a file or of the folder may rename over it.
bool NurAnOrtUndStelle(const struct stat& Datei, const std::string& Ordner)
{
    if (Datei.st_nlink > 1)
        return true;
    struct stat Verzeichnis {};
    if (::stat(Ordner.c_str(), &Verzeichnis) != 0)
        return true;
    const uid_t Ich = ::geteuid();
    return (Verzeichnis.st_mode & S_ISVTX) != 0 && Datei.st_uid != Ich && Verzeichnis.st_uid != Ich;
}

Ergebnis<std::unique_ptr<Zielart>, Dateifehler> Waehlen(const std::string& Pfad, const std::string& Anzeigename)
{
    const std::optional<int> Nummer = Pfad == Standardkanal ? STDOUT_FILENO : OffenerKanal(Pfad);
    if (Nummer) {
        // Open for writing: /dev/fd/N may name the input itself.
        const int Zugriff = ::fcntl(*Nummer, F_GETFL);
        if (!KanalOffen(*Nummer) || Zugriff < 0 || (Zugriff & O_ACCMODE) == O_RDONLY)
            return NichtErstellt(Anzeigename);
        return std::make_unique<Kanal>(*Nummer);
    }
    // A name that ends with a slash names a folder.
    if (Pfad.empty() || Pfad.back() == '/')
        return NichtErstellt(Anzeigename);

    // A link is followed, so that the file it points to gets the text and the link stays.
    std::string Ziel = Pfad;
    struct stat Info {};
    if (::lstat(Pfad.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode)) {
        auto Aufgeloest = Verknuepfungsziel(Pfad);
        if (!Aufgeloest)
            return NichtErstellt(Anzeigename);
        Ziel = std::move(*Aufgeloest);
    }
    const std::string Ordner = OrdnerVon(Ziel);

    if (::stat(Ziel.c_str(), &Info) != 0) {
        if (errno != ENOENT)
            return NichtErstellt(Anzeigename);
        if (auto Neu = Ersetzung::Anlegen(Ordner, Ziel, std::nullopt, Anzeigename))
            return Neu;
        return NichtErstellt(Anzeigename);
    }
    if (S_ISDIR(Info.st_mode))
        return NichtErstellt(Anzeigename);
    if (!S_ISREG(Info.st_mode)) {
        Deskriptor Datei(::open(Ziel.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
        if (!Datei.Gueltig())
            return NichtErstellt(Anzeigename);
        return std::make_unique<Geraet>(std::move(Datei));
    }
    // A file its owner may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, Ziel.c_str(), W_OK, AT_EACCESS) != 0)
        return NichtErstellt(Anzeigename);
    if (!NurAnOrtUndStelle(Info, Ordner)) {
        if (auto Alt = Dateieigenschaften::Lesen(Ziel, Info))
            if (auto Ersatz = Ersetzung::Anlegen(Ordner, Ziel, std::move(Alt), Anzeigename))
                return Ersatz;
    }
    if (auto AnOrt = Ueberschreibung::Oeffnen(Ziel))
        return AnOrt;
    return NichtErstellt(Anzeigename);
}

} // namespace

Textziel::Textziel(std::unique_ptr<Zielart> Art) : Art(std::move(Art)) {}
Textziel::Textziel(Textziel&&) noexcept = default;
Textziel& Textziel::operator=(Textziel&&) noexcept = default;
Textziel::~Textziel() = default;

Ergebnis<Textziel, Dateifehler> Textziel::Oeffnen(const std::string& Pfad, const std::string& Anzeigename)
{
    auto Gewaehlt = Waehlen(Pfad, Anzeigename);
    if (!Gewaehlt)
        return std::move(Gewaehlt).Fehler();
    return Textziel(std::move(*Gewaehlt));
}

Ergebnis<void, Dateifehler> Textziel::Schreiben(std::string_view Bytes)
{
    if (Stand && Art && !Bytes.empty())
        Stand = Art->Schreiben(Bytes);
    return Stand;
}

Ergebnis<void, Dateifehler> Textziel::Abschliessen()
{
    if (Stand && Art) {
        Stand = Art->Abschliessen();
        Art.reset();
    }
    return Stand;
}

Ergebnis<void, Dateifehler> TextSchreiben(const std::string& Pfad, const std::string& Anzeigename, std::string_view Text)
{
    auto Geoeffnet = Textziel::Oeffnen(Pfad, Anzeigename);
    if (!Geoeffnet)
        return std::move(Geoeffnet).Fehler();
    auto& Ziel = *Geoeffnet;

    // In pieces, so that the file bytes are never a second copy of the text.
    // A line break is a single character, so no piece ends inside one.
    constexpr std::size_t Stueckgroesse = std::size_t{256} * 1024;
    for (std::size_t Anfang = 0; Anfang < Text.size(); Anfang += Stueckgroesse)
        if (auto Geschrieben = Ziel.Schreiben(TextZuDatei(Text.substr(Anfang, Stueckgroesse))); !Geschrieben)
            return Geschrieben;
    return Ziel.Abschliessen();
}

} // namespace Quadratschrift::Dateien
