// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/NeueDatei.h"
#include "dateien/Systemaufrufe.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

NeueDatei::NeueDatei(Deskriptor Datei, const struct stat& Info, std::optional<Dateiort> Ort, std::string Anzeigename)
    : Datei(std::move(Datei)), Info(Info), Ort(std::move(Ort)), Anzeigename(std::move(Anzeigename))
{
    // The parameters have been moved from and hide the members, hence this->. Without a known
    // place Eintrag stays empty.
    if (this->Ort)
        Eintrag = Zwischendateiname(*this->Ort->Ordner, this->Ort->Name, &this->Info);
}

NeueDatei::~NeueDatei()
{
    // Reached without Abschliessen, the text is incomplete and the file goes.
    if (!Fertig)
        Entfernen();
}

void NeueDatei::Entfernen()
{
    Eintrag.Austragen();
    if (Ort && Ort->Haelt(Info))
        Wiederholt(::unlinkat, *Ort->Ordner, Ort->Name.c_str(), 0);
}

Ergebnis<void, Dateifehler> NeueDatei::Schreiben(std::string_view Bytes) { return AnKanalSchreiben(*Datei, Bytes); }

Ergebnis<void, Dateifehler> NeueDatei::Abschliessen()
{
    // Set before anything can fail: from here on this method removes the file itself, and the
    // destructor leaves it alone.
    Fertig = true;
    if (!Sichern(*Datei)) {
        // Kept first, as the calls in Entfernen may change errno.
        const int Fehler = errno;
        Entfernen();
        return Schreibfehler(Fehler);
    }
    // Once the text is durable, a failing close takes nothing from it.
    Eintrag.Austragen();
    Datei.Schliessen();
    // Syncing the folder makes the new name durable; a failure here isn't reported.
    if (Ort)
        if (const Deskriptor Verzeichnis(Wiederholt(::openat, *Ort->Ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            Verzeichnis.Gueltig())
            Sichern(*Verzeichnis);
    return {};
}

} // namespace Quadratschrift::Dateien
