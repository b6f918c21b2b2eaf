// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user finds it: its controls, menus and keys, the grid's
// cells and the help windows its menu shows.

#include "MatrixverTestbasis.h"

#include "ModaleFenster.h"
#include "core/Zeichentafel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

// Holds the window that Matrixvertest supplies against literal expectations: opening state,
// geometry and fonts, menus, keyboard paths, grid metrics and help dialogs. The table-driven tests
// find widgets and actions by object name, so those names are part of what is tested. Tests that
// depend on focus or painting call Anzeigen first. Questions are answered from the lists in
// Antworten, whose counters show how often one was asked; a modal dialog is closed by a handler
// passed to Beantworten before the command that opens it.
class MatrixverFensterTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void Anfangszustand();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names have to change together.
    void Steuerelemente_data();
    void Steuerelemente();
    void Menue_data();
    void Menue();
    void Menueleiste();
    void TabReihenfolge();
    void Zugriffstasten();
    void Tastenkuerzel();
    void Zellraster();
    void Bildlaufecke();
    void Hilfefenster();
};

void MatrixverFensterTest::Anfangszustand()
{
    QCOMPARE(Fenster->windowTitle(), QStringLiteral("Quadratschrift"));
    QCOMPARE(Matrix()->rowCount(), 7);
    QCOMPARE(Matrix()->columnCount(), 7);
    QCOMPARE(Gitter(Matrix()).join(QString()), QString::fromLatin1(Standardtafel));
    QCOMPARE(Gitter(Matrix()).join(QString()).count(u'*'), 4);
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);
    QCOMPARE(Box("Eingabe")->document()->blockCount(), 2);
    QVERIFY(Box("Ausgabe")->toPlainText().isEmpty());
    QCOMPARE(Antworten->Schluesselfragen, 0);
    QVERIFY(!(Fenster->windowFlags() & Qt::WindowMaximizeButtonHint));
    Anzeigen();
    QCOMPARE(Fenster->centralWidget()->size(), QSize(702, 465));
    QCOMPARE(Fenster->centralWidget()->palette().color(QPalette::Window), QColor(0, 128, 0));
}

void MatrixverFensterTest::Steuerelemente_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QRect>("Platz");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QColor>("Farbe");
    QTest::addColumn<int>("Pixel");
    QTest::addColumn<bool>("Fett");
    QTest::addColumn<QString>("Familie");

    // An invalid colour and an empty text fill the columns for controls that are no labels;
    // Steuerelemente compares both columns only for a QLabel.
    const QColor Keine;
    // QFont reports a pixel size of -1 when its size was given in points, so this row expects a
    // point size for the grid while the others expect pixels.
    QTest::newRow("Matrix") << "Matrix" << QRect(16, 64, 257, 257) << QString() << Keine << -1 << true
                            << "MS Sans Serif";
    QTest::newRow("MatrixKopfzeile") << "MatrixKopfzeile" << QRect(71, 20, 138, 28) << "Deine Matrix"
                                     << QColor(255, 0, 0) << 19 << true << "Kids";
    QTest::newRow("Eingabe") << "Eingabe" << QRect(344, 39, 345, 189) << QString() << Keine << 13 << false
                             << "Times New Roman";
    QTest::newRow("Ausgabe") << "Ausgabe" << QRect(344, 267, 353, 189) << QString() << Keine << 13 << false
                             << "Times New Roman";
    QTest::newRow("EingabeKopfzeile") << "EingabeKopfzeile" << QRect(464, 11, 82, 28) << "Eingabe"
                                      << QColor(0, 128, 128) << 19 << true << "MS Sans Serif";
    QTest::newRow("AusgabeKopfzeile") << "AusgabeKopfzeile" << QRect(479, 235, 80, 28) << "Ausgabe"
                                      << QColor(0, 0, 255) << 19 << false << "MS Sans Serif";
}

void MatrixverFensterTest::Steuerelemente()
{
    QFETCH(QString, Name);
    QFETCH(QRect, Platz);
    QFETCH(QString, Text);
    QFETCH(QColor, Farbe);
    QFETCH(int, Pixel);
    QFETCH(bool, Fett);
    QFETCH(QString, Familie);

    auto* Element = Fenster->findChild<QWidget*>(Name);
    QVERIFY(Element);
    QCOMPARE(Element->geometry(), Platz);
    QCOMPARE(Element->font().pixelSize(), Pixel);
    QCOMPARE(Element->font().bold(), Fett);
    // This is the family asked for, not the face the system found for it, so the font need not be
    // installed. On an empty list value(0) yields an empty string and the comparison fails
    // cleanly.
    QCOMPARE(Element->font().families().value(0), Familie);
    if (auto* Zeile = qobject_cast<QLabel*>(Element)) {
        QCOMPARE(Zeile->text(), Text);
        // Centred over its box, whatever the stand-in face's width.
        QVERIFY(Zeile->alignment().testFlag(Qt::AlignHCenter));
        QCOMPARE(Zeile->palette().color(QPalette::WindowText), Farbe);
        QCOMPARE(Zeile->focusPolicy(), Qt::NoFocus);
    }
    if (auto* Textbox = qobject_cast<QPlainTextEdit*>(Element)) {
        QCOMPARE(Textbox->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!Textbox->isReadOnly());
    }
}

void MatrixverFensterTest::Menue_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Menue");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("Auswahl");
    QTest::addColumn<bool>("Gesetzt");

    QTest::newRow("Laden") << "Laden" << "Datei" << "&Laden" << false << false;
    QTest::newRow("Speichern") << "Speichern" << "Datei" << "&Speichern" << false << false;
    QTest::newRow("Beenden") << "Beenden" << "Datei" << "&Beenden" << false << false;
    QTest::newRow("Standardmatrix") << "Standardmatrix" << "Alphabet" << "&Standardmatrix" << true << true;
    QTest::newRow("Standardalphabet") << "Standardalphabet" << "Alphabet" << "S&tandardalphabet" << true << false;
    QTest::newRow("erweitertesAlphabet") << "erweitertesAlphabet" << "Alphabet" << "&erweitertes Alphabet" << true
                                         << false;
    QTest::newRow("codieren") << "codieren" << "Nachricht" << "&codieren" << true << true;
    QTest::newRow("decodieren") << "decodieren" << "Nachricht" << "&decodieren" << true << false;
    QTest::newRow("Start") << "Start" << "MainMenu" << "&Start" << false << false;
    QTest::newRow("Tips") << "Tips" << "Hilfe" << "&Tips" << false << false;
    QTest::newRow("Info") << "Info" << "Hilfe" << "&Info" << false << false;
}

void MatrixverFensterTest::Menue()
{
    QFETCH(QString, Name);
    QFETCH(QString, Menue);
    QFETCH(QString, Text);
    QFETCH(bool, Auswahl);
    QFETCH(bool, Gesetzt);

    auto* Aktion = Fenster->findChild<QAction*>(Name);
    QVERIFY(Aktion);
    QCOMPARE(Aktion->text(), Text);
    QCOMPARE(Aktion->isCheckable(), Auswahl);
    QCOMPARE(Aktion->isChecked(), Gesetzt);
    // Checkable and grouped must go together: a choice outside an exclusive group could leave two
    // modes ticked at once.
    QCOMPARE(Aktion->actionGroup() != nullptr, Auswahl);
    if (Auswahl)
        QCOMPARE(Aktion->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    // Looked up as QWidget because the place may be a QMenu or, for Start, the menu bar itself;
    // both keep their entries in QWidget::actions().
    auto* Ort = Fenster->findChild<QWidget*>(Menue);
    QVERIFY(Ort);
    QVERIFY(Ort->actions().contains(Aktion));
}

// The menu bar's items in order, and the items of each menu, separators
// included.
void MatrixverFensterTest::Menueleiste()
{
    QStringList Leiste;
    for (const QAction* Oben : Fenster->menuBar()->actions()) {
        // Each bar item becomes one string, its text followed by the object names below it: &Datei
        // with four entries gives "&Datei Laden Speichern N1 Beenden". Start has no menu and stays
        // as its text alone.
        QStringList Punkt = {Oben->text()};
        if (const QMenu* Menue = Oben->menu())
            for (const QAction* Eintrag : Menue->actions())
                Punkt << Eintrag->objectName();
        Leiste << Punkt.join(u' ');
    }
    QCOMPARE(Leiste, QStringList({"&Datei Laden Speichern N1 Beenden",
                                  "&Alphabet Standardmatrix Standardalphabet erweitertesAlphabet N4 Schluesselwort",
                                  "&Nachricht codieren decodieren N3 SchrittFuerSchritt SchluesselSuchen QuadratKnacken", "&Start", "&Hilfe Tips N2 Info"}));
}

void MatrixverFensterTest::TabReihenfolge()
{
    Anzeigen();
    Matrix()->setFocus();
    // Four steps for three controls: starting at the grid, the last one proves that the ring
    // closes and that Tab neither moves between cells nor gets caught in a box.
    const QList<QWidget*> Reihe = {Box("Eingabe"), Box("Ausgabe"), Matrix(), Box("Eingabe")};
    for (QWidget* Naechstes : Reihe) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Naechstes);
    }
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);  // no tab typed
}

void MatrixverFensterTest::Zugriffstasten()
{
    Anzeigen();
    Antworten->Schluesselantworten = {QStringLiteral("5")};
    QTest::keyClick(Fenster.get(), Qt::Key_A, Qt::AltModifier);
    auto* Menue = Fenster->findChild<QMenu*>(QStringLiteral("Alphabet"));
    QTRY_VERIFY(Menue->isVisible());
    // T, not S, is the letter of Standardalphabet: its text is S&tandardalphabet, as
    // &Standardmatrix in the same menu has the S.
    QTest::keyClick(Menue, Qt::Key_T);
    QTRY_VERIFY(Eintrag("Standardalphabet")->isChecked());
    QCOMPARE(Antworten->Schluesselfragen, 1);

    QTest::keyClick(Fenster.get(), Qt::Key_S, Qt::AltModifier);  // Start, straight from the menu bar
    // An empty document already counts one block, so two blocks mean that Start has written its
    // result.
    QTRY_COMPARE(Box("Ausgabe")->document()->blockCount(), 2);
}

void MatrixverFensterTest::Tastenkuerzel()
{
    Anzeigen();
    QDialog Regeln, Info;
    Fenster->HilfefensterSetzen(&Regeln, &Info);
    QCOMPARE(Eintrag("Laden")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(Eintrag("Speichern")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(Eintrag("Beenden")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(Eintrag("Tips")->shortcut(), QKeySequence(QStringLiteral("F1")));

    QWidget* Ziel = Box("Eingabe");
    Ziel->setFocus();
    // One answer for each of the two file questions that Ctrl+O and Ctrl+S raise; the counter
    // below shows that both keys reached their commands although a text box had the focus.
    Antworten->Dateiantworten = {QString(), QString()};
    QTest::keyClick(Ziel, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(Ziel, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Antworten->Dateifragen, 2);

    bool Gezeigt = false;
    // Has to be set before F1 is sent: the dialog is modal, so keyClick returns only after the
    // handler has rejected it.
    Beantworten(this, [&](QWidget* Modal) {
        Gezeigt = Modal == &Regeln;
        Regeln.reject();
    });
    QTest::keyClick(Ziel, Qt::Key_F1);
    QVERIFY(Gezeigt);

    // Through the close confirmation.
    Fenster->activateWindow();
    // Shortcuts are matched in the active window, and the help dialog was open in between, so
    // Ctrl+Q must wait until the main window is active again.
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
    Antworten->Beendenantworten = {false};
    QTest::keyClick(Ziel, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(Antworten->Beendenfragen, 1);
    QVERIFY(Fenster->isVisible());
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);  // nothing typed
}

// Cells of 20 pixels with a grid line after each: twelve columns fill 252
// pixels, so no strip is left over in the 10 x 10 mode.
void MatrixverFensterTest::Zellraster()
{
    Anzeigen();
    for (const char* Modus : {"Standardmatrix", "erweitertesAlphabet"}) {
        Antworten->Schluesselantworten = {QString()};
        Eintrag(Modus)->trigger();
        const int Groesse = Matrix()->columnCount();
        for (int i = 0; i < Groesse; ++i) {
            QCOMPARE(Matrix()->columnWidth(i), 21);
            QCOMPARE(Matrix()->rowHeight(i), 21);
        }
        QCOMPARE(Matrix()->visualItemRect(Matrix()->item(1, 1)).topLeft() -
                     Matrix()->visualItemRect(Matrix()->item(0, 0)).topLeft(),
                 QPoint(21, 21));
    }
    // Relies on the loop ending with erweitertesAlphabet: 12 sections of 21 pixels make 252, while
    // the 7 of Standardmatrix would make 147.
    QCOMPARE(Matrix()->horizontalHeader()->length(), 252);
    QCOMPARE(Matrix()->verticalHeader()->length(), 252);
    // The grid is 257 pixels wide, so at most 5 are left beside the 252 of the cells, less than
    // another column needs.
    QVERIFY(Matrix()->viewport()->width() - 252 < 21);
}

// The corner between the two scroll bars has the scroll bars' colour, not the
// window's green.
void MatrixverFensterTest::Bildlaufecke()
{
    Anzeigen();
    for (const char* Name : {"Eingabe", "Ausgabe"}) {
        QPlainTextEdit* Textbox = Box(Name);
        const QWidget* Ecke = Textbox->cornerWidget();
        QVERIFY(Ecke);
        QVERIFY(Ecke->isVisible());
        const QImage Bild = Textbox->grab().toImage();
        const QPoint Mitte = Ecke->geometry().center();
        // Geometry is in logical pixels, the grabbed image in device pixels: at a ratio of 2 the
        // point (340, 180) is found at (680, 360).
        const QColor Farbe = Bild.pixelColor(Mitte * Bild.devicePixelRatio());
        QVERIFY2(Farbe != QColor(0, 128, 0), Name);
        QCOMPARE(Farbe, Textbox->verticalScrollBar()->palette().color(QPalette::Button));
    }
}

void MatrixverFensterTest::Hilfefenster()
{
    QDialog Regeln, Info;
    Regeln.setObjectName(QStringLiteral("Regeln"));
    Info.setObjectName(QStringLiteral("Info"));
    Eintrag("Tips")->trigger();  // nothing set: nothing shown, nothing waits
    Fenster->HilfefensterSetzen(&Regeln, &Info);

    for (const char* Befehl : {"Tips", "Info"}) {
        QString Gezeigt;
        // Set anew in each pass and before the trigger, which returns only once the handler has
        // rejected the dialog. Gezeigt is fresh in each pass too, so a name left from Tips cannot
        // satisfy Info.
        Beantworten(this, [&](QWidget* Modal) {
            Gezeigt = Modal->objectName();
            qobject_cast<QDialog*>(Modal)->reject();
        });
        Eintrag(Befehl)->trigger();
        // Tips opens the first dialog given to HilfefensterSetzen, Info the second. QLatin1String
        // makes this a comparison of characters, not of pointers.
        QCOMPARE(Gezeigt, QLatin1String(Befehl == QLatin1String("Tips") ? "Regeln" : "Info"));
    }
}

// Provides main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MatrixverFensterTest)
#include "MatrixverFensterTest.moc"
