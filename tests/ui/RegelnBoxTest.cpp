// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HilfeRegeln.h"
#include "ModaleFenster.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>
#include <QTest>

// Checks the rules window: its text line by line, that typing cannot change it, and that it is
// laid out without broken lines. Each test builds its own TRegelnBox and finds the widgets by
// object name. The text test reads the document without showing the window; the other two go
// through Gezeigt, because scroll bars and line layout are settled once the window is on screen.
class TestRegelnBox : public QObject {
    Q_OBJECT

private slots:
    void Regeltext_data();
    void Regeltext();
    void NurLesbarUndRollbar();
    void ZeilenBleibenGanz();
};

void TestRegelnBox::Regeltext_data()
{
    QTest::addColumn<int>("Zeile");
    QTest::addColumn<QString>("Text");
    const QStringList Zeilen = {
        QStringLiteral("Nach folgenden Regeln werden Buchstabenpaare verschlüsselt:"),
        QString(),
        QStringLiteral("a) Sind a1 und a2 die zwei diagonal gegenüberliegenden Ecken eines "),
        QStringLiteral("    Rechtecks, dann sind b1 und b2 die anderen Ecken, wobei b1 in derselben "),
        QStringLiteral("    Zeile steht wie a1."),
        QString(),
        QStringLiteral("b) Sind a1 und a2 in derselben Zeile, dann stehen b1 und b2 unmittelbar "),
        QStringLiteral("    rechts von a1 bzw. a2."),
        QString(),
        QStringLiteral("c) Sind a1 und a2 in derselben Spalte, dann stehen b1 und b2 unmittelbar "),
        QStringLiteral("    unter a1 bzw. a2."),
        QString(),
        QStringLiteral("d) Falls a1 = a2 , ersetzt man a2 durch einen beliebigen, aber vorher "),
        QStringLiteral("    vereinbarten Buchstaben (z.B. Q ). "),
        QStringLiteral("    Hat der zu verschlüsselnde Text eine ungerade Länge, fügt man "),
        QStringLiteral("     einen beliebigen aber vorher vereinbarten Buchstaben (z.B. Q ) an."),
        QString(),
        QStringLiteral("Da gleiche Textpaare auch gleiche Codepaare erzeugen, sollte möglichst "),
        QStringLiteral("mit einer Zufallsmatrix gearbeitet werden."),
    };
    // The number counts from 1 so that a failure names the line as a reader counts it; it is
    // turned back into an index by subtracting 1.
    for (int Nummer = 1; Nummer <= Zeilen.size(); ++Nummer)
        QTest::addRow("Zeile %02d", Nummer) << Nummer << Zeilen[Nummer - 1];
}

// Line by line, so a lost trailing space or a merged empty line shows where it is.
void TestRegelnBox::Regeltext()
{
    QFETCH(int, Zeile);
    QFETCH(QString, Text);
    TRegelnBox Fenster;
    auto* Memo = Fenster.findChild<QPlainTextEdit*>(QStringLiteral("MemoTip"));
    QVERIFY(Memo);
    const QStringList Zeilen = Memo->toPlainText().split(QLatin1Char('\n'));
    // The count is checked before the index is used, so a lost line fails here and does not read
    // past the end of the list.
    QCOMPARE(Zeilen.size(), 19);
    QCOMPARE(Memo->document()->blockCount(), 19);
    QCOMPARE(Zeilen[Zeile - 1], Text);
}

void TestRegelnBox::NurLesbarUndRollbar()
{
    TRegelnBox Fenster;
    auto* Memo = Gezeigt<QPlainTextEdit>(Fenster, QStringLiteral("MemoTip"));
    QVERIFY(Memo);
    const QString Vorher = Memo->toPlainText();

    Memo->setFocus();
    // The keys go straight to the text box, which has the focus, so an unchanged text means that
    // the box itself refused them.
    QTest::keyClicks(Memo, QStringLiteral("xyz"));
    QTest::keyClick(Memo, Qt::Key_Backspace);
    QTest::keyClick(Memo, Qt::Key_Delete);
    QTest::keyClick(Memo, Qt::Key_Return);
    QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Memo->toPlainText(), Vorher);

    // The text is longer than the box: it scrolls down, and wraps instead of scrolling sideways.
    QVERIFY(Memo->verticalScrollBar()->isVisible());
    QVERIFY(Memo->verticalScrollBar()->maximum() > 0);
    // A maximum of 0 leaves no sideways range at all: long lines are wrapped to the width of the
    // box.
    QCOMPARE(Memo->horizontalScrollBar()->maximum(), 0);
}

// The packaged faces are narrow enough: no line of the rules breaks in two
// (line 4 used to put "derselben " on a line of its own), and the heading
// stands in the middle.
void TestRegelnBox::ZeilenBleibenGanz()
{
    TRegelnBox Fenster;
    auto* Memo = Gezeigt<QPlainTextEdit>(Fenster, QStringLiteral("MemoTip"));
    QVERIFY(Memo);
    int Nummer = 1;
    for (QTextBlock Zeile = Memo->document()->begin(); Zeile.isValid(); Zeile = Zeile.next(), ++Nummer)
        QVERIFY2(Zeile.layout()->lineCount() == 1, qPrintable(QStringLiteral("Zeile %1: %2").arg(Nummer).arg(Zeile.text())));
    // The counter starts at 1 and goes up once per block, so 19 blocks leave it at 20.
    QCOMPARE(Nummer, 20);

    const auto* Titel = Fenster.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(Titel);
    // The rectangle runs from x = 181 to 399, so its centre is 290; the heading's centre may lie
    // at 289 to 291, which leaves room for rounding.
    QVERIFY(std::abs(Titel->geometry().center().x() - QRect(181, 12, 219, 20).center().x()) <= 1);
    // Centred is not enough: a label narrower than its text would cut the heading off.
    QVERIFY(Titel->width() >= Titel->fontMetrics().horizontalAdvance(Titel->text()));
}

QTEST_MAIN(TestRegelnBox)
#include "RegelnBoxTest.moc"
