#pragma once

#include <string>
#include <string_view>

namespace Quadratschrift::Dateien {

// A text file that can't be read or written, and the message for the user.
// The message has no final full stop: the window's error report adds it, and
// the filter adds it when it prints.
struct Dateifehler {
    enum class Art {
        Oeffnen,           // the file can't be opened or read
        Erstellen,         // the file can't be created or replaced
        Schreiben,         // the text can't be written completely
        Kapazitaet,        // the text is too large for the input box
        KanalGeschlossen,  // the reader of a pipe has gone
    };
    Art Fehlerart;
    std::string Meldung;
};

// Anzeigename is how the message names the file.
Dateifehler NichtGeoeffnet(std::string_view Anzeigename);
Dateifehler NichtErstellt(std::string_view Anzeigename);
Dateifehler Schreibfehler();
Dateifehler Kapazitaetsfehler();
Dateifehler Rohrbruch();

} // namespace Quadratschrift::Dateien
