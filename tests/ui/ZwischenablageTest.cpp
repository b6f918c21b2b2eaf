// SPDX-License-Identifier: GPL-3.0-or-later
// The X clipboard and the primary selection on a real X server (Xvfb), which
// the offscreen platform doesn't have: a paste or a middle click with nothing
// to paste, as when no program owns either, leaves the boxes as they were,
// and a paste of a text still works. And what Ctrl+C in the grid copies after
// a click or a drag of the mouse. Keys and clicks come from xdotool.

#include "ui/Matrixver.h"
#include "XServer.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

bool Xdotool(const QStringList& Argumente)
{
    return QProcess::execute(QStringLiteral("xdotool"), Argumente) == 0;
}

// A middle click at the middle of the widget, or the keys.
bool Einfuegen(const QString& Weg, QWidget* Ziel)
{
    if (Weg != u"Mitte")
        return Xdotool({QStringLiteral("key"), Weg});
    const QPoint Ort = Ziel->mapToGlobal(Ziel->rect().center());
    return Xdotool({QStringLiteral("mousemove"), QString::number(Ort.x()), QString::number(Ort.y()),
                    QStringLiteral("click"), QStringLiteral("2")});
}

// The middle of a cell of the grid on the screen.
QPoint Zellmitte(const QTableWidget* Gitter, int Zeile, int Spalte)
{
    return Gitter->viewport()->mapToGlobal(Gitter->visualRect(Gitter->model()->index(Zeile, Spalte)).center());
}

QStringList Maus(const char* Was, const QPoint& Ort)
{
    return {QStringLiteral("mousemove"), QString::number(Ort.x()), QString::number(Ort.y()), QString::fromLatin1(Was),
            QStringLiteral("1")};
}

// The standard matrix with its border, as quadratschrift-cli -t prints it.
const QString Standardquadrat = QStringLiteral("*VWXYZ*\nSGRAUSG\nKTEHCKT\nLINDFLI\nQMOBPQM\nZVWXYZV\n*GRAUS*\n");

} // namespace

class ZwischenablageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void OhneBesitzer_data();
    void OhneBesitzer();
    void GitterKopieren_data();
    void GitterKopieren();

private:
    std::unique_ptr<TMatrixcode> Fenster;
};

void ZwischenablageTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool (packages.txt)");
    QApplication::setQuitOnLastWindowClosed(false);
}

void ZwischenablageTest::init()
{
    Fenster = std::make_unique<TMatrixcode>();
    Fenster->show();
    Fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
}

void ZwischenablageTest::cleanup()
{
    // The next case starts again with no owner.
    QApplication::clipboard()->clear(QClipboard::Clipboard);
    QApplication::clipboard()->clear(QClipboard::Selection);
    Fenster.reset();
}

void ZwischenablageTest::OhneBesitzer_data()
{
    QTest::addColumn<QString>("Box");
    QTest::addColumn<QString>("Weg");
    QTest::addColumn<QClipboard::Mode>("Ablage");

    for (const char* Box : {"Eingabe", "Ausgabe"}) {
        const QString Name = QString::fromLatin1(Box);
        QTest::addRow("%s, Ctrl+V", Box) << Name << u"ctrl+v"_qs << QClipboard::Clipboard;
        QTest::addRow("%s, Umschalt+Einfg", Box) << Name << u"shift+Insert"_qs << QClipboard::Clipboard;
        QTest::addRow("%s, mittlere Taste", Box) << Name << u"Mitte"_qs << QClipboard::Selection;
    }
}

void ZwischenablageTest::OhneBesitzer()
{
    QFETCH(QString, Box);
    QFETCH(QString, Weg);
    QFETCH(QClipboard::Mode, Ablage);

    XServer X;
    QVERIFY(X.Verbunden());
    QCOMPARE(X.Besitzer(Ablage == QClipboard::Clipboard ? "CLIPBOARD" : "PRIMARY"), xcb_window_t{XCB_WINDOW_NONE});

    auto* Feld = Fenster->findChild<QPlainTextEdit*>(Box);
    Feld->setPlainText(QStringLiteral("ABC"));
    Feld->setFocus();
    Feld->moveCursor(QTextCursor::End);
    QTRY_VERIFY(Feld->hasFocus());
    QVERIFY(Einfuegen(Weg, Feld->viewport()));
    // Nothing to paste: the program lives on, and the box is as it was.
    QTest::qWait(300);
    QCOMPARE(Feld->toPlainText(), QStringLiteral("ABC"));

    // The same way with a text to paste does reach the box.
    Feld->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("DE"), Ablage);
    QVERIFY(Einfuegen(Weg, Feld->viewport()));
    QTRY_VERIFY(Feld->toPlainText().startsWith(u"ABC") && Feld->toPlainText().contains(u"DE"));
}

void ZwischenablageTest::GitterKopieren_data()
{
    QTest::addColumn<QPoint>("Von");  // row, column
    QTest::addColumn<QPoint>("Bis");
    QTest::addColumn<QString>("Kopiert");

    QTest::newRow("Klick") << QPoint(1, 1) << QPoint(1, 1) << Standardquadrat;
    QTest::newRow("Klick auf den Rand") << QPoint(0, 3) << QPoint(0, 3) << Standardquadrat;
    QTest::newRow("gezogen") << QPoint(1, 1) << QPoint(2, 3) << u"G\tR\tA\nT\tE\tH\n"_qs;
    QTest::newRow("zurückgezogen") << QPoint(4, 5) << QPoint(3, 4) << u"F\tL\nP\tQ\n"_qs;
    QTest::newRow("auf die erste Zelle zurück") << QPoint(2, 2) << QPoint(2, 2) << Standardquadrat;
}

// A click selects no cell: Ctrl+C copies the whole square. A drag over cells
// selects them, and Ctrl+C copies those, a row per line, tabs between them.
void ZwischenablageTest::GitterKopieren()
{
    QFETCH(QPoint, Von);
    QFETCH(QPoint, Bis);
    QFETCH(QString, Kopiert);

    auto* Gitter = Fenster->findChild<QTableWidget*>(QStringLiteral("Matrix"));
    const QPoint Anfang = Zellmitte(Gitter, Von.x(), Von.y());
    const QPoint Ende = Zellmitte(Gitter, Bis.x(), Bis.y());
    QVERIFY(Xdotool(Maus("mousedown", Anfang)));
    if (QTest::currentDataTag() == QLatin1String("auf die erste Zelle zurück"))
        QVERIFY(Xdotool(Maus("mousemove", Zellmitte(Gitter, 4, 4)).mid(0, 3)));
    QVERIFY(Xdotool(Maus("mouseup", Ende)));
    QTRY_VERIFY(Gitter->hasFocus());
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
    QTRY_COMPARE(QApplication::clipboard()->text(), Kopiert);
    // Nothing stands out in the selection's colour after a click.
    QCOMPARE(Gitter->selectedItems().isEmpty(), Kopiert == Standardquadrat);
}

QTEST_MAIN(ZwischenablageTest)
#include "ZwischenablageTest.moc"
