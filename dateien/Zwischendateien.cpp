// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Zwischendateien.h"
#include "dateien/Systemaufrufe.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// A signal handler can't follow a pointer into a string that may be freed
// meanwhile, so each name is copied into a place of its own.
struct Eintrag {
    // Belegt claims the place for one owner, Gueltig tells the handler that the rest is filled in;
    // with one flag for both it could read a half-copied name.
    std::atomic<bool> Belegt{false};
    std::atomic<bool> Gueltig{false};
    std::atomic<int> Ordner{-1};
    std::atomic<bool> Gebunden{false};  // to the file of Geraet and Inode
    std::atomic<dev_t> Geraet{0};
    std::atomic<ino_t> Inode{0};
    std::array<char, NAME_MAX + 1> Name{};
};
// An atomic that takes a lock could hang the handler when the signal interrupts the thread holding
// it.
static_assert(std::atomic<bool>::is_always_lock_free);

// A replacement and its staging file, with room to spare.
std::array<Eintrag, 4> Eintraege;

} // namespace

// Where the name is too long or all four places are taken, Platz stays -1: the signal handler
// doesn't know the file then, and Austragen does nothing.
Zwischendateiname::Zwischendateiname(int Ordner, std::string_view Name, const struct stat* Datei)
{
    if (Name.size() > NAME_MAX)
        return;
    for (std::size_t i = 0; i < Eintraege.size(); ++i) {
        // Set anew each round, as a failed exchange writes true into it and the next one would
        // then accept a taken place.
        bool Frei = false;
        if (!Eintraege[i].Belegt.compare_exchange_strong(Frei, true))
            continue;
        std::memcpy(Eintraege[i].Name.data(), Name.data(), Name.size());
        Eintraege[i].Name[Name.size()] = '\0';
        Eintraege[i].Ordner.store(Ordner);
        Eintraege[i].Gebunden.store(Datei != nullptr);
        if (Datei != nullptr) {
            Eintraege[i].Geraet.store(Datei->st_dev);
            Eintraege[i].Inode.store(Datei->st_ino);
        }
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
    // Gueltig falls before Belegt, as a new owner may start writing into the place as soon as it
    // is free.
    e.Gueltig.store(false);
    e.Belegt.store(false);
}

void ZwischendateienEntfernen()
{
    for (auto& e : Eintraege) {
        if (!e.Gueltig.load())
            continue;
        struct stat Jetzt {};
        // An entry bound to a file is skipped when its name is gone or stands for another file.
        // Links aren't followed, so a symbolic link to the file doesn't pass for it.
        if (e.Gebunden.load()
            && (Wiederholt(::fstatat, e.Ordner.load(), e.Name.data(), &Jetzt, AT_SYMLINK_NOFOLLOW) != 0
                || Jetzt.st_dev != e.Geraet.load() || Jetzt.st_ino != e.Inode.load()))
            continue;
        Wiederholt(::unlinkat, e.Ordner.load(), e.Name.data(), 0);
    }
}

} // namespace Quadratschrift::Dateien
