// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Zaehlfaden.h"

#include "cli/Ausgabefaden.h"
#include "core/Klartext.h"

#include <cstring>

namespace Quadratschrift::Kommandozeile {

Zaehlfaden::Zaehlfaden(Klartextzaehlung& Zaehlung)
    : Zaehlung_(Zaehlung)
    , Mehrere(MehrereProzessoren())
{
}

namespace {

// The UTF-8 bytes are converted in pieces of this size, which stay in the
// count's cache until they are counted.
constexpr std::size_t Stueckgroesse = std::size_t{64} * 1024;

} // namespace

void Zaehlfaden::Ausfuehren(std::string_view Text, bool Schluss, bool BisNullbyte, bool AusUtf8)
{
    if (BisNullbyte)
        if (const void* Null = std::memchr(Text.data(), '\0', Text.size())) {
            Text = Text.substr(0, static_cast<std::size_t>(static_cast<const char*>(Null) - Text.data()));
            Schluss = true;
        }
    if (AusUtf8) {
        if (!Umgewandelt)
            Umgewandelt = std::make_unique_for_overwrite<char[]>(Utf8Leser::Cp1252Hoechstlaenge(Stueckgroesse));
        for (std::size_t i = 0; i < Text.size(); i += Stueckgroesse) {
            // A piece of ASCII is its own text.
            const std::string_view Stueck = Text.substr(i, Stueckgroesse);
            if (Leser.Ruhend() && NurAscii(Stueck)) {
                Leser.Ueberspringen(Stueck, 0);
                Zaehlung_.Zaehlen(Stueck);
                continue;
            }
            const auto Ende = Leser.Umwandeln(Stueck, Umgewandelt.get());
            if (!Ende)
                return;
            Zaehlung_.Zaehlen(std::string_view(Umgewandelt.get(), static_cast<std::size_t>(*Ende - Umgewandelt.get())));
        }
        if (Schluss)
            Zaehlung_.Beenden();
        return;
    }
    Zaehlung_.Zaehlen(Text);
    if (Schluss)
        Zaehlung_.Beenden();
}

void Zaehlfaden::Zaehlen(std::string_view Text, bool Schluss, bool BisNullbyte)
{
    Auftragen(Text, Schluss, BisNullbyte, false);
}

void Zaehlfaden::Utf8Zaehlen(std::string_view Bytes, bool Schluss, bool BisNullbyte)
{
    Auftragen(Bytes, Schluss, BisNullbyte, true);
}

void Zaehlfaden::Auftragen(std::string_view Text, bool Schluss, bool BisNullbyte, bool AusUtf8)
{
    // The first text, and the end, on this thread: an input of one block
    // starts no thread.
    if (!Faden && Mehrere && Begonnen && !Schluss)
        Faden.emplace();
    Begonnen = true;
    if (!Faden) {
        Ausfuehren(Text, Schluss, BisNullbyte, AusUtf8);
        return;
    }
    Faden->Abwarten();
    Faden->Beginnen([this, Text, Schluss, BisNullbyte, AusUtf8] { Ausfuehren(Text, Schluss, BisNullbyte, AusUtf8); });
}

void Zaehlfaden::Warten()
{
    if (Faden)
        Faden->Abwarten();
}

bool Zaehlfaden::Frei() { return !Faden || Faden->Frei(); }

} // namespace Quadratschrift::Kommandozeile
