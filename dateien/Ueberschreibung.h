#pragma once

#include "dateien/Systemaufrufe.h"
#include "dateien/Zielart.h"
#include "dateien/Zwischenlager.h"

#include <memory>
#include <string>

namespace Quadratschrift::Dateien {

// A regular file written in place, where a new file couldn't take its place
// and be what it is. The old content is touched only once the new text is
// complete and its room in the file is reserved; then it is copied in, with
// the signals that end the program held back, and the file cut to its
// length.
class Ueberschreibung final : public Zielart {
public:
    // Null with errno set when the file can't be opened for writing.
    static std::unique_ptr<Ueberschreibung> Oeffnen(const std::string& Ziel);

    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override;
    Ergebnis<void, Dateifehler> Abschliessen() override;

private:
    explicit Ueberschreibung(Deskriptor Datei) : Datei(std::move(Datei)) {}

    Deskriptor Datei;
    Zwischenlager Lager;
};

} // namespace Quadratschrift::Dateien
