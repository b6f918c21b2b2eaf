// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quadratschrift::Dateien {

// A piece of a regular file mapped into memory, so that the filter reads it
// without the kernel copying it first. Only one at a time.
//
// A file that another program shortens while a piece of it is mapped would
// end the program by SIGBUS when the lost part is read. Abbildschutz turns
// that into what a failed read gives: the message that the file was made
// shorter while it was read, once, exit status 1, and no temporary left;
// AUSGABE keeps its old content.
class Dateiabbild {
public:
    // Maps Laenge bytes from Stelle; Gueltig() says whether it worked.
    Dateiabbild(int Kanal, std::uint64_t Stelle, std::size_t Laenge, std::string_view Anzeigename);
    ~Dateiabbild();
    Dateiabbild(const Dateiabbild&) = delete;
    Dateiabbild& operator=(const Dateiabbild&) = delete;

    bool Gueltig() const { return Anfang != nullptr; }
    std::string_view Bytes() const { return {Anfang, Laenge}; }

private:
    const char* Anfang = nullptr;
    std::size_t Laenge = 0;
};

// Installs the SIGBUS handler that Dateiabbild relies on; the filter calls it
// once at start. A SIGBUS outside a mapped piece keeps its default.
// Vorsilbe starts the message, as it starts the program's others.
void AbbildschutzEinrichten(std::string_view Vorsilbe = {});

} // namespace Quadratschrift::Dateien
