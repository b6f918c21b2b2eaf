#include "Textregeln.h"

#include <cstring>

namespace Quadratschrift {

std::string DateiZuText(std::string_view Bytes)
{
    if (const auto Null = Bytes.find('\0'); Null != std::string_view::npos)
        Bytes = Bytes.substr(0, Null);

    std::string Text;
    Text.reserve(Bytes.size());
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const char c = Bytes[i];
        if (c == '\r') {
            Text.push_back('\n');
            if (i + 1 < Bytes.size() && Bytes[i + 1] == '\n')
                ++i;
        } else {
            Text.push_back(c);
        }
    }
    return Text;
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

std::string ZeilenZuDatei(const std::vector<std::string>& Zeilen)
{
    std::string Bytes;
    std::size_t Groesse = 0;
    for (const auto& Zeile : Zeilen)
        Groesse += Zeile.size() + 2;
    Bytes.reserve(Groesse);
    for (const auto& Zeile : Zeilen) {
        Bytes += Zeile;
        Bytes += "\r\n";
    }
    return Bytes;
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
