// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a bare X server (Xvfb without a window manager): the
// keyboard belongs to it at start and after every dialog; and a window
// manager that starts only once the windows are open centres them all the
// same. Keys come from xdotool, as a user's do.

#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Matrixver.h"
#include "ui/Schrittfenster.h"
#include "ModaleFenster.h"
#include "XServer.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

namespace {

bool Xdotool(const QStringList& Argumente)
{
    return QProcess::execute(QStringLiteral("xdotool"), Argumente) == 0;
}

bool Taste(const char* Tasten)
{
    return Xdotool({QStringLiteral("key"), QString::fromLatin1(Tasten)});
}

using Oeffnen = std::function<void(TMatrixcode&)>;

} // namespace

Q_DECLARE_METATYPE(Oeffnen)

class OhneFenstermanagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void TastaturBeimStart();
    void TastaturNachDialog_data();
    void TastaturNachDialog();
    void Schrittfenster();
    // Last: the window manager it starts leaves its marks on the server.
    void FenstermanagerKommtSpaeter();

private:
    // Alt+H opens the Hilfe menu, and no "h" reaches the input box.
    void AltHOeffnetHilfe();
    // A key typed goes into the box of that name, at its caret.
    void TipptIn(const char* Box);

    std::unique_ptr<TMatrixcode> Fenster;
    std::unique_ptr<TRegelnBox> Regeln;
    std::unique_ptr<TInfoBox> Info;
};

void OhneFenstermanagerTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool (packages.txt)");
    QApplication::setQuitOnLastWindowClosed(false);
}

void OhneFenstermanagerTest::init()
{
    Fenster = std::make_unique<TMatrixcode>();
    Regeln = std::make_unique<TRegelnBox>();
    Info = std::make_unique<TInfoBox>();
    Fenster->HilfefensterSetzen(Regeln.get(), Info.get());
}

void OhneFenstermanagerTest::cleanup()
{
    Fenster.reset();
    Info.reset();
    Regeln.reset();
}

void OhneFenstermanagerTest::AltHOeffnetHilfe()
{
    auto* Hilfe = Fenster->findChild<QMenu*>(QStringLiteral("Hilfe"));
    auto* Eingabe = Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Eingabe"));
    const QString Vorher = Eingabe->toPlainText();
    QVERIFY(Taste("alt+h"));
    QTRY_VERIFY(Hilfe->isVisible());
    QVERIFY(Taste("Escape"));
    QTRY_VERIFY(!Hilfe->isVisible());
    QCOMPARE(Eingabe->toPlainText(), Vorher);
}

void OhneFenstermanagerTest::TipptIn(const char* Box)
{
    auto* Feld = Fenster->findChild<QPlainTextEdit*>(QString::fromLatin1(Box));
    QTRY_COMPARE(QApplication::focusWidget(), Feld);
    const int Vorher = static_cast<int>(Feld->toPlainText().count(u'z'));
    QVERIFY(Taste("z"));
    QTRY_COMPARE(Feld->toPlainText().count(u'z'), Vorher + 1);
}

void OhneFenstermanagerTest::TastaturBeimStart()
{
    Fenster->show();
    QTRY_VERIFY(Fenster->isActiveWindow());
    TipptIn("Eingabe");
    AltHOeffnetHilfe();
}

void OhneFenstermanagerTest::TastaturNachDialog_data()
{
    QTest::addColumn<Oeffnen>("Oeffnet");
    QTest::addColumn<QString>("Vorher");  // where the keyboard was
    QTest::addColumn<QString>("Nachher");
    const auto Befehl = [](const char* Name) {
        return Oeffnen([Name](TMatrixcode& Hauptfenster) {
            Hauptfenster.findChild<QAction*>(QString::fromLatin1(Name))->trigger();
        });
    };
    const QString Eingabe = QStringLiteral("Eingabe");
    QTest::newRow("Info") << Befehl("Info") << Eingabe << Eingabe;
    QTest::newRow("Tips, aus dem Gitter") << Befehl("Tips") << u"Matrix"_qs << Eingabe;
    QTest::newRow("Schlüssel, aus dem Gitter") << Befehl("Standardalphabet") << u"Matrix"_qs << Eingabe;
    QTest::newRow("Laden, aus dem Gitter") << Oeffnen([](TMatrixcode&) { QVERIFY(Taste("ctrl+o")); }) << u"Matrix"_qs
                                           << Eingabe;
    QTest::newRow("Bestätigung, aus Ausgabe") << Oeffnen([](TMatrixcode&) { QVERIFY(Taste("ctrl+q")); })
                                              << u"Ausgabe"_qs << u"Ausgabe"_qs;
}

// The dialog is closed with Esc, as a user without a window manager closes it;
// then the main window's keys work again.
void OhneFenstermanagerTest::TastaturNachDialog()
{
    QFETCH(Oeffnen, Oeffnet);
    QFETCH(QString, Vorher);
    QFETCH(QString, Nachher);
    Fenster->show();
    Fenster->activateWindow();
    QTRY_VERIFY(Fenster->isActiveWindow());
    Fenster->findChild<QWidget*>(Vorher)->setFocus();
    bool Geschlossen = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (!Modal->isActiveWindow())
            return false;
        Geschlossen = Taste("Escape");
        return true;
    });
    Oeffnet(*Fenster);
    QTRY_VERIFY(Geschlossen);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(Fenster->isVisible());
    QTRY_VERIFY(Fenster->isActiveWindow());
    TipptIn(Nachher.toLatin1().constData());
    AltHOeffnetHilfe();
}

// Both windows open before openbox starts: once it has framed them, they
// stand centred by their real frames.
void OhneFenstermanagerTest::FenstermanagerKommtSpaeter()
{
    const QString Openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (Openbox.isEmpty())
        QSKIP("needs openbox (packages.txt)");
    XServer X;
    QVERIFY(X.Verbunden());
    Fenster->show();
    Regeln->show();
    QVERIFY(QTest::qWaitForWindowExposed(Fenster.get()));
    QVERIFY(QTest::qWaitForWindowExposed(Regeln.get()));

    QProcess Verwalter;
    Verwalter.start(Openbox, {QStringLiteral("--sm-disable")});
    QVERIFY(Verwalter.waitForStarted());
    for (const QWidget* Gezeigt : {static_cast<QWidget*>(Fenster.get()), static_cast<QWidget*>(Regeln.get())})
        QTRY_VERIFY2_WITH_TIMEOUT(RichtigPlatziert(X, Gezeigt), qPrintable(Lage(X, Gezeigt)), 10000);
    Verwalter.terminate();
    QVERIFY(Verwalter.waitForFinished());
}

// „Schritte“ opened by F5 takes the keyboard; the main window's keys work
// in it; Esc closes it, and the main window has the keyboard again.
void OhneFenstermanagerTest::Schrittfenster()
{
    Fenster->show();
    QTRY_VERIFY(Fenster->isActiveWindow());
    QVERIFY(Taste("F5"));
    TSchrittfenster* Schritte = nullptr;
    QTRY_VERIFY((Schritte = Fenster->findChild<TSchrittfenster*>()));
    QTRY_VERIFY(Schritte->isActiveWindow());
    auto* Ausgabe = Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Ausgabe"));
    QVERIFY(Taste("alt+s"));
    QTRY_VERIFY(!Ausgabe->toPlainText().isEmpty());
    QVERIFY(Schritte->isActiveWindow());
    QVERIFY(Taste("Escape"));
    QTRY_VERIFY(!Schritte->isVisible());
    QTRY_VERIFY(Fenster->isActiveWindow());
    AltHOeffnetHilfe();
}

QTEST_MAIN(OhneFenstermanagerTest)
#include "OhneFenstermanagerTest.moc"
