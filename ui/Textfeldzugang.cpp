// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Textfeldzugang.h"

#include "ui/Cp1252Textfeld.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <algorithm>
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

private:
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

} // namespace

void TextfeldzugangEinrichten()
{
    static const bool Eingerichtet = [] {
        QAccessible::installFactory(&Textfeldzugang);
        return true;
    }();
    (void)Eingerichtet;
}

} // namespace Quadratschrift::Oberflaeche
