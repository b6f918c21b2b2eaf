#pragma once

#include <optional>
#include <string>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

struct Texteingabe {
    std::string Text;                   // Windows-1252, '\n' after each line but maybe the last
    std::optional<std::string> Fehler;  // the message when it can't be read
};

// EINGABE read as a run reads it: by the file rules, a note on what a zero
// byte cuts off, and with -u converted from UTF-8.
Texteingabe TextEinlesen(const Optionen& o);

} // namespace Quadratschrift::Kommandozeile
