// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Meldungen.h"
#include "cli/Suchoptionen.h"

#include "dateien/Standardkanaele.h"

#include "core/Ergebnis.h"
#include "core/Grundtypen.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quadratschrift::Kommandozeile {

// Where the key text comes from. Only -s shows it to other users (in the
// list of processes).
enum class Schluesselherkunft {
    Keine,
    Befehlszeile,  // -s TEXT
    Datei,         // --schluesseldatei DATEI: its first line
    Terminal,      // --schluessel-abfragen: typed on the terminal without echo
    Umgebung,      // QUADRATSCHRIFT_SCHLUESSEL, when none of the others is given
};

// The name of the environment variable that may hold the key.
inline constexpr const char* Schluesselvariable = "QUADRATSCHRIFT_SCHLUESSEL";

// How a message names a way of giving the key: its option or the variable.
const char* Schluesseloption(Schluesselherkunft Herkunft);

// What the command line asks for.
struct Optionen {
    Alphabetmodus Modus = Alphabetmodus::Standardmatrix;
    // The key text as typed, in the bytes given: from -s or the environment
    // once the line is read, from a file or the terminal once it is fetched.
    std::optional<std::string> Schluessel;
    Schluesselherkunft Herkunft = Schluesselherkunft::Keine;
    std::string Schluesseldatei;          // --schluesseldatei
    std::optional<std::string> Wort;       // -w, in Windows-1252 once the line is read whole
    std::optional<std::string> Wortdatei;  // --wortdatei, the file that holds the word
    Quadratschrift::Richtung Richtung = Quadratschrift::Richtung::Codieren;
    bool TafelAusgeben = false;
    bool Utf8 = false;
    bool Leise = false;  // no notes, only errors
    bool Hilfe = false;
    bool Version = false;
    std::string Eingabe{Dateien::Standardkanal};
    std::string Ausgabe{Dateien::Standardkanal};
    Suchangaben Suche;  // --suchen and --schritte with their options
};

// Reads the arguments after the program name. Options may stand anywhere
// among the file names; short ones may be bundled, long ones cut short as
// long as no other option begins the same, and ä, ö, ü in a long one stand
// for ae, oe, ue. A key text that is no key is a mistake of the call, and so
// is a key where the square takes none or no key where it needs one; a
// keyed square without a key on the line takes Umgebungsschluessel (the
// value of QUADRATSCHRIFT_SCHLUESSEL; nullptr or empty: none).
Ergebnis<Optionen, Bedienfehler> ArgumenteLesen(std::span<const char* const> Argumente,
                                                const char* Umgebungsschluessel = nullptr);

// The key text checked as the key prompt would take it: at most 255
// characters and a number. Benennung names it in the message (never the
// text itself, unless it was given on the command line).
Ergebnis<void, Bedienfehler> SchluesselPruefen(const std::string& Text, bool Utf8, const std::string& Benennung);

// Characters as the prompts count them: bytes of Windows-1252, or the code
// points of UTF-8 (every byte that doesn't continue a sequence).
std::size_t Zeichenzahl(std::string_view Text, bool Utf8);

// The -s text in the program's code page, as the key prompt would hold it.
std::string SchluesselInCodepage(const std::string& Text, bool Utf8);

// The synopsis after a wrong call, the German help of one screen and the
// version with its licence, each ending with a line break.
std::string_view Aufrufzeile();
std::string_view Hilfetext();
std::string_view Versionstext();

} // namespace Quadratschrift::Kommandozeile
