// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Meldungen.h"
#include "cli/Suchoptionen.h"

#include "dateien/Standardkanaele.h"

#include "core/Ergebnis.h"
#include "core/Grundtypen.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quadratschrift::Kommandozeile {

// What the command line asks for.
struct Optionen {
    Alphabetmodus Modus = Alphabetmodus::Standardmatrix;
    std::optional<std::string> Schluessel;  // the key text as typed, in the bytes given
    std::optional<std::string> Wort;        // -w, in Windows-1252 once the line is read whole
    std::optional<std::string> Wortdatei;   // --wortdatei, the file that holds the word
    Quadratschrift::Richtung Richtung = Quadratschrift::Richtung::Codieren;
    bool TafelAusgeben = false;
    bool Utf8 = false;
    bool Leise = false;  // no note on characters left as they were
    bool Hilfe = false;
    bool Version = false;
    std::string Eingabe{Dateien::Standardkanal};
    std::string Ausgabe{Dateien::Standardkanal};
    Suchangaben Suche;  // --suchen and --schritte with their options
};

// Reads the arguments after the program name. Options may stand anywhere
// among the file names; short ones may be bundled, long ones cut short as
// long as no other option begins the same. A key text that is no key is a
// mistake of the call.
Ergebnis<Optionen, Bedienfehler> ArgumenteLesen(std::span<const char* const> Argumente);

// The -s text in the program's code page, as the key prompt would hold it.
std::string SchluesselInCodepage(const std::string& Text, bool Utf8);

// The one-line synopsis and the full German help, both ending with a line break.
std::string_view Aufrufzeile();
std::string_view Hilfetext();

} // namespace Quadratschrift::Kommandozeile
