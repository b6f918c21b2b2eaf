#include "ui/Cp1252Textfeld.h"

#include "ui/Ablage.h"
#include "ui/Cp1252Text.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace Quadratschrift::Oberflaeche {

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

} // namespace Quadratschrift::Oberflaeche
