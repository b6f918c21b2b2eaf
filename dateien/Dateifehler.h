// SPDX-License-Identifier: GPL-3.0-or-later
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

// Anzeigename is how the message names the file; Ursache, an errno value or
// KeineGewoehnlicheDatei, follows after a colon in the program's own words
// (0: none is known).
inline constexpr int KeineGewoehnlicheDatei = -1;
Dateifehler NichtGeoeffnet(std::string_view Anzeigename, int Ursache = 0);
Dateifehler NichtErstellt(std::string_view Anzeigename, int Ursache = 0);
// A file that became shorter while it was read: what was read of it is no
// whole text.
Dateifehler Verkuerzt(std::string_view Anzeigename);
Dateifehler Schreibfehler(int Ursache = 0);
Dateifehler Kapazitaetsfehler();
Dateifehler Rohrbruch();
// A write error named as the filter names the file of every error, the
// file's name in front ("Datei aus.txt: Stream-Schreibfehler: kein Platz mehr
// auf dem Gerät"); the window's save reports the error alone. Every other
// error names its file already and comes back as it is.
Dateifehler MitDateiname(Dateifehler Fehler, std::string_view Anzeigename);

// The cause of a failure as the program says it, in German and without the
// C library's translations: "keine Berechtigung" for EACCES.
std::string Ursachentext(int Ursache);

// A file name as a message may show it: control characters and bytes that
// aren't UTF-8 written as escapes ("\n", "\033", "\xff", "\\"), so that no
// name can split a message or send sequences to a terminal.
std::string Anzeigbar(std::string_view Name);

} // namespace Quadratschrift::Dateien
