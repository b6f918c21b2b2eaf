// SPDX-License-Identifier: GPL-3.0-or-later
// The steps window „Schritte“ and the grid's marks, tooltip and copy.

#include "Filterlauf.h"
#include "MatrixverTestbasis.h"

#include "ui/Cp1252Text.h"
#include "ui/Gitter.h"
#include "ui/Schrittfenster.h"

#include "core/MatrixAufbau.h"
#include "core/Paarschritte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <set>
#include <tuple>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

struct Modusangabe {
    const char* Eintrag;  // the Alphabet menu's item
    const char* Filter;   // the filter's -a
};
constexpr Modusangabe Modi[] = {
    {"Standardmatrix", "standardmatrix"},
    {"Standardalphabet", "standardalphabet"},
    {"erweitertesAlphabet", "erweitert"},
};
const QString Schluessel = QStringLiteral("815");


using Feldmenge = std::set<std::tuple<int, int, int>>;  // row, column, marks

Feldmenge Markiert(const QTableWidget* Matrix)
{
    Feldmenge Felder;
    for (int r = 0; r < Matrix->rowCount(); ++r)
        for (int c = 0; c < Matrix->columnCount(); ++c)
            if (const QTableWidgetItem* Zelle = Matrix->item(r, c)) {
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

class SchrittfensterTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void MenueUndFenster();
    void ReihenWieDerFilter_data();
    void ReihenWieDerFilter();
    void Markierungen_data();
    void Markierungen();
    void FolgtDemHauptfenster();
    void Quadratname_data();
    void Quadratname();
    void Kopieren_data();
    void Kopieren();

private:
    TSchrittfenster* Schritte() const { return Fenster->findChild<TSchrittfenster*>(); }
    QListWidget* Liste() const { return Schritte()->findChild<QListWidget*>(QStringLiteral("Schrittliste")); }
    QStringList Reihen() const;
    void Oeffnen();
};

QStringList SchrittfensterTest::Reihen() const
{
    QStringList r;
    for (int i = 0; i < Liste()->count(); ++i)
        r << Liste()->item(i)->text();
    return r;
}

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
    // Beside the main window, within the screen.
    const QRect Platz = Fenster->screen()->availableGeometry();
    QVERIFY(Platz.contains(Schritte()->frameGeometry()));
    const QRect Haupt = Fenster->frameGeometry();
    const int Raum = std::max(Haupt.left() - Platz.left(), Platz.right() - Haupt.right());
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

    const QString Zeilen[] = {QStringLiteral("JAGDSCHIFFE"), QStringLiteral("VDMGWPRZHTXT"), QStringLiteral("A"),
                              QString(), QStringLiteral("QQ XX jj"), QStringLiteral("Grüße aus Köln, 3 € / 7§!")};
    for (int m = 0; m < 3; ++m)
        for (const bool d : {false, true})
            for (const QString& z : Zeilen)
                QTest::addRow("%s %s \"%s\"", Modi[m].Filter, d ? "decodieren" : "codieren", qPrintable(z))
                    << m << d << z;
}

void SchrittfensterTest::ReihenWieDerFilter()
{
    QFETCH(int, Modus);
    QFETCH(bool, Decodieren);
    QFETCH(QString, Zeile);

    Antworten->Schluesselantworten = {Schluessel};
    Antworten->Unerwartet = Modus == 0 ? 0 : -1;  // the standard matrix asks nothing
    Eintrag(Modi[Modus].Eintrag)->trigger();
    Antworten->Unerwartet = 0;
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    // The caret on the second line.
    const QString Text = QStringLiteral("ERSTE\n") + Zeile + QStringLiteral("\nDRITTE\n");
    Box("Eingabe")->setPlainText(Text);
    QTextCursor Zeiger(Box("Eingabe")->document()->findBlockByNumber(1));
    Box("Eingabe")->setTextCursor(Zeiger);
    Oeffnen();

    QStringList Argumente = {"-u", "-a", Modi[Modus].Filter, "--schritte"};
    if (Modus != 0)
        Argumente << "-s" << Schluessel;
    if (Decodieren)
        Argumente << "-d";
    const QStringList Alle = Filter(Argumente, Text);
    const auto Anfang = Alle.indexOf(QRegularExpression(QStringLiteral("Zeile 2: .*")));
    const auto Ende = Alle.indexOf(QRegularExpression(QStringLiteral("Zeile 3: .*")));
    QVERIFY2(Anfang >= 0 && Ende > Anfang, qPrintable(Alle.join(QLatin1Char('\n'))));
    QCOMPARE(Reihen(), Alle.mid(Anfang, Ende - Anfang));
}

void SchrittfensterTest::Markierungen_data()
{
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<int>("Reihe");
    QTest::addColumn<QList<int>>("Felder");  // row, column and marks, three by three
    QTest::addColumn<QString>("Worte");

    // The standard matrix: G R A U S / T E H C K / I N D F L / M O B P Q / V W X Y Z.
    constexpr int P = Paarmarke;
    constexpr int E = Ergebnismarke;
    // Zeile 1: RS VG DE JA Ab
    QTest::newRow("Zeile, rechts über den Rand") << false << 1 << QList<int>{1, 2, P, 1, 5, P, 1, 3, E, 1, 6, E, 1, 1, E}
                                                 << "R und S stehen in derselben Zeile: jedes Zeichen wird durch seinen "
                                                    "rechten Nachbarn ersetzt. RS wird zu AG. Am Rand";
    QTest::newRow("Spalte, unten über den Rand, ein Feld für beides")
        << false << 2 << QList<int>{5, 1, P, 1, 1, P | E, 6, 1, E, 2, 1, E}
        << "V und G stehen in derselben Spalte: jedes Zeichen wird durch das Zeichen unmittelbar darunter ersetzt.";
    QTest::newRow("Rechteck") << false << 3 << QList<int>{3, 3, P, 2, 2, P, 3, 2, E, 2, 3, E}
                              << "D und E sind die diagonal gegenüberliegenden Ecken eines Rechtecks";
    QTest::newRow("J als I") << false << 4 << QList<int>{3, 1, P, 1, 3, P, 3, 3, E, 1, 1, E}
                             << "Aus JA wird IA: das Quadrat hat kein J";
    QTest::newRow("unverändert") << false << 5 << QList<int>{1, 3, P} << "b steht nicht im Quadrat";
    QTest::newRow("die Zeile selbst") << false << 0 << QList<int>{} << "Die Zeile wird in Paare zerlegt";
    QTest::newRow("decodieren, Zeile") << true << 1 << QList<int>{1, 2, P, 1, 5, P, 1, 1, E, 1, 4, E}
                                       << "durch seinen linken Nachbarn ersetzt. RS wird zu GU.";
    QTest::newRow("decodieren, oben über den Rand")
        << true << 2 << QList<int>{5, 1, P | E, 1, 1, P, 4, 1, E, 0, 1, E} << "unmittelbar darüber ersetzt";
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
    for (qsizetype i = 0; i + 2 < Felder.size(); i += 3)
        Soll.insert({Felder[i], Felder[i + 1], Felder[i + 2]});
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
    QCOMPARE(Liste()->currentRow(), 2);
    QVERIFY(Markiert(Matrix()).count({5, 1, Paarmarke}));
    QVERIFY(!Weiter->isEnabled());
    QTest::mouseClick(Zurueck, Qt::LeftButton);
    QTest::mouseClick(Zurueck, Qt::LeftButton);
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
    QVERIFY(Liste()->item(Liste()->count() - 1)->text().startsWith(QStringLiteral("  wiederhergestellt: ")));
    Antworten->Schluesselantworten = {Schluessel};
    Eintrag("erweitertesAlphabet")->trigger();
    const Zeichentafel Erweitert = Gebaut(Alphabetmodus::ErweitertesAlphabet, "815");
    const Zeilenschritte Soll = ZeileInSchritten("DEGT", Erweitert, Alphabetmodus::ErweitertesAlphabet,
                                                 Richtung::Decodieren);
    QVERIFY(Liste()->item(1)->text().contains(Cp1252ZuQString(Soll.Paare[0].Ergebnis)));
    // The new grid's cells are marked, the pair's D among them.
    const Feld D = Erweitert.Finden('D');
    QCOMPARE(Liste()->currentRow(), 1);
    QVERIFY(Markiert(Matrix()).count({D.Zeile, D.Spalte, Paarmarke}) + Markiert(Matrix()).count({D.Zeile, D.Spalte, Paarmarke | Ergebnismarke}) == 1);

    // Closed and opened again: marks only while it shows.
    Schritte()->close();
    QCOMPARE(Markiert(Matrix()), Feldmenge());
    Eintrag("codieren")->trigger();
    QCOMPARE(Markiert(Matrix()), Feldmenge());
    Oeffnen();
    QVERIFY(!Markiert(Matrix()).empty());
}

void SchrittfensterTest::Quadratname_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Antwort");
    QTest::addColumn<QString>("Tooltip");
    QTest::newRow("Standardmatrix") << "Standardmatrix" << QString() << "Standardmatrix";
    QTest::newRow("Standardalphabet abgebrochen") << "Standardalphabet" << QString() << "Standardalphabet, Schlüssel 4711";
    QTest::newRow("erweitert 815") << "erweitertesAlphabet" << "815" << "erweitertes Alphabet, Schlüssel 815";
    QTest::newRow("hexadezimal") << "Standardalphabet" << "$2A" << "Standardalphabet, Schlüssel 42";
    QTest::newRow("keine Zahl") << "erweitertesAlphabet" << "zwölf" << "erweitertes Alphabet, Schlüssel 4711";
}

void SchrittfensterTest::Quadratname()
{
    QFETCH(QString, Name);
    QFETCH(QString, Antwort);
    QFETCH(QString, Tooltip);

    QCOMPARE(Matrix()->toolTip(), QStringLiteral("Standardmatrix"));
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
    const QString Soll = Filter(Argumente, {}).join(QLatin1Char('\n')) + QLatin1Char('\n');

    // Ctrl+C with nothing selected, and the context menu's item.
    QApplication::clipboard()->clear();
    Matrix()->setFocus();
    QTest::keyClick(Matrix(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), Soll);
    QApplication::clipboard()->clear();
    auto* Menuepunkt = Matrix()->findChild<QAction*>(QStringLiteral("QuadratKopieren"));
    QCOMPARE(Menuepunkt->text(), QStringLiteral("Quadrat kopieren"));
    Menuepunkt->trigger();
    QCOMPARE(QApplication::clipboard()->text(), Soll);

    // A selection: those cells, tabs between them, as the grid shows them.
    Matrix()->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
    QTest::keyClick(Matrix(), Qt::Key_C, Qt::ControlModifier);
    const QStringList Zeilen = Soll.split(QLatin1Char('\n'));
    QString Auswahl;
    for (const int r : {1, 2})
        Auswahl += QStringList({Zeilen[r].mid(1, 1), Zeilen[r].mid(2, 1), Zeilen[r].mid(3, 1)}).join(QLatin1Char('\t'))
                   + QLatin1Char('\n');
    QCOMPARE(QApplication::clipboard()->text(), Auswahl);
}

QTEST_MAIN(SchrittfensterTest)
#include "SchrittfensterTest.moc"
