// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Dateieigenschaften.h"
#include "dateien/Systemaufrufe.h"

#include <algorithm>
#include <cerrno>
#include <functional>

#include <sys/xattr.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// Reads a value whose size is only known by asking: Abfrage(nullptr, 0)
// tells the size, then the value is read; a value that grew meanwhile is
// asked for again.
std::optional<std::string> Abfragen(const std::function<ssize_t(char*, std::size_t)>& Abfrage)
{
    for (;;) {
        const ssize_t Groesse = Abfrage(nullptr, 0);
        if (Groesse <= 0)
            return Groesse == 0 ? std::optional<std::string>(std::string()) : std::nullopt;
        std::string Wert(static_cast<std::size_t>(Groesse), '\0');
        const ssize_t n = Abfrage(Wert.data(), Wert.size());
        if (n >= 0) {
            Wert.resize(static_cast<std::size_t>(n));
            return Wert;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The names in a list as listxattr gives it: each ended by a zero byte.
std::vector<std::string> Namen(const std::string& Liste)
{
    std::vector<std::string> Ergebnis;
    for (std::size_t i = 0; i < Liste.size();) {
        const std::size_t Ende = std::min(Liste.find('\0', i), Liste.size());
        if (Ende > i)
            Ergebnis.push_back(Liste.substr(i, Ende - i));
        i = Ende + 1;
    }
    return Ergebnis;
}

bool OhneAttribute(int Fehler) { return Fehler == ENOTSUP; }

} // namespace

std::optional<Dateieigenschaften> Dateieigenschaften::Lesen(int Kanal, const struct stat& Info)
{
    Dateieigenschaften e;
    e.Eigentuemer = Info.st_uid;
    e.Gruppe = Info.st_gid;
    e.Rechte = Info.st_mode & 07777;

    const auto Liste = Abfragen([&](char* Puffer, std::size_t Groesse) {
        return Wiederholt(::flistxattr, Kanal, Puffer, Groesse);
    });
    if (!Liste)
        return OhneAttribute(errno) ? std::optional(e) : std::nullopt;
    for (auto& Name : Namen(*Liste)) {
        auto Wert = Abfragen([&](char* Puffer, std::size_t Groesse) {
            return Wiederholt(::fgetxattr, Kanal, Name.c_str(), Puffer, Groesse);
        });
        if (!Wert) {
            if (errno == ENODATA)  // removed meanwhile
                continue;
            return std::nullopt;
        }
        e.Attribute.emplace_back(std::move(Name), std::move(*Wert));
    }
    return e;
}

bool Dateieigenschaften::Uebertragen(int Kanal) const
{
    // Owner first: a change of owner clears the set-id bits, which the mode
    // then sets again. The mode before the list: fchmod rewrites its mask.
    if (Wiederholt(::fchown, Kanal, Eigentuemer, Gruppe) != 0 || Wiederholt(::fchmod, Kanal, Rechte) != 0)
        return false;

    const auto Eigene = Abfragen([&](char* Puffer, std::size_t Groesse) {
        return Wiederholt(::flistxattr, Kanal, Puffer, Groesse);
    });
    if (!Eigene && !OhneAttribute(errno))
        return false;
    for (const auto& Name : Eigene ? Namen(*Eigene) : std::vector<std::string>{}) {
        const bool Bekannt = std::any_of(Attribute.begin(), Attribute.end(),
                                         [&](const auto& Attribut) { return Attribut.first == Name; });
        if (!Bekannt && Wiederholt(::fremovexattr, Kanal, Name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    for (const auto& [Name, Wert] : Attribute)
        if (Wiederholt(::fsetxattr, Kanal, Name.c_str(), Wert.data(), Wert.size(), 0) != 0)
            return false;

    // Setting the list may have cleared the set-group-id bit.
    struct stat Info {};
    if (Wiederholt(::fstat, Kanal, &Info) != 0)
        return false;
    if ((Info.st_mode & 07777) != Rechte && (Wiederholt(::fchmod, Kanal, Rechte) != 0 || Wiederholt(::fstat, Kanal, &Info) != 0))
        return false;
    return (Info.st_mode & 07777) == Rechte;
}

void Dateieigenschaften::Wiederherstellen(int Kanal) const
{
    struct stat Info {};
    if (Wiederholt(::fstat, Kanal, &Info) == 0 && (Info.st_mode & 07777) != Rechte)
        Wiederholt(::fchmod, Kanal, Rechte);
    for (const auto& [Name, Wert] : Attribute)
        if (Wiederholt(::fgetxattr, Kanal, Name.c_str(), nullptr, 0) < 0 && errno == ENODATA)
            Wiederholt(::fsetxattr, Kanal, Name.c_str(), Wert.data(), Wert.size(), XATTR_CREATE);
}

} // namespace Quadratschrift::Dateien
