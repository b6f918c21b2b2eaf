#include "Textquelle.h"

#include "Standardkanaele.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

Textquelle::Textquelle(Deskriptor Eigene, int Kanal, std::string Anzeigename)
    : Eigene(std::move(Eigene)), Kanal(Kanal), Anzeigename(std::move(Anzeigename))
{
}

Ergebnis<Textquelle, Dateifehler> Textquelle::Oeffnen(const std::string& Pfad, std::string Anzeigename)
{
    Deskriptor Eigene;
    int Kanal = STDIN_FILENO;
    if (Pfad == Standardkanal) {
        if (!KanalOffen(Kanal))
            return NichtGeoeffnet(Anzeigename);
    } else {
        Eigene = Deskriptor(::open(Pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!Eigene.Gueltig())
            return NichtGeoeffnet(Anzeigename);
        Kanal = *Eigene;
    }
    struct stat Info {};
    if (::fstat(Kanal, &Info) != 0 || S_ISDIR(Info.st_mode))
        return NichtGeoeffnet(Anzeigename);
    return Textquelle(std::move(Eigene), Kanal, std::move(Anzeigename));
}

bool Textquelle::Lesen(std::string& Text)
{
    if (Zuende || Regeln.Beendet() || Rest == 0)
        return false;
    Puffer.resize(Blockgroesse);
    const ssize_t n = Dateien::Lesen(Kanal, Puffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(Puffer.size(), Rest)));
    if (n <= 0) {
        if (n < 0)
            Stand = NichtGeoeffnet(Anzeigename);
        Zuende = true;
        Eigene.Schliessen();
        return false;
    }
    Rest -= static_cast<std::uint64_t>(n);
    Regeln.Anfuegen(std::string_view(Puffer.data(), static_cast<std::size_t>(n)), Text);
    if (Regeln.Beendet())
        Eigene.Schliessen();
    return true;
}

Ergebnis<std::string, Dateifehler> TextLesen(const std::string& Pfad, const std::string& Anzeigename,
                                             std::size_t Kapazitaet)
{
    auto Geoeffnet = Textquelle::Oeffnen(Pfad, Anzeigename);
    if (!Geoeffnet)
        return std::move(Geoeffnet).Fehler();
    auto& Quelle = *Geoeffnet;
    // Past this many bytes, a text that no zero byte ended is too long.
    Quelle.Hoechstens(2 * static_cast<std::uint64_t>(Kapazitaet) + 2);
    std::string Text;
    while (Quelle.Lesen(Text))
        if (Text.size() > Kapazitaet)
            return Kapazitaetsfehler();
    if (!Quelle.Ausgang())
        return Quelle.Ausgang().Fehler();
    return Text;
}

} // namespace Quadratschrift::Dateien
