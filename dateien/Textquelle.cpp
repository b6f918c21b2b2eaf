// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Textquelle.h"
#include "dateien/Systemaufrufe.h"

#include "dateien/Dateiabbild.h"
#include "dateien/Standardkanaele.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

Textquelle::Textquelle(Deskriptor Eigene, int Kanal, std::string Anzeigename, bool Gewoehnlich)
    : Eigene(std::move(Eigene)), Kanal(Kanal), Anzeigename(std::move(Anzeigename)), Gewoehnlich(Gewoehnlich)
{
}

Ergebnis<Textquelle, Dateifehler> Textquelle::Oeffnen(const std::string& Pfad, std::string Anzeigename)
{
    Deskriptor Eigene;
    int Kanal = STDIN_FILENO;
    if (Pfad == Standardkanal) {
        if (!KanalOffen(Kanal))
            return NichtGeoeffnet(Anzeigename, EBADF);
    } else {
        Eigene = Deskriptor(Wiederholt(::open, Pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!Eigene.Gueltig())
            return NichtGeoeffnet(Anzeigename, errno);
        Kanal = *Eigene;
    }
    struct stat Info {};
    if (Wiederholt(::fstat, Kanal, &Info) != 0)
        return NichtGeoeffnet(Anzeigename, errno);
    // Opening a directory for reading succeeds and only a read would fail, so it is refused here.
    if (S_ISDIR(Info.st_mode))
        return NichtGeoeffnet(Anzeigename, EISDIR);
    // A name such as /dev/stdin that opens the stand-in of a closed channel
    // reads nothing the caller gave: it fails as "-" does.
    if (const auto Befund = KanalDerDatei(Info, false); Befund && Befund->Geschlossen)
        return NichtGeoeffnet(Anzeigename, EBADF);
    return Textquelle(std::move(Eigene), Kanal, std::move(Anzeigename), S_ISREG(Info.st_mode));
}

bool Textquelle::Lesen(std::string& Text)
{
    // A limit that is used up ends the text without a failure in Stand. A caller that sets one has
    // to notice by itself that text may be missing, as TextLesen does by the length.
    if (Zuende || Regeln.Beendet() || Rest == 0)
        return false;
    if (!BlockLesen([this, &Text](std::string_view Bytes) { Regeln.Anfuegen(Bytes, Text); })) {
        Zuende = true;
        Eigene.Schliessen();
        return false;
    }
    // The zero byte was in this block: the text before it still counts, so this call says true and
    // the next one false. Nothing reads the descriptor again, so it can be closed already.
    if (Regeln.Beendet())
        Eigene.Schliessen();
    return true;
}

bool Textquelle::BytesLesen(const Bytefolge& Bearbeiten)
{
    if (Zuende || Rest == 0)
        return false;
    if (!BlockLesen(Bearbeiten)) {
        Zuende = true;
        Eigene.Schliessen();
        return false;
    }
    return true;
}

bool Textquelle::Verkuerzt(struct stat& Info)
{
    if (Wiederholt(::fstat, Kanal, &Info) != 0) {
        Stand = NichtGeoeffnet(Anzeigename, errno);
        return true;
    }
    const auto Jetzt = static_cast<std::uint64_t>(Info.st_size);
    // Measured against the largest size so far, not the first: 100, 150, then 120 bytes is a
    // failure. Groesste starts at 0, so the first call finds nothing shorter.
    if (Jetzt < Groesste) {
        Stand = Dateien::Verkuerzt(Anzeigename);
        return true;
    }
    Groesste = Jetzt;
    return false;
}

bool Textquelle::BlockLesen(const Bytefolge& Bearbeiten)
{
    // The size as it is now, since a file may grow while it is read. Where it
    // says nothing is left, reading says so for sure: files of the kernel's
    // (/proc, /sys) have the size 0 and yet a text.
    struct stat Info {};
    if (Gewoehnlich && Verkuerzt(Info))
        return false;
    // Abbildend implies Gewoehnlich, so Info was filled above. Stelle is below the size here, so
    // the subtraction can't wrap: with 2.5 MiB and Stelle at 2 MiB, the piece is 512 KiB, or Rest
    // if that is less.
    if (Abbildend && static_cast<std::uint64_t>(Info.st_size) > Stelle) {
        const auto Laenge = static_cast<std::size_t>(
            std::min<std::uint64_t>({Abbildgroesse, static_cast<std::uint64_t>(Info.st_size) - Stelle, Rest}));
        const Dateiabbild Stueck(Kanal, Stelle, Laenge, Anzeigename);
        // Without a valid mapping, the same place is read below instead.
        if (Stueck.Gueltig()) {
            Bearbeiten(Stueck.Bytes());
            Stelle += Laenge;
            Rest -= Laenge;
            return true;
        }
    }
    Puffer.resize(Blockgroesse);
    const auto Hoechstens = static_cast<std::size_t>(std::min<std::uint64_t>(Puffer.size(), Rest));
    // Mapped pieces are counted in Stelle alone, so a read between them must name its place; a
    // pipe has none and is read on from where it stands.
    const ssize_t n = Abbildend ? LesenAn(Kanal, Puffer.data(), Hoechstens, Stelle)
                                : Dateien::Lesen(Kanal, Puffer.data(), Hoechstens);
    if (n <= 0) {
        // A read of 0 may also mean that the file was cut after the check above, so its size is
        // asked once more; if it shrank, Verkuerzt turns the end into a failure.
        if (n < 0)
            Stand = NichtGeoeffnet(Anzeigename, errno);
        else if (Gewoehnlich)
            Verkuerzt(Info);
        return false;
    }
    Stelle += static_cast<std::uint64_t>(n);
    Rest -= static_cast<std::uint64_t>(n);
    Bearbeiten(std::string_view(Puffer.data(), static_cast<std::size_t>(n)));
    return true;
}

Ergebnis<std::string, Dateifehler> TextLesen(const std::string& Pfad, const std::string& Anzeigename,
                                             std::size_t Kapazitaet, bool* Nullbyte)
{
    auto Geoeffnet = Textquelle::Oeffnen(Pfad, Anzeigename);
    if (!Geoeffnet)
        return std::move(Geoeffnet).Fehler();
    auto& Quelle = *Geoeffnet;
    // Past this many bytes, a text that no zero byte ended is too long.
    Quelle.Hoechstens(2 * static_cast<std::uint64_t>(Kapazitaet) + 2);
    std::string Text;
    // With Kapazitaet 10 the limit is 22 bytes: even as 11 CR LF pairs they give 11 characters, so
    // a text cut by the limit is found too long here.
    while (Quelle.Lesen(Text))
        if (Text.size() > Kapazitaet)
            return Kapazitaetsfehler();
    if (!Quelle.Ausgang())
        return Quelle.Ausgang().Fehler();
    // Set only on success; after a failure the caller's value is as it was.
    if (Nullbyte)
        *Nullbyte = Quelle.Nullbyte().has_value();
    return Text;
}

} // namespace Quadratschrift::Dateien
