// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Textfeldzugang.h"

#include "ui/Cp1252Textfeld.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Quadratschrift::Oberflaeche {

// What a screen reader asks a text box, answered in places of the text held.
class TTextfeldzugang : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TTextfeldzugang(Cp1252Textfeld* Feld) : QAccessibleWidget(Feld, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType Art) override
    {
        if (Art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (Art == QAccessible::EditableTextInterface && !Feld()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Art);
    }

    QAccessible::State state() const override
    {
        QAccessible::State Zustand = QAccessibleWidget::state();
        Zustand.readOnly = Feld()->isReadOnly();
        Zustand.editable = !Feld()->isReadOnly();
        Zustand.multiLine = true;
        Zustand.selectableText = true;
        return Zustand;
    }

    QString text(QAccessible::Text Art) const override
    {
        if (Art == QAccessible::Value)
            return Feld()->Textstueck(0, Feld()->Textlaenge());
        return QAccessibleWidget::text(Art);
    }

    // The text.

    int characterCount() const override { return static_cast<int>(Feld()->Textlaenge()); }

    QString text(int Von, int Bis) const override { return Feld()->Textstueck(Von, Bis); }

    QString textAtOffset(int Stelle, QAccessible::TextBoundaryType Grenze, int* Von, int* Bis) const override
    {
        return Stueck(Einheit(std::clamp(Stelle, 0, characterCount()), Grenze), Von, Bis);
    }

    QString textBeforeOffset(int Stelle, QAccessible::TextBoundaryType Grenze, int* Von, int* Bis) const override
    {
        const auto Hier = Einheit(std::clamp(Stelle, 0, characterCount()), Grenze);
        if (Hier.first <= 0)
            return Stueck({0, 0}, Von, Bis);
        return Stueck(Einheit(Hier.first - 1, Grenze), Von, Bis);
    }

    QString textAfterOffset(int Stelle, QAccessible::TextBoundaryType Grenze, int* Von, int* Bis) const override
    {
        const int Laenge = characterCount();
        const auto Hier = Einheit(std::clamp(Stelle, 0, Laenge), Grenze);
        if (Hier.second >= Laenge)
            return Stueck({Laenge, Laenge}, Von, Bis);
        return Stueck(Einheit(Hier.second, Grenze), Von, Bis);
    }

    QString attributes(int, int* Von, int* Bis) const override
    {
        *Von = 0;
        *Bis = characterCount();
        return {};
    }

    // The caret and the selection.

    int cursorPosition() const override { return Gehalten(Feld()->textCursor().position()); }

    void setCursorPosition(int Stelle) override
    {
        QTextCursor Cursor = Feld()->textCursor();
        Cursor.setPosition(Feld()->Dokumentstelle(Stelle));
        Feld()->setTextCursor(Cursor);
    }

    int selectionCount() const override { return Feld()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int Nummer, int* Von, int* Bis) const override
    {
        const QTextCursor Cursor = Feld()->textCursor();
        if (Nummer != 0 || !Cursor.hasSelection()) {
            *Von = *Bis = 0;
            return;
        }
        *Von = Gehalten(Cursor.selectionStart());
        *Bis = Gehalten(Cursor.selectionEnd());
    }

    void addSelection(int Von, int Bis) override { setSelection(0, Von, Bis); }

    void removeSelection(int Nummer) override
    {
        if (Nummer != 0)
            return;
        QTextCursor Cursor = Feld()->textCursor();
        Cursor.clearSelection();
        Feld()->setTextCursor(Cursor);
    }

    void setSelection(int Nummer, int Von, int Bis) override
    {
        if (Nummer != 0)
            return;
        Feld()->setTextCursor(Auswahl(Von, Bis));
    }

    // Where the characters stand on the screen.

    QRect characterRect(int Stelle) const override
    {
        QTextCursor Cursor(Feld()->document());
        Cursor.setPosition(Feld()->Dokumentstelle(Stelle));
        QRect Rechteck = Feld()->cursorRect(Cursor);
        const QString Zeichen = Feld()->Textstueck(Stelle, Stelle + 1);
        Rechteck.setWidth(std::max(1, Feld()->fontMetrics().horizontalAdvance(Zeichen)));
        Rechteck.moveTopLeft(Feld()->viewport()->mapToGlobal(Rechteck.topLeft()));
        return Rechteck;
    }

    int offsetAtPoint(const QPoint& Punkt) const override
    {
        const QPoint Innen = Feld()->viewport()->mapFromGlobal(Punkt);
        if (!Feld()->viewport()->rect().contains(Innen))
            return -1;
        return Gehalten(Feld()->cursorForPosition(Innen).position());
    }

    void scrollToSubstring(int Von, int Bis) override
    {
        // Its end into view first, then its start, as far as both fit.
        QTextCursor Cursor = Feld()->textCursor();
        Cursor.setPosition(Feld()->Dokumentstelle(Bis));
        Feld()->setTextCursor(Cursor);
        Feld()->ensureCursorVisible();
        Cursor.setPosition(Feld()->Dokumentstelle(Von));
        Feld()->setTextCursor(Cursor);
        Feld()->ensureCursorVisible();
    }

    // Edits, which go the way of a paste: a character that Windows-1252
    // lacks becomes "?", and the capacity holds.

    void deleteText(int Von, int Bis) override { Einsetzen(Von, Bis, QString()); }
    void insertText(int Stelle, const QString& Text) override { Einsetzen(Stelle, Stelle, Text); }
    void replaceText(int Von, int Bis, const QString& Text) override { Einsetzen(Von, Bis, Text); }

    // What Qt's text widget tells a screen reader of the box, its caret
    // moved, its selection and its edits, is counted in the document, one
    // more at every piece break; the box's own telling counts in the text
    // held. The tellings of everything else go on as they are.
    static void Melden(QAccessibleEvent* Ereignis);
    // Keeps the length of the box's text after each of its edits, as the
    // telling of the next edit needs it: what an edit removed across a piece
    // break is gone from the document when it is told.
    static void Beobachten(Cp1252Textfeld* Feld);

private:
    // The box's text length after its last edit, while a screen reader
    // listens; -1 where an edit came while none did.
    static std::unordered_map<const Cp1252Textfeld*, qint64>& Laengen()
    {
        static std::unordered_map<const Cp1252Textfeld*, qint64> Bekannt;
        return Bekannt;
    }

    static void Textaenderung(Cp1252Textfeld* Feld, int Von, int Entfernt, int Eingefuegt);

    Cp1252Textfeld* Feld() const { return static_cast<Cp1252Textfeld*>(widget()); }

    int Gehalten(int Dokumentstelle) const { return static_cast<int>(Feld()->GehalteneStelle(Dokumentstelle)); }

    QTextCursor Auswahl(int Von, int Bis) const
    {
        QTextCursor Cursor = Feld()->textCursor();
        Cursor.setPosition(Feld()->Dokumentstelle(Von));
        Cursor.setPosition(Feld()->Dokumentstelle(Bis), QTextCursor::KeepAnchor);
        return Cursor;
    }

    void Einsetzen(int Von, int Bis, const QString& Text)
    {
        if (Feld()->isReadOnly())
            return;
        Feld()->setTextCursor(Auswahl(Von, Bis));
        if (Text.isEmpty()) {
            Feld()->textCursor().removeSelectedText();
            return;
        }
        QMimeData Daten;
        Daten.setText(Text);
        Feld()->insertFromMimeData(&Daten);
    }

    QString Stueck(std::pair<int, int> Einheit, int* Von, int* Bis) const
    {
        *Von = Einheit.first;
        *Bis = Einheit.second;
        return Feld()->Textstueck(Einheit.first, Einheit.second);
    }

    // The unit of the kind Grenze that holds the place Stelle. A line runs
    // from its first character through its line break.
    std::pair<int, int> Einheit(int Stelle, QAccessible::TextBoundaryType Grenze) const
    {
        const int Laenge = characterCount();
        if (Grenze == QAccessible::NoBoundary)
            return {0, Laenge};
        if (Grenze == QAccessible::CharBoundary)
            return {Stelle, std::min(Stelle + 1, Laenge)};
        const auto [Anfang, Ende] = Feld()->Zeilengrenzen(Stelle);
        const int Zeilenanfang = static_cast<int>(Anfang);
        const int Zeilenende = static_cast<int>(Ende);
        if (Grenze == QAccessible::LineBoundary || Grenze == QAccessible::ParagraphBoundary)
            return {Zeilenanfang, std::min(Zeilenende + 1, Laenge)};
        if (Stelle >= Laenge)
            return {Laenge, Laenge};
        if (Stelle >= Zeilenende)
            return {Stelle, Stelle + 1};
        // Words and sentences within the line.
        QTextBoundaryFinder Finder(
            Grenze == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence : QTextBoundaryFinder::Word,
            Feld()->Textstueck(Zeilenanfang, Zeilenende));
        Finder.setPosition(Stelle - Zeilenanfang);
        qsizetype Davor = Finder.isAtBoundary() ? Finder.position() : Finder.toPreviousBoundary();
        Finder.setPosition(Stelle - Zeilenanfang);
        qsizetype Danach = Finder.toNextBoundary();
        if (Davor < 0)
            Davor = 0;
        if (Danach < 0)
            Danach = Zeilenende - Zeilenanfang;
        return {Zeilenanfang + static_cast<int>(Davor), Zeilenanfang + static_cast<int>(Danach)};
    }
};

namespace {

QAccessibleInterface* Textfeldzugang(const QString&, QObject* Objekt)
{
    if (auto* Feld = qobject_cast<Cp1252Textfeld*>(Objekt))
        return new TTextfeldzugang(Feld);
    return nullptr;
}

// Where the tellings went before the boxes' handler: another handler, or
// none, which is the platform's bridge to the screen reader.
QAccessible::UpdateHandler VorigerHandler = nullptr;

void Weiterreichen(QAccessibleEvent* Ereignis)
{
    if (VorigerHandler) {
        VorigerHandler(Ereignis);
        return;
    }
    // The bridge is reached by updateAccessibility without a handler. That
    // has told a table of its model's change already, which must not happen
    // twice, and Qt 6.4's bridge does nothing more with such a telling.
    if (Ereignis->type() == QAccessible::TableModelChanged)
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(Ereignis);
    QAccessible::installUpdateHandler(&TTextfeldzugang::Melden);
}

} // namespace

void TTextfeldzugang::Melden(QAccessibleEvent* Ereignis)
{
    auto* Feld = qobject_cast<Cp1252Textfeld*>(Ereignis->object());
    if (!Feld) {
        Weiterreichen(Ereignis);
        return;
    }
    // Qt tells of an edit before the box has counted its piece breaks anew.
    Feld->BruecheGueltig = false;
    const auto Gehalten = [Feld](int Stelle) { return static_cast<int>(Feld->GehalteneStelle(Stelle)); };
    switch (Ereignis->type()) {
    case QAccessible::TextCaretMoved: {
        QAccessibleTextCursorEvent Gezaehlt(
            Feld, Gehalten(static_cast<QAccessibleTextCursorEvent*>(Ereignis)->cursorPosition()));
        Weiterreichen(&Gezaehlt);
        return;
    }
    case QAccessible::TextSelectionChanged: {
        const auto* Auswahl = static_cast<QAccessibleTextSelectionEvent*>(Ereignis);
        QAccessibleTextSelectionEvent Gezaehlt(Feld, Gehalten(Auswahl->selectionStart()),
                                               Gehalten(Auswahl->selectionEnd()));
        Gezaehlt.setCursorPosition(Gehalten(Auswahl->cursorPosition()));
        Weiterreichen(&Gezaehlt);
        return;
    }
    case QAccessible::TextInserted: {
        const auto* Einfuegen = static_cast<QAccessibleTextInsertEvent*>(Ereignis);
        Textaenderung(Feld, Einfuegen->changePosition(), 0, static_cast<int>(Einfuegen->textInserted().size()));
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* Entfernen = static_cast<QAccessibleTextRemoveEvent*>(Ereignis);
        Textaenderung(Feld, Entfernen->changePosition(), static_cast<int>(Entfernen->textRemoved().size()), 0);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* Ersetzen = static_cast<QAccessibleTextUpdateEvent*>(Ereignis);
        Textaenderung(Feld, Ersetzen->changePosition(), static_cast<int>(Ersetzen->textRemoved().size()),
                      static_cast<int>(Ersetzen->textInserted().size()));
        return;
    }
    default:
        Weiterreichen(Ereignis);
    }
}

// An edit of the document from Von on, Entfernt characters out, Eingefuegt
// in, told as the edit of the text held: what came in is read from the box,
// what went out follows from the length before and after.
void TTextfeldzugang::Textaenderung(Cp1252Textfeld* Feld, int Von, int Entfernt, int Eingefuegt)
{
    const qint64 Anfang = Feld->GehalteneStelle(Von);
    const QString Neu = Feld->Textstueck(Anfang, Feld->GehalteneStelle(Von + Eingefuegt));
    const qint64 Laenge = Feld->Textlaenge();
    const auto Bekannt = Laengen().find(Feld);
    qint64 Weg = Entfernt;  // right unless a piece break went too
    if (Bekannt != Laengen().end() && Bekannt->second >= 0)
        Weg = std::max<qint64>(0, Bekannt->second - Laenge + Neu.size());
    // A piece break that came or went alone changes nothing of the text held.
    if (Neu.isEmpty() && Weg == 0)
        return;
    const int Stelle = static_cast<int>(Anfang);
    const QString Alt(static_cast<qsizetype>(Weg), u' ');  // Qt's telling doesn't have it either
    if (Weg == 0) {
        QAccessibleTextInsertEvent Gezaehlt(Feld, Stelle, Neu);
        Weiterreichen(&Gezaehlt);
    } else if (Neu.isEmpty()) {
        QAccessibleTextRemoveEvent Gezaehlt(Feld, Stelle, Alt);
        Weiterreichen(&Gezaehlt);
    } else {
        QAccessibleTextUpdateEvent Gezaehlt(Feld, Stelle, Alt, Neu);
        Weiterreichen(&Gezaehlt);
    }
}

void TTextfeldzugang::Beobachten(Cp1252Textfeld* Feld)
{
    Laengen()[Feld] = Feld->Textlaenge();
    // After Qt's telling of the edit, which comes first.
    QObject::connect(Feld->document(), &QTextDocument::contentsChange, Feld, [Feld] {
        Laengen()[Feld] = QAccessible::isActive() ? Feld->Textlaenge() : -1;
    });
    QObject::connect(Feld, &QObject::destroyed, [Feld] { Laengen().erase(Feld); });
}

void TextfeldzugangEinrichten(Cp1252Textfeld* Feld)
{
    static const bool Eingerichtet = [] {
        QAccessible::installFactory(&Textfeldzugang);
        VorigerHandler = QAccessible::installUpdateHandler(&TTextfeldzugang::Melden);
        return true;
    }();
    (void)Eingerichtet;
    TTextfeldzugang::Beobachten(Feld);
}

} // namespace Quadratschrift::Oberflaeche
