// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Textdateien.h"

#include "ui/Cp1252Text.h"
#include "ui/Programmfehler.h"

#include "dateien/Dateifehler.h"
#include "dateien/Textquelle.h"
#include "dateien/Textziel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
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

QString Kapazitaetsmeldung()
{
    return QString::fromStdString(Dateien::Kapazitaetsfehler().Meldung);
}

Textdatei TextdateiLesen(const QString& Dateiname)
{
    const auto Name = Benennen(Dateiname);
    // The window reads regular files only: a named pipe would wait for a
    // writer for good, a device never end.
    if (const QFileInfo Info(Dateiname); Info.exists() && !Info.isFile())
        Melden(Dateien::NichtGeoeffnet(Name.Anzeige, Info.isDir() ? EISDIR : Dateien::KeineGewoehnlicheDatei));
    Textdatei Datei;
    Datei.Anzeigename = QString::fromStdString(Dateien::Anzeigbar(Name.Anzeige));
    auto Gelesen = Quadratschrift::Dateien::TextLesen(Name.Pfad, Name.Anzeige, static_cast<std::size_t>(Ausgabekapazitaet),
                                                      &Datei.Nullbyte);
    if (!Gelesen)
        Melden(Gelesen.Fehler());
    Datei.Text = std::move(*Gelesen);
    return Datei;
}

bool WohlUtf8(std::string_view Bytes)
{
    const bool Ascii = std::all_of(Bytes.begin(), Bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (Ascii)
        return false;
    QStringDecoder Dekodierer(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString Text = Dekodierer(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    return !Dekodierer.hasError();
}

std::string Utf8AlsCp1252(std::string_view Bytes, qsizetype& Ersetzt)
{
    constexpr std::string_view Marke = "\xEF\xBB\xBF";
    if (Bytes.substr(0, Marke.size()) == Marke)
        Bytes.remove_prefix(Marke.size());
    const QString Text = QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
    Ersetzt = FremdeZeichen(Text);
    return QStringZuCp1252(Text);
}

void TextdateiSchreiben(const QString& Dateiname, std::string_view Text)
{
    const auto Name = Benennen(Dateiname);
    if (const auto Geschrieben = Quadratschrift::Dateien::TextSchreiben(Name.Pfad, Name.Anzeige, Text); !Geschrieben)
        Melden(Geschrieben.Fehler());
}

} // namespace Quadratschrift::Oberflaeche
