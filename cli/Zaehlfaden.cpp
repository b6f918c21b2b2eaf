// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Zaehlfaden.h"

#include "cli/Ausgabefaden.h"
#include "cli/Klartext.h"

#include <cstring>

namespace Quadratschrift::Kommandozeile {

Zaehlfaden::Zaehlfaden(Klartextzaehlung& Zaehlung)
    : Zaehlung_(Zaehlung)
{
    if (MehrereProzessoren())
        Faden = OhneSignaleStarten([this] { Zaehlschleife(); });
}

Zaehlfaden::~Zaehlfaden()
{
    if (!Faden.joinable())
        return;
    Warten();
    {
        const std::lock_guard Gesperrt(Sperre);
        Ende = true;
    }
    Geaendert.notify_all();
    Faden.join();
}

void Zaehlfaden::Ausfuehren(std::string_view Text, bool Schluss, bool BisNullbyte)
{
    if (BisNullbyte)
        if (const void* Null = std::memchr(Text.data(), '\0', Text.size())) {
            Text = Text.substr(0, static_cast<std::size_t>(static_cast<const char*>(Null) - Text.data()));
            Schluss = true;
        }
    Zaehlung_.Zaehlen(Text);
    if (Schluss)
        Zaehlung_.Beenden();
}

void Zaehlfaden::Zaehlschleife()
{
    std::unique_lock Gesperrt(Sperre);
    for (;;) {
        Geaendert.wait(Gesperrt, [this] { return Offen || Ende; });
        if (!Offen)
            return;
        const std::string_view Text = Auftrag;
        const bool Schluss = AuftragSchluss;
        const bool BisNullbyte = AuftragBisNullbyte;
        Gesperrt.unlock();
        Ausfuehren(Text, Schluss, BisNullbyte);
        Gesperrt.lock();
        Offen = false;
        Geaendert.notify_all();
    }
}

void Zaehlfaden::Zaehlen(std::string_view Text, bool Schluss, bool BisNullbyte)
{
    if (!Faden.joinable()) {
        Ausfuehren(Text, Schluss, BisNullbyte);
        return;
    }
    std::unique_lock Gesperrt(Sperre);
    Geaendert.wait(Gesperrt, [this] { return !Offen; });
    Auftrag = Text;
    AuftragSchluss = Schluss;
    AuftragBisNullbyte = BisNullbyte;
    Offen = true;
    Geaendert.notify_all();
}

void Zaehlfaden::Warten()
{
    if (!Faden.joinable())
        return;
    std::unique_lock Gesperrt(Sperre);
    Geaendert.wait(Gesperrt, [this] { return !Offen; });
}

bool Zaehlfaden::Frei()
{
    if (!Faden.joinable())
        return true;
    const std::lock_guard Gesperrt(Sperre);
    return !Offen;
}

} // namespace Quadratschrift::Kommandozeile
