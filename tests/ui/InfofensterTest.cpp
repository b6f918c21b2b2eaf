// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/About.h"
#include "ui/Anwendungssymbol.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ModaleFenster.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

using Fensterbau = std::function<QDialog*(QWidget*)>;
// Checks the small dialogs, the application icon and the author's portrait on real widgets and the
// resources built into the program. One table of factories feeds a shared test of title, size and
// frame, while the other tests build the dialog they need themselves. Two of them depend on the Qt
// platform and skip elsewhere: minimising needs offscreen and the window property needs xcb, so a
// single run cannot execute both. The list of icon sizes serves twice, for what the icon offers
// and for what reaches the X server.
Q_DECLARE_METATYPE(Fensterbau)

namespace {
// The sizes an icon theme asks for.
constexpr int Symbolgroessen[] = {16, 22, 24, 32, 48, 64, 128, 256};
} // namespace

// Qt Test runs the private slots in turn; one ending in _data is not a test of its own but fills
// the table for its namesake.
class TestInfofenster : public QObject {
    Q_OBJECT

private slots:
    void Rahmen_data();
    void Rahmen();
    void NichtAlleinMinimiert();
    void Symbol();
    void FenstersymbolAllerGroessen();
    void Autorbild();
};

void TestInfofenster::Rahmen_data()
{
    // A test column needs a type that Qt's metatype system knows, hence the declaration of
    // Fensterbau above. QFETCH finds a column by name and type, so both must match in Rahmen.
    QTest::addColumn<Fensterbau>("Bauen");
    QTest::addColumn<QString>("Titel");
    QTest::addColumn<QSize>("Client");
    QTest::addColumn<bool>("Minimieren");
    // The lambda names its return type so that the pointer comes back as QDialog*. It only
    // constructs; Rahmen takes ownership. This is the one row that expects a minimise button.
    QTest::newRow("RegelnBox") << Fensterbau([](QWidget* Eltern) -> QDialog* { return new TRegelnBox(Eltern); })
                               << QStringLiteral("Anleitung") << QSize(586, 329) << true;
    QTest::newRow("InfoBox") << Fensterbau([](QWidget* Eltern) -> QDialog* { return new TInfoBox(Eltern); })
                             << QStringLiteral("Über das Programm") << QSize(402, 226) << false;
    QTest::newRow("Autor") << Fensterbau([](QWidget* Eltern) -> QDialog* { return new TAutor(Eltern); })
                           << QStringLiteral("Der Autor") << QSize(186, 189) << false;
}

// Fixed, green, with the icon, and centred on the screen rather than over the
// main window that owns it.
void TestInfofenster::Rahmen()
{
    QFETCH(Fensterbau, Bauen);
    QFETCH(QString, Titel);
    QFETCH(QSize, Client);
    QFETCH(bool, Minimieren);

    // Small and in the top left corner, with its centre near (110, 85): a dialog centred over its
    // parent instead of the screen would miss the check below.
    QWidget Hauptfenster;
    Hauptfenster.setGeometry(10, 10, 200, 150);
    Hauptfenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Hauptfenster));
    // Declared after Hauptfenster and therefore destroyed before it. The other way round the
    // parent would delete its child first and the unique_ptr would delete it again.
    std::unique_ptr<QDialog> Fenster(Bauen(&Hauptfenster));

    QCOMPARE(Fenster->windowTitle(), Titel);
    // Equal minimum and maximum sizes are what makes the window fixed.
    QCOMPARE(Fenster->minimumSize(), Client);
    QCOMPARE(Fenster->maximumSize(), Client);
    QVERIFY(!Fenster->windowIcon().isNull());
    QCOMPARE(Fenster->windowIcon().pixmap(32).toImage().size(), QSize(32, 32));
    QCOMPARE(Fenster->palette().color(QPalette::Window), QColor(0, 128, 0));
    QVERIFY(Fenster->autoFillBackground());
    QCOMPARE(Fenster->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), Minimieren);
    QVERIFY(!Fenster->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!Fenster->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    // Shown twice and pushed into the corner in between, so the second pass fails if the window is
    // centred only the first time it is shown.
    for (int Mal = 0; Mal < 2; ++Mal) {
        Fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(Fenster.get()));
        QCOMPARE(Fenster->size(), Client);
        const QPoint Mitte = Fenster->screen()->availableGeometry().center();
        // The frame is centred, not the client area. The tolerance is the sum of both offsets and
        // absorbs rounding: 1 and 1 passes, 2 and 1 does not.
        QVERIFY2((Fenster->frameGeometry().center() - Mitte).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("Mitte %1,%2").arg(Fenster->frameGeometry().center().x()).arg(Fenster->frameGeometry().center().y())));
        Fenster->hide();
        Fenster->move(0, 0);
    }
}

// A window manager that minimises the modal about window without the main
// window it was opened from, which waits for it: the main window goes along,
// and showing it again brings the about window back.
void TestInfofenster::NichtAlleinMinimiert()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("on X minimising is the window manager's (FenstermanagerTest)");
    QWidget Hauptfenster;
    Hauptfenster.setGeometry(10, 10, 200, 150);
    Hauptfenster.show();
    Hauptfenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Hauptfenster));
    TInfoBox Fenster;
    // Set only behind the last check in the callback, so the test also fails if the callback never
    // got that far before exec returned.
    bool Zurueck = false;
    // Set up before exec, which blocks until the dialog is closed. The callback answers false as
    // long as the dialog is not yet the active window, and true once it has dealt with it.
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (Modal != &Fenster || !Fenster.isActiveWindow())
            return false;
        // The check macros leave the enclosing function with a plain return, which a lambda
        // returning bool cannot have. In this inner one a failure ends only the checks; reject
        // below still runs and exec comes back.
        [&] {
            Fenster.setWindowState(Qt::WindowMinimized);
            QTRY_VERIFY(Hauptfenster.isMinimized());
            QVERIFY(Fenster.isMinimized());
            Hauptfenster.showNormal();
            QTRY_VERIFY(!Fenster.isMinimized());
            QVERIFY(Fenster.isVisible());
            Zurueck = true;
        }();
        Fenster.reject();
        return true;
    });
    Fenster.exec();
    QVERIFY(Zurueck);
}

void TestInfofenster::Symbol()
{
    const QImage Bild(QStringLiteral(":/quadratschrift/symbol-32.png"));
    QCOMPARE(Bild.size(), QSize(32, 32));
    QSet<QRgb> Farben;
    const QImage Pixel = Bild.convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Pixel.height(); ++Y)
        for (int X = 0; X < Pixel.width(); ++X)
            Farben.insert(Pixel.pixel(X, Y));
    // Counts distinct ARGB values, so transparency counts as a colour too. The lower bound below
    // rejects a blank or merely two-coloured picture.
    QVERIFY2(Farben.size() <= 16, qPrintable(QString::number(Farben.size())));
    QVERIFY(Farben.size() > 2);

    // Every size drawn for itself: the icon hands out each picture as it is,
    // not the 32 x 32 one scaled.
    const QIcon Symbol = Quadratschrift::Oberflaeche::Anwendungssymbol();
    QList<QSize> Groessen;
    for (const int Groesse : Symbolgroessen)
        Groessen.append(QSize(Groesse, Groesse));
    // The comparison includes the order, so Symbolgroessen must stay in the order in which the
    // icon reports its sizes.
    QCOMPARE(Symbol.availableSizes(), Groessen);
    for (const int Groesse : Symbolgroessen) {
        const QImage Eigenes =
            QImage(QStringLiteral(":/quadratschrift/symbol-%1.png").arg(Groesse)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(Eigenes.size(), QSize(Groesse, Groesse));
        // Both sides are converted to ARGB32 because images of different formats compare unequal
        // even when their pixels look the same.
        QCOMPARE(Symbol.pixmap(Groesse).toImage().convertToFormat(QImage::Format_ARGB32), Eigenes);
    }
}

// What the window manager and the task bar get: the window's _NET_WM_ICON
// holds the icon at every size (xprop prints one "Icon (W x H):" each, when
// it is allowed to read all of the property's 350 KB).
void TestInfofenster::FenstersymbolAllerGroessen()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (the run under xvfb-run)");
    TInfoBox Fenster;
    Fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Fenster));
    QProcess Abfrage;
    // On xcb winId is the X window's id, as -id expects it. The -len value lies well above the
    // size of the property, so the output is not cut off before the last picture.
    Abfrage.start(QStringLiteral("xprop"),
                  {QStringLiteral("-len"), QStringLiteral("4000000"), QStringLiteral("-id"), QString::number(Fenster.winId()),
                   QStringLiteral("_NET_WM_ICON")});
    if (!Abfrage.waitForStarted())
        QSKIP("xprop is missing (x11-utils, packages.txt)");
    QVERIFY(Abfrage.waitForFinished(30000));
    const QString Ausgabe = QString::fromUtf8(Abfrage.readAllStandardOutput());
    QList<int> Gefunden;
    static const QRegularExpression Kopf(QStringLiteral(R"(Icon \((\d+) x (\d+)\):)"));
    for (auto Treffer = Kopf.globalMatch(Ausgabe); Treffer.hasNext();) {
        const auto Eines = Treffer.next();
        // A heading "Icon (48 x 48):" yields 48 twice and is noted once; a picture that is not
        // square fails here.
        QCOMPARE(Eines.captured(1), Eines.captured(2));
        Gefunden.append(Eines.captured(1).toInt());
    }
    // The property may hold the pictures in any order, the expected list is ascending. A missing
    // or repeated size changes the length and fails.
    std::sort(Gefunden.begin(), Gefunden.end());
    QCOMPARE(Gefunden, QList<int>(std::begin(Symbolgroessen), std::end(Symbolgroessen)));
}

void TestInfofenster::Autorbild()
{
    const QImage Portrait(QStringLiteral(":/quadratschrift/autor.png"));
    QCOMPARE(Portrait.size(), QSize(150, 156));
    QVERIFY(!Portrait.hasAlphaChannel());
    QVERIFY(!Portrait.allGray());

    TAutor Fenster;
    auto* Bild = Fenster.findChild<QLabel*>(QStringLiteral("Bild"));
    // findChild gives null when no label has that name, so this must come before the first use of
    // Bild.
    QVERIFY(Bild);
    // In the 186 x 189 client area that Rahmen_data expects, this leaves 20 pixels to the right of
    // the picture and 17 below it.
    QCOMPARE(Bild->geometry(), QRect(16, 16, 150, 156));
    QCOMPARE(Bild->pixmap().size(), QSize(150, 156));
    QCOMPARE(Bild->cursor().shape(), Qt::PointingHandCursor);
    // The hint is a single word.
    const QString Hinweis = Bild->toolTip();
    // Needed beside the next check, which an empty hint would pass.
    QVERIFY(!Hinweis.isEmpty());
    QVERIFY(!Hinweis.contains(QLatin1Char(' ')));
}

QTEST_MAIN(TestInfofenster)
#include "InfofensterTest.moc"
