// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Ersetzung.h"
#include "dateien/Systemaufrufe.h"

#include "dateien/Ueberschreibung.h"

#include <cerrno>

#include <fcntl.h>

namespace Quadratschrift::Dateien {

std::unique_ptr<Ersetzung> Ersetzung::Anlegen(Dateiort Ort, Deskriptor& Datei, const struct stat& Info,
                                              std::optional<Dateieigenschaften> Alt, std::string Anzeigename)
{
    // An old file's mode replaces this one at once.
    auto Neu = Zwischendatei::Anlegen(Ort, 0600, Ort.NurAnfuegbar());
    if (!Neu)
        return nullptr;
    // Tried at once, so that a file that can't be kept is written in place
    // instead; set again at the end, as writing clears the set-id bits and
    // a file capability.
    if (Alt && !Alt->Uebertragen(**Neu))
        return nullptr;
    return std::unique_ptr<Ersetzung>(
        new Ersetzung(std::move(*Neu), std::move(Ort), std::move(Datei), Info, std::move(Alt), std::move(Anzeigename)));
}

Ergebnis<void, Dateifehler> Ersetzung::Schreiben(std::string_view Bytes)
{
    auto Geschrieben = AnKanalSchreiben(*Neu, Bytes);
    if (Geschrieben)
        Laenge += Bytes.size();
    return Geschrieben;
}

Ergebnis<void, Dateifehler> Ersetzung::AnOrtSchreiben()
{
    return AnOrtEinschreiben(
        *Datei, Laenge, [this](const auto& Nehmen) { return StueckweiseAbgeben(*Neu, Laenge, Nehmen); }, Alt, &Ort,
        Anzeigename);
}

Ergebnis<void, Dateifehler> Ersetzung::Abschliessen()
{
    if ((Alt && !Alt->Uebertragen(*Neu)) || !Sichern(*Neu))
        return Schreibfehler(errno);
    // The name no longer stands for the file that was opened: that file is
    // the one written, never another that took its name meanwhile.
    if (!Ort.Haelt(Info))
        return AnOrtSchreiben();
    if (!Neu.Einsetzen()) {
        const int Fehler = errno;
        // A file mounted over the name, or one that the file system won't
        // let be renamed over.
        if ((Fehler == EBUSY || Fehler == EXDEV || Fehler == EPERM))
            return AnOrtSchreiben();
        return NichtErstellt(Anzeigename, Fehler);
    }
    // The new name itself made durable; the content is complete either way.
    if (const Deskriptor Verzeichnis(Wiederholt(::openat, *Ort.Ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        Verzeichnis.Gueltig())
        Sichern(*Verzeichnis);
    return {};
}

} // namespace Quadratschrift::Dateien
