#include "dateien/Zwischendateien.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// A signal handler can't follow a pointer into a string that may be freed
// meanwhile, so each name is copied into a place of its own.
struct Eintrag {
    std::atomic<bool> Belegt{false};
    std::atomic<bool> Gueltig{false};
    std::array<char, PATH_MAX> Pfad{};
};
static_assert(std::atomic<bool>::is_always_lock_free);

// A replacement and its staging file, with room to spare.
std::array<Eintrag, 4> Eintraege;

} // namespace

Zwischendateiname::Zwischendateiname(std::string_view Pfad)
{
    if (Pfad.size() >= PATH_MAX)
        return;
    for (std::size_t i = 0; i < Eintraege.size(); ++i) {
        bool Frei = false;
        if (!Eintraege[i].Belegt.compare_exchange_strong(Frei, true))
            continue;
        std::memcpy(Eintraege[i].Pfad.data(), Pfad.data(), Pfad.size());
        Eintraege[i].Pfad[Pfad.size()] = '\0';
        Eintraege[i].Gueltig.store(true);
        Platz = static_cast<int>(i);
        return;
    }
}

Zwischendateiname::Zwischendateiname(Zwischendateiname&& Anderer) noexcept : Platz(std::exchange(Anderer.Platz, -1)) {}

Zwischendateiname& Zwischendateiname::operator=(Zwischendateiname&& Anderer) noexcept
{
    if (this != &Anderer) {
        Austragen();
        Platz = std::exchange(Anderer.Platz, -1);
    }
    return *this;
}

void Zwischendateiname::Austragen()
{
    if (Platz < 0)
        return;
    auto& e = Eintraege[static_cast<std::size_t>(std::exchange(Platz, -1))];
    e.Gueltig.store(false);
    e.Belegt.store(false);
}

void ZwischendateienEntfernen()
{
    for (auto& e : Eintraege)
        if (e.Gueltig.load())
            ::unlink(e.Pfad.data());
}

} // namespace Quadratschrift::Dateien
