#include "dateien/Ueberschreibung.h"

#include "dateien/Signale.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// Whether the process may write a file of this length at all: past a
// file-size limit the copy would stop half-way.
bool ErlaubteGroesse(std::uint64_t Laenge)
{
    rlimit Grenze{};
    return ::getrlimit(RLIMIT_FSIZE, &Grenze) != 0 || Grenze.rlim_cur == RLIM_INFINITY || Laenge <= Grenze.rlim_cur;
}

// Makes sure that Laenge bytes from the start fit, so that the copy can't run
// out of room; Alt is the old length, whose blocks the copy writes over.
bool PlatzSichern(int Datei, std::uint64_t Laenge, std::uint64_t Alt)
{
    if (Laenge == 0)
        return true;
    if (::fallocate(Datei, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Laenge)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        // What could be reserved beyond the old end is given back.
        if (Laenge > Alt && ::ftruncate(Datei, static_cast<off_t>(Alt)) != 0) {
            // Nothing more can be given back; the old content is whole either way.
        }
        return false;
    }
    // A file system that reserves nothing: zeros behind the old end take the
    // room that the longer text needs, and leave the old content as it is.
    const std::string Nullen(std::size_t{64} * 1024, '\0');
    for (std::uint64_t Stelle = Alt; Stelle < Laenge;) {
        const std::size_t Stueck = static_cast<std::size_t>(std::min<std::uint64_t>(Nullen.size(), Laenge - Stelle));
        if (AllesSchreibenAn(Datei, std::string_view(Nullen).substr(0, Stueck), Stelle) != 0) {
            if (::ftruncate(Datei, static_cast<off_t>(Alt)) != 0) {
                // As above: the old content before Alt is untouched.
            }
            return false;
        }
        Stelle += Stueck;
    }
    return true;
}

} // namespace

std::unique_ptr<Ueberschreibung> Ueberschreibung::Oeffnen(const std::string& Ziel)
{
    Deskriptor Datei(::open(Ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!Datei.Gueltig())
        return nullptr;
    struct stat Info {};
    if (::fstat(*Datei, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        errno = EINVAL;
        return nullptr;
    }
    return std::unique_ptr<Ueberschreibung>(new Ueberschreibung(std::move(Datei)));
}

Ergebnis<void, Dateifehler> Ueberschreibung::Schreiben(std::string_view Bytes)
{
    if (const int Fehler = Lager.Anfuegen(Bytes))
        return Schreibfehler(Fehler);
    return {};
}

Ergebnis<void, Dateifehler> Ueberschreibung::Abschliessen()
{
    const std::uint64_t Laenge = Lager.Groesse();
    struct stat Info {};
    if (::fstat(*Datei, &Info) != 0 || !ErlaubteGroesse(Laenge)
        || !PlatzSichern(*Datei, Laenge, static_cast<std::uint64_t>(Info.st_size)))
        return Schreibfehler();

    bool Gut = false;
    {
        const Signalsperre Sperre;
        std::uint64_t Stelle = 0;
        Gut = Lager.Abgeben([&](std::string_view Stueck) {
            if (AllesSchreibenAn(*Datei, Stueck, Stelle) != 0)
                return false;
            Stelle += Stueck.size();
            return true;
        });
        Gut = Gut && ::ftruncate(*Datei, static_cast<off_t>(Laenge)) == 0 && Sichern(*Datei);
    }
    Gut = Datei.Schliessen() && Gut;
    if (!Gut)
        return Schreibfehler();
    return {};
}

} // namespace Quadratschrift::Dateien
