#include "Textdateien.h"

#include "Programmfehler.h"

#include "Textquelle.h"
#include "Textziel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Quadratschrift::Oberflaeche {

namespace {

// The file as the system takes its name, and as messages show it: the full
// native name.
struct Dateiname {
    std::string Pfad;
    std::string Anzeige;
};

Dateiname Benennen(const QString& Name)
{
    const QString Voll = QFileInfo(Name).absoluteFilePath();
    return {QFile::encodeName(Voll).toStdString(), QDir::toNativeSeparators(Voll).toStdString()};
}

[[noreturn]] void Melden(const Dateien::Dateifehler& Fehler)
{
    throw Programmfehler{QString::fromStdString(Fehler.Meldung)};
}

} // namespace

std::string TextdateiLesen(const QString& Dateiname)
{
    const auto Name = Benennen(Dateiname);
    auto Gelesen = Dateien::TextLesen(Name.Pfad, Name.Anzeige, static_cast<std::size_t>(Textkapazitaet));
    if (const auto* Fehler = std::get_if<Dateien::Dateifehler>(&Gelesen))
        Melden(*Fehler);
    return std::move(std::get<std::string>(Gelesen));
}

void TextdateiSchreiben(const QString& Dateiname, std::string_view Text)
{
    const auto Name = Benennen(Dateiname);
    if (const auto Fehler = Dateien::TextSchreiben(Name.Pfad, Name.Anzeige, Text))
        Melden(*Fehler);
}

} // namespace Quadratschrift::Oberflaeche
