// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Textregeln.h"

#include <cstring>

namespace Quadratschrift {

std::string DateiZuText(std::string_view Bytes)
{
    std::string Text;
    Text.reserve(Bytes.size());
    Zeilenenden Regeln;
    Regeln.Anfuegen(Bytes, Text);
    return Text;
}

void Zeilenenden::Anfuegen(std::string_view Bytes, std::string& Text)
{
    if (Beendet() || Bytes.empty())
        return;
    if (const void* Null = std::memchr(Bytes.data(), '\0', Bytes.size())) {
        Bytes = Bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(Null) - Bytes.data()));
        NullbyteStelle = Gelesen + Bytes.size();
    }
    Gelesen += Bytes.size();
    if (Bytes.empty())
        return;
    if (NachCr && Bytes.front() == '\n')
        Bytes.remove_prefix(1);
    NachCr = false;

    while (!Bytes.empty()) {
        const void* Cr = std::memchr(Bytes.data(), '\r', Bytes.size());
        if (Cr == nullptr) {
            Text.append(Bytes);
            return;
        }
        const auto Stelle = static_cast<std::size_t>(static_cast<const char*>(Cr) - Bytes.data());
        Text.append(Bytes.substr(0, Stelle));
        Text.push_back('\n');
        Bytes.remove_prefix(Stelle + 1);
        if (Bytes.empty())
            NachCr = true;
        else if (Bytes.front() == '\n')
            Bytes.remove_prefix(1);
    }
}

std::vector<std::string_view> TextZuZeilen(std::string_view Text)
{
    std::vector<std::string_view> Zeilen;
    while (!Text.empty()) {
        const auto Umbruch = Text.find('\n');
        Zeilen.push_back(Text.substr(0, Umbruch));
        if (Umbruch == std::string_view::npos)
            break;
        Text.remove_prefix(Umbruch + 1);
    }
    return Zeilen;
}

std::string TextZuDatei(std::string_view Text)
{
    std::string Bytes;
    Bytes.reserve(Text.size() + Text.size() / 8 + 16);
    while (!Text.empty()) {
        const auto Umbruch = Text.find('\n');
        if (Umbruch == std::string_view::npos) {
            Bytes.append(Text);
            break;
        }
        Bytes.append(Text.substr(0, Umbruch));
        Bytes.append("\r\n");
        Text.remove_prefix(Umbruch + 1);
    }
    return Bytes;
}

} // namespace Quadratschrift
