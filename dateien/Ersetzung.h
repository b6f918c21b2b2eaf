// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Dateieigenschaften.h"
#include "dateien/Dateiort.h"
#include "dateien/Zielart.h"
#include "dateien/Zwischendatei.h"

#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// A regular file whose new text is written into a file beside it
// that takes its name only once complete: any failure leaves the old file as
// it was. The new file gets everything the old one was (Alt).
//
// Where the new file can't take the old one's place after all (a file
// mounted over another, a rename that the file system refuses), the text is
// written into the old file in place instead.
class Ersetzung final : public Zielart {
public:
    // Datei is the old file at Ort, open for writing, and Info its stat.
    // Null when the folder takes no new file, or when the new one can't be
    // given what the old one is (an owner that isn't the writer's to give).
    static std::unique_ptr<Ersetzung> Anlegen(Dateiort Ort, Deskriptor& Datei, const struct stat& Info,
                                              std::optional<Dateieigenschaften> Alt, std::string Anzeigename);

    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override;
    Ergebnis<void, Dateifehler> Abschliessen() override;

private:
    Ersetzung(Zwischendatei Neu, Dateiort Ort, Deskriptor Datei, const struct stat& Info,
              std::optional<Dateieigenschaften> Alt, std::string Anzeigename)
        : Neu(std::move(Neu)), Ort(std::move(Ort)), Datei(std::move(Datei)), Info(Info), Alt(std::move(Alt)),
          Anzeigename(std::move(Anzeigename))
    {
    }
    Ergebnis<void, Dateifehler> AnOrtSchreiben();

    Zwischendatei Neu;
    Dateiort Ort;
    Deskriptor Datei;  // the old file
    struct stat Info;
    std::optional<Dateieigenschaften> Alt;
    std::string Anzeigename;
    std::uint64_t Laenge = 0;
};

} // namespace Quadratschrift::Dateien
