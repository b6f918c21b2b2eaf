// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/About.h"
#include "ui/Info.h"
#include "ui/Kontakt.h"
#include "ModaleFenster.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QUrl>

using namespace Quadratschrift::Oberflaeche;

// Checks the links, hover effect, author window and centred headings of TInfoBox. Each test builds
// its own TInfoBox, so no test inherits a changed font, palette or geometry; only Faenger is
// shared between them.
class TestInfoBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void Links_data();
    void Links();
    void Hover_data();
    void Hover();
    void CopyrightZeigtAutor();
    void UeberschriftenMittig_data();
    void UeberschriftenMittig();

private:
    // Takes the URLs that would otherwise go to the desktop. As a member it outlives each
    // registration made in init() and removed in cleanup().
    TUrlFaenger Faenger;
};

void TestInfoBox::init()
{
    // QTest calls init() before each data row too, so the counts in Links() and Hover() start at
    // zero.
    Faenger.Adressen.clear();
    // Handlers are kept per scheme and Qt calls the slot by its name at run time: renaming Oeffnen
    // would still compile. Both web schemes are caught, whichever Webadresse uses.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &Faenger, "Oeffnen");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &Faenger, "Oeffnen");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &Faenger, "Oeffnen");
}

void TestInfoBox::cleanup()
{
    // The registrations are global to the process and would otherwise still point to Faenger after
    // the test object is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

void TestInfoBox::Links_data()
{
    QTest::addColumn<QString>("Label");
    QTest::addColumn<QString>("Adresse");
    QTest::newRow("Internet") << QStringLiteral("Internet") << Kontakt::Webadresse.toString();
    QTest::newRow("MailTo") << QStringLiteral("MailTo")
                            << QStringLiteral("mailto:%1?subject=Probieren").arg(Kontakt::Mailadresse);
}

void TestInfoBox::Links()
{
    QFETCH(QString, Label);
    QFETCH(QString, Adresse);
    TInfoBox Fenster;
    auto* Link = Gezeigt<QLabel>(Fenster, Label);
    QVERIFY(Link);
    QCOMPARE(Link->cursor().shape(), Qt::PointingHandCursor);
    // The link shows the address it opens.
    QVERIFY2(Adresse.contains(Link->text()), qPrintable(Link->text()));

    QTest::mouseClick(Link, Qt::LeftButton);
    // The click is delivered synchronously, so the address is there without waiting. Exactly one
    // entry also rules out a link that opens twice.
    QCOMPARE(Faenger.Adressen.size(), 1);
    QCOMPARE(Faenger.Adressen[0].toString(), Adresse);
    QVERIFY(Fenster.isVisible());
}

void TestInfoBox::Hover_data()
{
    QTest::addColumn<QString>("Label");
    QTest::addColumn<QColor>("Hervorgehoben");
    QTest::newRow("Internet") << QStringLiteral("Internet") << QColor(0, 255, 0);
    QTest::newRow("MailTo") << QStringLiteral("MailTo") << QColor(255, 0, 0);
}

// Under the mouse a link grows in its 14-point colour; away from it, it is black,
// bold and 10 points again whatever colour it had before, at its first size.
void TestInfoBox::Hover()
{
    QFETCH(QString, Label);
    QFETCH(QColor, Hervorgehoben);
    TInfoBox Fenster;
    auto* Link = Gezeigt<QLabel>(Fenster, Label);
    QVERIFY(Link);
    const QRect Anfang = Link->geometry();
    // Sizes are in pixels: at 96 dpi 10 points are 13.3, so 13, and 14 points are 18.7, so 19.
    QCOMPARE(Link->font().pixelSize(), 13);

    // A colour that is neither black nor the highlight shows that leaving sets black instead of
    // restoring the earlier colour.
    QPalette Farben = Link->palette();
    Farben.setColor(QPalette::WindowText, QColor(0, 128, 128));
    Link->setPalette(Farben);

    // Enter and leave are sent by hand, so the result doesn't depend on where the real pointer is.
    QEnterEvent Betreten(QPointF(2, 2), QPointF(2, 2), Link->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(Link, &Betreten);
    QCOMPARE(Link->palette().color(QPalette::WindowText), Hervorgehoben);
    QVERIFY(Link->font().bold());
    QVERIFY(Link->font().underline());
    QCOMPARE(Link->font().pixelSize(), 19);
    QCOMPARE(Link->pos(), Anfang.topLeft());
    QVERIFY(Link->width() > Anfang.width());
    QVERIFY(Link->height() > Anfang.height());

    QEvent Verlassen(QEvent::Leave);
    QApplication::sendEvent(Link, &Verlassen);
    QCOMPARE(Link->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(Link->font().bold());
    QVERIFY(!Link->font().underline());
    // QFont::pointSize() is -1 for a font set in pixels; QFontInfo converts, here 13 * 72 / 96 =
    // 9.75, rounded to 10.
    QCOMPARE(QFontInfo(Link->font()).pointSize(), 10);
    QCOMPARE(Link->geometry(), Anfang);
    QVERIFY(Faenger.Adressen.isEmpty());
}

void TestInfoBox::CopyrightZeigtAutor()
{
    TInfoBox Fenster;
    auto* Copyright = Fenster.findChild<QLabel*>(QStringLiteral("Copyright"));
    QVERIFY(Copyright);
    QCOMPARE(Copyright->cursor().shape(), Qt::PointingHandCursor);

    // With no author window set, a click does nothing.
    Fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Fenster));
    QTest::mouseClick(Copyright, Qt::LeftButton);
    QVERIFY(!QApplication::activeModalWidget());
    Fenster.hide();

    // As in the program: the about window is modal, the author window modal above it.
    TAutor Autorfenster;
    Fenster.AutorfensterSetzen(&Autorfenster);
    bool AutorGezeigt = false;
    bool InfoOffenUnterAutor = false;
    bool ZurueckImInfo = false;
    // Set up before exec(), which blocks until the window closes. The callback returns false for a
    // window it isn't waiting for and true once it is done. It only records flags, checked after
    // exec(), because a check that left early would leave the window open.
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (Modal != &Fenster)
            return false;
        // The inner callback must be in place before the click, since the author window runs
        // within it; the line after the click already expects that window closed.
        BeiModalemFenster(this, [&](QWidget* Oben) {
            if (Oben != &Autorfenster)
                return false;
            AutorGezeigt = true;
            InfoOffenUnterAutor = Fenster.isVisible();
            Oben->close();
            return true;
        });
        QTest::mouseClick(Copyright, Qt::LeftButton);
        ZurueckImInfo = Fenster.isVisible() && !Autorfenster.isVisible() && QApplication::activeModalWidget() == &Fenster;
        // Ends the exec() below; without it the test would hang.
        Fenster.close();
        return true;
    });
    Fenster.exec();
    QVERIFY(AutorGezeigt);
    QVERIFY(InfoOffenUnterAutor);
    QVERIFY(ZurueckImInfo);
    QVERIFY(!Fenster.isVisible());
}

void TestInfoBox::UeberschriftenMittig_data()
{
    QTest::addColumn<QString>("Label");
    QTest::addColumn<QRect>("Kasten");
    // Only the horizontal centre and the top of each box are compared, not its width or height.
    QTest::newRow("ProductName") << "ProductName" << QRect(88, 16, 197, 25);
    QTest::newRow("Version") << "Version" << QRect(144, 48, 76, 13);
    QTest::newRow("Copyright") << "Copyright" << QRect(136, 72, 88, 13);
}

// Title, version and copyright stand centred on the panel, as laid out,
// whatever width the packaged faces give their texts; none is cut.
void TestInfoBox::UeberschriftenMittig()
{
    QFETCH(QString, Label);
    QFETCH(QRect, Kasten);
    TInfoBox Fenster;
    const auto* Ueberschrift = Gezeigt<QLabel>(Fenster, Label);
    QVERIFY(Ueberschrift);
    const QRect Platz = Ueberschrift->geometry();
    // Centres are compared doubled to avoid halves: the ProductName box gives 2 * 88 + 197 = 373.
    // A label 200 wide passes at x = 86 (372) or 87 (374), but not at 85 (370).
    QVERIFY2(std::abs(2 * Platz.x() + Platz.width() - (2 * Kasten.x() + Kasten.width())) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(Platz.x()).arg(Platz.width())));
    QCOMPARE(Platz.y(), Kasten.y());
    const int Text = Ueberschrift->fontMetrics().horizontalAdvance(Ueberschrift->text());
    QVERIFY(Platz.width() >= Text);
    QVERIFY(Ueberschrift->alignment().testFlag(Qt::AlignHCenter));
    // The panel's middle, within the few pixels that the layout has.
    const int Panelmitte = Ueberschrift->parentWidget()->width() / 2;
    // The boxes' own centres differ, 186.5, 182 and 180, hence a tolerance instead of equality.
    QVERIFY(std::abs(Platz.center().x() - Panelmitte) <= 5);
}

QTEST_MAIN(TestInfoBox)
#include "InfoBoxTest.moc"
