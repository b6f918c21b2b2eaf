// SPDX-License-Identifier: GPL-3.0-or-later
// The window „Quadrat knacken“: breaking a square, its progress, Abbrechen,
// and Übernehmen into the main window's keyword mode.

#include "MatrixverTestbasis.h"

#include "ui/Cp1252Text.h"
#include "ui/Knackfenster.h"

#include "core/Schluesselwort.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Operates the cracking window the way a user does: the text goes into the main window's input
// box, a menu item opens the window, and its buttons start, stop or take over a run. A run
// continues while the event loop turns, so the tests wait for Laeuft to change before they read
// labels and grid. Fixed limits make the search repeatable, and one text that can be solved and
// one of noise lead to the two outcomes. Closing the window deletes it, which the tests notice by
// their QPointer becoming null.
const std::string Klartext = "WIRHABENUNSNUNENTSCHLOSSENDASALTEHAUSAMWALDRANDZUVERKAUFENDENNDIEKINDERWOHNENLAENGST"
                             "INDERSTADTUNDDERGARTENMACHTUNSINZWISCHENMEHRMUEHEALSFREUDEIMSOMMER";
// Has each letter except J exactly once, 25 in all, as many as the grid has cells.
const std::string Wort = "QMFKZBTXHVWAROPEYSCNGDULI";  // a square wholly at random
const std::string Rauschen = "QKVHZMBXPWGYTCFDLROUNESAIKZQXVWMBHYPGTFC";

// Encodes Text with the square made from Wort. The tests hand over only the result, so the window
// has to find the square by itself.
QString Verschluesselt(const std::string& Text)
{
    Zeichentafel Tafel;
    WortquadratAufbauen(Tafel, Wort, Alphabetmodus::Standardalphabet);
    return Cp1252ZuQString(ZeileUmwandeln(Text, Tafel, Alphabetmodus::Standardalphabet, Richtung::Codieren, false));
}

// One thread and a fixed seed, so that the restarts decide and not the machine.
Knackgrenzen Fest()
{
    Knackgrenzen g;
    // Fields not set here keep the defaults of Knackgrenzen.
    g.Threads = 1;
    g.Saat = 105;
    g.Genug = 2;
    return g;
}

} // namespace

class KnackfensterTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void KnacktUndUebernimmt();
    void AbbrechenBehaeltDasBeste();
    void Meldungen_data();
    void Meldungen();

private:
    TKnackfenster* Knacken(const QString& Text);
    template <class T>
    T* Teil(const char* Name) const
    {
        // Looks the window up anew on each call, so it may be used only while the window is open.
        // The name must be the widget's object name and T its class, otherwise the result is null.
        return Fenster->findChild<TKnackfenster*>()->findChild<T*>(QString::fromLatin1(Name));
    }
    QString Buchstaben() const;
};

// Fills the input box before the menu item is triggered, so the text is there when the window
// opens. Returns null if no window appears or it is not exposed in time; callers check the pointer
// or go straight on.
TKnackfenster* KnackfensterTest::Knacken(const QString& Text)
{
    Box("Eingabe")->setPlainText(Text);
    Eintrag("QuadratKnacken")->trigger();
    auto* k = Fenster->findChild<TKnackfenster*>();
    if (k && !QTest::qWaitForWindowExposed(k))
        return nullptr;
    return k;
}

// The grid's letters row by row.
QString KnackfensterTest::Buchstaben() const
{
    QString s;
    const auto* q = Teil<QTableWidget>("Quadrat");
    // Cell (z, sp) ends up at position 5 * z + sp, so row 1, column 2 is character 7. An empty
    // cell gives a dot, which keeps the length at 25 and lets a test count the gaps.
    for (int z = 0; z < 5; ++z)
        for (int sp = 0; sp < 5; ++sp)
            s += q->item(z, sp) ? q->item(z, sp)->text() : QStringLiteral("·");
    return s;
}

void KnackfensterTest::KnacktUndUebernimmt()
{
    Anzeigen();
    QPointer<TKnackfenster> k = Knacken(Verschluesselt(Klartext));
    QVERIFY(k);
    QCOMPARE(k->windowTitle(), QStringLiteral("Quadrat knacken"));
    QCOMPARE(k->windowModality(), Qt::WindowModal);
    QVERIFY(!Teil<QPushButton>("Uebernehmen")->isEnabled());
    // The limits must be in place before the click that starts the run.
    k->GrenzenSetzen(Fest());
    QTest::mouseClick(Teil<QPushButton>("Knacken"), Qt::LeftButton);
    QVERIFY(k->Laeuft());
    QVERIFY(!Teil<QPushButton>("Knacken")->isEnabled());
    // The two minutes are only an upper limit; the wait ends as soon as the run does.
    QTRY_VERIFY_WITH_TIMEOUT(!k->Laeuft(), 120000);

    QCOMPARE(Teil<QLabel>("Meldung")->text(), QStringLiteral("Das Quadrat ist sicher."));
    QVERIFY2(Teil<QLabel>("Stand")->text().contains(QStringLiteral("(sicher)")), qPrintable(Teil<QLabel>("Stand")->text()));
    QVERIFY(Teil<QPlainTextEdit>("ErsteZeile")->toPlainText().startsWith(QStringLiteral("WIRHABENUNS")));
    // Some shift of the square, each letter once.
    const QString Gefunden = Buchstaben();
    // With 25 characters and each of the 25 letters found once, no room is left for the dot of an
    // empty cell.
    QCOMPARE(Gefunden.size(), 25);
    for (const QChar c : QStringLiteral("ABCDEFGHIKLMNOPQRSTUVWXYZ"))
        QCOMPARE(Gefunden.count(c), 1);

    // Gefunden had to be read before this click, because the grid disappears together with the
    // window.
    QTest::mouseClick(Teil<QPushButton>("Uebernehmen"), Qt::LeftButton);
    QTRY_VERIFY(!k);
    // The keyword mode with the square's letters as its word, decoded by Start.
    QVERIFY(Eintrag("Schluesselwort")->isChecked());
    QVERIFY(Eintrag("decodieren")->isChecked());
    QCOMPARE(Box("Ausgabe")->toPlainText(), Cp1252ZuQString(Klartext) + QLatin1Char('\n'));
    Zeichentafel Soll;
    // Built from the letters found and not from Wort: a shifted square decodes the text just as
    // well but has its letters in other cells.
    WortquadratAufbauen(Soll, Gefunden.toStdString(), Alphabetmodus::Standardalphabet);
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Soll));
}

void KnackfensterTest::AbbrechenBehaeltDasBeste()
{
    Anzeigen();
    QPointer<TKnackfenster> k = Knacken(QString::fromStdString(Rauschen));
    Knackgrenzen g = Fest();
    // Far above the 2 from Fest, so that the run is still going when Abbrechen is clicked.
    g.Genug = 1000;
    k->GrenzenSetzen(g);
    QTest::mouseClick(Teil<QPushButton>("Knacken"), Qt::LeftButton);
    // The best square shows as soon as the first restart has ended, while the run goes on.
    QTRY_VERIFY_WITH_TIMEOUT(Teil<QLabel>("Stand")->text().contains(QStringLiteral("beste Wertung")), 60000);
    QVERIFY(k->Laeuft());
    QVERIFY(!Teil<QPushButton>("Uebernehmen")->isEnabled());
    QTest::mouseClick(Teil<QPushButton>("Abbrechen"), Qt::LeftButton);
    // The click only asks the run to stop, so its end has to be waited for.
    QTRY_VERIFY(!k->Laeuft());
    QVERIFY(k->isVisible());
    QVERIFY2(Teil<QLabel>("Meldung")->text().startsWith(QStringLiteral("Abgebrochen; gezeigt wird das beste Quadrat bis dahin.")),
             qPrintable(Teil<QLabel>("Meldung")->text()));
    QVERIFY(Teil<QLabel>("Meldung")->text().contains(QStringLiteral("(Rauschen)")));
    QCOMPARE(Buchstaben().count(QStringLiteral("·")), 0);
    QVERIFY(Teil<QPushButton>("Uebernehmen")->isEnabled());

    // Esc during a run stops it too, and only a second Esc closes the window.
    QTest::mouseClick(Teil<QPushButton>("Knacken"), Qt::LeftButton);
    QVERIFY(k->Laeuft());
    QTest::keyClick(k, Qt::Key_Escape);
    // Without this wait the second Esc could still meet the running search and would not close the
    // window.
    QTRY_VERIFY(!k->Laeuft());
    QTest::keyClick(k, Qt::Key_Escape);
    QTRY_VERIFY(!k);
    // Closing without Übernehmen leaves the main window in the mode it had before.
    QVERIFY(Eintrag("Standardmatrix")->isChecked());
}

void KnackfensterTest::Meldungen_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Anfang");
    QTest::addColumn<QString>("Meldung");
    QTest::newRow("ohne Buchstabenpaar") << "123 456, 789" << QString() << "Der Text hat kein Paar aus zwei Großbuchstaben";
    QTest::newRow("Anfang ohne Buchstaben") << "ABCDEFGH" << "12:30" << "Der Anfang hat keinen Buchstaben";
    // Ten letters against the eight of the text. The expected messages are fragments, since
    // Meldungen only looks for them within the label.
    QTest::newRow("Anfang länger als der Text") << "ABCDEFGH" << "ABCDEFGHIK" << "mehr Buchstaben, als der Text hat";
}

void KnackfensterTest::Meldungen()
{
    QFETCH(QString, Text);
    QFETCH(QString, Anfang);
    QFETCH(QString, Meldung);
    Anzeigen();
    QPointer<TKnackfenster> k = Knacken(Text);
    QTest::keyClicks(Teil<QLineEdit>("Anfang"), Anfang);
    QTest::mouseClick(Teil<QPushButton>("Knacken"), Qt::LeftButton);
    // Checked without waiting: unusable input is refused within the click itself and no run
    // begins.
    QVERIFY(!k->Laeuft());
    QVERIFY2(Teil<QLabel>("Meldung")->text().contains(Meldung), qPrintable(Teil<QLabel>("Meldung")->text()));
    QVERIFY(!Teil<QPushButton>("Uebernehmen")->isEnabled());
    // As nothing is running, one Esc is enough to close the window.
    QTest::keyClick(k, Qt::Key_Escape);
    QTRY_VERIFY(!k);
}

QTEST_MAIN(KnackfensterTest)
#include "KnackfensterTest.moc"
