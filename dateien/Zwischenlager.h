// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Systemaufrufe.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quadratschrift::Dateien {

// The new text of a file that is overwritten in place, held until it is
// complete: in memory while it is small, then in an unnamed file in the
// user's temporary folder, which nothing can leave behind.
class Zwischenlager {
public:
    static constexpr std::size_t Speichergrenze = std::size_t{1} << 20;

    // 0, or the errno of the failure.
    int Anfuegen(std::string_view Bytes);
    std::uint64_t Groesse() const { return Laenge; }
    // Hands the whole text to Nehmen, piece by piece; false when it can't be
    // read back or Nehmen refuses a piece.
    bool Abgeben(const std::function<bool(std::string_view)>& Nehmen) const;

    // Gives the text a name of its own, Name in the folder Ordner, as a file
    // of the user's alone: its unnamed file linked in where it has one on
    // that file system, otherwise written into a new file. False with errno
    // set; then nothing is left there.
    bool Ablegen(int Ordner, const std::string& Name) const;
    // The folder of its unnamed file, opened; not valid while it has none.
    Deskriptor Lagerordner() const;

private:
    std::string Speicher;
    Deskriptor Datei;
    std::string Ordnerpfad;  // of Datei
    std::uint64_t Laenge = 0;
};

// The first Laenge bytes of the file behind Kanal, handed to Nehmen piece by
// piece as Zwischenlager::Abgeben hands them.
bool StueckweiseAbgeben(int Kanal, std::uint64_t Laenge, const std::function<bool(std::string_view)>& Nehmen);

} // namespace Quadratschrift::Dateien
