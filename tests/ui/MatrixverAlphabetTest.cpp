// SPDX-License-Identifier: GPL-3.0-or-later
// Building the square: the Alphabet menu's items and the key prompt.

#include "MatrixverTestbasis.h"

#include "ModaleFenster.h"
#include "core/Zeichentafel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

// Checks how the Alphabet menu rebuilds the square: an item empties the grid, asks for a key and
// fills the grid from it, and the outcome is compared with a square that the test builds directly
// from the expected key. Two tests supply prepared answers through Antworten and count the
// questions, while the last one works the real input dialog with keys and clicks. Throughout, 4711
// is the key that applies when the prompt is cancelled or its text is not a valid number. Going
// back to the standard matrix asks nothing.
class MatrixverAlphabetTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void Alphabetwahl_data();
    void Alphabetwahl();
    void ErweitertUndZurueck();
    void EchteSchluesselabfrage_data();
    void EchteSchluesselabfrage();
};

void MatrixverAlphabetTest::Alphabetwahl_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Modus");
    QTest::addColumn<QString>("Antwort");  // null: Abbrechen
    QTest::addColumn<QString>("Schluessel");  // the key the square must come from

    // The modes travel through the table as plain int, and Alphabetwahl casts them back.
    const auto Standard = int(Alphabetmodus::Standardalphabet);
    const auto Erweitert = int(Alphabetmodus::ErweitertesAlphabet);
    // Left null on purpose, which QString tells apart from an empty text.
    const QString Abbrechen;
    QTest::newRow("Standardalphabet OK") << "Standardalphabet" << Standard << QString("1234") << "1234";
    QTest::newRow("Standardalphabet Abbrechen") << "Standardalphabet" << Standard << Abbrechen << "4711";
    // The trailing blank spoils the whole input: the key is 4711, not 12.
    QTest::newRow("Standardalphabet ungültig") << "Standardalphabet" << Standard << QString("12 ")
                                               << "4711";
    // All 32 bits set, read as a signed 32-bit number, is -1, so both spellings must lead to the
    // same square.
    QTest::newRow("erweitert OK hexadezimal") << "erweitertesAlphabet" << Erweitert
                                              << QString("$FFFFFFFF") << "-1";
    QTest::newRow("erweitert Abbrechen") << "erweitertesAlphabet" << Erweitert << Abbrechen << "4711";
    QTest::newRow("erweitert ungültig") << "erweitertesAlphabet" << Erweitert << QString("x") << "4711";
}

void MatrixverAlphabetTest::Alphabetwahl()
{
    QFETCH(QString, Name);
    QFETCH(int, Modus);
    QFETCH(QString, Antwort);
    QFETCH(QString, Schluessel);

    Antworten->Schluesselantworten = {Antwort};
    QStringList GitterBeiFrage;
    // Copies the grid at the moment of the question, because by the time trigger returns it is
    // filled again.
    Antworten->BeiSchluesselfrage = [&] { GitterBeiFrage = Gitter(Matrix()); };
    Fenster->findChild<QAction*>(Name)->trigger();

    QCOMPARE(Antworten->Schluesselfragen, 1);
    // The grid is emptied, 12 x 12, before the key is asked for.
    QCOMPARE(GitterBeiFrage, QStringList(12, QString()));

    const Zeichentafel Soll = Gebaut(Alphabetmodus(Modus), Schluessel.toStdString());
    // The visible cells and the table used for encoding are checked separately, since one could be
    // updated without the other.
    QCOMPARE(Gitter(Matrix()), Erwartet(Soll));
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Soll));
    // Proves that the key matters: if 1234 gave the same square as 4711, the comparisons above
    // would pass even with the answer ignored. Rows that expect 4711 have nothing to tell apart.
    if (Schluessel != u"4711")
        QVERIFY(Erwartet(Soll) != Erwartet(Gebaut(Alphabetmodus(Modus), "4711")));

    for (const char* Anderes : {"Standardmatrix", "Standardalphabet", "erweitertesAlphabet"})
        QCOMPARE(Eintrag(Anderes)->isChecked(), Name == QLatin1String(Anderes));
    QVERIFY(Eintrag("codieren")->isChecked());
}

void MatrixverAlphabetTest::ErweitertUndZurueck()
{
    // One answer for each key question in the order of the triggers below: twice 99 for the
    // extended alphabet, then 7 for the standard one.
    Antworten->Schluesselantworten = {QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("7")};
    Eintrag("erweitertesAlphabet")->trigger();
    QCOMPARE(Matrix()->rowCount(), 12);
    QCOMPARE(Matrix()->columnCount(), 12);
    const QStringList Zehn = Gitter(Matrix());
    QCOMPARE(Zehn, Erwartet(Gebaut(Alphabetmodus::ErweitertesAlphabet, "99")));

    // The item already checked builds again and asks again.
    Eintrag("erweitertesAlphabet")->trigger();
    QVERIFY(Eintrag("erweitertesAlphabet")->isChecked());
    QCOMPARE(Antworten->Schluesselfragen, 2);
    // The same key must give the same square again, so nothing of the previous build may flow into
    // the new one.
    QCOMPARE(Gitter(Matrix()), Zehn);

    Eintrag("Standardalphabet")->trigger();
    QCOMPARE(Gitter(Matrix()), Erwartet(Gebaut(Alphabetmodus::Standardalphabet, "7")));

    Eintrag("Standardmatrix")->trigger();
    // Still three, so returning to the standard matrix put no question.
    QCOMPARE(Antworten->Schluesselfragen, 3);
    QCOMPARE(Matrix()->rowCount(), 7);
    QCOMPARE(Matrix()->columnCount(), 7);
    QCOMPARE(Gitter(Matrix()).join(QString()), QString::fromLatin1(Standardtafel));
    // Grown again, the grid has nothing left of the 12 x 12 square.
    Matrix()->setRowCount(12);
    Matrix()->setColumnCount(12);
    // Rows 0 to 6 belong to the 7 x 7 matrix; mid(7) leaves rows 7 to 11, five of them, which must
    // be empty.
    QCOMPARE(Gitter(Matrix()).mid(7), QStringList(5, QString()));
}

void MatrixverAlphabetTest::EchteSchluesselabfrage_data()
{
    QTest::addColumn<QString>("Getippt");
    QTest::addColumn<int>("Taste");  // 0: the button "Abbrechen"
    QTest::addColumn<QString>("Schluessel");

    QTest::newRow("getippt und Enter") << "1234" << int(Qt::Key_Return) << "1234";
    // Typing nothing confirms the default that the field already holds.
    QTest::newRow("nur Enter") << "" << int(Qt::Key_Return) << "4711";
    // Here and in the next row 1234 is typed before cancelling, so a result of 4711 shows that the
    // typed text was dropped.
    QTest::newRow("Esc") << "1234" << int(Qt::Key_Escape) << "4711";
    QTest::newRow("Abbrechen") << "1234" << 0 << "4711";
}

void MatrixverAlphabetTest::EchteSchluesselabfrage()
{
    QFETCH(QString, Getippt);
    QFETCH(int, Taste);
    QFETCH(QString, Schluessel);

    Antworten->EchteDialoge = true;
    Fenster->move(0, 0);  // the prompt stands in the middle of the screen, not over the window
    QString Titel, Beschriftung, Vorgabe, Markiert;
    QStringList Knoepfe;
    int Hoechstlaenge = 0;
    bool Mittig = false;
    // Must be arranged before the trigger below, which does not return until the dialog is closed.
    // The callback mostly just notes values: a comparison failing in it would leave before the key
    // or click that closes the dialog.
    Beantworten(this, [&](QWidget* Modal) {
        auto* Abfrage = qobject_cast<QInputDialog*>(Modal);
        QVERIFY(Abfrage);
        Mittig = InBildschirmmitte(Abfrage);
        auto* Feld = Abfrage->findChild<QLineEdit*>();
        Titel = Abfrage->windowTitle();
        Beschriftung = Abfrage->labelText();
        Vorgabe = Feld->text();
        // Read before anything is typed, as the typing replaces both the default and its
        // selection.
        Markiert = Feld->selectedText();
        Hoechstlaenge = Feld->maxLength();
        Knoepfe = Knopftexte(Abfrage);
        QTest::keyClicks(Feld, Getippt);  // replaces the selected default
        // Qt has no key with the value 0, which leaves it free to stand for a click on the button.
        if (Taste)
            QTest::keyClick(Feld, Qt::Key(Taste));
        else
            Abfrage->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Eintrag("Standardalphabet")->trigger();

    QCOMPARE(Titel, QStringLiteral("Eingabe"));
    QCOMPARE(Beschriftung, QStringLiteral("Dein Schlüssel"));
    QCOMPARE(Vorgabe, QStringLiteral("4711"));
    QCOMPARE(Markiert, QStringLiteral("4711"));
    QCOMPARE(Hoechstlaenge, 255);
    QCOMPARE(Knoepfe, QStringList({"Abbrechen", "OK"}));
    QVERIFY(Mittig);
    QCOMPARE(Gitter(Matrix()), Erwartet(Gebaut(Alphabetmodus::Standardalphabet, Schluessel.toStdString())));
}

QTEST_MAIN(MatrixverAlphabetTest)
#include "MatrixverAlphabetTest.moc"
