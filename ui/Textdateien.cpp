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
    // What must fit is the text, which CR LF pairs and a zero byte make shorter
    // than the file. Twice the capacity in bytes, plus a pair, can't hold less
    // text than that unless a zero byte ends it, so no more is ever read; this
    // also bounds a pipe, a device or a file that grows while it is read.
    constexpr qint64 Hoechstens = 2 * Textkapazitaet + 2;
    const QByteArray Bytes = Datei.read(Datei.isSequential() ? Hoechstens : std::min(Datei.size(), Hoechstens));
    if (Datei.error() != QFileDevice::NoError)
        throw NichtGeoeffnet(Dateiname);
    std::string Text =
        Quadratschrift::DateiZuText(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    if (Text.size() > static_cast<std::size_t>(Textkapazitaet))
        throw Programmfehler{QStringLiteral("Text überschreitet Memo-Kapazität")};
    return Text;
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
