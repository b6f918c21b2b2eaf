#include "ui/Textdateien.h"

#include "ui/Programmfehler.h"

#include "dateien/Dateifehler.h"
#include "dateien/Textquelle.h"
#include "dateien/Textziel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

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
    // The window reads regular files only: a named pipe would wait for a
    // writer for good, a device never end.
    if (const QFileInfo Info(Dateiname); Info.exists() && !Info.isFile())
        Melden(Dateien::NichtGeoeffnet(Name.Anzeige, Info.isDir() ? EISDIR : Dateien::KeineGewoehnlicheDatei));
    auto Gelesen = Quadratschrift::Dateien::TextLesen(Name.Pfad, Name.Anzeige, static_cast<std::size_t>(Textkapazitaet));
    if (!Gelesen)
        Melden(Gelesen.Fehler());
    return std::move(*Gelesen);
}

void TextdateiSchreiben(const QString& Dateiname, std::string_view Text)
{
    const auto Name = Benennen(Dateiname);
    if (const auto Geschrieben = Quadratschrift::Dateien::TextSchreiben(Name.Pfad, Name.Anzeige, Text); !Geschrieben)
        Melden(Geschrieben.Fehler());
}

} // namespace Quadratschrift::Oberflaeche
