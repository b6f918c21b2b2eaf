#include "Texteingabe.h"

#include "Dateien.h"
#include "Lauf.h"
#include "Optionen.h"

#include "Codepage.h"
#include "Textregeln.h"

namespace Quadratschrift::Kommandozeile {

Texteingabe TextEinlesen(const Optionen& o)
{
    auto Eingabe = EingabeLesen(o.Eingabe);
    if (Eingabe.Fehler)
        return {{}, Eingabe.Fehler->Meldung};
    if (const auto Null = Eingabe.Bytes.find('\0'); Null != std::string::npos && Null + 1 < Eingabe.Bytes.size())
        Melden("Hinweis: Die Eingabe endet am Nullbyte nach Byte " + std::to_string(Null) + "; die übrigen "
               + std::to_string(Eingabe.Bytes.size() - Null - 1) + " Bytes werden nicht gelesen.");
    std::string Text = DateiZuText(Eingabe.Bytes);
    if (!o.Utf8)
        return {std::move(Text), std::nullopt};

    constexpr std::string_view Bytereihenfolge = "\xEF\xBB\xBF";
    std::string_view Ohne(Text);
    if (Ohne.starts_with(Bytereihenfolge))
        Ohne.remove_prefix(Bytereihenfolge.size());
    auto Umgewandelt = Utf8ZuCp1252(Ohne);
    if (Umgewandelt.Fehler)
        return {{}, Umwandlungsmeldung(Ohne, *Umgewandelt.Fehler, Eingabename(o.Eingabe))};
    return {std::move(Umgewandelt.Text), std::nullopt};
}

} // namespace Quadratschrift::Kommandozeile
