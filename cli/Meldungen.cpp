#include "cli/Meldungen.h"

#include "dateien/Systemaufrufe.h"

#include <string>

#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

void Melden(std::string_view Zeile)
{
    std::string Text(Zeile);
    if (Text.empty() || Text.back() != '\n')
        Text.push_back('\n');
    Dateien::AllesSchreiben(STDERR_FILENO, Text);
}

void NullbyteMelden(std::uint64_t Position)
{
    Melden("Hinweis: Die Eingabe endet am Nullbyte nach Byte " + std::to_string(Position)
           + "; was danach folgt, wird nicht gelesen.");
}

} // namespace Quadratschrift::Kommandozeile
