// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Dateiort.h"
#include "dateien/Systemaufrufe.h"
#include "dateien/Zielart.h"
#include "dateien/Zwischendateien.h"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// A regular file that the program has just made by its name, empty: the text
// goes straight into it, as the shell's ">" writes it, for there is no old
// text to keep. Where the text can't be written whole, the file goes again
// (also when a signal ends the program), but only while its name still
// stands for it.
class NeueDatei final : public Zielart {
public:
    // Datei: the file made, Info its stat; Ort: where it has its name, if
    // known.
    NeueDatei(Deskriptor Datei, const struct stat& Info, std::optional<Dateiort> Ort, std::string Anzeigename);
    ~NeueDatei() override;
    NeueDatei(const NeueDatei&) = delete;
    NeueDatei& operator=(const NeueDatei&) = delete;

    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override;
    Ergebnis<void, Dateifehler> Abschliessen() override;

private:
    void Entfernen();

    Deskriptor Datei;
    struct stat Info;
    std::optional<Dateiort> Ort;
    std::string Anzeigename;
    Zwischendateiname Eintrag;
    bool Fertig = false;
};

} // namespace Quadratschrift::Dateien
