// SPDX-License-Identifier: GPL-3.0-or-later
// What the text box tells a screen reader while the user works in it: its
// caret moved, its selection and its edits, at the piece breaks of a long
// line too. A screen reader keeps its copy of the text by these tellings, so
// the test does the same and compares its copy with the box's text; the
// caret it is told of must be the caret the box's text interface gives.
// A program of its own: the tellings are caught by a handler that has to be
// there before the first box is made.

#include "ui/Cp1252Textfeld.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Quadratschrift::Oberflaeche::Cp1252Textfeld;

namespace {

constexpr int S = Cp1252Textfeld::Stueckgroesse;

// A telling as it came, copied: Qt's tellings live on the stack.
struct Meldung {
    QAccessible::Event Art;
    int Stelle = -1;  // of the caret, or where the edit begins
    int Entfernt = 0;
    QString Eingefuegt;
};

std::vector<Meldung>& Gehoert()
{
    static std::vector<Meldung> Liste;
    return Liste;
}

void Mithoeren(QAccessibleEvent* Ereignis)
{
    if (!qobject_cast<Cp1252Textfeld*>(Ereignis->object()))
        return;
    Meldung m{Ereignis->type(), -1, 0, {}};
    switch (Ereignis->type()) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        m.Stelle = static_cast<QAccessibleTextCursorEvent*>(Ereignis)->cursorPosition();
        break;
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(Ereignis);
        m.Stelle = e->changePosition();
        m.Eingefuegt = e->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(Ereignis);
        m.Stelle = e->changePosition();
        m.Entfernt = static_cast<int>(e->textRemoved().size());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(Ereignis);
        m.Stelle = e->changePosition();
        m.Entfernt = static_cast<int>(e->textRemoved().size());
        m.Eingefuegt = e->textInserted();
        break;
    }
    default:
        return;
    }
    Gehoert().push_back(m);
}

QAccessibleTextInterface* Textzugang(Cp1252Textfeld& Feld)
{
    return QAccessible::queryAccessibleInterface(&Feld)->textInterface();
}

void Druecken(QWidget* Feld, Qt::Key Taste, Qt::KeyboardModifiers Tasten = Qt::NoModifier, const QString& Text = {})
{
    QKeyEvent Druck(QEvent::KeyPress, Taste, Tasten, Text);
    QApplication::sendEvent(Feld, &Druck);
}

// The caret at a place of the text held, as a click would put it.
void Setzen(Cp1252Textfeld& Feld, int Stelle)
{
    QTextCursor Cursor = Feld.textCursor();
    Cursor.setPosition(Feld.Dokumentstelle(Stelle));
    Feld.setTextCursor(Cursor);
}

void Waehlen(Cp1252Textfeld& Feld, int Von, int Bis)
{
    QTextCursor Cursor = Feld.textCursor();
    Cursor.setPosition(Feld.Dokumentstelle(Von));
    Cursor.setPosition(Feld.Dokumentstelle(Bis), QTextCursor::KeepAnchor);
    Feld.setTextCursor(Cursor);
}

using Handlung = std::function<void(Cp1252Textfeld&)>;

} // namespace

Q_DECLARE_METATYPE(Handlung)

class TextfeldmeldungenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void AmStueckbruch_data();
    void AmStueckbruch();
};

void TextfeldmeldungenTest::initTestCase()
{
    QAccessible::installUpdateHandler(&Mithoeren);
    // As a screen reader's bridge does when one listens.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

// A line of three pieces, "x" up to the first break at S, "y" up to the
// second at 2 * S, then "z"; the places are those of the text held.
void TextfeldmeldungenTest::AmStueckbruch_data()
{
    QTest::addColumn<Handlung>("Tun");
    QTest::addColumn<bool>("Aendert");  // whether it edits the text
    QTest::newRow("Pfeil über den Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S - 1);
        Druecken(&f, Qt::Key_Right);
        Druecken(&f, Qt::Key_Right);
    }) << false;
    QTest::newRow("Zeilenende und -anfang") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S + 3);
        Druecken(&f, Qt::Key_End);
        Druecken(&f, Qt::Key_Home);
        Druecken(&f, Qt::Key_End);
    }) << false;
    QTest::newRow("Wort nach rechts über den Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S - 3);
        Druecken(&f, Qt::Key_Right, Qt::ControlModifier);
    }) << false;
    QTest::newRow("Auswahl über den Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S - 2);
        for (int i = 0; i < 4; ++i)
            Druecken(&f, Qt::Key_Right, Qt::ShiftModifier);
    }) << false;
    QTest::newRow("Tippen hinter dem Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S + 3);
        Druecken(&f, Qt::Key_Q, Qt::ShiftModifier, u"Q"_qs);
        Druecken(&f, Qt::Key_R, Qt::ShiftModifier, u"R"_qs);
    }) << true;
    QTest::newRow("Tippen direkt am Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S);
        Druecken(&f, Qt::Key_Q, Qt::ShiftModifier, u"Q"_qs);
    }) << true;
    QTest::newRow("Einfügen im letzten Stück") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S + 5);
        QApplication::clipboard()->setText(u"ABC\nDEF"_qs);
        Druecken(&f, Qt::Key_V, Qt::ControlModifier);
    }) << true;
    QTest::newRow("Auswahl über den Bruch entfernen") << Handlung([](Cp1252Textfeld& f) {
        Waehlen(f, 2 * S - 2, 2 * S + 2);
        Druecken(&f, Qt::Key_Delete);
    }) << true;
    QTest::newRow("Auswahl über zwei Brüche überschreiben") << Handlung([](Cp1252Textfeld& f) {
        Waehlen(f, S - 2, 2 * S + 2);
        Druecken(&f, Qt::Key_Q, Qt::ShiftModifier, u"Q"_qs);
    }) << true;
    QTest::newRow("Rücktaste hinter dem Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S + 2);
        Druecken(&f, Qt::Key_Backspace);
        Druecken(&f, Qt::Key_Backspace);
        Druecken(&f, Qt::Key_Backspace);
    }) << true;
    QTest::newRow("Entf vor dem Bruch") << Handlung([](Cp1252Textfeld& f) {
        Setzen(f, 2 * S - 1);
        Druecken(&f, Qt::Key_Delete);
        Druecken(&f, Qt::Key_Delete);
    }) << true;
    QTest::newRow("Rückgängig") << Handlung([](Cp1252Textfeld& f) {
        Waehlen(f, 2 * S - 2, 2 * S + 2);
        Druecken(&f, Qt::Key_Delete);
        Druecken(&f, Qt::Key_Z, Qt::ControlModifier);
    }) << true;
}

void TextfeldmeldungenTest::AmStueckbruch()
{
    QFETCH(Handlung, Tun);
    QFETCH(bool, Aendert);
    auto Feld = std::make_unique<Cp1252Textfeld>();
    Feld->setLineWrapMode(QPlainTextEdit::NoWrap);
    Feld->resize(400, 200);
    Feld->Cp1252TextSetzen("KURZ\n" + std::string(S, 'x') + std::string(S, 'y') + std::string(S / 2, 'z') + "\nENDE");
    Feld->show();
    QVERIFY(QTest::qWaitForWindowExposed(Feld.get()));
    QVERIFY(Feld->document()->blockCount() > 4);  // the long line in pieces
    QAccessibleTextInterface* Zugang = Textzugang(*Feld);
    QString Abschrift = Zugang->text(0, Zugang->characterCount());
    Gehoert().clear();

    Tun(*Feld);

    bool Bearbeitet = false;
    int Cursor = -1;
    for (const Meldung& m : Gehoert()) {
        switch (m.Art) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            Cursor = m.Stelle;
            break;
        default:
            QVERIFY2(m.Stelle >= 0 && m.Stelle + m.Entfernt <= Abschrift.size(), qPrintable(QString::number(m.Stelle)));
            Abschrift.replace(m.Stelle, m.Entfernt, m.Eingefuegt);
            Bearbeitet = true;
        }
    }
    QVERIFY(Cursor >= 0);
    QCOMPARE(Cursor, Zugang->cursorPosition());
    QCOMPARE(Bearbeitet, Aendert);
    QCOMPARE(Abschrift, Zugang->text(0, Zugang->characterCount()));
}

QTEST_MAIN(TextfeldmeldungenTest)
#include "TextfeldmeldungenTest.moc"
