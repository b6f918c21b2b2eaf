#include "dateien/Ersetzung.h"

#include <fcntl.h>

namespace Quadratschrift::Dateien {

std::unique_ptr<Ersetzung> Ersetzung::Anlegen(const std::string& Ordner, const std::string& Ziel,
                                              std::optional<Dateieigenschaften> Alt, std::string Anzeigename)
{
    // An old file's mode replaces this one at once.
    auto Neu = Zwischendatei::Anlegen(Ordner, Ziel, Alt ? 0600 : 0666);
    if (!Neu)
        return nullptr;
    // Tried at once, so that a file that can't be kept is written in place
    // instead; set again at the end, as writing clears the set-id bits and
    // a file capability.
    if (Alt && !Alt->Uebertragen(**Neu))
        return nullptr;
    return std::unique_ptr<Ersetzung>(new Ersetzung(std::move(*Neu), Ordner, std::move(Alt), std::move(Anzeigename)));
}

Ergebnis<void, Dateifehler> Ersetzung::Schreiben(std::string_view Bytes) { return AnKanalSchreiben(*Neu, Bytes); }

Ergebnis<void, Dateifehler> Ersetzung::Abschliessen()
{
    if ((Alt && !Alt->Uebertragen(*Neu)) || !Sichern(*Neu))
        return Schreibfehler();
    if (!Neu.Einsetzen(!Alt))
        return NichtErstellt(Anzeigename);
    // The new name itself made durable; the content is complete either way.
    if (const Deskriptor Verzeichnis(::open(Ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); Verzeichnis.Gueltig())
        Sichern(*Verzeichnis);
    return {};
}

} // namespace Quadratschrift::Dateien
