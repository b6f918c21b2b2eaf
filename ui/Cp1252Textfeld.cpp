// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Cp1252Textfeld.h"

#include "ui/Ablage.h"
#include "ui/Cp1252Text.h"
#include "ui/Textdateien.h"
#include "ui/Textfeldzugang.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace Quadratschrift::Oberflaeche {

namespace {

// The block format's mark of a piece that continues the line before it.
constexpr int Fortsetzung = QTextFormat::UserProperty + 1;

bool IstFortsetzung(const QTextBlock& Block)
{
    return Block.isValid() && Block.blockFormat().boolProperty(Fortsetzung);
}

QTextBlockFormat Fortsetzungsformat()
{
    QTextBlockFormat Format;
    Format.setProperty(Fortsetzung, true);
    return Format;
}

// Where the document has a piece break between From and To: the positions
// of the block separators that the text held doesn't have.
std::vector<int> Stueckumbrueche(const QTextDocument* Dokument, int Von, int Bis)
{
    std::vector<int> Stellen;
    for (QTextBlock b = Dokument->findBlock(Von).next(); b.isValid() && b.position() <= Bis; b = b.next()) {
        if (IstFortsetzung(b))
            Stellen.push_back(b.position() - 1);
    }
    return Stellen;
}

// The document's text from Von on without its piece breaks, every other
// separator as '\n'.
QString Gehalten(QStringView Roh, int Von, const std::vector<int>& Umbrueche)
{
    QString Text;
    if (Umbrueche.empty()) {
        Text = Roh.toString();
    } else {
        Text.reserve(Roh.size() - static_cast<qsizetype>(Umbrueche.size()));
        qsizetype Stelle = 0;
        for (const int u : Umbrueche) {
            Text.append(Roh.mid(Stelle, u - Von - Stelle));
            Stelle = u - Von + 1;
        }
        Text.append(Roh.mid(Stelle));
    }
    for (QChar& z : Text) {
        if (z == QChar::ParagraphSeparator || z == QChar::LineSeparator)
            z = u'\n';
    }
    return Text;
}

// The text with the line breaks between short lines of a block turned into
// line separators, when it has so many lines that they are worth bundling,
// and whether a line is too long for a block. A line that is long stays a
// block of its own, which Zerlegen cuts; the break after the last line
// stays, so that the box ends as the text does. One pass over the text with
// no call per line: sixteen million lines of one character are what a box
// may get.
Cp1252Textfeld::Fassung Gebuendelt(QString Text)
{
    const qsizetype Laenge = Text.size();
    const char16_t* const Anfang = reinterpret_cast<const char16_t*>(Text.constData());
    // Where the lines end, and the longest line.
    qsizetype Umbrueche = 0;
    qsizetype Laengste = 0;
    qsizetype Zeilenanfang = 0;
    for (qsizetype i = 0; i < Laenge; ++i) {
        if (Anfang[i] == u'\n') {
            ++Umbrueche;
            Laengste = std::max(Laengste, i - Zeilenanfang);
            Zeilenanfang = i + 1;
        }
    }
    Laengste = std::max(Laengste, Laenge - Zeilenanfang);
    const bool Lang = Laengste > Cp1252Textfeld::Hoechstlaenge;
    if (Umbrueche <= Cp1252Textfeld::Buendelschwelle)
        return {std::move(Text), Lang};

    char16_t* const z = reinterpret_cast<char16_t*>(Text.data());
    qsizetype Block = 0;  // where the block begins
    int Zeilen = 1;       // in the block
    qsizetype Ende = -1;  // the line break before the line looked at
    // The line break at Ende joins the line after it to the block when
    // block and line together stay within a piece.
    for (qsizetype i = 0; i <= Laenge; ++i) {
        if (i < Laenge && z[i] != u'\n')
            continue;
        if (Ende >= 0) {
            if (i == Laenge && Ende + 1 == Laenge)
                break;
            if (Zeilen < Cp1252Textfeld::Buendelzeilen && i - Block <= Cp1252Textfeld::Stueckgroesse) {
                z[Ende] = QChar::LineSeparator;
                ++Zeilen;
            } else {
                Block = Ende + 1;
                Zeilen = 1;
            }
        }
        Ende = i;
    }
    return {std::move(Text), Lang};
}

// The characters a text adds to the box: CR LF gives one line break.
qint64 Zeichenzahl(const QString& Text)
{
    return Text.size() - Text.count(QStringLiteral("\r\n"));
}

bool IstWiederholen(const QKeyEvent* Ereignis)
{
    const auto Tasten = Ereignis->modifiers() & ~Qt::KeypadModifier;
    return Ereignis->matches(QKeySequence::Redo) || (Ereignis->key() == Qt::Key_Y && Tasten == Qt::ControlModifier)
        || (Ereignis->key() == Qt::Key_Z && Tasten == (Qt::ControlModifier | Qt::ShiftModifier));
}

// Whether the key writes its text into the box, by the text widget's rule.
bool Schreibt(const QKeyEvent* Ereignis)
{
    const QString Text = Ereignis->text();
    if (Text.isEmpty())
        return false;
    const QChar z = Text.front();
    if (z.category() == QChar::Other_Format)
        return true;
    const auto Tasten = Ereignis->modifiers();
    if (Tasten == Qt::ControlModifier || Tasten == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // A tab that gets here is typed: where it moves the focus, the widget
    // takes it before.
    return z.isPrint() || z == u'\t' || z.category() == QChar::Other_PrivateUse
        || (z.isHighSurrogate() && Text.size() > 1 && Text[1].isLowSurrogate());
}

} // namespace

Cp1252Textfeld::Cp1252Textfeld(QWidget* parent)
    : QPlainTextEdit(parent), Kapazitaet(Textkapazitaet), Hinweis(new QLabel(this)), Hinweisdauer(new QTimer(this))
{
    Hinweis->setObjectName(QStringLiteral("Ersetzungshinweis"));
    Hinweis->setWordWrap(true);
    Hinweis->setMargin(3);
    Hinweis->setAutoFillBackground(true);
    Hinweis->setBackgroundRole(QPalette::ToolTipBase);
    Hinweis->setForegroundRole(QPalette::ToolTipText);
    Hinweis->setFrameShape(QFrame::Box);
    // A click on the note reaches the text beneath it.
    Hinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
    Hinweis->hide();
    TextfeldzugangEinrichten(this);
    connect(document(), &QTextDocument::contentsChange, this, [this] { BruecheGueltig = false; });
    Hinweisdauer->setSingleShot(true);
    connect(Hinweisdauer, &QTimer::timeout, Hinweis, &QWidget::hide);
    // What is typed after Laden was taken back makes it a new text: Laden
    // can't be brought back over it.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!Setzend && Ladeschritt == Schritt::Wiederholen) {
            Ladeschritt = Schritt::Keiner;
            Gegentext.clear();
            Gegentext.shrink_to_fit();
        }
    });
}

std::string Cp1252Textfeld::Cp1252Text() const
{
    return Gelesen(Abziehen());
}

Cp1252Textfeld::Abzug Cp1252Textfeld::Abziehen() const
{
    // toPlainText() would turn the no-break space (byte A0) into a plain
    // space; the raw text keeps it.
    QString Roh = document()->toRawText();
    std::vector<int> Umbrueche = Stueckumbrueche(document(), 0, static_cast<int>(Roh.size()));
    return {std::move(Roh), std::move(Umbrueche)};
}

std::string Cp1252Textfeld::Gelesen(const Abzug& Text)
{
    return QStringZuCp1252(Gehalten(Text.Roh, 0, Text.Umbrueche));
}

Cp1252Textfeld::Zeile Cp1252Textfeld::Cursorzeile() const
{
    // A line runs over piece breaks, which are no line ends, and ends at a
    // line separator of a bundled block as at a block's end.
    const QTextCursor Cursor = textCursor();
    QTextBlock Erstes = Cursor.block();
    QString Text = Erstes.text().left(Cursor.positionInBlock());
    qsizetype Trenner = Text.lastIndexOf(QChar::LineSeparator);
    while (Trenner < 0 && IstFortsetzung(Erstes)) {
        Erstes = Erstes.previous();
        const QString Stueck = Erstes.text();
        Text.prepend(Stueck);
        Trenner = Stueck.lastIndexOf(QChar::LineSeparator);
    }
    const qsizetype Anfang = Trenner + 1;  // in Erstes, which Text begins with
    Text.remove(0, Anfang);

    QTextBlock Letztes = Cursor.block();
    QString Rest = Letztes.text().mid(Cursor.positionInBlock());
    qsizetype Ende = Rest.indexOf(QChar::LineSeparator);
    while (Ende < 0 && IstFortsetzung(Letztes.next())) {
        Letztes = Letztes.next();
        const QString Stueck = Letztes.text();
        if (const qsizetype e = Stueck.indexOf(QChar::LineSeparator); e >= 0)
            Ende = Rest.size() + e;
        Rest += Stueck;
    }
    Text += Ende < 0 ? Rest : Rest.left(Ende);

    // The line ends before it: the separators, and every block's end but
    // a piece break.
    auto Davor = static_cast<std::size_t>(Erstes.text().left(Anfang).count(QChar::LineSeparator));
    for (QTextBlock b = Erstes; b.previous().isValid(); b = b.previous()) {
        if (!IstFortsetzung(b))
            ++Davor;
        Davor += static_cast<std::size_t>(b.previous().text().count(QChar::LineSeparator));
    }
    return {QStringZuCp1252(Text), Davor + 1};
}

const std::vector<int>& Cp1252Textfeld::Bruchstellen() const
{
    if (!BruecheGueltig) {
        Brueche = Stueckumbrueche(document(), 0, document()->characterCount());
        BruecheGueltig = true;
    }
    return Brueche;
}

qint64 Cp1252Textfeld::GehalteneStelle(int Dokumentstelle) const
{
    const std::vector<int>& b = Bruchstellen();
    return Dokumentstelle - (std::lower_bound(b.begin(), b.end(), Dokumentstelle) - b.begin());
}

int Cp1252Textfeld::Dokumentstelle(qint64 Stelle) const
{
    // The k-th break (from 0) stands at the place b[k] - k of the text held,
    // which grows with k: the breaks before Stelle are those below it.
    const std::vector<int>& b = Bruchstellen();
    std::size_t Unten = 0;
    std::size_t Oben = b.size();
    while (Unten < Oben) {
        const std::size_t Mitte = (Unten + Oben) / 2;
        if (b[Mitte] - static_cast<qint64>(Mitte) < Stelle)
            Unten = Mitte + 1;
        else
            Oben = Mitte;
    }
    const qint64 Ende = document()->characterCount() - 1;
    return static_cast<int>(std::clamp<qint64>(Stelle + static_cast<qint64>(Unten), 0, Ende));
}

QString Cp1252Textfeld::Textstueck(qint64 Von, qint64 Bis) const
{
    const int Anfang = Dokumentstelle(Von);
    const int Ende = Dokumentstelle(Bis);
    if (Ende <= Anfang)
        return {};
    QTextCursor Cursor(document());
    Cursor.setPosition(Anfang);
    Cursor.setPosition(Ende, QTextCursor::KeepAnchor);
    return Gehalten(Cursor.selectedText(), Anfang, Stueckumbrueche(document(), Anfang, Ende));
}

std::pair<qint64, qint64> Cp1252Textfeld::Zeilengrenzen(qint64 Stelle) const
{
    const int Ort = Dokumentstelle(Stelle);
    QTextBlock Block = document()->findBlock(Ort);
    int Anfang = 0;
    for (int i = Ort - Block.position();;) {
        const qsizetype t = i > 0 ? Block.text().lastIndexOf(QChar::LineSeparator, i - 1) : -1;
        if (t >= 0) {
            Anfang = Block.position() + static_cast<int>(t) + 1;
            break;
        }
        if (!IstFortsetzung(Block)) {
            Anfang = Block.position();
            break;
        }
        Block = Block.previous();
        i = Block.length() - 1;
    }
    Block = document()->findBlock(Ort);
    int Ende = 0;
    for (int i = Ort - Block.position();;) {
        const qsizetype t = Block.text().indexOf(QChar::LineSeparator, i);
        if (t >= 0) {
            Ende = Block.position() + static_cast<int>(t);
            break;
        }
        if (!IstFortsetzung(Block.next())) {
            Ende = Block.position() + Block.length() - 1;
            break;
        }
        Block = Block.next();
        i = 0;
    }
    return {GehalteneStelle(Anfang), GehalteneStelle(Ende)};
}

qint64 Cp1252Textfeld::Textlaenge() const
{
    const int Ende = document()->characterCount() - 1;
    return Ende - static_cast<qint64>(Stueckumbrueche(document(), 0, Ende).size());
}

Cp1252Textfeld::Fassung Cp1252Textfeld::Vorbereiten(std::string_view Text)
{
    return Gebuendelt(Cp1252ZuQString(Text));
}

void Cp1252Textfeld::Cp1252TextSetzen(std::string_view Text)
{
    Cp1252TextSetzen(Vorbereiten(Text));
}

void Cp1252Textfeld::Cp1252TextSetzen(const Fassung& Text)
{
    Ladeschritt = Schritt::Keiner;
    Gegentext.clear();
    Gegentext.shrink_to_fit();
    TextSetzen(Text);
}

void Cp1252Textfeld::TextSetzen(const Fassung& Neu)
{
    const QScopedValueRollback Selbst(Setzend, true);
    // A note about the text before would stand beside the new one.
    Hinweis->hide();
    if (!Neu.LangeZeile) {
        setPlainText(Neu.Text);
        return;
    }
    setPlainText(QString());
    document()->setUndoRedoEnabled(false);
    QTextCursor Cursor(document());
    Cursor.beginEditBlock();
    TextEinsetzen(Cursor, Neu.Text);
    Cursor.endEditBlock();
    document()->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(document()));
    ensureCursorVisible();
}

void Cp1252Textfeld::Cp1252TextErsetzen(std::string_view Text)
{
    Cp1252TextErsetzen(Vorbereiten(Text));
}

void Cp1252Textfeld::Cp1252TextErsetzen(const Fassung& Text)
{
    Cp1252TextErsetzen(Text, Cp1252Text());
}

void Cp1252Textfeld::Cp1252TextErsetzen(const Fassung& Text, std::string Vorher)
{
    // The step is kept as the text it replaced, not in the document's
    // history: that history keeps every text it ever held until it is
    // cleared, and Laden again and again would fill the memory.
    TextSetzen(Text);
    Gegentext = std::move(Vorher);
    Ladeschritt = Schritt::Rueckgaengig;
}

bool Cp1252Textfeld::LadeschrittTauschen(Schritt Richtung)
{
    if (Ladeschritt != Richtung)
        return false;
    if (Richtung == Schritt::Rueckgaengig ? document()->isUndoAvailable() : document()->isRedoAvailable())
        return false;
    std::string Jetzt = Cp1252Text();
    TextSetzen(Vorbereiten(Gegentext));
    Gegentext = std::move(Jetzt);
    Ladeschritt = Richtung == Schritt::Rueckgaengig ? Schritt::Wiederholen : Schritt::Rueckgaengig;
    return true;
}

void Cp1252Textfeld::TextEinsetzen(QTextCursor& Cursor, const QString& Text)
{
    const int Anfang = Cursor.position();
    // A line break typed or pasted into a piece starts a line of its own:
    // the new block must not take over the piece's mark, as it would.
    const qsizetype Umbruch = Text.indexOf(u'\n');
    if (Umbruch < 0 || !IstFortsetzung(Cursor.block())) {
        Cursor.insertText(Text);
    } else {
        Cursor.insertText(Text.left(Umbruch));
        Cursor.insertBlock(QTextBlockFormat(), Cursor.charFormat());
        Cursor.insertText(Text.mid(Umbruch + 1));
    }
    Zerlegen(document()->findBlock(Anfang), Cursor.block());
}

void Cp1252Textfeld::Zerlegen(const QTextBlock& Von, const QTextBlock& Bis)
{
    int Ende = Bis.position();
    QTextCursor Teiler(document());
    for (QTextBlock b = Von; b.isValid() && b.position() <= Ende; b = b.next()) {
        const int Laenge = b.length() - 1;
        if (Laenge <= Hoechstlaenge)
            continue;
        const int Anfang = b.position();
        const int Teile = (Laenge - 1) / Stueckgroesse;
        // From the back, so that the places ahead stay where they were.
        for (int k = Teile; k >= 1; --k) {
            Teiler.setPosition(Anfang + k * Stueckgroesse);
            Teiler.insertBlock(Fortsetzungsformat(), Teiler.charFormat());
        }
        if (Anfang < Ende)
            Ende += Teile;
    }
}

void Cp1252Textfeld::NachEingabe()
{
    QTextCursor Cursor = textCursor();
    const QTextBlock Block = Cursor.block();
    if (Block.length() - 1 <= Hoechstlaenge)
        return;
    Cursor.joinPreviousEditBlock();
    Zerlegen(Block, Block);
    Cursor.endEditBlock();
}

qint64 Cp1252Textfeld::Auswahllaenge(const QTextCursor& Cursor) const
{
    if (!Cursor.hasSelection())
        return 0;
    const int Von = Cursor.selectionStart();
    const int Bis = Cursor.selectionEnd();
    return Bis - Von - static_cast<qint64>(Stueckumbrueche(document(), Von, Bis).size());
}

bool Cp1252Textfeld::Passt(qint64 Zuwachs)
{
    // The document's length counts the piece breaks too: only near the
    // capacity are they counted out.
    if (Zuwachs <= 0 || document()->characterCount() - 1 + Zuwachs <= Kapazitaet
        || Textlaenge() + Zuwachs <= Kapazitaet)
        return true;
    emit KapazitaetUeberschritten();
    return false;
}

QMimeData* Cp1252Textfeld::createMimeDataFromSelection() const
{
    const QTextCursor Cursor = textCursor();
    if (!Cursor.hasSelection())
        return QPlainTextEdit::createMimeDataFromSelection();
    const int Von = Cursor.selectionStart();
    auto* Daten = new QMimeData;
    Daten->setText(Gehalten(Cursor.selectedText(), Von, Stueckumbrueche(document(), Von, Cursor.selectionEnd())));
    return Daten;
}

void Cp1252Textfeld::insertFromMimeData(const QMimeData* Quelle)
{
    // Nothing to paste, nothing happens. Qt 6.4's text control must not
    // get data without a text: it fails on data of no format at all, which
    // is what a paste or a middle click gets on X when no program owns the
    // clipboard or the selection. A read-only box takes nothing anyway.
    if (isReadOnly() || !Quelle || !Quelle->hasText())
        return;
    const QString Roh = Quelle->text();
    const qsizetype Ersetzt = FremdeZeichen(Roh);
    const QString Text = Ersetzt > 0 ? NurCp1252(Roh) : Roh;
    QTextCursor Cursor = textCursor();
    if (!Passt(Zeichenzahl(Text) - Auswahllaenge(Cursor)))
        return;
    Cursor.beginEditBlock();
    Cursor.removeSelectedText();
    TextEinsetzen(Cursor, Text);
    Cursor.endEditBlock();
    setTextCursor(Cursor);
    ensureCursorVisible();
    if (Ersetzt > 0)
        ErsetzungMelden(Ersetzt);
}

bool Cp1252Textfeld::AmStueckrand(QKeyEvent* Ereignis)
{
    QTextCursor Cursor = textCursor();
    const bool Zurueck = Ereignis->key() == Qt::Key_Backspace && !(Ereignis->modifiers() & ~Qt::ShiftModifier)
                      && !Cursor.hasSelection() && Cursor.atBlockStart() && IstFortsetzung(Cursor.block())
                      && Cursor.block().previous().length() > 1;
    const bool Vor = Ereignis->matches(QKeySequence::Delete) && !Cursor.hasSelection() && Cursor.atBlockEnd()
                  && IstFortsetzung(Cursor.block().next()) && Cursor.block().next().length() > 1;
    if (Ereignis->matches(QKeySequence::InsertParagraphSeparator)) {
        if (!Passt(1 - Auswahllaenge(Cursor)))
            return true;
        Cursor.beginEditBlock();
        Cursor.removeSelectedText();
        Cursor.insertBlock(QTextBlockFormat(), Cursor.charFormat());
        Cursor.endEditBlock();
    } else if (Zurueck) {
        // The character before the break, not the break the text doesn't have.
        Cursor.movePosition(QTextCursor::PreviousCharacter);
        Cursor.deletePreviousChar();
    } else if (Vor) {
        Cursor.movePosition(QTextCursor::NextCharacter);
        Cursor.deleteChar();
    } else {
        return false;
    }
    setTextCursor(Cursor);
    ensureCursorVisible();
    return true;
}

namespace {

// Whether a word move stops between the characters Vor and Nach of a line:
// at the start of a word, or of a run of marks.
bool Wortanfang(QChar Vor, QChar Nach)
{
    const auto Klasse = [](QChar z) { return z.isSpace() ? 0 : z.isLetterOrNumber() || z == u'_' ? 1 : 2; };
    return Klasse(Nach) != 0 && Klasse(Vor) != Klasse(Nach);
}

// Ctrl+Left or Ctrl+Right over piece breaks, as in the line whole: a break
// is one place of the line, which the move leaves first when it stands
// there, and goes on over unless the line has a stop there.
void Wortsprung(QTextCursor& Cursor, QTextCursor::MoveMode Modus, bool Vorwaerts)
{
    const auto AmBruch = [&] {
        return Vorwaerts ? Cursor.atBlockEnd() && IstFortsetzung(Cursor.block().next())
                         : Cursor.atBlockStart() && IstFortsetzung(Cursor.block());
    };
    const auto Ueberspringen = [&] {
        Cursor.movePosition(Vorwaerts ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter, Modus);
    };
    const auto Zeichen = [](const QTextBlock& b, bool Letztes) {
        const QString Text = b.text();
        return Text.isEmpty() ? QChar(u' ') : Letztes ? Text.back() : Text.front();
    };
    if (AmBruch())
        Ueberspringen();
    Cursor.movePosition(Vorwaerts ? QTextCursor::NextWord : QTextCursor::PreviousWord, Modus);
    while (AmBruch()) {
        const QTextBlock Davor = Vorwaerts ? Cursor.block() : Cursor.block().previous();
        if (Wortanfang(Zeichen(Davor, true), Zeichen(Davor.next(), false)))
            break;
        Ueberspringen();
        Cursor.movePosition(Vorwaerts ? QTextCursor::NextWord : QTextCursor::PreviousWord, Modus);
    }
}

} // namespace

bool Cp1252Textfeld::UeberStueckrand(QKeyEvent* Ereignis)
{
    QTextCursor Cursor = textCursor();
    const QTextBlock Block = Cursor.block();
    const auto Art = [&](QKeySequence::StandardKey Bewegen, QKeySequence::StandardKey Waehlen) {
        if (Ereignis->matches(Bewegen))
            return std::optional(QTextCursor::MoveAnchor);
        if (Ereignis->matches(Waehlen))
            return std::optional(QTextCursor::KeepAnchor);
        return std::optional<QTextCursor::MoveMode>();
    };
    const bool InStuecken = IstFortsetzung(Block) || IstFortsetzung(Block.next());
    // Across a piece break in one step, as no character stands there; the
    // start and the end of the line are those of its first and last piece.
    if (const auto Modus = Art(QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord); Modus && InStuecken) {
        Wortsprung(Cursor, *Modus, true);
    } else if (const auto Modus = Art(QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord);
               Modus && InStuecken) {
        Wortsprung(Cursor, *Modus, false);
    } else if (const auto Modus = Art(QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar);
        Modus && Cursor.atBlockStart() && IstFortsetzung(Block) && Block.previous().length() > 1) {
        Cursor.movePosition(QTextCursor::PreviousCharacter, *Modus, 2);
    } else if (const auto Modus = Art(QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar);
               Modus && Cursor.atBlockEnd() && IstFortsetzung(Block.next()) && Block.next().length() > 1) {
        Cursor.movePosition(QTextCursor::NextCharacter, *Modus, 2);
    } else if (const auto Modus = Art(QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine);
               Modus && IstFortsetzung(Block)) {
        QTextBlock Erstes = Block;
        while (IstFortsetzung(Erstes))
            Erstes = Erstes.previous();
        Cursor.setPosition(Erstes.position(), *Modus);
    } else if (const auto Modus = Art(QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine);
               Modus && IstFortsetzung(Block.next())) {
        QTextBlock Letztes = Block;
        while (IstFortsetzung(Letztes.next()))
            Letztes = Letztes.next();
        Cursor.setPosition(Letztes.position() + Letztes.length() - 1, *Modus);
    } else {
        return false;
    }
    setTextCursor(Cursor);
    ensureCursorVisible();
    return true;
}

void Cp1252Textfeld::keyPressEvent(QKeyEvent* Ereignis)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(Ereignis);
        return;
    }
    if (IstWiederholen(Ereignis)) {
        if (!LadeschrittTauschen(Schritt::Wiederholen))
            redo();
        Ereignis->accept();
        return;
    }
    if (Ereignis->matches(QKeySequence::Undo) && LadeschrittTauschen(Schritt::Rueckgaengig)) {
        Ereignis->accept();
        return;
    }
    if (UeberStueckrand(Ereignis) || AmStueckrand(Ereignis)) {
        Ereignis->accept();
        return;
    }
    const bool Text = Schreibt(Ereignis);
    const bool Einfuegen = Text || Ereignis->matches(QKeySequence::InsertLineSeparator);
    const qsizetype Ersetzt = Text ? FremdeZeichen(Ereignis->text()) : 0;
    const qint64 Zuwachs = Text ? NurCp1252(Ereignis->text()).size() : 1;
    if (Einfuegen && !Passt(Zuwachs - Auswahllaenge(textCursor()))) {
        Ereignis->accept();
        return;
    }
    if (Ersetzt == 0) {
        QPlainTextEdit::keyPressEvent(Ereignis);
    } else {
        QKeyEvent Ersatz(Ereignis->type(), Ereignis->key(), Ereignis->modifiers(), Ereignis->nativeScanCode(),
                         Ereignis->nativeVirtualKey(), Ereignis->nativeModifiers(), NurCp1252(Ereignis->text()),
                         Ereignis->isAutoRepeat(), static_cast<quint16>(Ereignis->count()), Ereignis->device());
        QPlainTextEdit::keyPressEvent(&Ersatz);
        Ereignis->setAccepted(Ersatz.isAccepted());
        ErsetzungMelden(Ersetzt);
    }
    if (Einfuegen)
        NachEingabe();
}

void Cp1252Textfeld::inputMethodEvent(QInputMethodEvent* Ereignis)
{
    const QString Festgelegt = Ereignis->commitString();
    const qsizetype Ersetzt = FremdeZeichen(Festgelegt);
    if (!Festgelegt.isEmpty()
        && !Passt(NurCp1252(Festgelegt).size() - Ereignis->replacementLength() - Auswahllaenge(textCursor()))) {
        Ereignis->accept();
        return;
    }
    if (Ersetzt == 0) {
        QPlainTextEdit::inputMethodEvent(Ereignis);
    } else {
        QInputMethodEvent Ersatz(Ereignis->preeditString(), Ereignis->attributes());
        Ersatz.setCommitString(NurCp1252(Festgelegt), Ereignis->replacementStart(), Ereignis->replacementLength());
        QPlainTextEdit::inputMethodEvent(&Ersatz);
        Ereignis->setAccepted(Ersatz.isAccepted());
        ErsetzungMelden(Ersetzt);
    }
    if (!Festgelegt.isEmpty())
        NachEingabe();
}

void Cp1252Textfeld::ErsetzungMelden(qsizetype Anzahl)
{
    if (Anzahl <= 0)
        return;
    HinweisZeigen(Anzahl == 1
                      ? QStringLiteral("1 Zeichen, das Windows-1252 nicht kennt, wurde durch „?“ ersetzt.")
                      : QStringLiteral("%1 Zeichen, die Windows-1252 nicht kennt, wurden durch „?“ ersetzt.").arg(Anzahl));
}

void Cp1252Textfeld::HinweisZeigen(const QString& Text)
{
    Hinweis->setText(Text);
    HinweisPlatzieren();
    Hinweis->show();
    Hinweis->raise();
    // Six seconds, longer for a long note: about as fast as it is read.
    Hinweisdauer->start(std::max(6000, 60 * static_cast<int>(std::min<qsizetype>(Text.size(), 1000))));
}

void Cp1252Textfeld::HinweisPlatzieren()
{
    const QRect Flaeche = viewport()->geometry();
    const int Hoehe = Hinweis->heightForWidth(Flaeche.width());
    Hinweis->setGeometry(Flaeche.left(), Flaeche.bottom() + 1 - Hoehe, Flaeche.width(), Hoehe);
}

void Cp1252Textfeld::resizeEvent(QResizeEvent* Ereignis)
{
    QPlainTextEdit::resizeEvent(Ereignis);
    if (Hinweis->isVisible())
        HinweisPlatzieren();
}

// A box that takes no typing (while the window works on a text) takes no
// file either: the window would only pass it over.
void Cp1252Textfeld::dragEnterEvent(QDragEnterEvent* Ereignis)
{
    if (AbgelegteDatei(Ereignis->mimeData()).isEmpty())
        QPlainTextEdit::dragEnterEvent(Ereignis);
    else if (isReadOnly())
        Ereignis->ignore();
    else
        Ereignis->acceptProposedAction();
}

void Cp1252Textfeld::dragMoveEvent(QDragMoveEvent* Ereignis)
{
    if (AbgelegteDatei(Ereignis->mimeData()).isEmpty())
        QPlainTextEdit::dragMoveEvent(Ereignis);
    else if (isReadOnly())
        Ereignis->ignore();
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
    if (isReadOnly()) {
        Ereignis->ignore();
        return;
    }
    Ereignis->acceptProposedAction();
    emit DateiAbgelegt(Datei);
}

} // namespace Quadratschrift::Oberflaeche
