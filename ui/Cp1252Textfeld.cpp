#include "Cp1252Textfeld.h"

#include "Codepage.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

#include <array>

namespace {

// Latin-1 and Windows-1252 agree on every code outside 0x80..0x9F.
constexpr bool WieLatin1(char16_t z)
{
    return z < 0x80 || (z >= 0xA0 && z <= 0xFF);
}

bool IstCp1252(QStringView Text)
{
    for (const QChar z : Text) {
        if (!WieLatin1(z.unicode()) && !Quadratschrift::UnicodeZuCp1252(z.unicode()))
            return false;
    }
    return true;
}

// The characters of the 256 bytes: a box holds texts of many megabytes, and
// one table read per byte keeps the conversion far below the widget's own
// time. Every character of the code page lies in the first plane.
const std::array<char16_t, 256>& Unicodetafel()
{
    static const std::array<char16_t, 256> Tafel = [] {
        std::array<char16_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b)
            t[b] = static_cast<char16_t>(Quadratschrift::Cp1252ZuUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return Tafel;
}

} // namespace

QString AbgelegteDatei(const QMimeData* Daten)
{
    if (Daten && Daten->hasUrls())
        for (const QUrl& Adresse : Daten->urls())
            if (Adresse.isLocalFile())
                return Adresse.toLocalFile();
    return {};
}

QString Cp1252ZuQString(std::string_view Text)
{
    const std::array<char16_t, 256>& Unicode = Unicodetafel();
    QString Ergebnis(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    auto* Ziel = reinterpret_cast<char16_t*>(Ergebnis.data());
    for (const char c : Text)
        *Ziel++ = Unicode[static_cast<unsigned char>(c)];
    return Ergebnis;
}

std::string QStringZuCp1252(QStringView Text)
{
    std::string Ergebnis(static_cast<std::size_t>(Text.size()), '\0');
    char* const Anfang = Ergebnis.data();
    char* Ziel = Anfang;
    const char16_t* z = Text.utf16();
    const char16_t* const Ende = z + Text.size();
    while (z != Ende) {
        // Runs of codes that Latin-1 and the code page share, the common case.
        while (z != Ende && WieLatin1(*z))
            *Ziel++ = static_cast<char>(*z++);
        if (z == Ende)
            break;
        if (QChar::isHighSurrogate(*z) && z + 1 != Ende && QChar::isLowSurrogate(z[1])) {
            *Ziel++ = '?';  // a character beyond the first plane: one "?"
            z += 2;
            continue;
        }
        const auto Byte = Quadratschrift::UnicodeZuCp1252(*z++);
        *Ziel++ = Byte ? static_cast<char>(*Byte) : '?';
    }
    Ergebnis.resize(static_cast<std::size_t>(Ziel - Anfang));
    return Ergebnis;
}

QString NurCp1252(QStringView Text)
{
    if (IstCp1252(Text))
        return Text.toString();
    return Cp1252ZuQString(QStringZuCp1252(Text));
}

Cp1252Textfeld::Cp1252Textfeld(QWidget* parent) : QPlainTextEdit(parent) {}

std::string Cp1252Textfeld::Cp1252Text() const
{
    // toPlainText() would turn the no-break space (byte A0) into a plain
    // space; the raw text keeps it and only marks the line ends its own way.
    QString Text = document()->toRawText();
    for (QChar& z : Text) {
        if (z == QChar::ParagraphSeparator || z == QChar::LineSeparator)
            z = u'\n';
    }
    return QStringZuCp1252(Text);
}

void Cp1252Textfeld::Cp1252TextSetzen(std::string_view Text)
{
    setPlainText(Cp1252ZuQString(Text));
}

void Cp1252Textfeld::insertFromMimeData(const QMimeData* Quelle)
{
    if (!Quelle->hasText() || IstCp1252(Quelle->text())) {
        QPlainTextEdit::insertFromMimeData(Quelle);
        return;
    }
    QMimeData Ersatz;
    Ersatz.setText(NurCp1252(Quelle->text()));
    QPlainTextEdit::insertFromMimeData(&Ersatz);
}

void Cp1252Textfeld::keyPressEvent(QKeyEvent* Ereignis)
{
    if (IstCp1252(Ereignis->text())) {
        QPlainTextEdit::keyPressEvent(Ereignis);
        return;
    }
    QKeyEvent Ersatz(Ereignis->type(), Ereignis->key(), Ereignis->modifiers(), Ereignis->nativeScanCode(),
                     Ereignis->nativeVirtualKey(), Ereignis->nativeModifiers(), NurCp1252(Ereignis->text()),
                     Ereignis->isAutoRepeat(), static_cast<quint16>(Ereignis->count()), Ereignis->device());
    QPlainTextEdit::keyPressEvent(&Ersatz);
    Ereignis->setAccepted(Ersatz.isAccepted());
}

void Cp1252Textfeld::inputMethodEvent(QInputMethodEvent* Ereignis)
{
    if (IstCp1252(Ereignis->commitString())) {
        QPlainTextEdit::inputMethodEvent(Ereignis);
        return;
    }
    QInputMethodEvent Ersatz(Ereignis->preeditString(), Ereignis->attributes());
    Ersatz.setCommitString(NurCp1252(Ereignis->commitString()), Ereignis->replacementStart(),
                           Ereignis->replacementLength());
    QPlainTextEdit::inputMethodEvent(&Ersatz);
    Ereignis->setAccepted(Ersatz.isAccepted());
}

void Cp1252Textfeld::dragEnterEvent(QDragEnterEvent* Ereignis)
{
    if (AbgelegteDatei(Ereignis->mimeData()).isEmpty())
        QPlainTextEdit::dragEnterEvent(Ereignis);
    else
        Ereignis->acceptProposedAction();
}

void Cp1252Textfeld::dragMoveEvent(QDragMoveEvent* Ereignis)
{
    if (AbgelegteDatei(Ereignis->mimeData()).isEmpty())
        QPlainTextEdit::dragMoveEvent(Ereignis);
    else
        Ereignis->acceptProposedAction();
}

void Cp1252Textfeld::dropEvent(QDropEvent* Ereignis)
{
    const QString Datei = AbgelegteDatei(Ereignis->mimeData());
    if (Datei.isEmpty()) {
        QPlainTextEdit::dropEvent(Ereignis);
        return;
    }
    Ereignis->acceptProposedAction();
    emit DateiAbgelegt(Datei);
}
