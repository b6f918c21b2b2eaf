#pragma once

#include "dateien/Dateieigenschaften.h"
#include "dateien/Zielart.h"
#include "dateien/Zwischendatei.h"

#include <memory>
#include <optional>
#include <string>

namespace Quadratschrift::Dateien {

// A regular file, old or new, whose new text is written into a file beside it
// that takes its name only once complete: any failure leaves the old file as
// it was. The new file gets everything the old one was (Alt).
class Ersetzung final : public Zielart {
public:
    // Null when the folder takes no new file, or when the new one can't be
    // given what the old one is (an owner that isn't the writer's to give).
    static std::unique_ptr<Ersetzung> Anlegen(const std::string& Ordner, const std::string& Ziel,
                                              std::optional<Dateieigenschaften> Alt, std::string Anzeigename);

    Ergebnis<void, Dateifehler> Schreiben(std::string_view Bytes) override;
    Ergebnis<void, Dateifehler> Abschliessen() override;

private:
    Ersetzung(Zwischendatei Neu, std::string Ordner, std::optional<Dateieigenschaften> Alt, std::string Anzeigename)
        : Neu(std::move(Neu)), Ordner(std::move(Ordner)), Alt(std::move(Alt)), Anzeigename(std::move(Anzeigename))
    {
    }

    Zwischendatei Neu;
    std::string Ordner;
    std::optional<Dateieigenschaften> Alt;
    std::string Anzeigename;
};

} // namespace Quadratschrift::Dateien
