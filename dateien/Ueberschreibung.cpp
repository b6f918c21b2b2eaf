// SPDX-License-Identifier: GPL-3.0-or-later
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

// A write lock on the whole file while it lives: waited for, again after a
// signal that didn't end the program. A file system without such locks is
// written all the same.
class Dateisperre {
public:
    explicit Dateisperre(int Datei) : Datei(Datei) { Setzen(F_WRLCK, F_OFD_SETLKW); }
    ~Dateisperre() { Setzen(F_UNLCK, F_OFD_SETLK); }
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;

private:
    void Setzen(short Art, int Befehl) const
    {
        struct flock Sperre {};
        Sperre.l_type = Art;
        Sperre.l_whence = SEEK_SET;
        while (::fcntl(Datei, Befehl, &Sperre) != 0 && errno == EINTR) {
        }
    }
    int Datei;
};

} // namespace

Ergebnis<void, Dateifehler> AnOrtEinschreiben(int Datei, std::uint64_t Laenge, const Textabgabe& Abgeben,
                                              const std::optional<Dateieigenschaften>& Alt)
{
    const Dateisperre Gesperrt(Datei);
    struct stat Info {};
    if (::fstat(Datei, &Info) != 0)
        return Schreibfehler(errno);
    if (!ErlaubteGroesse(Laenge))
        return Schreibfehler(EFBIG);
    if (!PlatzSichern(Datei, Laenge, static_cast<std::uint64_t>(Info.st_size)))
        return Schreibfehler(errno);

    // Until the copy is done the file holds neither text whole: no signal
    // but SIGKILL comes in between, and the copy is short, as the text is
    // at hand whole before it starts.
    const Signalsperre Sperre;
    int Fehler = 0;
    std::uint64_t Stelle = 0;
    const bool Gut = Abgeben([&](std::string_view Stueck) {
        Fehler = AllesSchreibenAn(Datei, Stueck, Stelle);
        Stelle += Stueck.size();
        return Fehler == 0;
    });
    if (!Gut && Fehler == 0)
        Fehler = errno != 0 ? errno : EIO;
    if (Fehler == 0 && ::ftruncate(Datei, static_cast<off_t>(Laenge)) != 0)
        Fehler = errno;
    if (Alt)
        Alt->Wiederherstellen(Datei);
    if (Fehler == 0 && !Sichern(Datei))
        Fehler = errno;
    if (Fehler != 0)
        return Schreibfehler(Fehler);
    return {};
}

Ergebnis<void, Dateifehler> Ueberschreibung::Schreiben(std::string_view Bytes)
{
    if (const int Fehler = Lager.Anfuegen(Bytes))
        return Schreibfehler(Fehler);
    return {};
}

Ergebnis<void, Dateifehler> Ueberschreibung::Abschliessen()
{
    auto Geschrieben = AnOrtEinschreiben(
        *Datei, Lager.Groesse(), [this](const auto& Nehmen) { return Lager.Abgeben(Nehmen); }, Alt);
    if (!Datei.Schliessen() && Geschrieben)
        return Schreibfehler(errno);
    return Geschrieben;
}

} // namespace Quadratschrift::Dateien
