// SPDX-License-Identifier: GPL-3.0-or-later
// The steps window „Schritte“ and the grid's marks, tooltip and copy.

#include "Filterlauf.h"
#include "ModaleFenster.h"
#include "MatrixverTestbasis.h"

#include "ui/Cp1252Text.h"
#include "ui/Gitter.h"
#include "ui/Quadratansicht.h"
#include "ui/Schrittfenster.h"

#include "core/MatrixAufbau.h"
#include "core/Paarschritte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QFile>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <set>
#include <tuple>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Drives the steps window through the main window and compares what it shows with the command-line
// filter, with squares built directly from the core, or with texts written out here. A test
// usually picks the square and the direction by menu, fills the input box, opens the steps window
// and then reads its rows, its explanation and the marks in the grid. Key prompts are answered
// from lists in Antworten, which have to be filled before the menu item is triggered. The tables
// of test data refer to a square by its index in Modi.
struct Modusangabe {
    const char* Eintrag;  // the Alphabet menu's item
    const char* Filter;   // the filter's -a
};
// The order matters: the data tables store the index, and index 0 is taken throughout as the
// square that needs no key, so neither a prompt nor the filter's -s goes with it.
constexpr Modusangabe Modi[] = {
    {"Standardmatrix", "standardmatrix"},
    {"Standardalphabet", "standardalphabet"},
    {"erweitertesAlphabet", "erweitert"},
};
const QString Schluessel = QStringLiteral("815");


using Feldmenge = std::set<std::tuple<int, int, int>>;  // row, column, marks

// Collects the marked cells of a grid as a set, so that tests can compare them whatever the order.
// A cell whose background does not fit its marks adds a second entry with -1, which no expected
// set contains, so a wrong colour fails a comparison with such a set. A cell marked both as pair
// and as result must have the result's colour.
Feldmenge Markiert(const QTableWidget* Matrix)
{
    Feldmenge Felder;
    for (int r = 0; r < Matrix->rowCount(); ++r)
        for (int c = 0; c < Matrix->columnCount(); ++c)
            if (const QTableWidgetItem* Zelle = Matrix->item(r, c)) {
                // A cell without this data gives 0 from toInt().
                const int Marken = Zelle->data(Markenrolle).toInt();
                if (Marken != KeineMarke) {
                    // The colour goes with the marks.
                    if (Zelle->background().color() != (Marken & Ergebnismarke ? Ergebnisfarbe : Paarfarbe))
                        Felder.insert({r, c, -1});
                    Felder.insert({r, c, Marken});
                }
            }
    return Felder;
}

} // namespace

// The helpers look the window and its children up afresh at each call, so a test holds no pointer
// from before the window was opened. Closing the window hides it but leaves it a child of the main
// window, which is why tests can still ask Schritte() about it afterwards.
class SchrittfensterTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void MenueUndFenster();
    void ReihenWieDerFilter_data();
    void ReihenWieDerFilter();
    void Markierungen_data();
    void Markierungen();
    void FolgtDemHauptfenster();
    void Erklaerungen_data();
    void Erklaerungen();
    void Begleiter();
    void GrossesQuadrat();
    void Zelltipps();
    void TabelleKopieren_data();
    void TabelleKopieren();
    void Drucken_data();
    void Drucken();
    void Quadratname_data();
    void Quadratname();
    void Kopieren_data();
    void Kopieren();

private:
    TSchrittfenster* Schritte() const { return Fenster->findChild<TSchrittfenster*>(); }
    // Goes through Schritte(), as do the two accessors below, so Oeffnen() or the menu item has to
    // come first.
    QListWidget* Liste() const { return Schritte()->findChild<QListWidget*>(QStringLiteral("Schrittliste")); }
    QString Beschreibung() const { return Schritte()->findChild<QLabel*>(QStringLiteral("Beschreibung"))->text(); }
    QTableWidget* Gross() const { return Schritte()->findChild<QTableWidget*>(QStringLiteral("GrossesQuadrat")); }
    QStringList Reihen() const;
    void Oeffnen();
};

// Row 0 is the text line itself, the pairs follow from row 1, and when decoding a last row shows
// the restored line. The row numbers in the test data count this way.
QStringList SchrittfensterTest::Reihen() const
{
    QStringList r;
    for (int i = 0; i < Liste()->count(); ++i)
        r << Liste()->item(i)->text();
    return r;
}

// Opens the window by the menu action and waits until it is on screen. The text, square, direction
// and caret set before the call decide what the first rows show.
void SchrittfensterTest::Oeffnen()
{
    Eintrag("SchrittFuerSchritt")->trigger();
    QVERIFY(Schritte());
    QVERIFY(QTest::qWaitForWindowExposed(Schritte()));
}

void SchrittfensterTest::MenueUndFenster()
{
    QCOMPARE(Eintrag("SchrittFuerSchritt")->text(), QStringLiteral("Schritt für &Schritt…"));
    QCOMPARE(Eintrag("SchrittFuerSchritt")->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(Eintrag("SchluesselSuchen")->text(), QStringLiteral("Schlüssel s&uchen…"));

    Anzeigen();
    QTest::keyClick(Fenster.get(), Qt::Key_F5);
    QVERIFY(Schritte());
    QVERIFY(QTest::qWaitForWindowExposed(Schritte()));
    QCOMPARE(Schritte()->windowTitle(), QStringLiteral("Schritte"));
    QVERIFY(!Schritte()->isModal());
    QCOMPARE(Schritte()->findChild<QLabel*>(QStringLiteral("Beschreibung"))->accessibleName(),
             QStringLiteral("Erklärung"));
    // Beside the main window, within the screen.
    const QRect Platz = Fenster->screen()->availableGeometry();
    // The frame is measured, not just the contents, so a title bar or border outside the screen
    // fails too.
    QVERIFY(Platz.contains(Schritte()->frameGeometry()));
    const QRect Haupt = Fenster->frameGeometry();
    // The wider of the two free strips beside the main window. With a screen from 0 to 1279 and a
    // main window from 400 to 999, 400 pixels are free on the left and 280 on the right, so Raum
    // is 400.
    const int Raum = std::max(Haupt.left() - Platz.left(), Platz.right() - Haupt.right());
    // Standing clear of the main window is demanded just where it is possible: the strip must hold
    // the minimum width plus what the frame adds at the sides. On a smaller screen the windows may
    // overlap.
    if (Raum >= Schritte()->minimumWidth() + (Schritte()->frameGeometry().width() - Schritte()->width()))
        QVERIFY(!Schritte()->frameGeometry().intersects(Haupt));
    // The caret has not been placed: the first line.
    QCOMPARE(Liste()->item(0)->text(), QStringLiteral("Zeile 1: TECHNISCHEUNIVERSITAET"));
    // Opening again reuses the window.
    Eintrag("SchrittFuerSchritt")->trigger();
    QCOMPARE(Fenster->findChildren<TSchrittfenster*>().size(), 1);
}

void SchrittfensterTest::ReihenWieDerFilter_data()
{
    QTest::addColumn<int>("Modus");
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<QString>("Zeile");

    // Odd and even lengths, a single character, an empty line, doubled characters, a J, small
    // letters, characters outside the plain alphabet, and two kinds of white space that the window
    // replaces by signs.
    const QString Zeilen[] = {QStringLiteral("JAGDSCHIFFE"), QStringLiteral("VDMGWPRZHTXT"), QStringLiteral("A"),
                              QString(), QStringLiteral("QQ XX jj"), QStringLiteral("Grüße aus Köln, 3 € / 7§!"),
                              QStringLiteral("TAB\tUND\u00A0SCHUTZ")};
    // Three squares, two directions and seven lines make 42 cases.
    for (int m = 0; m < 3; ++m)
        for (const bool d : {false, true})
            for (const QString& z : Zeilen)
                QTest::addRow("%s %s \"%s\"", Modi[m].Filter, d ? "decodieren" : "codieren", qPrintable(z))
                    << m << d << z;
}

// The filter's --schritte output is the reference: the window must show the same rows for the
// caret's line. Lines stand before and after the tested one, so taking the wrong line or running
// on into the next would show.
void SchrittfensterTest::ReihenWieDerFilter()
{
    QFETCH(int, Modus);
    QFETCH(bool, Decodieren);
    QFETCH(QString, Zeile);

    // The prompt comes up while trigger() runs, so its answer has to be in place beforehand.
    Antworten->Schluesselantworten = {Schluessel};
    Antworten->Unerwartet = Modus == 0 ? 0 : -1;  // the standard matrix asks nothing
    Eintrag(Modi[Modus].Eintrag)->trigger();
    Antworten->Unerwartet = 0;
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    // The caret on the second line.
    const QString Text = QStringLiteral("ERSTE\n") + Zeile + QStringLiteral("\nDRITTE\n");
    Box("Eingabe")->setPlainText(Text);
    // Blocks count from 0, so 1 is the second line. The caret is placed after setPlainText, which
    // puts it back at the start of the text.
    QTextCursor Zeiger(Box("Eingabe")->document()->findBlockByNumber(1));
    Box("Eingabe")->setTextCursor(Zeiger);
    Oeffnen();

    QStringList Argumente = {"-u", "-a", Modi[Modus].Filter, "--schritte"};
    // The filter gets the key that answered the prompt in the window, so both work with the same
    // square.
    if (Modus != 0)
        Argumente << "-s" << Schluessel;
    if (Decodieren)
        Argumente << "-d";
    const QStringList Alle = Filter(Argumente, Text);
    // The search with an expression matches a whole entry, hence the trailing .* after the line
    // number.
    const auto Anfang = Alle.indexOf(QRegularExpression(QStringLiteral("Zeile 2: .*")));
    const auto Ende = Alle.indexOf(QRegularExpression(QStringLiteral("Zeile 3: .*")));
    // Without this check a missing heading would give -1 and cut an arbitrary piece out of the
    // output.
    QVERIFY2(Anfang >= 0 && Ende > Anfang, qPrintable(Alle.join(QLatin1Char('\n'))));
    // The same rows, but what shows nothing stands there as a sign.
    QStringList Gezeigt = Reihen();
    for (QString& Reihe : Gezeigt) {
        // Looked for before the signs are turned back, since afterwards the raw characters are
        // there again. A plain space cannot be forbidden in the same way: the rows use spaces for
        // their own layout.
        QVERIFY2(!Reihe.contains(QLatin1Char('\t')) && !Reihe.contains(QChar(0xA0)), qPrintable(Reihe));
        // Undoes the window's signs: ␣ becomes a space, ␉ a tab and ⍽ a no-break space, which is
        // what the filter prints.
        Reihe.replace(QStringLiteral("\u2423"), QStringLiteral(" "))
            .replace(QStringLiteral("\u2409"), QStringLiteral("\t"))
            .replace(QStringLiteral("\u237D"), QStringLiteral("\u00A0"));
    }
    QCOMPARE(Gezeigt, Alle.mid(Anfang, Ende - Anfang));
}

void SchrittfensterTest::Markierungen_data()
{
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<int>("Reihe");
    QTest::addColumn<QList<int>>("Felder");  // row, column and marks, three by three
    QTest::addColumn<QString>("Worte");

    // The standard matrix: G R A U S / T E H C K / I N D F L / M O B P Q / V W X Y Z.
    constexpr int P = Paarmarke;
    // The grid is 7 by 7: the square stands in rows and columns 1 to 5, and the border at 0 and 6
    // repeats the opposite edge. For RS, R is at 1,2 and S at 1,5; the results are A at 1,3 and G,
    // which is read from the border at 1,6 and also marked at its own place 1,1.
    constexpr int E = Ergebnismarke;
    // Zeile 1: RS VG DE JA Ab
    QTest::newRow("Zeile, rechts über den Rand") << false << 1 << QList<int>{1, 2, P, 1, 5, P, 1, 3, E, 1, 6, E, 1, 1, E}
                                                 << "R und S stehen in derselben Zeile des Quadrats, und jedes Zeichen wird "
                                                    "durch seinen rechten Nachbarn ersetzt.";
    // V at 5,1 becomes G, read from the border at 6,1 and marked at 1,1 too. G is also the pair's
    // second character, so that cell carries both marks. G itself becomes T at 2,1.
    QTest::newRow("Spalte, unten über den Rand, ein Feld für beides")
        << false << 2 << QList<int>{5, 1, P, 1, 1, P | E, 6, 1, E, 2, 1, E}
        << "V und G stehen in derselben Spalte des Quadrats, und jedes Zeichen wird durch das Zeichen unmittelbar "
           "darunter ersetzt.";
    // D at 3,3 becomes N at 3,2, in its own row and E's column; E at 2,2 becomes H at 2,3.
    QTest::newRow("Rechteck") << false << 3 << QList<int>{3, 3, P, 2, 2, P, 3, 2, E, 2, 3, E}
                              << "D und E stehen weder in derselben Zeile noch in derselben Spalte";
    // J is looked up as I, so the pair's cell is 3,1; the results are D at 3,3 and G at 1,1.
    QTest::newRow("J als I") << false << 4 << QList<int>{3, 1, P, 1, 3, P, 3, 3, E, 1, 1, E}
                             << "Aus JA wird IA: das Quadrat hat kein J";
    // A is found and marked, b is not in the square; the pair stays as it is, so no result is
    // marked.
    QTest::newRow("unverändert") << false << 5 << QList<int>{1, 3, P} << "b steht nicht im Quadrat";
    QTest::newRow("die Zeile selbst") << false << 0 << QList<int>{} << "Die Textzeile wird in Paare zerlegt";
    QTest::newRow("decodieren, Zeile") << true << 1 << QList<int>{1, 2, P, 1, 5, P, 1, 1, E, 1, 4, E}
                                       << "durch seinen linken Nachbarn ersetzt. R wird zu G: G steht links neben R.";
    // The same pair the other way round: V becomes M at 4,1, and G takes the V from the border at
    // 0,1, which is marked at 5,1 as well, where it meets the pair's own mark.
    QTest::newRow("decodieren, oben über den Rand")
        << true << 2 << QList<int>{5, 1, P | E, 1, 1, P, 4, 1, E, 0, 1, E} << "unmittelbar darüber ersetzt";
    // Ten characters give pairs in rows 1 to 5, so row 6 is the restored line, which belongs to no
    // single cell.
    QTest::newRow("wiederhergestellt") << true << 6 << QList<int>{} << "Füllzeichen";
}

void SchrittfensterTest::Markierungen()
{
    QFETCH(bool, Decodieren);
    QFETCH(int, Reihe);
    QFETCH(QList<int>, Felder);
    QFETCH(QString, Worte);

    Box("Eingabe")->setPlainText(QStringLiteral("RSVGDEJAAb\n"));
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    Oeffnen();
    Liste()->setCurrentRow(Reihe);

    Feldmenge Soll;
    // Three numbers make one cell: the 15 numbers of the first case give 5 cells. An empty list
    // gives the empty set, which means no marks at all.
    for (qsizetype i = 0; i + 2 < Felder.size(); i += 3)
        Soll.insert({Felder[i], Felder[i + 1], Felder[i + 2]});
    // The sets must be equal, so a mark too many fails just as a missing one does.
    QCOMPARE(Markiert(Matrix()), Soll);
    const QString Beschreibung = Schritte()->findChild<QLabel*>(QStringLiteral("Beschreibung"))->text();
    QVERIFY2(Beschreibung.contains(Worte), qPrintable(Beschreibung));

    // The marks go with the window.
    Schritte()->close();
    QCOMPARE(Markiert(Matrix()), Feldmenge());
}

void SchrittfensterTest::FolgtDemHauptfenster()
{
    Anzeigen();
    Box("Eingabe")->setPlainText(QStringLiteral("RSVG\nDE\n"));
    Oeffnen();
    auto* Zurueck = Schritte()->findChild<QPushButton*>(QStringLiteral("Zurueck"));
    auto* Weiter = Schritte()->findChild<QPushButton*>(QStringLiteral("Weiter"));
    // At first the first pair, marked at once.
    QCOMPARE(Liste()->currentRow(), 1);
    QVERIFY(Markiert(Matrix()).count({1, 2, Paarmarke}));

    // The buttons and the arrow keys step through the rows.
    QTest::mouseClick(Weiter, Qt::LeftButton);
    // The second pair is VG, and V stands at 5,1. It is the last row of this line, so there is
    // nothing left for Weiter.
    QCOMPARE(Liste()->currentRow(), 2);
    QVERIFY(Markiert(Matrix()).count({5, 1, Paarmarke}));
    QVERIFY(!Weiter->isEnabled());
    QTest::mouseClick(Zurueck, Qt::LeftButton);
    QTest::mouseClick(Zurueck, Qt::LeftButton);
    // Twice back from row 2 reaches the line itself, which marks nothing.
    QCOMPARE(Liste()->currentRow(), 0);
    QCOMPARE(Markiert(Matrix()), Feldmenge());
    QVERIFY(!Zurueck->isEnabled());
    Liste()->setFocus();
    QTest::keyClick(Liste(), Qt::Key_Down);
    QCOMPARE(Liste()->currentRow(), 1);

    // The caret's line.
    QTextCursor Zeiger(Box("Eingabe")->document()->findBlockByNumber(1));
    Box("Eingabe")->setTextCursor(Zeiger);
    QCOMPARE(Liste()->item(0)->text(), QStringLiteral("Zeile 2: DE"));
    QCOMPARE(Markiert(Matrix()).count({3, 3, Paarmarke}), 1u);
    // Typing into it.
    Zeiger.movePosition(QTextCursor::EndOfBlock);
    Zeiger.insertText(QStringLiteral("GT"));
    Box("Eingabe")->setTextCursor(Zeiger);
    QCOMPARE(Liste()->item(0)->text(), QStringLiteral("Zeile 2: DEGT"));

    // The direction and the square.
    Eintrag("decodieren")->trigger();
    // Decoding adds the restored line as the last row, so its presence shows that the new
    // direction has arrived.
    QVERIFY(Liste()->item(Liste()->count() - 1)->text().startsWith(QStringLiteral("  wiederhergestellt: ")));
    Antworten->Schluesselantworten = {Schluessel};
    Eintrag("erweitertesAlphabet")->trigger();
    // A square built from the same key apart from the window, so the expected result does not come
    // from the code that fills the rows.
    const Zeichentafel Erweitert = Gebaut(Alphabetmodus::ErweitertesAlphabet, "815");
    const Zeilenschritte Soll = ZeileInSchritten("DEGT", Erweitert, Alphabetmodus::ErweitertesAlphabet,
                                                 Richtung::Decodieren);
    // Paare starts at 0 with the first pair, which stands in row 1 because row 0 is the line. The
    // core works with Cp1252 bytes, so the result is converted before it is compared.
    QVERIFY(Liste()->item(1)->text().contains(Cp1252ZuQString(Soll.Paare[0].Ergebnis)));
    // The new grid's cells are marked, the pair's D among them.
    const Feld D = Erweitert.Finden('D');
    QCOMPARE(Liste()->currentRow(), 1);
    // Where D and E are neighbours in a row or column, one of them can be the other's result, and
    // D then carries both marks. Either value will do, but exactly one of the two must be there.
    QVERIFY(Markiert(Matrix()).count({D.Zeile, D.Spalte, Paarmarke}) + Markiert(Matrix()).count({D.Zeile, D.Spalte, Paarmarke | Ergebnismarke}) == 1);

    // Closed and opened again: marks only while it shows.
    Schritte()->close();
    QCOMPARE(Markiert(Matrix()), Feldmenge());
    // Changing the direction while the window is closed must not bring the marks back; opening it
    // again does.
    Eintrag("codieren")->trigger();
    QCOMPARE(Markiert(Matrix()), Feldmenge());
    Oeffnen();
    QVERIFY(!Markiert(Matrix()).empty());
}

void SchrittfensterTest::Erklaerungen_data()
{
    QTest::addColumn<int>("Modus");
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<QString>("Zeile");
    QTest::addColumn<int>("Reihe");
    // Pieces that the explanation has to contain, not the whole text; a %1 in them is replaced in
    // the test by a cell's position.
    QTest::addColumn<QStringList>("Worte");

    // The standard matrix: G R A U S / T E H C K / I N D F L / M O B P Q / V W X Y Z.
    QTest::newRow("Rechteck, Buchstabe für Buchstabe")
        << 0 << false << "WI" << 1
        << QStringList{"W wird zu V: V steht in der Zeile von W und in der Spalte von I.",
                       "I wird zu N: N steht in der Zeile von I und in der Spalte von W.", "WI wird zu VN."};
    QTest::newRow("Zeile, über den Rand")
        << 0 << false << "RS" << 1
        << QStringList{"R wird zu A: A steht rechts neben R.",
                       "S wird zu G: S steht am rechten Ende der Zeile, und der Rand daneben wiederholt ihren Anfang: G."};
    QTest::newRow("Spalte, über den Rand")
        << 0 << false << "VG" << 1
        << QStringList{"V wird zu G: V steht am unteren Ende der Spalte, und der Rand darunter wiederholt ihren Anfang: G.",
                       "G wird zu T: T steht unter G."};
    // Decoding reads upwards: above G in the top row lies the border, which repeats V from the
    // bottom, and above T stands G.
    QTest::newRow("decodieren, Spalte") << 0 << true << "GT" << 1
                                        << QStringList{"G wird zu V: G steht am oberen Ende der Spalte, und der Rand "
                                                       "darüber wiederholt ihr Ende: V.",
                                                       "T wird zu G: G steht über T."};
    QTest::newRow("Doppel, Füllzeichen") << 0 << false << "EE" << 1
                                         << QStringList{"Aus EE wird EQ: bei zwei gleichen Zeichen wird das zweite durch "
                                                        "das Füllzeichen Q ersetzt."};
    // ABC is split into AB and CQ, so the filled-up pair is row 2.
    QTest::newRow("ungerade Zeile, Füllzeichen")
        << 0 << false << "ABC" << 2
        << QStringList{"Das letzte Q ist das Füllzeichen: die Textzeile hat eine ungerade Länge"};
    QTest::newRow("ungerade Zeile, die Zeile selbst")
        << 0 << false << "ABC" << 0
        << QStringList{"Die Textzeile hat eine ungerade Länge: am Ende wird das Füllzeichen Q angefügt.",
                       "Die Regeln „Zeile“ und „Spalte“ meinen die Zeilen und Spalten des Quadrats."};
    QTest::newRow("kleiner Buchstabe") << 0 << false << "Wi" << 1
                                       << QStringList{"i steht nicht im Quadrat: das Quadrat hat nur Großbuchstaben "
                                                      "ohne J. Darum bleibt das Paar, wie es ist."};
    // The plain alphabet has no space, so the pair made of A and the space stays unchanged. The
    // explanation shows the sign and names it, since a bare space could not be seen.
    QTest::newRow("Leerzeichen") << 1 << false << "A B" << 1
                                 << QStringList{"\u2423 (Leerzeichen) steht nicht im Quadrat: das Quadrat hat nur "
                                                "Großbuchstaben ohne J."};
    QTest::newRow("Tabulator und kleines ä") << 0 << false << "\tä" << 1
                                             << QStringList{"\u2409 (Tabulator) und ä stehen nicht im Quadrat"};
    // Two rules meet: the doubled character is first replaced by Q, and then the € turns out not
    // to be in the square.
    QTest::newRow("erweitert, Euro") << 2 << false << "€€" << 1
                                     << QStringList{"Aus €€ wird €Q", "€ steht nicht im Quadrat: das Quadrat hat nur "
                                                                      "A–Z, a–z, Ä Ö Ü ä ö ü ß, Ziffern, das Leerzeichen "
                                                                      "und 29 Satzzeichen. Darum"};
    // In the extended alphabet the space is a character like the others: doubled, it gets the Q
    // and is then looked up in the square.
    QTest::newRow("erweitert, Leerzeichen im Quadrat") << 2 << false << "  " << 1
                                                       << QStringList{"Aus \u2423\u2423 wird \u2423Q", "\u2423 (Leerzeichen) und Q"};
    // Where the slash stands depends on the key, so the position is left open as %1.
    QTest::newRow("erweitert, Schrägstrich zweimal")
        << 2 << false << "/A" << 1
        << QStringList{"/ steht zweimal im Quadrat: Zeile ", "Es gilt das letzte Feld, %1: das Quadrat wird Zeile für "
                                                             "Zeile von links nach rechts durchsucht"};
    // KOSB decodes to EQAQ.
    QTest::newRow("wiederhergestellt, was sich ändert")
        << 0 << true << "KOSB" << 3
        << QStringList{"In dieser Textzeile: Das Q an Stelle 2 wird zu E, dem Zeichen davor; das Q am Ende wird zum "
                       "Leerzeichen."};
    // OKBO decodes to QEOM. A Q can stand for a repetition of the character before it, and the
    // first place has none.
    QTest::newRow("wiederhergestellt, Q vorn") << 0 << true << "OKBO" << 3
                                               << QStringList{"Das Q an Stelle 1 bleibt, denn vor ihm steht kein Zeichen"};
    // RS decodes to GU. One pair in row 1 puts the restored line in row 2.
    QTest::newRow("wiederhergestellt, ohne Q") << 0 << true << "RS" << 2
                                               << QStringList{"In dieser Textzeile steht kein Q: sie bleibt, wie sie ist."};
}

void SchrittfensterTest::Erklaerungen()
{
    QFETCH(int, Modus);
    QFETCH(bool, Decodieren);
    QFETCH(QString, Zeile);
    QFETCH(int, Reihe);
    QFETCH(QStringList, Worte);

    Antworten->Schluesselantworten = {Schluessel};
    Antworten->Unerwartet = Modus == 0 ? 0 : -1;
    Eintrag(Modi[Modus].Eintrag)->trigger();
    Antworten->Unerwartet = 0;
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    Box("Eingabe")->setPlainText(Zeile + QLatin1Char('\n'));
    Oeffnen();
    Liste()->setCurrentRow(Reihe);
    // A row that does not exist would leave the list without a current row, and the text read
    // below would belong to something else.
    QCOMPARE(Liste()->currentRow(), Reihe);

    // The slash is read from the cell the cipher takes.
    const Feld Schraeg = Gebaut(Alphabetmodus::ErweitertesAlphabet, "815").Finden('/');
    const QString Ort = QStringLiteral("Zeile %1, Spalte %2").arg(Schraeg.Zeile).arg(Schraeg.Spalte);
    // replace() changes the string it is called on, so it works on a copy. Texts without %1 pass
    // through unchanged.
    for (const QString& Wort : Worte)
        QVERIFY2(Beschreibung().contains(QString(Wort).replace(QStringLiteral("%1"), Ort)), qPrintable(Beschreibung()));
}

// A window of its own beside the main window: the main window's keys work in
// it, Esc closes it, another line starts at its first pair, and while the key
// is asked for it shows no rows of the old square.
void SchrittfensterTest::Begleiter()
{
    Anzeigen();
    Box("Eingabe")->setPlainText(QStringLiteral("RSVGDE\nWI\n"));
    Oeffnen();
    Schritte()->activateWindow();
    // Shortcuts are delivered to the active window, so the keys below would go nowhere before
    // this.
    QVERIFY(QTest::qWaitForWindowActive(Schritte()));

    struct Taste {
        const char* Befehl;
        QKeySequence Folge;
    };
    // One answer for loading and one for saving; the count of 2 below shows that both really
    // asked.
    Antworten->Dateiantworten = {QString(), QString()};
    // Quitting is refused, so the main window must still be visible after the loop.
    Antworten->Beendenantworten = {false};
    for (const Taste& t : {Taste{"Laden", Qt::CTRL | Qt::Key_O}, Taste{"Speichern", Qt::CTRL | Qt::Key_S},
                           Taste{"Beenden", Qt::CTRL | Qt::Key_Q}, Taste{"Tips", Qt::Key_F1},
                           Taste{"SchrittFuerSchritt", Qt::Key_F5}}) {
        // The spy sits on the main window's action while the key goes to the list in the steps
        // window. Exactly one signal means that the key got there and was not handled twice.
        QSignalSpy Ausgeloest(Eintrag(t.Befehl), &QAction::triggered);
        QTest::keySequence(Liste(), t.Folge);
        QVERIFY2(Ausgeloest.count() == 1, t.Befehl);
    }
    QCOMPARE(Antworten->Dateifragen, 2);
    QCOMPARE(Antworten->Beendenfragen, 1);
    QVERIFY(Fenster->isVisible());
    // Start by its access key.
    QVERIFY(Box("Ausgabe")->toPlainText().isEmpty());
    QTest::keyClick(Liste(), Qt::Key_S, Qt::AltModifier);
    // The expected text is computed from the square the main window holds at this moment.
    QCOMPARE(Box("Ausgabe")->toPlainText(), Umgewandelt(Box("Eingabe")->toPlainText(), Fenster->Tafelstand(),
                                                        Alphabetmodus::Standardmatrix, Richtung::Codieren));

    // Another line: its first pair, whatever row was chosen before.
    Liste()->setCurrentRow(3);
    Box("Eingabe")->setTextCursor(QTextCursor(Box("Eingabe")->document()->findBlockByNumber(1)));
    QCOMPARE(Liste()->item(0)->text(), QStringLiteral("Zeile 2: WI"));
    QCOMPARE(Liste()->currentRow(), 1);
    // The same line again, typed into: the row stays.
    Liste()->setCurrentRow(0);
    Box("Eingabe")->insertPlainText(QStringLiteral("E"));
    QCOMPARE(Liste()->currentRow(), 0);

    // While the key prompt is open: no rows, no marks.
    Liste()->setCurrentRow(1);
    QVERIFY(!Markiert(Matrix()).empty());
    // Starts at -1, so the 0 expected below proves both that the prompt came up and that the list
    // was empty then.
    int ZeilenBeiFrage = -1;
    QString ErklaerungBeiFrage;
    // Runs while the prompt is open, inside the trigger() below, and notes what the steps window
    // shows at that moment.
    Antworten->BeiSchluesselfrage = [&] {
        ZeilenBeiFrage = Liste()->count();
        ErklaerungBeiFrage = Beschreibung();
    };
    Antworten->Schluesselantworten = {Schluessel};
    Eintrag("Standardalphabet")->trigger();
    QCOMPARE(ZeilenBeiFrage, 0);
    QVERIFY2(ErklaerungBeiFrage.startsWith(QStringLiteral("Das Quadrat wird neu aufgebaut")), qPrintable(ErklaerungBeiFrage));
    // With the key answered, the rows are back for the new square, and the row chosen before is
    // current again.
    QVERIFY(Liste()->count() > 0);
    QCOMPARE(Liste()->currentRow(), 1);

    // Esc closes it, and its marks go with it.
    QTest::keyClick(Liste(), Qt::Key_Escape);
    QVERIFY(!Schritte()->isVisible());
    QCOMPARE(Markiert(Matrix()), Feldmenge());
}

// The square above the rows: the grid's cells with the same marks, its border
// shaded; it grows with the window and with Ctrl++.
void SchrittfensterTest::GrossesQuadrat()
{
    Box("Eingabe")->setPlainText(QStringLiteral("RSWI\n"));
    Oeffnen();
    // Contents first: both grids must hold the same characters before their marks are compared.
    QCOMPARE(Gitter(Gross()), Gitter(Matrix()));
    const auto Rand = [this](int r, int c) { return Gross()->item(r, c)->background().color() == Randfarbe; };
    // Seven by seven for the standard matrix: five rows and columns and the border around them.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            // A marked cell has the colour of its mark, on the border too, so the shading is
            // checked on the others.
            if (Gross()->item(r, c)->data(Markenrolle).isValid())
                continue;
            if (r == 0 || c == 0 || r == 6 || c == 6)
                QVERIFY2(Rand(r, c), qPrintable(QStringLiteral("%1, %2").arg(r).arg(c)));
            else
                QCOMPARE(Gross()->item(r, c)->background().style(), Qt::NoBrush);
        }
    // The pair RS reads G from the border: marked in both, shaded again once the mark goes.
    QCOMPARE(Liste()->currentRow(), 1);
    QVERIFY(Markiert(Gross()).count({1, 6, Ergebnismarke}));
    QCOMPARE(Markiert(Gross()), Markiert(Matrix()));
    Liste()->setCurrentRow(2);
    QCOMPARE(Markiert(Gross()), Markiert(Matrix()));
    // The pair WI marks nothing on the border, so 1,6 must have its shade back and not the empty
    // background of an inner cell.
    QVERIFY(Rand(1, 6));

    // It grows with the window, square.
    auto* Ansicht = Schritte()->findChild<TQuadratansicht*>();
    Schritte()->resize(420, 560);
    // The window system may apply a new size later, so the cell size is read once the window
    // really has it.
    QTRY_COMPARE(Schritte()->size(), QSize(420, 560));
    const int Vorher = Ansicht->Zellgroesse();
    const QFont Schrift = Liste()->font();
    const auto* Erklaerung = Schritte()->findChild<QLabel*>(QStringLiteral("Beschreibung"));
    const QFont Text = Erklaerung->font();
    Schritte()->resize(640, 900);
    QTRY_VERIFY(Ansicht->Zellgroesse() > Vorher);
    QCOMPARE(Gross()->width(), Gross()->height());
    Schritte()->resize(420, 560);
    // Back at the old size the cells must have exactly the old size: it follows from the window
    // and does not add up over several changes.
    QTRY_COMPARE(Ansicht->Zellgroesse(), Vorher);

    // Ctrl++ twice, Ctrl+- once, Ctrl+0: square and text larger, smaller, as at first.
    Liste()->setFocus();
    QTest::keySequence(Liste(), QKeySequence::ZoomIn);
    // Two steps up, so that one step down ends between the largest and the first size, and the
    // check below can tell it from a reset.
    QTest::keySequence(Liste(), QKeySequence::ZoomIn);
    QTRY_VERIFY(Ansicht->Zellgroesse() > Vorher);
    const int Gross2 = Ansicht->Zellgroesse();
    QVERIFY(Liste()->font().pointSizeF() > Schrift.pointSizeF());
    QVERIFY(Erklaerung->font().pointSizeF() > Text.pointSizeF());
    QTest::keySequence(Liste(), QKeySequence::ZoomOut);
    QTRY_VERIFY(Ansicht->Zellgroesse() < Gross2);
    QVERIFY(Ansicht->Zellgroesse() > Vorher);
    // Ctrl+0 has to undo the one step that is left, for the square, the list and the explanation
    // alike.
    QTest::keyClick(Liste(), Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(Ansicht->Zellgroesse(), Vorher);
    QCOMPARE(Liste()->font().pointSizeF(), Schrift.pointSizeF());
    QCOMPARE(Erklaerung->font().pointSizeF(), Text.pointSizeF());
}

// In both grids a cell's tooltip names its character; the large square shows
// the space as ␣.
void SchrittfensterTest::Zelltipps()
{
    Antworten->Schluesselantworten = {Schluessel};
    Eintrag("erweitertesAlphabet")->trigger();
    Anzeigen();
    Oeffnen();
    const Zeichentafel Tafel = Gebaut(Alphabetmodus::ErweitertesAlphabet, "815");
    // Zeichen is the Cp1252 byte the square is searched for, so ü is written as FC; the name and
    // the shown text are UTF-8.
    const struct {
        char Zeichen;
        const char* Name;
        const char* Gezeigt;
    } Faelle[] = {{'I', "großes I", "I"}, {'l', "kleines L", "l"}, {' ', "Leerzeichen", "\u2423"},
                  {'\xFC', "kleines Ü", "ü"}, {'7', "Ziffer 7", "7"}, {'/', "Schrägstrich", "/"}};
    for (const auto& f : Faelle) {
        // Finden counts rows and columns with the border included, so its result serves as the
        // grid's index without a shift.
        const Feld Ort = Tafel.Finden(f.Zeichen);
        const QString Name = QString::fromUtf8(f.Name);
        QCOMPARE(Gross()->item(Ort.Zeile, Ort.Spalte)->toolTip(), Name);
        QCOMPARE(Gross()->item(Ort.Zeile, Ort.Spalte)->text(), QString::fromUtf8(f.Gezeigt));
        // The main grid adds a second line with the name of the square, which the large square
        // leaves out.
        QCOMPARE(Matrix()->item(Ort.Zeile, Ort.Spalte)->toolTip(),
                 Name + QStringLiteral("\nerweitertes Alphabet, Schlüssel 815"));
    }
    // What the mouse over a cell of the main grid shows.
    const Feld I = Tafel.Finden('I');
    const QPoint Mitte = Matrix()->visualItemRect(Matrix()->item(I.Zeile, I.Spalte)).center();
    // The event is made by hand at the middle of the cell, in the viewport's coordinates, so the
    // test depends neither on the real mouse nor on the delay before a tooltip.
    QHelpEvent Frage(QEvent::ToolTip, Mitte, Matrix()->viewport()->mapToGlobal(Mitte));
    QApplication::sendEvent(Matrix()->viewport(), &Frage);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("großes I\n")), qPrintable(QToolTip::text()));
    // Taken away at once, so it does not hang over the tests that follow.
    QToolTip::hideText();
}

void SchrittfensterTest::TabelleKopieren_data()
{
    QTest::addColumn<int>("Modus");
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<QString>("Zeile");
    // Fifteen characters, so a filling character is added, with spaces and small letters that the
    // standard matrix does not have.
    QTest::newRow("Standardmatrix, ungerade, Leerzeichen") << 0 << false << QStringLiteral("WIR TREFFEN uns");
    QTest::newRow("erweitert, decodieren") << 2 << true << QStringLiteral("Grüße aus Köln, 3 € / 7§!");
    QTest::newRow("leer") << 1 << false << QString();
}

// „Kopieren“: the whole table as the filter's --schritte prints it, with the
// line's own characters (no signs in place of them).
void SchrittfensterTest::TabelleKopieren()
{
    QFETCH(int, Modus);
    QFETCH(bool, Decodieren);
    QFETCH(QString, Zeile);

    Antworten->Schluesselantworten = {Schluessel};
    Antworten->Unerwartet = Modus == 0 ? 0 : -1;
    Eintrag(Modi[Modus].Eintrag)->trigger();
    Antworten->Unerwartet = 0;
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    Box("Eingabe")->setPlainText(Zeile + QLatin1Char('\n'));
    Oeffnen();
    // Emptied first, so that text left by an earlier test cannot pass for the copied table.
    QApplication::clipboard()->clear();
    QTest::mouseClick(Schritte()->findChild<QPushButton*>(QStringLiteral("Kopieren")), Qt::LeftButton);

    QStringList Argumente = {"-u", "-a", Modi[Modus].Filter, "--schritte"};
    if (Modus != 0)
        Argumente << "-s" << Schluessel;
    if (Decodieren)
        Argumente << "-d";
    // The filter's output comes as a list of lines without their ends; they are joined again and
    // the last line gets its end back.
    QCOMPARE(QApplication::clipboard()->text(), Filter(Argumente, Zeile + QLatin1Char('\n')).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void SchrittfensterTest::Drucken_data()
{
    QTest::addColumn<QString>("Zeile");
    QTest::newRow("kurz") << QStringLiteral("WIR TREFFEN");
    // 151 rows: pages after the first.
    QTest::newRow("lang") << QStringLiteral("WIRTREFFENUNSAMBAHNHOF").repeated(14).left(300);
}

// „Drucken…“ through Qt's own print dialog into a PDF file, whose text is
// read back: the heading, the square's cells, every row, the explanation.
void SchrittfensterTest::Drucken()
{
    QFETCH(QString, Zeile);
    const QString Pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (Pdftotext.isEmpty())
        QSKIP("needs pdftotext (packages.txt: poppler-utils)");
    Box("Eingabe")->setPlainText(Zeile + QLatin1Char('\n'));
    Oeffnen();
    // Row 1 is the pair WI in both cases, so the printed explanation has to say what becomes of W.
    Liste()->setCurrentRow(1);
    const QString Datei = Ordner->filePath(QStringLiteral("schritte.pdf"));

    bool Beantwortet = false;
    // Set up before the click, because the click returns only when the dialog is closed; the timer
    // fires while the dialog runs.
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QPrintDialog*>(Modal);
        if (!Dialog)
            return;
        QCOMPARE(Dialog->windowTitle(), QStringLiteral("Drucken"));
        // The printer to file, as a user chooses it.
        auto* Drucker = Dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        // The object names come from Qt's own dialog, so they are checked before use.
        auto* Name = Dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(Drucker && Name);
        Drucker->setCurrentIndex(Drucker->count() - 1);
        Name->setText(Datei);
        Beantwortet = true;
        Dialog->accept();
    });
    QTest::mouseClick(Schritte()->findChild<QPushButton*>(QStringLiteral("Drucken")), Qt::LeftButton);
    // Without it, a click that opened no dialog would be noticed just by the missing file.
    QVERIFY(Beantwortet);
    QVERIFY(QFile::exists(Datei));

    QProcess Lesen;
    // -layout keeps what stands side by side on the page on one line, which the check of the
    // square's rows below needs; the final - sends the text to standard output.
    Lesen.start(Pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), Datei,
                            QStringLiteral("-")});
    QVERIFY(Lesen.waitForFinished(30000));
    const QString Text = QString::fromUtf8(Lesen.readAllStandardOutput());
    QVERIFY2(Text.contains(QStringLiteral("Schritte: Zeile 1, codieren")), qPrintable(Text));
    // pdftotext ends each page with a form feed.
    QVERIFY(Text.count(QLatin1Char('\f')) >= (Zeile.size() > 100 ? 3 : 1));
    // A long row wraps: compared without the white space.
    const auto Dicht = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString Alles = Dicht(Text);
    // Carries the place of the last hit, so the search goes forward and a row printed too early is
    // not found.
    qsizetype Ab = 0;
    for (const QString& Reihe : Reihen()) {
        // Every row, in order.
        Ab = Alles.indexOf(Dicht(Reihe), Ab);
        QVERIFY2(Ab >= 0, qPrintable(Reihe + QStringLiteral("\n---\n") + Text));
    }
    QVERIFY2(Text.contains(QStringLiteral("W wird zu")), qPrintable(Text));
    // The square's rows, border included, each cell on its own.
    for (const char* Reihe : {"* V W X Y Z *", "S G R A U S G", "K T E H C K T", "L I N D F L I", "Q M O B P Q M",
                              "Z V W X Y Z V", "* G R A U S *"})
        QVERIFY2(Text.simplified().contains(QLatin1String(Reihe)), Reihe);
}

void SchrittfensterTest::Quadratname_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Antwort");
    QTest::addColumn<QString>("Tooltip");
    QTest::newRow("Standardmatrix") << "Standardmatrix" << QString() << "Standardmatrix";
    // A cancelled prompt still changes the alphabet and leaves the key at 4711; an answer that is
    // no number, as in the last case, ends the same way.
    QTest::newRow("Standardalphabet abgebrochen") << "Standardalphabet" << QString() << "Standardalphabet, Schlüssel 4711";
    QTest::newRow("erweitert 815") << "erweitertesAlphabet" << "815" << "erweitertes Alphabet, Schlüssel 815";
    // The dollar sign marks a hexadecimal number: 2A is 2 times 16 plus 10, so 42, and the tooltip
    // shows it in decimal.
    QTest::newRow("hexadezimal") << "Standardalphabet" << "$2A" << "Standardalphabet, Schlüssel 42";
    QTest::newRow("keine Zahl") << "erweitertesAlphabet" << "zwölf" << "erweitertes Alphabet, Schlüssel 4711";
}

void SchrittfensterTest::Quadratname()
{
    QFETCH(QString, Name);
    QFETCH(QString, Antwort);
    QFETCH(QString, Tooltip);

    QCOMPARE(Matrix()->toolTip(), QStringLiteral("Standardmatrix"));
    // The standard matrix asks for no key, so no answer is put in place for it.
    if (Name != u"Standardmatrix")
        Antworten->Schluesselantworten = {Antwort};
    Eintrag(qPrintable(Name))->trigger();
    QCOMPARE(Matrix()->toolTip(), Tooltip);
}

void SchrittfensterTest::Kopieren_data()
{
    QTest::addColumn<int>("Modus");
    for (int m = 0; m < 3; ++m)
        QTest::newRow(Modi[m].Filter) << m;
}

void SchrittfensterTest::Kopieren()
{
    QFETCH(int, Modus);

    Antworten->Schluesselantworten = {Schluessel};
    Antworten->Unerwartet = Modus == 0 ? 0 : -1;
    Eintrag(Modi[Modus].Eintrag)->trigger();
    Antworten->Unerwartet = 0;
    Anzeigen();
    QStringList Argumente = {"-u", "-t", "-a", Modi[Modus].Filter};
    if (Modus != 0)
        Argumente << "-s" << Schluessel;
    // The filter prints the square itself here, one line for a row, so it needs no input text.
    const QString Soll = Filter(Argumente, {}).join(QLatin1Char('\n')) + QLatin1Char('\n');

    // Ctrl+C with nothing selected, and the context menu's item.
    QApplication::clipboard()->clear();
    Matrix()->setFocus();
    QTest::keyClick(Matrix(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), Soll);
    // Emptied again: otherwise the text from Ctrl+C would hide a menu item that copies nothing.
    QApplication::clipboard()->clear();
    // The action hangs on the grid under its own name, so it can be triggered without opening the
    // context menu.
    auto* Menuepunkt = Matrix()->findChild<QAction*>(QStringLiteral("QuadratKopieren"));
    QCOMPARE(Menuepunkt->text(), QStringLiteral("Quadrat kopieren"));
    Menuepunkt->trigger();
    QCOMPARE(QApplication::clipboard()->text(), Soll);

    // A selection: those cells, tabs between them, as the grid shows them.
    Matrix()->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
    QTest::keyClick(Matrix(), Qt::Key_C, Qt::ControlModifier);
    // A printed row holds one character for a cell, border included, so the position in the text
    // is the grid's column. In the standard matrix row 1 reads SGRAUSG, and positions 1 to 3 give
    // G, R and A with tabs between them.
    const QStringList Zeilen = Soll.split(QLatin1Char('\n'));
    QString Auswahl;
    for (const int r : {1, 2})
        Auswahl += QStringList({Zeilen[r].mid(1, 1), Zeilen[r].mid(2, 1), Zeilen[r].mid(3, 1)}).join(QLatin1Char('\t'))
                   + QLatin1Char('\n');
    QCOMPARE(QApplication::clipboard()->text(), Auswahl);
}

QTEST_MAIN(SchrittfensterTest)
#include "SchrittfensterTest.moc"
