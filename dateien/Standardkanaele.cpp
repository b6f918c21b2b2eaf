#include "dateien/Standardkanaele.h"

#include "dateien/Systemaufrufe.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

std::array<bool, 3> Geschlossen{};

} // namespace

std::string_view Eingabename(std::string_view Name)
{
    return Name == Standardkanal ? Standardeingabename : Name;
}

std::string_view Ausgabename(std::string_view Name)
{
    return Name == Standardkanal ? Standardausgabename : Name;
}

void StandardkanaeleSichern()
{
    for (int Kanal = 0; Kanal < 3; ++Kanal) {
        if (::fcntl(Kanal, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is this one, as the lower ones are open;
        // should it not be, the channel takes a copy.
        Deskriptor Ersatz(::open("/dev/null", O_RDWR | O_NOCTTY));
        if (Ersatz.Gueltig() && *Ersatz == Kanal)
            Ersatz.Freigeben();
        else if (Ersatz.Gueltig())
            ::dup2(*Ersatz, Kanal);
        Geschlossen[static_cast<std::size_t>(Kanal)] = true;
    }
}

bool KanalOffen(int Kanal)
{
    if (Kanal >= 0 && Kanal < 3 && Geschlossen[static_cast<std::size_t>(Kanal)])
        return false;
    return ::fcntl(Kanal, F_GETFD) >= 0;
}

} // namespace Quadratschrift::Dateien
