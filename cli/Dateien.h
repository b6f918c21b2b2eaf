#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quadratschrift::Kommandozeile {

// The file name that stands for standard input as EINGABE and standard output
// as AUSGABE, and how messages name standard input.
inline constexpr std::string_view Standardkanal = "-";
inline constexpr std::string_view Standardeingabename = "(Standardeingabe)";

// How messages name an input file.
inline std::string_view Eingabename(std::string_view Name)
{
    return Name == Standardkanal ? Standardeingabename : Name;
}

// A failure to read or write, as the message the user sees.
struct Dateifehler {
    std::string Meldung;
};

struct Leseergebnis {
    std::string Bytes;
    std::optional<Dateifehler> Fehler;
};

// The whole content of a file, or of standard input for "-".
Leseergebnis EingabeLesen(const std::string& Name);

// Writes the bytes to standard output for "-", otherwise to the file: a
// regular file is replaced only once the new content is completely on disk,
// so that on any failure it keeps its old content.
std::optional<Dateifehler> AusgabeSchreiben(const std::string& Name, std::string_view Bytes);

// Messages to standard error; their own failures can't be reported anywhere.
void Melden(std::string_view Zeile);

// Removes a half-written temporary file when the program is ended by a
// signal, and turns a closed pipe into a write error.
void SignaleEinrichten();

} // namespace Quadratschrift::Kommandozeile
