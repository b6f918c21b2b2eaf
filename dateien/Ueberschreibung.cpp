// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Ueberschreibung.h"
#include "dateien/Systemaufrufe.h"

#include "dateien/Signale.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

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
    if (Wiederholt(::fallocate, Datei, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Laenge)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        // What could be reserved beyond the old end is given back.
        if (Laenge > Alt && Wiederholt(::ftruncate, Datei, static_cast<off_t>(Alt)) != 0) {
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
            if (Wiederholt(::ftruncate, Datei, static_cast<off_t>(Alt)) != 0) {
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
        while (Wiederholt(::fcntl, Datei, Befehl, &Sperre) != 0 && errno == EINTR) {
        }
    }
    int Datei;
};

// Writes Laenge bytes over the file from its start and cuts it there, then
// gives it back what writing cleared and makes it durable. 0, or the errno
// of the failure.
int Einschreiben(int Datei, std::uint64_t Laenge, const Textabgabe& Abgeben,
                 const std::optional<Dateieigenschaften>& Alt)
{
    int Fehler = 0;
    std::uint64_t Stelle = 0;
    const bool Gut = Abgeben([&](std::string_view Stueck) {
        Fehler = AllesSchreibenAn(Datei, Stueck, Stelle);
        Stelle += Stueck.size();
        return Fehler == 0;
    });
    if (!Gut && Fehler == 0)
        Fehler = errno != 0 ? errno : EIO;
    if (Fehler == 0 && Wiederholt(::ftruncate, Datei, static_cast<off_t>(Laenge)) != 0)
        Fehler = errno;
    if (Fehler == 0 && Alt)
        Alt->Wiederherstellen(Datei);
    if (Fehler == 0 && !Sichern(Datei))
        Fehler = errno;
    return Fehler;
}

// The folder of a file's name as the user may find it.
std::string Ordnerpfad(int Ordner)
{
    std::string Pfad(4096, '\0');
    const ssize_t n = Wiederholt(::readlink, ("/proc/self/fd/" + std::to_string(Ordner)).c_str(), Pfad.data(), Pfad.size());
    Pfad.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return Pfad;
}

std::string UngeretteterText(std::string_view Anzeigename)
{
    return "Datei " + Anzeigbar(Anzeigename) + " hält weder den alten noch den neuen Text ganz";
}

// After a failed copy: the old text written back, or else left under a name
// of its own, beside the file where its folder takes one, otherwise in the
// temporary folder. What became of it, as the message goes on.
std::string AltenTextRetten(int Datei, const Zwischenlager& Alttext, const std::optional<Dateieigenschaften>& Alt,
                            const Dateiort* Ort, std::string_view Anzeigename)
{
    const std::string Datei_ = "Datei " + Anzeigbar(Anzeigename);
    if (Einschreiben(Datei, Alttext.Groesse(), [&](const auto& Nehmen) { return Alttext.Abgeben(Nehmen); }, Alt) == 0)
        return Datei_ + " hat wieder ihren alten Text";
    std::vector<Deskriptor> Ordner;
    if (Ort != nullptr)
        Ordner.emplace_back(Wiederholt(::fcntl, *Ort->Ordner, F_DUPFD_CLOEXEC, 0));
    Ordner.push_back(Alttext.Lagerordner());
    const char* Eigener = std::getenv("TMPDIR");
    Ordner.emplace_back(Wiederholt(::open, Eigener != nullptr && Eigener[0] == '/' ? Eigener : "/tmp",
                               O_PATH | O_DIRECTORY | O_CLOEXEC));
    const std::string Stamm = (Ort != nullptr ? Ort->Name : std::string("quadratschrift")).substr(0, 200) + ".alt";
    for (const auto& o : Ordner) {
        if (!o.Gueltig())
            continue;
        for (int Nummer = 0; Nummer < 100; ++Nummer) {
            const std::string Name = Nummer == 0 ? Stamm : Stamm + std::to_string(Nummer);
            if (Alttext.Ablegen(*o, Name))
                return "der alte Text von " + Datei_ + " steht in " + Anzeigbar(Ordnerpfad(*o) + "/" + Name);
            if (errno != EEXIST)
                break;
        }
    }
    return UngeretteterText(Anzeigename);
}

} // namespace

Ergebnis<void, Dateifehler> AnOrtEinschreiben(int Datei, std::uint64_t Laenge, const Textabgabe& Abgeben,
                                              const std::optional<Dateieigenschaften>& Alt, const Dateiort* Ort,
                                              std::string_view Anzeigename)
{
    const Dateisperre Gesperrt(Datei);
    struct stat Info {};
    if (Wiederholt(::fstat, Datei, &Info) != 0)
        return Schreibfehler(errno);
    if (!ErlaubteGroesse(Laenge))
        return Schreibfehler(EFBIG);
    // The old text is staged as the new one is, so that it can go back
    // whenever the copy fails half-way: on a file system that writes every
    // block anew (copy-on-write) no reservation holds room for an overwrite.
    // It is read through a descriptor of its own, as the file was opened for
    // writing only; a writer who may not read it can't keep it, nor can one
    // without /proc.
    const auto Altlaenge = static_cast<std::uint64_t>(Info.st_size);
    Zwischenlager Alttext;
    const Deskriptor Lesbar(Wiederholt(::open, ("/proc/self/fd/" + std::to_string(Datei)).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!Lesbar.Gueltig() && errno != EACCES && errno != ENOENT)
        return Schreibfehler(errno);
    int Fehler = 0;
    if (Lesbar.Gueltig() && !StueckweiseAbgeben(*Lesbar, Altlaenge, [&](std::string_view Stueck) {
            return (Fehler = Alttext.Anfuegen(Stueck)) == 0;
        }))
        return Schreibfehler(Fehler != 0 ? Fehler : errno != 0 ? errno : EIO);
    if (!PlatzSichern(Datei, Laenge, Altlaenge))
        return Schreibfehler(errno);

    // Until the copy is done the file holds neither text whole: no signal
    // but SIGKILL comes in between, and the copy is short, as the text is
    // at hand whole before it starts.
    const Signalsperre Sperre;
    if (const int Gescheitert = Einschreiben(Datei, Laenge, Abgeben, Alt)) {
        auto Meldung = Schreibfehler(Gescheitert);
        Meldung.Meldung += "; " + (Lesbar.Gueltig() ? AltenTextRetten(Datei, Alttext, Alt, Ort, Anzeigename)
                                                    : UngeretteterText(Anzeigename));
        return Meldung;
    }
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
        *Datei, Lager.Groesse(), [this](const auto& Nehmen) { return Lager.Abgeben(Nehmen); }, Alt,
        Ort ? &*Ort : nullptr, Anzeigename);
    // The text is durable once written: a failing close changes nothing.
    Datei.Schliessen();
    return Geschrieben;
}

} // namespace Quadratschrift::Dateien
