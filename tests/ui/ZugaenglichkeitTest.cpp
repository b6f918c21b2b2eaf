// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user find in the windows: every control
// named after its caption, every link reachable with Tab and pressed with Return.
#include "ui/About.h"
#include "ui/Dialoge.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Matrixver.h"
#include "ModaleFenster.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

QString Name(QObject* Objekt)
{
    QAccessibleInterface* Schnittstelle = QAccessible::queryAccessibleInterface(Objekt);
    return Schnittstelle ? Schnittstelle->text(QAccessible::Name) : QStringLiteral("<keine Schnittstelle>");
}

// Every visible control below Wurzel that a screen reader offers to the user;
// the menu bar is named by its items, scroll bars and the grid's cells are
// the widgets' own business.
void Bedienelemente(QAccessibleInterface* Wurzel, QList<QAccessibleInterface*>& Gefunden)
{
    static const QList<QAccessible::Role> Rollen = {QAccessible::EditableText, QAccessible::Table,
        QAccessible::MenuItem, QAccessible::PopupMenu, QAccessible::PushButton,
        QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox, QAccessible::Link,
        QAccessible::Graphic, QAccessible::StaticText};
    for (int i = 0; i < Wurzel->childCount(); ++i) {
        QAccessibleInterface* Kind = Wurzel->child(i);
        if (!Kind || Kind->state().invisible || Kind->role() == QAccessible::Cell)
            continue;
        if (Rollen.contains(Kind->role()))
            Gefunden << Kind;
        Bedienelemente(Kind, Gefunden);
    }
}

} // namespace

using Fensterbau = std::function<QWidget*()>;
Q_DECLARE_METATYPE(Fensterbau)

class ZugaenglichkeitTest : public QObject {
    Q_OBJECT

private slots:
    void Namen_data();
    void Namen();
    void AlleBenannt_data();
    void AlleBenannt();
    void Beschriftungen();
    void Schluesselabfrage();
    void LinksPerTastatur();
    void InfoOhneAnfangsfokus();
    void RegelnPerTastatur();
};

void ZugaenglichkeitTest::Namen_data()
{
    QTest::addColumn<Fensterbau>("Bauen");
    QTest::addColumn<QString>("Objekt");
    QTest::addColumn<QString>("Erwartet");

    const Fensterbau Haupt = [] { return new TMatrixcode; };
    QTest::newRow("Matrix") << Haupt << "Matrix" << "Deine Matrix";
    QTest::newRow("Eingabe") << Haupt << "Eingabe" << "Eingabe";
    QTest::newRow("Ausgabe") << Haupt << "Ausgabe" << "Ausgabe";
    QTest::newRow("Menü Datei") << Haupt << "Datei" << "Datei";
    QTest::newRow("Menü Alphabet") << Haupt << "Alphabet" << "Alphabet";
    QTest::newRow("Menü Nachricht") << Haupt << "Nachricht" << "Nachricht";
    QTest::newRow("Menü Hilfe") << Haupt << "Hilfe" << "Hilfe";
    QTest::newRow("Hauptfenster") << Haupt << "Matrixcode" << "Quadratschrift";

    const Fensterbau Regeln = [] { return new TRegelnBox; };
    QTest::newRow("MemoTip") << Regeln << "MemoTip" << "Hinweise zum Verfahren";
    QTest::newRow("RegelnBox") << Regeln << "RegelnBox" << "Anleitung";

    const Fensterbau Info = [] { return new TInfoBox; };
    QTest::newRow("ProductName") << Info << "ProductName" << "Quadratschrift";
    QTest::newRow("Version") << Info << "Version" << "Version " QUADRATSCHRIFT_VERSION;
    QTest::newRow("Internet") << Info << "Internet" << "www.quadratschrift.example";
    QTest::newRow("MailTo") << Info << "MailTo" << "qs@quadratschrift.example";
    QTest::newRow("InfoBox") << Info << "InfoBox" << "Über das Programm";

    const Fensterbau Autorfenster = [] { return new TAutor; };
    QTest::newRow("Bild") << Autorfenster << "Bild" << "Der Autor";
}

void ZugaenglichkeitTest::Namen()
{
    QFETCH(Fensterbau, Bauen);
    QFETCH(QString, Objekt);
    QFETCH(QString, Erwartet);

    std::unique_ptr<QWidget> Fenster(Bauen());
    QObject* Gesucht = Fenster->objectName() == Objekt ? Fenster.get() : Fenster->findChild<QWidget*>(Objekt);
    QVERIFY(Gesucht);
    QCOMPARE(Name(Gesucht), Erwartet);
}

void ZugaenglichkeitTest::AlleBenannt_data()
{
    QTest::addColumn<Fensterbau>("Bauen");
    QTest::newRow("Matrixcode") << Fensterbau([] { return new TMatrixcode; });
    QTest::newRow("RegelnBox") << Fensterbau([] { return new TRegelnBox; });
    QTest::newRow("InfoBox") << Fensterbau([] { return new TInfoBox; });
    QTest::newRow("Autor") << Fensterbau([] { return new TAutor; });
}

// No control is left nameless, and no name keeps the access key's marker.
void ZugaenglichkeitTest::AlleBenannt()
{
    QFETCH(Fensterbau, Bauen);
    std::unique_ptr<QWidget> Fenster(Bauen());
    Fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(Fenster.get()));

    QList<QAccessibleInterface*> Elemente;
    Bedienelemente(QAccessible::queryAccessibleInterface(Fenster.get()), Elemente);
    QVERIFY(!Elemente.isEmpty());
    for (QAccessibleInterface* Element : Elemente) {
        const QString Text = Element->text(QAccessible::Name);
        const QString Wer = Element->object() ? Element->object()->objectName() : QString();
        QVERIFY2(!Text.isEmpty(), qPrintable(QStringLiteral("ohne Namen: %1 (Rolle %2)").arg(Wer).arg(Element->role())));
        QVERIFY2(!Text.contains(u'&'), qPrintable(Text));
    }
}

// The headings are the labels of the controls they stand over.
void ZugaenglichkeitTest::Beschriftungen()
{
    TMatrixcode Fenster;
    const QList<std::pair<QString, QString>> Paare = {
        {QStringLiteral("MatrixKopfzeile"), QStringLiteral("Matrix")},
        {QStringLiteral("EingabeKopfzeile"), QStringLiteral("Eingabe")},
        {QStringLiteral("AusgabeKopfzeile"), QStringLiteral("Ausgabe")},
    };
    for (const auto& [Kopf, Element] : Paare) {
        auto* Zeile = Fenster.findChild<QLabel*>(Kopf);
        QVERIFY(Zeile);
        QCOMPARE(Zeile->buddy(), Fenster.findChild<QWidget*>(Element));
    }
    TRegelnBox Regeln;
    QCOMPARE(Regeln.findChild<QLabel*>(QStringLiteral("Label1"))->buddy(),
             Regeln.findChild<QWidget*>(QStringLiteral("MemoTip")));
}

// The real key prompt names its field after its caption.
void ZugaenglichkeitTest::Schluesselabfrage()
{
    QWidget Fenster;
    QString Feldname;
    bool Fokus = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        auto* Feld = Modal->findChild<QLineEdit*>();
        if (!Feld)
            return false;
        Feldname = Name(Feld);
        // The window's own focus: nothing may be active on a bare platform.
        Fokus = Modal->focusWidget() == Feld;
        QTest::keyClick(Feld, Qt::Key_Escape);
        return true;
    });
    Quadratschrift::Oberflaeche::Standarddialoge Fragen;
    QVERIFY(!Fragen.Schluessel(&Fenster));
    QCOMPARE(Feldname, QStringLiteral("Dein Schlüssel"));
    QVERIFY(Fokus);
}

// Tab walks the three links of the about window; Return presses them.
void ZugaenglichkeitTest::LinksPerTastatur()
{
    TUrlFaenger Faenger;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &Faenger, "Oeffnen");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &Faenger, "Oeffnen");
    TInfoBox Fenster;
    TAutor Autorfenster;
    Fenster.AutorfensterSetzen(&Autorfenster);
    Fenster.show();
    Fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Fenster));

    auto* Copyright = Fenster.findChild<QLabel*>(QStringLiteral("Copyright"));
    auto* Internet = Fenster.findChild<QLabel*>(QStringLiteral("Internet"));
    auto* MailTo = Fenster.findChild<QLabel*>(QStringLiteral("MailTo"));
    Copyright->setFocus();
    QCOMPARE(QApplication::focusWidget(), Copyright);
    QTest::keyClick(Copyright, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Internet);
    QTest::keyClick(Internet, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), MailTo);
    QTest::keyClick(MailTo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Copyright);

    QTest::keyClick(Internet, Qt::Key_Return);
    QTest::keyClick(MailTo, Qt::Key_Space);
    QCOMPARE(Faenger.Adressen.size(), 2);
    QCOMPARE(Faenger.Adressen.at(0).host(), QStringLiteral("www.quadratschrift.example"));
    QCOMPARE(Faenger.Adressen.at(1).scheme(), QStringLiteral("mailto"));

    bool Autorgezeigt = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (Modal != &Autorfenster)
            return false;
        Autorgezeigt = true;
        Autorfenster.close();
        return true;
    });
    QTest::keyClick(Copyright, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(Autorgezeigt);
    QVERIFY(Fenster.isVisible());

    // Escape still closes the window.
    QTest::keyClick(Copyright, Qt::Key_Escape);
    QVERIFY(!Fenster.isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

// When the about window opens, as Hilfe -> Info opens it, no label has the
// focus: Return does nothing and Esc closes it. Tab leads to the copyright
// line, which then shows its focus frame, and only then Return opens the
// author window. A second opening starts the same way, although the copyright
// line had the focus when the window closed.
void ZugaenglichkeitTest::InfoOhneAnfangsfokus()
{
    TInfoBox Fenster;
    TAutor Autorfenster;
    Fenster.AutorfensterSetzen(&Autorfenster);
    auto* Copyright = Fenster.findChild<QLabel*>(QStringLiteral("Copyright"));
    int Autorgezeigt = 0;
    bool Fertig = false;
    // Closes the author window whenever it opens, until the test is over.
    BeiModalemFenster(
        this,
        [&](QWidget* Modal) {
            if (Modal == &Autorfenster && Autorfenster.isVisible()) {
                ++Autorgezeigt;
                Autorfenster.reject();
            }
            return Fertig;
        },
        100000);

    for (int Mal = 0; Mal < 2; ++Mal) {
        bool Geprueft = false;
        BeiModalemFenster(this, [&](QWidget* Modal) {
            if (Modal != &Fenster || !Fenster.isActiveWindow())
                return false;
            [&] {
                QWindow* Tastatur = Fenster.windowHandle();
                QVERIFY(!qobject_cast<QLabel*>(QApplication::focusWidget()));
                const QImage OhneFokus = Copyright->grab().toImage();
                QTest::keyClick(Tastatur, Qt::Key_Return);
                QTest::keyClick(Tastatur, Qt::Key_Space);
                QCOMPARE(Autorgezeigt, Mal);
                QVERIFY(Fenster.isVisible());

                QTest::keyClick(Tastatur, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), Copyright);
                QVERIFY(Copyright->grab().toImage() != OhneFokus);  // the focus frame
                QTest::keyClick(Tastatur, Qt::Key_Return);
                QTRY_COMPARE(Autorgezeigt, Mal + 1);
                QTRY_COMPARE(QApplication::activeModalWidget(), &Fenster);
                Geprueft = true;
            }();
            QTest::keyClick(Fenster.windowHandle(), Qt::Key_Escape);
            return true;
        });
        Fenster.exec();
        QVERIFY(Geprueft);
        QVERIFY(!Fenster.isVisible());
    }
    Fertig = true;
}

// The rules text takes the focus and scrolls with the keys, but stays as it is.
void ZugaenglichkeitTest::RegelnPerTastatur()
{
    TRegelnBox Fenster;
    Fenster.show();
    Fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Fenster));
    auto* Memo = Fenster.findChild<QPlainTextEdit*>(QStringLiteral("MemoTip"));
    QTRY_COMPARE(QApplication::focusWidget(), Memo);
    const QString Text = Memo->toPlainText();
    QCOMPARE(Memo->verticalScrollBar()->value(), 0);
    QVERIFY(Memo->verticalScrollBar()->maximum() > 0);
    QTest::keyClick(Memo, Qt::Key_PageDown);
    QVERIFY(Memo->verticalScrollBar()->value() > 0);
    QTest::keyClick(Memo, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(Memo->verticalScrollBar()->value(), 0);
    QTest::keyClick(Memo, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(Memo->textCursor().atEnd());
    QVERIFY(Memo->verticalScrollBar()->value() > 0);
    // A line chosen with the keys is copied; the text stays as it is.
    QTest::keyClick(Memo, Qt::Key_Home);
    QTest::keyClick(Memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(Memo->textCursor().selectedText(), QStringLiteral("mit einer Zufallsmatrix gearbeitet werden."));
    QTest::keyClick(Memo, Qt::Key_Delete);
    QCOMPARE(Memo->toPlainText(), Text);
}

QTEST_MAIN(ZugaenglichkeitTest)
#include "ZugaenglichkeitTest.moc"
