#include "Textdateien.h"

#include "Programmfehler.h"
#include "Textregeln.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

QString VollerName(const QString& Dateiname)
{
    return QDir::toNativeSeparators(QFileInfo(Dateiname).absoluteFilePath());
}

Programmfehler NichtGeoeffnet(const QString& Dateiname)
{
    return {QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(VollerName(Dateiname))};
}

} // namespace

std::string TextdateiLesen(const QString& Dateiname)
{
    QFile Datei(Dateiname);
    if (QFileInfo(Dateiname).isDir() || !Datei.open(QIODevice::ReadOnly))
        throw NichtGeoeffnet(Dateiname);
    const Programmfehler ZuGross{QStringLiteral("Text überschreitet Memo-Kapazität")};
    if (Datei.size() > Textkapazitaet)
        throw ZuGross;

    // A pipe or device has no size to check beforehand, and a file may grow
    // while it is read: never read more than one byte beyond the capacity.
    const QByteArray Bytes = Datei.read(Datei.isSequential() ? Textkapazitaet + 1
                                                              : std::min(Datei.size(), Textkapazitaet) + 1);
    if (Datei.error() != QFileDevice::NoError)
        throw NichtGeoeffnet(Dateiname);
    if (Bytes.size() > Textkapazitaet)
        throw ZuGross;
    return Quadratschrift::DateiZuText(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

void TextdateiSchreiben(const QString& Dateiname, std::string_view Text)
{
    QSaveFile Datei(Dateiname);
    // The new text goes to a temporary beside the file and takes its place only
    // when complete. Where the folder takes no new file but the file itself may
    // be written, it is written directly, as the user asked for.
    Datei.setDirectWriteFallback(true);
    if (QFileInfo(Dateiname).isDir() || !Datei.open(QIODevice::WriteOnly))
        throw Programmfehler{QStringLiteral("Datei %1 kann nicht erstellt werden").arg(VollerName(Dateiname))};

    const std::string Bytes = Quadratschrift::TextZuDatei(Text);
    const auto Laenge = static_cast<qint64>(Bytes.size());
    // commit() may report success while the last bytes still wait in the
    // buffer on a full disk: flush them first and check.
    if (Datei.write(Bytes.data(), Laenge) != Laenge || !Datei.flush() || !Datei.commit()) {
        Datei.cancelWriting();
        throw Programmfehler{QStringLiteral("Stream-Schreibfehler")};
    }
}
