// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Dateieigenschaften.h"
#include "dateien/Dateiort.h"
#include "dateien/Systemaufrufe.h"
#include "dateien/Zielart.h"
#include "dateien/Zwischenlager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quadratschrift::Dateien {

// A regular file written in place, where a new file couldn't take its place
// and be what it is. The old content is touched only once the new text is
// complete and its room in the file is reserved.
class Ueberschreibung final : public Zielart {
public:
    // Datei: the file, open for writing; Alt: what it is, set again after
    // writing where known; Ort: where it has its name, if known.
    Ueberschreibung(Deskriptor Datei, std::optional<Dateieigenschaften> Alt, std::optional<Dateiort> Ort,
                    std::string Anzeigename)
        : Datei(std::move(Datei)), Alt(std::move(Alt)), Ort(std::move(Ort)), Anzeigename(std::move(Anzeigename))
    {
    }

    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override;
    Ergebnis<void, Dateifehler> Abschliessen() override;

private:
    Deskriptor Datei;
    std::optional<Dateieigenschaften> Alt;
    std::optional<Dateiort> Ort;
    std::string Anzeigename;
    Zwischenlager Lager;
};

// Hands a text of known length to Nehmen, piece by piece; false when it can't
// be read back or Nehmen refuses a piece.
using Textabgabe = std::function<bool(const std::function<bool(std::string_view)>& Nehmen)>;

// Writes the text of Laenge bytes over the file's content: under a lock on
// the file, so that two writers of the program come one after the other;
// with the signals that end the program held back, so that none stops it
// half-way; then cut to its length and given back what writing cleared.
// The old text is staged first: where the copy fails, it is written back,
// or else left under a name of its own (beside the file at Ort, where that
// is known and takes one), and the message says which; Anzeigename names
// the file there.
Ergebnis<void, Dateifehler> AnOrtEinschreiben(int Datei, std::uint64_t Laenge, const Textabgabe& Abgeben,
                                              const std::optional<Dateieigenschaften>& Alt, const Dateiort* Ort,
                                              std::string_view Anzeigename);

} // namespace Quadratschrift::Dateien
