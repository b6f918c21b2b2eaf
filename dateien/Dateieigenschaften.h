// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// What a file is beyond its content: owner, group, mode and every extended
// attribute, the access control list among them. A new file that takes the
// place of an old one gets all of it.
class Dateieigenschaften {
public:
    // Those of the file behind Kanal, whose stat is Info; none when not all
    // of them can be read, so they couldn't be carried over whole.
    static std::optional<Dateieigenschaften> Lesen(int Kanal, const struct stat& Info);

    // Gives them to the file behind Kanal, dropping any attribute it has of
    // its own (one inherited from the folder's default list); false when any
    // part can't be set.
    bool Uebertragen(int Kanal) const;

    // For the file itself, once it has been written: writing clears the
    // set-id bits and a file capability, which come back as far as the
    // writer may set them (a file capability only with CAP_SETFCAP).
    void Wiederherstellen(int Kanal) const;

private:
    uid_t Eigentuemer = 0;
    gid_t Gruppe = 0;
    mode_t Rechte = 0;
    std::vector<std::pair<std::string, std::string>> Attribute;
};

} // namespace Quadratschrift::Dateien
