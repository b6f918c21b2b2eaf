// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under a real window manager (openbox on Xvfb, started by
// MitFenstermanager.sh): what only a window manager decides, driven with
// xdotool as a user's keys and clicks and with the requests a pager or wmctrl
// sends, and read back from the X server.

#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Matrixver.h"
#include "MatrixverTestbasis.h"
#include "ModaleFenster.h"
#include "XServer.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

bool Xdotool(const QStringList& Argumente)
{
    return QProcess::execute(QStringLiteral("xdotool"), Argumente) == 0;
}

QString Zahl(int Wert)
{
    return QString::number(Wert);
}

using Oeffnen = std::function<void(TMatrixcode&)>;

} // namespace

Q_DECLARE_METATYPE(Oeffnen)

class FenstermanagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void Platz();
    void RegelnfensterPlatz();
    void FesteGroesse();
    void NichtVergroessern_data();
    void NichtVergroessern();
    void KleineFenster_data();
    void KleineFenster();
    void NichtWegminimieren();
    void NachDemDateidialog();
    void Begleitfenster_data();
    void Begleitfenster();
    void TastaturInEingabe_data();
    void TastaturInEingabe();

private:
    XServer X;
    std::unique_ptr<TMatrixcode> Fenster;
    std::unique_ptr<TRegelnBox> Regeln;
    std::unique_ptr<TInfoBox> Info;
    std::unique_ptr<TAutor> Autor;
};

void FenstermanagerTest::initTestCase()
{
    QVERIFY(X.Verbunden());
}

void FenstermanagerTest::init()
{
    Fenster = std::make_unique<TMatrixcode>();
    Regeln = std::make_unique<TRegelnBox>();
    Info = std::make_unique<TInfoBox>();
    Autor = std::make_unique<TAutor>();
    Info->AutorfensterSetzen(Autor.get());
    Fenster->HilfefensterSetzen(Regeln.get(), Info.get());
    Fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
}

void FenstermanagerTest::cleanup()
{
    Fenster.reset();
    Autor.reset();
    Info.reset();
    Regeln.reset();
}

// Centred on the free area by the frame the window manager really draws; at
// QT_SCALE_FACTOR=2 on a 1280 x 1024 screen the window is larger than the
// screen and keeps its menu and grid on it.
void FenstermanagerTest::Platz()
{
    QTRY_VERIFY2(RichtigPlatziert(X, Fenster.get()), qPrintable(Lage(X, Fenster.get())));
    const QRect Frei = Fenster->screen()->availableGeometry();
    QVERIFY(Frei.contains(Fenster->mapToGlobal(QPoint(16, 64 + 20))));  // the grid's left column
}

void FenstermanagerTest::RegelnfensterPlatz()
{
    Regeln->show();
    QVERIFY(QTest::qWaitForWindowExposed(Regeln.get()));
    QTRY_VERIFY2(RichtigPlatziert(X, Regeln.get()), qPrintable(Lage(X, Regeln.get())));
}

// Minimum = maximum in the size hints: openbox offers neither maximising nor
// resizing.
void FenstermanagerTest::FesteGroesse()
{
    QCOMPARE(Fenster->minimumSize(), Fenster->maximumSize());
    const xcb_window_t Kennung = XServer::Kennung(Fenster.get());
    QTRY_VERIFY(X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MOVE"));
    for (const char* Aktion : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        QVERIFY2(!X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", Aktion), Aktion);
    QVERIFY(X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MINIMIZE"));
}

void FenstermanagerTest::NichtVergroessern_data()
{
    QTest::addColumn<QByteArray>("Erster");
    QTest::addColumn<QByteArray>("Zweiter");
    QTest::newRow("senkrecht maximieren") << QByteArray("_NET_WM_STATE_MAXIMIZED_VERT") << QByteArray();
    QTest::newRow("waagerecht maximieren") << QByteArray("_NET_WM_STATE_MAXIMIZED_HORZ") << QByteArray();
    QTest::newRow("maximieren") << QByteArray("_NET_WM_STATE_MAXIMIZED_VERT") << QByteArray("_NET_WM_STATE_MAXIMIZED_HORZ");
    QTest::newRow("Vollbild") << QByteArray("_NET_WM_STATE_FULLSCREEN") << QByteArray();
    QTest::newRow("Doppelklick auf den Titel") << QByteArray() << QByteArray();
}

// Whatever the window manager is asked, the window keeps its size and place.
// A request that openbox carries out is undone; the state _NET_WM_STATE_ABOVE
// asked for afterwards shows that openbox has handled the request before it.
void FenstermanagerTest::NichtVergroessern()
{
    QFETCH(QByteArray, Erster);
    QFETCH(QByteArray, Zweiter);
    const xcb_window_t Kennung = XServer::Kennung(Fenster.get());
    QTRY_VERIFY(RichtigPlatziert(X, Fenster.get()));
    const QRect Vorher = X.Rahmen(Kennung);
    const QSize Groesse = Fenster->size();

    if (Erster.isEmpty()) {
        const QMargins Raender = Fenster->windowHandle()->frameMargins();
        const QRect Rahmen = Fenster->frameGeometry();
        const QPoint Titel(Rahmen.center().x(), Rahmen.top() + Raender.top() / 2);
        QVERIFY(Xdotool({QStringLiteral("mousemove"), Zahl(Titel.x()), Zahl(Titel.y()), QStringLiteral("click"),
                         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                         QStringLiteral("1")}));
    } else {
        X.Zustand(Kennung, 1, Erster.constData(), Zweiter.isEmpty() ? nullptr : Zweiter.constData());
    }
    X.Zustand(Kennung, 1, "_NET_WM_STATE_ABOVE");
    QTRY_VERIFY(X.Enthaelt(Kennung, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));

    const auto Vergroessert = [&] {
        for (const char* Zustand : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"})
            if (X.Enthaelt(Kennung, "_NET_WM_STATE", Zustand))
                return true;
        return false;
    };
    QTRY_VERIFY(!Vergroessert() && X.Rahmen(Kennung) == Vorher);
    QCOMPARE(Fenster->size(), Groesse);
    QVERIFY(!(Fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
}

void FenstermanagerTest::KleineFenster_data()
{
    QTest::addColumn<Oeffnen>("Oeffnet");
    QTest::addColumn<QString>("Titel");
    QTest::addColumn<bool>("Minimieren");
    const auto Befehl = [](const char* Name) {
        return Oeffnen([Name](TMatrixcode& Hauptfenster) {
            Hauptfenster.findChild<QAction*>(QString::fromLatin1(Name))->trigger();
        });
    };
    QTest::newRow("Regeln") << Befehl("Tips") << QStringLiteral("Anleitung") << true;
    QTest::newRow("Info") << Befehl("Info") << QStringLiteral("Über das Programm") << false;
    QTest::newRow("Schlüssel") << Befehl("Standardalphabet") << QStringLiteral("Eingabe") << false;
    QTest::newRow("Bestätigung") << Befehl("Beenden") << QStringLiteral("Bestätigung") << false;
}

// Each small window is a dialog with a close box (a minimise box only in the
// rules window), belongs to the main window and can't be maximised.
void FenstermanagerTest::KleineFenster()
{
    QFETCH(Oeffnen, Oeffnet);
    QFETCH(QString, Titel);
    QFETCH(bool, Minimieren);
    bool Geprueft = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (!Modal->isVisible() || !X.Gerahmt(XServer::Kennung(Modal)))
            return false;
        [&] {
            QCOMPARE(Modal->windowTitle(), Titel);
            const Qt::WindowFlags Flags = Modal->windowFlags();
            QCOMPARE(Flags & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(Flags.testFlag(Qt::WindowCloseButtonHint));
            QCOMPARE(Flags.testFlag(Qt::WindowMinimizeButtonHint), Minimieren);
            QVERIFY(!Flags.testFlag(Qt::WindowMaximizeButtonHint));
            const xcb_window_t Kennung = XServer::Kennung(Modal);
            QCOMPARE(X.Fensterangabe(Kennung, "WM_TRANSIENT_FOR"), XServer::Kennung(Fenster.get()));
            QVERIFY(!X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT"));
            QVERIFY(!X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"));
            // One size: a dialog to openbox as to any window manager.
            QVERIFY(!X.Enthaelt(Kennung, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR"));
            Geprueft = true;
        }();
        QTest::keyClick(Modal, Qt::Key_Escape);
        return true;
    });
    Oeffnet(*Fenster);
    QVERIFY(Geprueft);
}

// Minimising the modal about window, as openbox offers it, takes the main
// window along, which is blocked while the about window is open; showing the
// main window again brings both back. openbox minimises a window together
// with the window it belongs to.
void FenstermanagerTest::NichtWegminimieren()
{
    bool Zurueck = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        // Once openbox has framed it and given it the keyboard: it is its window then.
        if (Modal != Info.get() || !X.Gerahmt(XServer::Kennung(Modal)) || !Modal->isActiveWindow())
            return false;
        [&] {
            const auto Minimiert = [&] { return Fenster->isMinimized() && Info->isMinimized(); };
            // On a loaded machine openbox may still be busy with the window it
            // has just framed and pass over the request: it is asked again.
            for (int Versuch = 0; Versuch < 4; ++Versuch) {
                QVERIFY(Xdotool({QStringLiteral("windowminimize"), QString::number(XServer::Kennung(Modal))}));
                if (QTest::qWaitFor(Minimiert, 5000))
                    break;
            }
            const auto Zustaende = [&] {
                return QStringLiteral("Hauptfenster %1, Info %2, Info gehört zu %3 (Hauptfenster %4)")
                    .arg(Fenster->isMinimized() ? "minimiert" : "offen", Info->isMinimized() ? "minimiert" : "offen")
                    .arg(X.Fensterangabe(XServer::Kennung(Info.get()), "WM_TRANSIENT_FOR"))
                    .arg(XServer::Kennung(Fenster.get()));
            };
            QVERIFY2(Minimiert(), qPrintable(Zustaende()));
            QVERIFY(Xdotool({QStringLiteral("windowactivate"), QString::number(XServer::Kennung(Fenster.get()))}));
            QTRY_VERIFY_WITH_TIMEOUT(!Fenster->isMinimized() && !Info->isMinimized(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(X.Gerahmt(XServer::Kennung(Info.get())), 20000);
            Zurueck = true;
        }();
        Info->reject();
        return true;
    });
    Fenster->findChild<QAction*>(QStringLiteral("Info"))->trigger();
    QVERIFY(Zurueck);
}

// A path typed into Laden's name field and confirmed with Return; the next key
// goes to the main window: Alt+S starts the run.
void FenstermanagerTest::NachDemDateidialog()
{
    QTemporaryDir Ordner;
    QVERIFY(QDir(Ordner.path()).mkdir(QStringLiteral("neu")));
    const QString Datei = Ordner.filePath(QStringLiteral("neu/eingabe.txt"));
    Schreiben(Datei, QByteArray("TECHNIK\n"));
    // Typed once the dialog has the keyboard; the dialog runs its own loop.
    bool Getippt = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (!qobject_cast<QFileDialog*>(Modal) || !Modal->isActiveWindow())
            return false;
        Getippt = Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), Datei})
               && Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        return true;
    });
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+o")}));
    auto* Eingabe = Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Eingabe"));
    QTRY_COMPARE(Eingabe->toPlainText(), QStringLiteral("TECHNIK\n"));
    QVERIFY(Getippt);
    QTRY_VERIFY(Fenster->isActiveWindow());
    // Time for the dialog's model to finish reading the folder.
    QTest::qWait(1000);
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("alt+s")}));
    auto* Ausgabe = Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Ausgabe"));
    QTRY_VERIFY(!Ausgabe->toPlainText().isEmpty());
}

void FenstermanagerTest::Begleitfenster_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<bool>("Veraenderlich");  // whether it may be resized
    QTest::newRow("Schritte") << QStringLiteral("SchrittFuerSchritt") << QStringLiteral("Schritte") << true;
    QTest::newRow("Schlüssel suchen") << QStringLiteral("SchluesselSuchen") << QStringLiteral("SchluesselSuchen") << false;
    QTest::newRow("Quadrat knacken") << QStringLiteral("QuadratKnacken") << QStringLiteral("QuadratKnacken") << true;
}

// The windows for learning are dialogs that belong to the main window and are
// never maximised, whether the window manager is asked or their title
// double-clicked, and openbox offers no maximising: Qt's Motif hints ask for
// none, and where a window may be resized, openbox sees a toolbar.
// „Schlüssel suchen“ has one size.
void FenstermanagerTest::Begleitfenster()
{
    QFETCH(QString, Befehl);
    QFETCH(QString, Name);
    QFETCH(bool, Veraenderlich);
    Fenster->findChild<QAction*>(Befehl)->trigger();
    // „Schlüssel suchen“ is deleted once closed.
    QPointer<QDialog> Dialog;
    QTRY_VERIFY((Dialog = Fenster->findChild<QDialog*>(Name)) && X.Gerahmt(XServer::Kennung(Dialog)));
    QTRY_VERIFY(Dialog->isActiveWindow());
    const xcb_window_t Kennung = XServer::Kennung(Dialog);
    QCOMPARE(Dialog->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!Dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!Dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(X.Fensterangabe(Kennung, "WM_TRANSIENT_FOR"), XServer::Kennung(Fenster.get()));
    QTRY_VERIFY(X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
    QCOMPARE(X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"), Veraenderlich);
    for (const char* Aktion : {"_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
        QVERIFY2(!X.Enthaelt(Kennung, "_NET_WM_ALLOWED_ACTIONS", Aktion), Aktion);
    // Flags, functions, decorations: neither of the two has maximising.
    const QList<quint32> Motif = X.Zahlen(Kennung, "_MOTIF_WM_HINTS");
    QVERIFY(Motif.size() >= 3);
    QVERIFY(!(Motif[1] & 0x10u) && !(Motif[2] & 0x40u));

    const QSize Groesse = Dialog->size();
    const QMargins Raender = Dialog->windowHandle()->frameMargins();
    const QRect Rahmen = Dialog->frameGeometry();
    QVERIFY(Xdotool({QStringLiteral("mousemove"), Zahl(Rahmen.center().x()), Zahl(Rahmen.top() + Raender.top() / 2),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")}));
    X.Zustand(Kennung, 1, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    X.Zustand(Kennung, 1, "_NET_WM_STATE_FULLSCREEN");
    X.Zustand(Kennung, 1, "_NET_WM_STATE_ABOVE");
    QTRY_VERIFY(X.Enthaelt(Kennung, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
    QTRY_VERIFY(!X.Enthaelt(Kennung, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT")
                && !X.Enthaelt(Kennung, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"));
    QTRY_COMPARE(Dialog->size(), Groesse);
    QVERIFY(!(Dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));

    // Esc closes it; the main window has the keyboard again.
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!Dialog || !Dialog->isVisible());
    QTRY_VERIFY(Fenster->isActiveWindow());
}

void FenstermanagerTest::TastaturInEingabe_data()
{
    QTest::addColumn<QString>("Oeffnet");  // the item, or none at start
    QTest::addColumn<QString>("Vorher");   // where the keyboard was
    QTest::addColumn<QString>("Nachher");
    const QString Eingabe = QStringLiteral("Eingabe");
    QTest::newRow("Start") << QString() << QString() << Eingabe;
    QTest::newRow("Info, aus dem Gitter") << u"Info"_qs << u"Matrix"_qs << Eingabe;
    QTest::newRow("Schlüssel, aus dem Gitter") << u"Standardalphabet"_qs << u"Matrix"_qs << Eingabe;
    QTest::newRow("Laden, aus dem Gitter") << u"Laden"_qs << u"Matrix"_qs << Eingabe;
    QTest::newRow("Bestätigung, aus Ausgabe") << u"Beenden"_qs << u"Ausgabe"_qs << u"Ausgabe"_qs;
}

// The first key typed at start, and after a dialog closed with Esc, goes into
// „Eingabe“, or into „Ausgabe“ when the keyboard was there.
void FenstermanagerTest::TastaturInEingabe()
{
    QFETCH(QString, Oeffnet);
    QFETCH(QString, Vorher);
    QFETCH(QString, Nachher);
    if (!Oeffnet.isEmpty()) {
        Fenster->findChild<QWidget*>(Vorher)->setFocus();
        bool Geschlossen = false;
        BeiModalemFenster(this, [&](QWidget* Modal) {
            if (!Modal->isVisible() || !X.Gerahmt(XServer::Kennung(Modal)) || !Modal->isActiveWindow())
                return false;
            Geschlossen = Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            return true;
        });
        Fenster->findChild<QAction*>(Oeffnet)->trigger();
        QTRY_VERIFY(Geschlossen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(Fenster->isActiveWindow());
    }
    auto* Feld = Fenster->findChild<QPlainTextEdit*>(Nachher);
    QTRY_COMPARE(QApplication::focusWidget(), Feld);
    const QString Text = Feld->toPlainText();
    QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("z")}));
    QTRY_COMPARE(Feld->toPlainText().count(u'z'), Text.count(u'z') + 1);
}

QTEST_MAIN(FenstermanagerTest)
#include "FenstermanagerTest.moc"
