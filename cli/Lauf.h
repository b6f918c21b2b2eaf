// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Meldungen.h"

#include "dateien/Dateifehler.h"
#include "dateien/Textquelle.h"

#include "core/Ergebnis.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace Quadratschrift {
class Klartextzaehlung;
class Zeichentafel;
struct Umwandlungsfehler;
}

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// The table for the chosen mode, built from the key text as the key prompt
// would.
Zeichentafel TafelBauen(const Optionen& o);

// The bordered table as file bytes: one row of N + 2 characters per line.
std::string TafelAlsDatei(const Zeichentafel& Tafel, bool Utf8);

// The failure of UTF-8 input that can't be converted, with line and column.
Lauffehler Umwandlungsmeldung(const Umwandlungsfehler& Fehler, std::string_view Quelle);

// Why a run stopped: a file that couldn't be read or written, as the file
// library words it, or a text that couldn't be converted.
using Laufstopp = std::variant<Dateien::Dateifehler, Lauffehler>;

// Where a run puts its bytes: false when they can't be written (the failure
// is the writer's to keep).
using Schreiber = std::function<bool(std::string_view)>;
// Where the run over a text puts its result: the next bytes of AUSGABE, or
// the failure to write them.
using Zielschreiber = std::function<Ergebnis<void, Dateien::Dateifehler>(std::string_view)>;

// The run takes its blocks in parts of this size: small enough that a
// part, its conversion from UTF-8, its result and that result's conversion
// back stay in the processor's cache together.
inline constexpr std::size_t Standardteilgroesse = std::size_t{64} * 1024;

// The input as the run reads it: Lesen hands the next block to Bearbeiten,
// false at the end or on a failure to read, which Ausgang then gives.
struct Blockfolge {
    std::function<bool(const Dateien::Textquelle::Bytefolge& Bearbeiten)> Lesen;
    std::function<Ergebnis<void, Dateien::Dateifehler>()> Ausgang;
};

// The bytes of Quelle transformed line by line in one pass, as file bytes to
// Schreiben (every line with CR LF, UTF-8 with -u), written by a thread of
// their own while the next ones are computed. It stops at the first
// failure: a failed read comes first (it may cut a UTF-8 sequence in two),
// then a failed write; a text that isn't UTF-8 or doesn't fit
// Windows-1252 comes last, after the note on a zero byte that ended the
// text. The lines before a failure may have gone out already: under -u,
// those before the part that holds the fault. Quellname names the input in
// messages. Zaehlung, when given, counts what the run leaves as it was.
// Without -u, the note that the input looks like UTF-8 is given on its
// first block.
Ergebnis<void, Laufstopp> TextBearbeiten(Dateien::Textquelle& Quelle, const Zielschreiber& Schreiben,
                                         const Zeichentafel& Tafel, const Optionen& o, std::string_view Quellname,
                                         Klartextzaehlung* Zaehlung = nullptr);
// The same for any input, taken in parts of Teilgroesse bytes.
Ergebnis<void, Laufstopp> BloeckeBearbeiten(const Blockfolge& Bloecke, const Zielschreiber& Schreiben,
                                            const Zeichentafel& Tafel, const Optionen& o, std::string_view Quellname,
                                            Klartextzaehlung* Zaehlung, std::size_t Teilgroesse);

} // namespace Quadratschrift::Kommandozeile
