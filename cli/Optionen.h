#pragma once

#include "Grundtypen.h"
#include "Suchoptionen.h"
#include "Standardkanaele.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Quadratschrift::Kommandozeile {

// What the command line asks for.
struct Optionen {
    Alphabetmodus Modus = Alphabetmodus::Standardmatrix;
    std::optional<std::string> Schluessel;  // the key text as typed, in the bytes given
    Richtung Verfahren = Richtung::Codieren;
    bool TafelAusgeben = false;
    bool Utf8 = false;
    bool Hilfe = false;
    bool Version = false;
    std::string Eingabe{Dateien::Standardkanal};
    std::string Ausgabe{Dateien::Standardkanal};
    Suchangaben Suche;  // --suchen and --schritte with their options
};

// A command line that can't be run; Text says why, in German.
struct Bedienfehler {
    std::string Text;
};

using Aufruf = std::variant<Optionen, Bedienfehler>;

// Reads the arguments after the program name.
Aufruf ArgumenteLesen(std::span<const char* const> Argumente);

// The one-line synopsis and the full German help, both ending with a line break.
std::string_view Aufrufzeile();
std::string_view Hilfetext();

} // namespace Quadratschrift::Kommandozeile
