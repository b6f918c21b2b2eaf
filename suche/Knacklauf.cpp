// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Knacklauf.h"

#include "suche/Suchlauf.h"

#include <system_error>

namespace Quadratschrift {

Knacklauf::Knacklauf(const Quadratknacker& Knacker, const Knackgrenzen& Grenzen)
    : Knacker(Knacker), Grenzen(Grenzen), Beginn(std::chrono::steady_clock::now()),
      Frist(Beginn + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Grenzen.Sekunden))),
      Threadzahl(Grenzen.Threads == 0 ? Kerne() : Grenzen.Threads)
{
    Arbeiter.reserve(Threadzahl);
    // As many as can be started (a limit of processes or of memory may
    // allow fewer); with none, Ergebnis runs in the calling thread.
    try {
        for (unsigned t = 0; t < Threadzahl; ++t)
            Arbeiter.emplace_back([this] { Arbeiten(); });
    } catch (const std::system_error&) {
    }
    Gestartet = Arbeiter.size();
}

Knacklauf::~Knacklauf()
{
    Abbrechen();
    Arbeiter.clear();
}

double Knacklauf::Sekunden() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Beginn).count();
}

void Knacklauf::Arbeiten()
{
    // A restart cut short by the time or a stop still offers its best: it
    // may be better than all before it.
    while (!Abbruch.load()) {
        const std::uint64_t i = Naechster.fetch_add(1);
        if (Grenzen.Neustarts != 0 && i >= Grenzen.Neustarts)
            break;
        Aufnehmen(Knacker.Neustart(Grenzen.Saat + i, &Abbruch, Frist));
        if (std::chrono::steady_clock::now() >= Frist)
            Abbruch.store(true);
    }
    Beendet.fetch_add(1);
}

void Knacklauf::Aufnehmen(const Neustartende& Ende)
{
    const bool Passend = Ende.Wert.Fehlstellen == 0;
    std::string Text = Passend ? Knacker.Entschluesselt(Ende.Quadrat) : std::string();
    const std::lock_guard Sperre(Schutz);
    ++Bestes.Neustarts;
    if (!Passend)
        return;
    if (Bestes.Quadrat && Text == Bestes.Text) {
        ++Bestes.Gleiche;
    } else if (!Bestes.Quadrat || Ende.Endkosten < Bestes.Endkosten) {
        Bestes.Quadrat = Ende.Quadrat;
        Bestes.Wert = Ende.Wert;
        Bestes.Endkosten = Ende.Endkosten;
        Bestes.Text = std::move(Text);
        Bestes.Gleiche = 1;
    } else {
        return;
    }
    // The walk to the nearest other reading is looked at once a square may be sure.
    if (Bestes.Gleiche == 2)
        Bestes.Abstand = Knacker.Nachbarabstand(*Bestes.Quadrat);
    Bestes.Einschaetzung = Knacker.Einschaetzen(Bestes.Wert, Bestes.Gleiche, Bestes.Gleiche >= 2 ? Bestes.Abstand : std::optional<std::uint32_t>(0));
    if (Bestes.Einschaetzung != Sicherheit::Rauschen && Bestes.Gleiche >= Grenzen.Genug)
        Abbruch.store(true);
}

Knackstand Knacklauf::Stand() const
{
    const std::lock_guard Sperre(Schutz);
    return Bestes;
}

Knackstand Knacklauf::Ergebnis()
{
    if (Gestartet == 0 && Beendet.load() == 0)
        Arbeiten();
    for (auto& a : Arbeiter)
        a.join();
    Arbeiter.clear();
    return Stand();
}

} // namespace Quadratschrift
