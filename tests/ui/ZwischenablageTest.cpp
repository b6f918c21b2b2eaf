// SPDX-License-Identifier: GPL-3.0-or-later
// The X clipboard and the primary selection on a real X server (Xvfb), which
// the offscreen platform doesn't have: a paste or a middle click with nothing
// to paste, as when no program owns either, leaves the boxes as they were,
// and a paste of a text still works. Keys and clicks come from xdotool.

#include "ui/Matrixver.h"
#include "XServer.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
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

} // namespace

class ZwischenablageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void OhneBesitzer_data();
    void OhneBesitzer();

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

QTEST_MAIN(ZwischenablageTest)
#include "ZwischenablageTest.moc"
