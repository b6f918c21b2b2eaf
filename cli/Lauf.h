#pragma once

#include "cli/Meldungen.h"

#include "core/Ergebnis.h"

#include <functional>
#include <string>
#include <string_view>

namespace Quadratschrift {
class Zeichentafel;
struct Umwandlungsfehler;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;
class Klartextzaehlung;

using Warnung = std::function<void(std::string_view)>;

// The table for the chosen mode, built from the -s key text as the key
// prompt would; a key given for the standard matrix is noted to Warnen.
Zeichentafel TafelBauen(const Optionen& o, const Warnung& Warnen);

// The bordered table as file bytes: one row of N + 2 characters per line.
std::string TafelAlsDatei(const Zeichentafel& Tafel, bool Utf8);

// The failure of UTF-8 input that can't be converted, with line and column.
Lauffehler Umwandlungsmeldung(const Umwandlungsfehler& Fehler, std::string_view Quelle);

// Where the run gets its text and puts its result. Lesen appends the next
// piece of text ('\n' between lines, no zero byte) and returns false once
// there is no more, or when reading fails (its caller knows which); what it
// appended with that last call still counts. Schreiben takes the next bytes
// of AUSGABE and returns false when they can't be written.
using Leser = std::function<bool(std::string&)>;
using Schreiber = std::function<bool(std::string_view)>;

// The text from Lesen transformed line by line, as file bytes to Schreiben
// (every line with CR LF, UTF-8 with -u), a piece at a time in buffers
// reused from piece to piece. It fails for a text that isn't UTF-8 or
// doesn't fit Windows-1252 (then the lines before it may have gone out
// already). When Schreiben fails, the run stops at once and succeeds: the
// failure is Schreiben's to keep. Quelle names the input in messages.
// Zaehlung, when given, counts what the run leaves as it was.
Ergebnis<void, Lauffehler> TextBearbeiten(const Leser& Lesen, const Schreiber& Schreiben, const Zeichentafel& Tafel,
                                          const Optionen& o, std::string_view Quelle,
                                          Klartextzaehlung* Zaehlung = nullptr);

} // namespace Quadratschrift::Kommandozeile
