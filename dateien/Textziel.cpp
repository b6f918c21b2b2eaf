// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Textziel.h"

#include "dateien/Dateieigenschaften.h"
#include "dateien/Dateiort.h"
#include "dateien/Ersetzung.h"
#include "dateien/NeueDatei.h"
#include "dateien/Signale.h"
#include "dateien/Standardkanaele.h"
#include "dateien/Systemaufrufe.h"
#include "dateien/Ueberschreibung.h"
#include "dateien/Zielart.h"

#include "core/Textregeln.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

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

// Where a replacement couldn't be what the old file is, known before trying:
// a second link would keep the old text, in a sticky folder only the owner
// of a file or of the folder may rename over it, and a folder where nothing
// can be removed would keep every temporary name.
bool NurAnOrtUndStelle(const struct stat& Datei, const Dateiort& Ort)
{
    if (Datei.st_nlink > 1 || Ort.NurAnfuegbar())
        return true;
    struct stat Verzeichnis {};
    if (Wiederholt(::fstat, *Ort.Ordner, &Verzeichnis) != 0)
        return true;
    const uid_t Ich = ::geteuid();
    return (Verzeichnis.st_mode & S_ISVTX) != 0 && Datei.st_uid != Ich && Verzeichnis.st_uid != Ich;
}

Ergebnis<std::unique_ptr<Zielart>, Dateifehler> Kanalziel(int Nummer, const std::string& Anzeigename)
{
    const int Zugriff = Wiederholt(::fcntl, Nummer, F_GETFL);
    if (!KanalOffen(Nummer) || Zugriff < 0 || (Zugriff & O_ACCMODE) == O_RDONLY)
        return NichtErstellt(Anzeigename, EBADF);
    return std::make_unique<Kanal>(Nummer);
}

constexpr int Schreibend = O_WRONLY | O_CLOEXEC | O_NOCTTY;

// The file that the target's name opened, whatever it is. Angelegt: the
// open may have made it, through a link to nothing.
Ergebnis<std::unique_ptr<Zielart>, Dateifehler> Geoeffnet(const std::string& Pfad, const std::string& Anzeigename,
                                                          Deskriptor Datei, bool Angelegt)
{
    struct stat Info {};
    if (Wiederholt(::fstat, *Datei, &Info) != 0)
        return NichtErstellt(Anzeigename, errno);
    // Whatever its name, the file of one of the caller's channels is written
    // through that channel, as it was set up (">> log" appends).
    if (const auto Befund = KanalDerDatei(Info, true)) {
        if (Befund->Geschlossen)
            return NichtErstellt(Anzeigename, EBADF);
        return Kanalziel(Befund->Nummer, Anzeigename);
    }
    if (!S_ISREG(Info.st_mode))
        return std::make_unique<Geraet>(std::move(Datei));
    // Empty and with one name, there is nothing to keep: the file that the
    // link led to is written as a new one.
    if (Angelegt && Info.st_size == 0 && Info.st_nlink == 1)
        return std::make_unique<NeueDatei>(std::move(Datei), Info, OrtFinden(Pfad, Info), Anzeigename);

    auto Alt = Dateieigenschaften::Lesen(*Datei, Info);
    auto Ort = OrtFinden(Pfad, Info);
    if (Alt && Ort && !NurAnOrtUndStelle(Info, *Ort)) {
        if (auto Ersatz = Ersetzung::Anlegen(std::move(*Ort), Datei, Info, Alt, Anzeigename))
            return Ersatz;
        Ort = OrtFinden(Pfad, Info);
    }
    return std::make_unique<Ueberschreibung>(std::move(Datei), std::move(Alt), std::move(Ort), Anzeigename);
}

// A name that nothing stands for: made by one open that may make nothing
// but a new file there, so that no link planted meanwhile is followed; a
// name that is there by then is opened as the shell's ">" opens it, so that
// the kernel's guards decide on a link at the moment it is followed.
Ergebnis<std::unique_ptr<Zielart>, Dateifehler> Anlegen(const std::string& Pfad, const std::string& Anzeigename)
{
    auto Ort = NamensOrt(Pfad);
    if (!Ort)
        return NichtErstellt(Anzeigename, errno);
    // No signal comes between making the file and its being known to the
    // handlers, which remove it.
    const Signalsperre Sperre;
    Deskriptor Datei(Wiederholt(::openat, *Ort->Ordner, Ort->Name.c_str(), Schreibend | O_CREAT | O_EXCL, 0666));
    if (Datei.Gueltig()) {
        struct stat Info {};
        if (Wiederholt(::fstat, *Datei, &Info) != 0) {
            // Just made by this name, which no one else may have taken.
            const int Fehler = errno;
            Wiederholt(::unlinkat, *Ort->Ordner, Ort->Name.c_str(), 0);
            return NichtErstellt(Anzeigename, Fehler);
        }
        return std::make_unique<NeueDatei>(std::move(Datei), Info, std::move(Ort), Anzeigename);
    }
    if (errno != EEXIST)
        return NichtErstellt(Anzeigename, errno);
    Datei = Deskriptor(Wiederholt(::open, Pfad.c_str(), Schreibend | O_CREAT, 0666));
    if (!Datei.Gueltig())
        return NichtErstellt(Anzeigename, errno);
    return Geoeffnet(Pfad, Anzeigename, std::move(Datei), true);
}

// The target is opened as the shell's ">" opens it, so that the kernel's
// rights and its guards of shared folders (fs.protected_symlinks and
// fs.protected_regular) decide; but without O_TRUNC: an old file keeps its
// text until the new one is complete. From then on the library works from
// the descriptor: what it writes is the file opened, whatever name it has.
Ergebnis<std::unique_ptr<Zielart>, Dateifehler> Waehlen(const std::string& Pfad, const std::string& Anzeigename)
{
    if (Pfad == Standardkanal)
        return Kanalziel(STDOUT_FILENO, Anzeigename);

    struct stat Vorher {};
    if (Wiederholt(::stat, Pfad.c_str(), &Vorher) != 0) {
        // Not there, or a link to nothing.
        if (errno == ENOENT)
            return Anlegen(Pfad, Anzeigename);
        return NichtErstellt(Anzeigename, errno);
    }
    Deskriptor Datei(Wiederholt(::open, Pfad.c_str(), Schreibend | O_CREAT, 0666));
    // A socket, as standard output may be, can't be opened by name.
    if (!Datei.Gueltig() && errno == ENXIO)
        if (const auto Befund = KanalDerDatei(Vorher, true); Befund && !Befund->Geschlossen)
            return Kanalziel(Befund->Nummer, Anzeigename);
    if (!Datei.Gueltig())
        return NichtErstellt(Anzeigename, errno);
    return Geoeffnet(Pfad, Anzeigename, std::move(Datei), false);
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
