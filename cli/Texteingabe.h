// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Meldungen.h"

#include "dateien/Textquelle.h"

#include "core/Codepage.h"
#include "core/Ergebnis.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Quadratschrift::Kommandozeile {

struct Optionen;

// EINGABE read as a run reads it, a piece at a time: by the file rules,
// with -u converted from UTF-8, and without -u noted when it looks like
// UTF-8. The text is Windows-1252, with '\n' after each line but maybe the
// last.
class Texteingabe {
public:
    static Ergebnis<Texteingabe, Lauffehler> Oeffnen(const Optionen& o);

    // Appends the next piece to Text; false once the text has ended or
    // failed, with what was appended by that call still in it.
    bool Lesen(std::string& Text);
    // Once no more is read: the failure that ended the reading, or else the
    // note on what a zero byte cut off is given. Vorzeitig: the caller
    // stopped when it had what it needs, so what came after that in the
    // last piece doesn't count.
    Ergebnis<void, Lauffehler> Abschliessen(bool Vorzeitig = false);

private:
    Texteingabe(Dateien::Textquelle Quelle, std::string Quellname, bool Utf8)
        : Quelle(std::move(Quelle)), Quellname(std::move(Quellname)), Utf8(Utf8)
    {
    }

    Dateien::Textquelle Quelle;
    std::string Quellname;
    bool Utf8;
    Utf8Leser Leser{Utf8Leser::Bytereihenfolge::Uebergehen};
    std::string Roh;  // the bytes of a piece, before -u converts them
    std::optional<Umwandlungsfehler> Falsch;
    Utf8Vermutung Vermutung;
};

// The whole text of EINGABE, or no more than its first Hoechstens
// characters ('\n' counted) when the caller needs only those: the rest is
// not read at all.
Ergebnis<std::string, Lauffehler> TextEinlesen(const Optionen& o, std::size_t Hoechstens = SIZE_MAX);

} // namespace Quadratschrift::Kommandozeile
