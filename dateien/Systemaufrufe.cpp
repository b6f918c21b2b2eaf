// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Systemaufrufe.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// No single call asks for more than the kernel takes at once.
constexpr std::size_t Hoechstens = std::size_t{1} << 30;

// Called right after a failed call, while errno is still that call's. False leaves errno as it
// was, for the caller to report; true means the call is worth repeating.
bool Warten(int Kanal, short Ereignis)
{
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        return false;
    // No timeout: this waits as long as it takes. What poll returns isn't looked at, since the
    // repeated call comes back here if it still can't go on.
    pollfd Abfrage{Kanal, Ereignis, 0};
    ::poll(&Abfrage, 1, -1);
    return true;
}

} // namespace

Deskriptor& Deskriptor::operator=(Deskriptor&& Anderer) noexcept
{
    // Moved onto itself, the descriptor would be closed and its number lost.
    if (this != &Anderer) {
        Schliessen();
        Nummer = std::exchange(Anderer.Nummer, -1);
    }
    return *this;
}

bool Deskriptor::Schliessen()
{
    if (Nummer < 0)
        return true;
    // Linux frees the number even when close fails, so it is never retried.
    return ::close(std::exchange(Nummer, -1)) == 0 || errno == EINTR;
}

int AllesSchreiben(int Kanal, std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t n = ::write(Kanal, Bytes.data(), std::min(Bytes.size(), Hoechstens));
        if (n < 0) {
            if (errno == EINTR || Warten(Kanal, POLLOUT))
                continue;
            return errno;
        }
        // Nothing taken of a request that wasn't empty: repeating it could go on for ever, so it
        // counts as a failure.
        if (n == 0)
            return EIO;
        Bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Unlike AllesSchreiben it doesn't wait: EAGAIN is returned as a failure.
int AllesSchreibenAn(int Kanal, std::string_view Bytes, std::uint64_t Stelle)
{
    while (!Bytes.empty()) {
        const ssize_t n = ::pwrite(Kanal, Bytes.data(), std::min(Bytes.size(), Hoechstens), static_cast<off_t>(Stelle));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        Bytes.remove_prefix(static_cast<std::size_t>(n));
        // A call may write less than asked: of 10 bytes for place 100, 4 written leave 6 for place
        // 104.
        Stelle += static_cast<std::uint64_t>(n);
    }
    return 0;
}

ssize_t Lesen(int Kanal, char* Puffer, std::size_t Groesse)
{
    for (;;) {
        const ssize_t n = ::read(Kanal, Puffer, std::min(Groesse, Hoechstens));
        // EINTR is tested first, so an interrupted read is repeated without waiting.
        if (n >= 0 || (errno != EINTR && !Warten(Kanal, POLLIN)))
            return n;
    }
}

ssize_t LesenAn(int Kanal, char* Puffer, std::size_t Groesse, std::uint64_t Stelle)
{
    for (;;) {
        const ssize_t n = ::pread(Kanal, Puffer, std::min(Groesse, Hoechstens), static_cast<off_t>(Stelle));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool Sichern(int Kanal) { return Wiederholt(::fsync, Kanal) == 0 || errno == EINVAL; }

} // namespace Quadratschrift::Dateien
