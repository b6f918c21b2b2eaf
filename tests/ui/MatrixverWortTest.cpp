// SPDX-License-Identifier: GPL-3.0-or-later
// The square from a keyword: Alphabet → Schlüsselwort…, its prompt, and the
// commands and the steps window over that square.

#include "Filterlauf.h"
#include "MatrixverTestbasis.h"
#include "ModaleFenster.h"

#include "ui/Cp1252Text.h"
#include "ui/Schrittfenster.h"

#include "core/Alphabete.h"
#include "core/Schluesselwort.h"
#include "core/Zeichentafel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Chooses keyword squares through the menu and holds the window against three measures: the
// command-line filter, the core's own square and texts written out here. Most tests go through
// Waehlen, which queues a Wortwahl and then triggers the menu entry, so the prompt is answered
// without a dialog. EchteAbfrage opens the real prompt instead and works it from a handler set up
// beforehand. Every test function starts with the fresh window and empty queues of the base class.
const auto Klein = int(Alphabetmodus::Standardalphabet);
// Both modes are kept as int because the test table carries them in an int column;
// Alphabetmodus(...) turns them back where the window or the core needs them.
const auto Gross = int(Alphabetmodus::ErweitertesAlphabet);
const QString Beispiel = QStringLiteral("PLAYFAIR EXAMPLE");

// Typed key by key; QTest::keyClicks takes only ASCII.
void Tippen(QWidget* Feld, const QString& Text)
{
    // The line edit inserts the event's text, so the key code may stay unknown. Each QChar is one
    // key press, which fits ä and ☃; a character made of a surrogate pair would be split in two.
    for (const QChar Zeichen : Text) {
        QKeyEvent Druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Zeichen));
        QApplication::sendEvent(Feld, &Druck);
        QKeyEvent Loslassen(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(Zeichen));
        QApplication::sendEvent(Feld, &Loslassen);
    }
}

QString Filtername(int Alphabet)
{
    // Any value other than Gross falls to the 5 x 5 name.
    return Alphabet == Gross ? QStringLiteral("erweitert") : QStringLiteral("standardalphabet");
}

} // namespace

// Qt Test runs the private slots as tests and pairs WieDerFilter with its _data slot. Waehlen is
// an ordinary private method and so is not taken for a test.
class MatrixverWortTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void ImMenue();
    void WieDerFilter_data();
    void WieDerFilter();
    void AbbrechenLaesstDasQuadrat();
    void StartUndSpeichern();
    void SchritteBeginnenMitDemAufbau();
    void EchteAbfrage();

private:
    void Waehlen(const QString& Wort, int Alphabet);
};

void MatrixverWortTest::Waehlen(const QString& Wort, int Alphabet)
{
    // The answer has to be queued before trigger, which runs the prompt before it returns. A null
    // word here would count as cancelled.
    Antworten->Wortantworten.push_back(Wortwahl{Wort, Alphabetmodus(Alphabet)});
    Eintrag("Schluesselwort")->trigger();
}

void MatrixverWortTest::ImMenue()
{
    // After the three modes, behind a separator, in their radio group.
    const QList<QAction*> Punkte = Fenster->findChild<QMenu*>(QStringLiteral("Alphabet"))->actions();
    // Checked first, so that the fixed indexes below stay within the list.
    QCOMPARE(Punkte.size(), 5);
    QCOMPARE(Punkte[2], Eintrag("erweitertesAlphabet"));
    QVERIFY(Punkte[3]->isSeparator());
    QCOMPARE(Punkte[4], Eintrag("Schluesselwort"));
    QCOMPARE(Eintrag("Schluesselwort")->text(), QStringLiteral("Schlüssel&wort…"));
    QVERIFY(Eintrag("Schluesselwort")->isCheckable());
    // Sharing the group is what makes the choice of a keyword square clear the mark of the other
    // modes, and the other way round.
    QCOMPARE(Eintrag("Schluesselwort")->actionGroup(), Eintrag("Standardmatrix")->actionGroup());
}

void MatrixverWortTest::WieDerFilter_data()
{
    QTest::addColumn<QString>("Wort");
    QTest::addColumn<int>("Alphabet");
    QTest::addColumn<QString>("Filterwort");  // the word as the filter takes it with -u

    QTest::newRow("Lehrbuch") << Beispiel << Klein << Beispiel;
    // By the reading rule shown in the steps window the word becomes IAEGERMUESSIG, and without
    // repeats the square starts with IAEGRMUS.
    QTest::newRow("Umlaute, ß, J") << QStringLiteral("Jägermüßig") << Klein << QStringLiteral("Jägermüßig");
    QTest::newRow("leer") << QStringLiteral("") << Gross << QStringLiteral("");
    QTest::newRow("erweitert, Schrägstriche") << QStringLiteral("Straße/Weg//x") << Gross << QStringLiteral("Straße/Weg//x");
    // A character the code page lacks has no cell: the window leaves it out.
    QTest::newRow("Schneemann") << QStringLiteral("A☃B") << Gross << QStringLiteral("AB");
    // The alphabet backwards uses every character once: nothing is dropped, no rest is left to
    // fill in, and the square still differs from the plain alphabet.
    const std::string_view e = ErweitertesAlphabet;
    const QString Voll = Cp1252ZuQString(std::string(e.rbegin(), e.rend()));
    QTest::newRow("alle 100") << Voll << Gross << Voll;
}

void MatrixverWortTest::WieDerFilter()
{
    QFETCH(QString, Wort);
    QFETCH(int, Alphabet);
    QFETCH(QString, Filterwort);

    Waehlen(Wort, Alphabet);
    // One keyword prompt and no question for a numeric key: the word alone makes the square.
    QCOMPARE(Antworten->Wortvorgaben.size(), 1);
    QCOMPARE(Antworten->Schluesselfragen, 0);

    // The filter gets Filterwort, not Wort, because the two differ where the window leaves a
    // character out.
    const QStringList Filterquadrat =
        Filter({QStringLiteral("-t"), QStringLiteral("-u"), QStringLiteral("-a"), Filtername(Alphabet),
                QStringLiteral("-w"), Filterwort},
               {});
    QCOMPARE(Gitter(Matrix()), Filterquadrat);
    // The grid's copy is the filter's -t, as for every square.
    QApplication::clipboard()->clear();
    Matrix()->findChild<QAction*>(QStringLiteral("QuadratKopieren"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), Filterquadrat.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    Zeichentafel Soll;
    WortquadratAufbauen(Soll, QStringZuCp1252(Filterwort), Alphabetmodus(Alphabet));
    // Compares the square the window works with, not just the cells it draws, with one built
    // directly by the core.
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Soll));
    // The textbook square is also pinned as literal text, in case window and filter should go
    // wrong together. PLAYFAIR EXAMPLE gives PLAYF, IREXM, BCDGH, KNOQS, TUVWZ; the grid puts each
    // row's last letter in front and its first behind, so PLAYF shows as FPLAYFP. mid(1, 5) skips
    // the border row above.
    if (Wort == Beispiel)
        QCOMPARE(Gitter(Matrix()).mid(1, 5), QStringList({"FPLAYFP", "MIREXMI", "HBCDGHB", "SKNOQSK", "ZTUVWZT"}));

    for (const char* Anderes : {"Standardmatrix", "Standardalphabet", "erweitertesAlphabet"})
        QVERIFY(!Eintrag(Anderes)->isChecked());
    QVERIFY(Eintrag("Schluesselwort")->isChecked());
    // The tooltip names the word as typed, so A☃B keeps its snowman there. Both values go into one
    // arg call, so that a % with a digit in the word is not taken for a place marker.
    QCOMPARE(Matrix()->toolTip(), QStringLiteral("Schlüsselwort „%1“, %2")
                                      .arg(Wort, Alphabet == Gross ? QStringLiteral("10 × 10") : QStringLiteral("5 × 5")));
}

void MatrixverWortTest::AbbrechenLaesstDasQuadrat()
{
    // A numeric key first gives a square that differs from the start, so that a change through the
    // cancelled prompt would show.
    Antworten->Schluesselantworten = {QStringLiteral("99")};
    Eintrag("erweitertesAlphabet")->trigger();
    const QStringList Vorher = Gitter(Matrix());
    const QString Name = Matrix()->toolTip();

    // Assigning replaces the whole queue; the default Wortwahl has a null word and so comes back
    // from the prompt as nullopt.
    Antworten->Wortantworten = {Wortwahl{}};
    Eintrag("Schluesselwort")->trigger();
    QCOMPARE(Gitter(Matrix()), Vorher);
    QCOMPARE(Matrix()->toolTip(), Name);
    // Triggering a checkable entry moves the group's mark by itself, so after a cancel the mark
    // has to be back on the old mode.
    QVERIFY(Eintrag("erweitertesAlphabet")->isChecked());
    QVERIFY(!Eintrag("Schluesselwort")->isChecked());

    // Chosen again, the prompt holds the last word; Abbrechen keeps that square too.
    Waehlen(Beispiel, Klein);
    const QStringList Wortquadrat = Gitter(Matrix());
    Antworten->Wortantworten = {Wortwahl{}};
    Eintrag("Schluesselwort")->trigger();
    // Three prompts: the cancelled one, the one answered with Beispiel and the one cancelled
    // again. Index 2 is the last and must carry over both word and alphabet.
    QCOMPARE(Antworten->Wortvorgaben.size(), 3);
    QCOMPARE(Antworten->Wortvorgaben[2].Wort, Beispiel);
    QCOMPARE(Antworten->Wortvorgaben[2].Alphabet, Alphabetmodus::Standardalphabet);
    QCOMPARE(Gitter(Matrix()), Wortquadrat);
    QVERIFY(Eintrag("Schluesselwort")->isChecked());
    // The single key question belongs to the extended alphabet above; none of the keyword prompts
    // asked for a key.
    QCOMPARE(Antworten->Schluesselfragen, 1);
}

void MatrixverWortTest::StartUndSpeichern()
{
    Waehlen(Beispiel, Klein);
    // The textbook's message in its own pairs.
    Box("Eingabe")->setPlainText(QStringLiteral("HIDETHEGOLDINTHETREXESTUMP\n"));
    Eintrag("Start")->trigger();
    // In the square of this word HI stands at opposite corners and gives BM, DE stands in one
    // column and moves down to OD, and EX stands in one row and moves right to XM. The message has
    // 26 letters and its double E is already split by an X, so nothing is filled in.
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("BMODZBXDNABEKUDMUIXMMOUVIF\n"));

    const QString Datei = Ordner->filePath(QStringLiteral("geheim.txt"));
    // Speichern asks for the file through Datei, so the path must be queued before the trigger.
    Antworten->Dateiantworten = {Datei};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Datei), QByteArray("BMODZBXDNABEKUDMUIXMMOUVIF\r\n"));

    // The 10 x 10 square deciphers what it enciphered, marks and all.
    Waehlen(QStringLiteral("Geheimnis/2027"), Gross);
    const QString Klartext = QStringLiteral("Äpfel, Birnen & Öl\n");
    Box("Eingabe")->setPlainText(Klartext);
    Eintrag("Start")->trigger();
    // The cipher text goes back in as input, and the direction is switched before the second
    // Start; the square stays the same for both runs.
    Box("Eingabe")->setPlainText(Box("Ausgabe")->toPlainText());
    Eintrag("decodieren")->trigger();
    Eintrag("Start")->trigger();
    QCOMPARE(Box("Ausgabe")->toPlainText(), Klartext);
    QVERIFY(Antworten->Fehlertexte.isEmpty());
}

void MatrixverWortTest::SchritteBeginnenMitDemAufbau()
{
    Waehlen(Beispiel, Klein);
    Box("Eingabe")->setPlainText(QStringLiteral("HIDE\n"));
    Eintrag("SchrittFuerSchritt")->trigger();
    auto* Schritte = Fenster->findChild<TSchrittfenster*>();
    QVERIFY(Schritte);
    // isVisible below holds only once the window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(Schritte));
    auto* Aufbau = Schritte->findChild<QLabel*>(QStringLiteral("Aufbau"));
    QVERIFY(Aufbau->isVisible());
    // Ten letters from the word and fifteen from the rest fill the 25 cells. A is dropped twice,
    // in FAIR and in EXAMPLE, but is listed once, in the order of first dropping.
    QCOMPARE(Aufbau->text(), QStringLiteral("Das Quadrat aus „PLAYFAIR EXAMPLE“ (5 × 5), Zeile für Zeile:\n"
                                            "1. die Zeichen des Worts, jedes nur beim ersten Mal: PLAYFIREXM\n"
                                            "    weggelassen: „A“, „P“, „L“, „E“ schon da; Leerzeichen nicht im Alphabet\n"
                                            "2. der Rest des Alphabets in seiner Reihenfolge: BCDGHKNOQSTUVWZ"));
    // The rows are the filter's over the same square.
    auto* Liste = Schritte->findChild<QListWidget*>(QStringLiteral("Schrittliste"));
    QStringList Reihen;
    for (int i = 0; i < Liste->count(); ++i)
        Reihen << Liste->item(i)->text();
    // No -a is passed, so the match also relies on the filter taking the 5 x 5 alphabet by
    // default.
    QCOMPARE(Reihen, Filter({QStringLiteral("--schritte"), QStringLiteral("-u"), QStringLiteral("-w"), Beispiel},
                            QStringLiteral("HIDE\n")));

    // How small letters and umlauts are read is said where the word has them.
    Waehlen(QStringLiteral("Jäger"), Klein);
    // Aufbau is the label fetched before, so the open steps window has to follow the new word.
    // IAEGER loses its second E and gives IAEGR.
    QVERIFY(Aufbau->text().contains(QStringLiteral("\ngelesen als IAEGER (groß, J als I, Ä Ö Ü als AE OE UE, ß als SS)\n")));
    QVERIFY(Aufbau->text().contains(QStringLiteral("Mal: IAEGR\n")));

    Eintrag("Standardmatrix")->trigger();
    // The standard square has no word behind it, so there is no construction to tell.
    QVERIFY(Aufbau->isHidden());
}

void MatrixverWortTest::EchteAbfrage()
{
    // With the queues empty, Nehmen now opens the real dialogs instead of counting the question as
    // unexpected.
    Antworten->EchteDialoge = true;
    QString Anfangsvorschau;
    QString Vorschau5;
    QString Vorschau10;
    QString Titel;
    QStringList Knoepfe;
    int Laenge = 0;
    bool Mitte = false;
    // Set up before the trigger, which blocks until the prompt closes. The handler only collects
    // values and the checks follow afterwards: a failing QCOMPARE inside it would leave just the
    // lambda and the dialog would stay open.
    Beantworten(Fenster.get(), [&](QWidget* Dialog) {
        Titel = Dialog->windowTitle();
        Knoepfe = Knopftexte(Dialog);
        Mitte = InBildschirmmitte(Dialog);
        auto* Feld = Dialog->findChild<QLineEdit*>(QStringLiteral("Wort"));
        auto* Vorschau = Dialog->findChild<QLabel*>(QStringLiteral("Vorschau"));
        Laenge = Feld->maxLength();
        Anfangsvorschau = Vorschau->text();
        // Live, as the word is typed.
        Tippen(Feld, QStringLiteral("Jäger-☃"));
        Vorschau5 = Vorschau->text();
        // The switch alone has to renew the preview, as the word is not typed again.
        Dialog->findChild<QRadioButton*>(QStringLiteral("ZehnMalZehn"))->click();
        Vorschau10 = Vorschau->text();
        QTest::keyClick(Feld, Qt::Key_Return);
    });
    Eintrag("Schluesselwort")->trigger();

    QCOMPARE(Titel, QStringLiteral("Schlüsselwort"));
    QCOMPARE(Knoepfe, QStringList({"Abbrechen", "OK"}));
    QVERIFY(Mitte);
    QCOMPARE(Laenge, 255);
    QCOMPARE(Anfangsvorschau, QStringLiteral("Ohne Zeichen des Alphabets steht das Alphabet in seiner Reihenfolge."));
    // In the 5 x 5 alphabet Jäger is read as IAEGER; the second E is a repeat, while the hyphen
    // and the snowman have no cell at all.
    QCOMPARE(Vorschau5, QStringLiteral("Das Quadrat beginnt mit: IAEGR\n"
                                       "Weggelassen, nicht im Alphabet: „-“, „☃“\n"
                                       "Weggelassen, schon im Quadrat: „E“"));
    // The 10 x 10 alphabet keeps small letters, ä and the hyphen as they are, so only the snowman
    // is left out.
    QCOMPARE(Vorschau10, QStringLiteral("Das Quadrat beginnt mit: Jäger-\n"
                                        "Weggelassen, nicht im Alphabet: „☃“"));
    // The options are written with their values attached, and the word goes in without the
    // snowman, just as the window builds its square.
    QCOMPARE(Gitter(Matrix()), Filter({QStringLiteral("-tu"), QStringLiteral("-aerweitert"), QStringLiteral("-wJäger-")}, {}));
    QVERIFY(Eintrag("Schluesselwort")->isChecked());

    // Esc is Abbrechen: the square stays.
    const QStringList Vorher = Gitter(Matrix());
    QString Wieder;
    Beantworten(Fenster.get(), [&](QWidget* Dialog) {
        // Read before Escape, because the dialog and its field are at hand only while it is open.
        Wieder = Dialog->findChild<QLineEdit*>(QStringLiteral("Wort"))->text();
        QTest::keyClick(Dialog, Qt::Key_Escape);
    });
    Eintrag("Schluesselwort")->trigger();
    // The prompt remembers the word as typed, snowman included, although the square was built
    // without it.
    QCOMPARE(Wieder, QStringLiteral("Jäger-☃"));
    QCOMPARE(Gitter(Matrix()), Vorher);
}

// Supplies main with a QApplication, which widgets need. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MatrixverWortTest)
#include "MatrixverWortTest.moc"
