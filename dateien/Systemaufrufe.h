// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The library's own small wrappers around the system calls it repeats.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include <sys/types.h>

namespace Quadratschrift::Dateien {

// Calls Aufruf with the arguments again for as long as a signal interrupts
// it (-1 with EINTR), as every call of the library's is called.
template <typename Aufruf, typename... Werte>
auto Wiederholt(Aufruf Funktion, Werte... Argumente)
{
    for (;;) {
        const auto Ergebnis = Funktion(Argumente...);
        if (Ergebnis != -1 || errno != EINTR)
            return Ergebnis;
    }
}

// An open descriptor, closed with its owner.
class Deskriptor {
public:
    Deskriptor() = default;
    explicit Deskriptor(int Nummer) : Nummer(Nummer) {}
    Deskriptor(Deskriptor&& Anderer) noexcept : Nummer(std::exchange(Anderer.Nummer, -1)) {}
    Deskriptor& operator=(Deskriptor&& Anderer) noexcept;
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() { Schliessen(); }

    int operator*() const { return Nummer; }
    bool Gueltig() const { return Nummer >= 0; }
    // Gives the descriptor up without closing it: someone else owns it now.
    int Freigeben() { return std::exchange(Nummer, -1); }
    // Closes now; false when close reports that written data didn't arrive.
    bool Schliessen();

private:
    int Nummer = -1;
};

// Writes all bytes, again after a signal and after waiting on a descriptor
// that doesn't block. 0, or the errno of the failure.
int AllesSchreiben(int Kanal, std::string_view Bytes);
int AllesSchreibenAn(int Kanal, std::string_view Bytes, std::uint64_t Stelle);

// At most Groesse bytes, again after a signal: the number read, 0 at the end,
// -1 with errno on a failure.
ssize_t Lesen(int Kanal, char* Puffer, std::size_t Groesse);
ssize_t LesenAn(int Kanal, char* Puffer, std::size_t Groesse, std::uint64_t Stelle);

// Makes the data durable. A file system without that answers EINVAL; its
// data is as safe as it gets.
bool Sichern(int Kanal);

} // namespace Quadratschrift::Dateien
