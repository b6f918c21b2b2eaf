#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quadratschrift {
class Zeichentafel;
struct Umwandlungsfehler;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;

using Warnung = std::function<void(std::string_view)>;

// The table for the chosen mode, built from the -s key text as the key
// prompt would; a key text that is no valid number is reported to Warnen.
Zeichentafel TafelBauen(const Optionen& o, const Warnung& Warnen);

// The bordered table as file bytes: one row of N + 2 characters per line.
std::string TafelAlsDatei(const Zeichentafel& Tafel, bool Utf8);

// The message for UTF-8 input that can't be converted, with line and column.
std::string Umwandlungsmeldung(std::string_view Text, const Umwandlungsfehler& Fehler, std::string_view Quelle);

struct Laufergebnis {
    std::string Bytes;                 // what goes to AUSGABE
    std::optional<std::string> Fehler; // set when nothing may be written
};

// The file bytes of EINGABE, transformed line by line into the file bytes
// of AUSGABE. Quelle names the input in messages.
Laufergebnis TextBearbeiten(std::string Eingabebytes, const Zeichentafel& Tafel, const Optionen& o,
                            std::string_view Quelle);

} // namespace Quadratschrift::Kommandozeile
