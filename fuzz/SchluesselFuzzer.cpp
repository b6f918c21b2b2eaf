// SPDX-License-Identifier: GPL-3.0-or-later
// Any key text: the conversion never fails and agrees with a second reading of
// the two number forms, one that leaves the arithmetic to std::from_chars.

#include "Pruefen.h"
#include "core/Schluessel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Quadratschrift {
namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

bool IstHexziffer(char c) { return IstZiffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

template <typename Zahl>
std::optional<Zahl> Lesen(std::string_view Text, int Basis)
{
    Zahl Wert{};
    const char* const Ende = Text.data() + Text.size();
    const auto [Bis, Fehler] = std::from_chars(Text.data(), Ende, Wert, Basis);
    if (Fehler != std::errc{} || Bis != Ende)
        return std::nullopt;
    return Wert;
}

std::optional<std::int32_t> Nachlesen(std::string_view Text)
{
    Text.remove_prefix(std::min(Text.find_first_not_of(' '), Text.size()));

    std::size_t Praefix = 0;
    if (Text.starts_with("0x") || Text.starts_with("0X"))
        Praefix = 2;
    else if (Text.starts_with('$') || Text.starts_with('x') || Text.starts_with('X'))
        Praefix = 1;
    if (Praefix > 0) {
        std::string_view Hex = Text.substr(Praefix);
        if (Hex.empty() || !std::all_of(Hex.begin(), Hex.end(), IstHexziffer))
            return std::nullopt;
        Hex.remove_prefix(std::min(Hex.find_first_not_of('0'), Hex.size() - 1));
        if (Hex.size() > 8)
            return std::nullopt;
        const auto Muster = Lesen<std::uint32_t>(Hex, 16);
        Pruefen(Muster.has_value(), "eight hex digits fit into 32 bits");
        return std::bit_cast<std::int32_t>(*Muster);
    }

    // from_chars takes a minus sign but no plus sign, and a sign only once.
    std::string_view Ziffern = Text;
    if (Text.starts_with('+')) {
        Text.remove_prefix(1);
        Ziffern = Text;
    } else if (Text.starts_with('-')) {
        Ziffern = Text.substr(1);
    }
    if (Ziffern.empty() || !std::all_of(Ziffern.begin(), Ziffern.end(), IstZiffer))
        return std::nullopt;
    return Lesen<std::int32_t>(Text, 10);  // out of range gives nothing
}

} // namespace
} // namespace Quadratschrift

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Daten, std::size_t Groesse)
{
    using namespace Quadratschrift;
    const std::string_view Text(reinterpret_cast<const char*>(Daten), Groesse);

    const auto Wert = SchluesselUmwandeln(Text);
    Pruefen(Wert == Nachlesen(Text), "the conversion agrees with from_chars");
    Pruefen(Startwert(Text) == Wert.value_or(Standardschluessel), "an invalid key seeds with the default key");
    if (Wert) {
        const auto Dezimal = std::to_string(*Wert);
        Pruefen(SchluesselUmwandeln(Dezimal) == Wert, "a value written in decimal reads back");
        std::array<char, 8> Ziffern{};
        const auto Ende = std::to_chars(Ziffern.begin(), Ziffern.end(), std::bit_cast<std::uint32_t>(*Wert), 16).ptr;
        Pruefen(SchluesselUmwandeln("0x" + std::string(Ziffern.begin(), Ende)) == Wert,
                "the value's 32-bit pattern written in hexadecimal reads back");
    }
    return 0;
}
