// SPDX-License-Identifier: GPL-3.0-or-later
// The window „Schlüssel suchen“: searching, its progress, Abbrechen, and
// Übernehmen into the main window.

#include "Filterlauf.h"
#include "MatrixverTestbasis.h"

#include "ui/Cp1252Text.h"
#include "ui/Suchfenster.h"

#include "suche/Suchlauf.h"

#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <limits>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Most searches run over a narrow range around this key. Three values written out further down
// belong to it and must change along with it: the twin -1483677494, the key column "1984 (=
// -2147481664)" and the plain "1984".
constexpr std::int32_t Geheimschluessel = 1984;
// The tests count on how this text begins: DIESITZUNG is typed in as the known beginning,
// DIESITZUNGBEGINN is looked for in the results, and DIESITZUNGFAELLTAUS is a beginning that must
// not fit.
const std::string Klartext = "DIESITZUNGBEGINNTMORGENUMNEUNUHRIMGROSSENSAALDESRATHAUSESBRINGTBITTEDIEUNTERLAGENMIT\n"
                             "WIRBESPRECHENDENHAUSHALTUNDDIENEUESCHULE\n";
// The extended square scores capitals as German writes them.
const std::string Satz = "Die Sitzung beginnt morgen um neun Uhr im grossen Saal des Rathauses.\n"
                         "Bringt bitte die Unterlagen mit.\n";

// Builds the square from the key written as decimal text, enciphers with it and turns the CP1252
// bytes into the QString that goes into „Eingabe“. Text must therefore be CP1252 as well; the
// texts used here are plain ASCII.
QString Verschluesselt(Alphabetmodus Modus, std::int32_t Schluessel, const std::string& Text)
{
    return Cp1252ZuQString(NachrichtBearbeiten(Text, Gebaut(Modus, std::to_string(Schluessel)), Modus, Richtung::Codieren));
}

// A search that never runs dry before the test stops it: from just below
// the key to the end of the key space, on one thread, which searches its
// pieces in order.
constexpr std::int64_t Hoechster = std::numeric_limits<std::int32_t>::max();


} // namespace

// Drives the window through its own widgets, found by object name, so renaming a widget breaks the
// tests at run time and not when compiling. Qt Test runs the private slots in the order declared,
// and a slot with a _data partner once for each row of it. Most tests go the same way: Suchen
// opens the window, BereichSetzen narrows the keys, a click starts the search, and the test waits
// for Laeuft to turn false before it reads the list.
class SuchfensterTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void Rahmen();
    void Voreinstellung_data();
    void Voreinstellung();
    void FindetUndUebernimmt_data();
    void FindetUndUebernimmt();
    void AbbrechenBehaeltDieBesten();
    void SchliessenWaehrendDerSuche();
    void Meldungen_data();
    void Meldungen();
    void KleineBuchstabenInGruppen();
    void Zwillinge();
    void SpaltenWieDerFilter_data();
    void SpaltenWieDerFilter();

private:
    TSuchfenster* Suchen(const QString& Text);
    template <class T>
    T* Teil(const char* Name) const
    {
        // Looks the search window up afresh on each call, so it works only while one is open:
        // after Suchen, and not once the window is gone. A wrong name or widget type gives null.
        return Fenster->findChild<TSuchfenster*>()->findChild<T*>(QString::fromLatin1(Name));
    }
    QStringList Schluessel() const;
    QString Zelle(int Zeile, const QString& Kopf) const;
};

// Fills „Eingabe“, opens the search window by its menu entry and waits until it is on the screen.
// Returns null both when no window was made and when it didn't appear in time.
TSuchfenster* SuchfensterTest::Suchen(const QString& Text)
{
    Box("Eingabe")->setPlainText(Text);
    Eintrag("SchluesselSuchen")->trigger();
    // The window must exist as soon as trigger returns, so the menu entry may not block in a
    // dialog loop of its own. The underscore keeps the name apart from the main window Fenster.
    auto* Fenster_ = Fenster->findChild<TSuchfenster*>();
    if (Fenster_ && !QTest::qWaitForWindowExposed(Fenster_))
        return nullptr;
    return Fenster_;
}

// Takes the keys from the data behind the first column, not from its text, because the text can
// name a partner too, as in "1984 (= -2147481664)".
QStringList SuchfensterTest::Schluessel() const
{
    QStringList Liste;
    const auto* Treffer = Teil<QTreeWidget>("Treffer");
    for (int i = 0; i < Treffer->topLevelItemCount(); ++i)
        Liste << Treffer->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return Liste;
}

// A cell of the list, its column found by its heading.
QString SuchfensterTest::Zelle(int Zeile, const QString& Kopf) const
{
    // A missing row gives an empty string, a missing column a text that names the heading, so a
    // comparison fails with a readable value instead of a crash.
    const auto* Treffer = Teil<QTreeWidget>("Treffer");
    for (int s = 0; s < Treffer->columnCount(); ++s)
        if (Treffer->headerItem()->text(s) == Kopf)
            return Treffer->topLevelItem(Zeile) ? Treffer->topLevelItem(Zeile)->text(s) : QString();
    return QStringLiteral("(keine Spalte %1)").arg(Kopf);
}

// A dialog of the main window with a close box only; a line at its top
// says what it does.
void SuchfensterTest::Rahmen()
{
    Anzeigen();
    TSuchfenster* Suche = Suchen(QStringLiteral("ABC\n"));
    QVERIFY(Suche);
    const Qt::WindowFlags Flags = Suche->windowFlags();
    // The mask cuts off the hint bits, so that the window type alone is compared. Qt's window
    // types share bits, and testing for the Dialog bit alone would let others through.
    QCOMPARE(Flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(Flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!Flags.testFlag(Qt::WindowMaximizeButtonHint) && !Flags.testFlag(Qt::WindowMinimizeButtonHint));
    // Both window handles exist only once the windows have been shown, which is why Anzeigen comes
    // before Suchen here.
    QCOMPARE(Suche->windowHandle()->transientParent(), Fenster->windowHandle());
    QVERIFY(Teil<QLabel>("Zweck")->text().startsWith(QStringLiteral("Sucht den Schlüssel zum Geheimtext in „Eingabe“")));
    // A maximised state set on it all the same is undone.
    Suche->setWindowState(Qt::WindowMaximized);
    // The window may put its state back only when the event loop runs, hence a check that is
    // repeated.
    QTRY_VERIFY(!(Suche->windowState() & Qt::WindowMaximized));
    QTest::keyClick(Suche, Qt::Key_Escape);
}

void SuchfensterTest::Voreinstellung_data()
{
    // Each row pairs the main window's menu entry with the square that the search window should
    // offer first. The standard matrix has no key to look for, so the standard alphabet is
    // expected in its place.
    QTest::addColumn<QString>("Eintrag");
    QTest::addColumn<QString>("Quadrat");
    QTest::newRow("Standardmatrix") << "Standardmatrix" << "Standardalphabet";
    QTest::newRow("Standardalphabet") << "Standardalphabet" << "Standardalphabet";
    QTest::newRow("erweitert") << "erweitertesAlphabet" << "erweitertes Alphabet";
}

void SuchfensterTest::Voreinstellung()
{
    QFETCH(QString, Eintrag);
    QFETCH(QString, Quadrat);

    // A fresh main window already stands on the standard matrix, so that row needs no click. The
    // fetched Eintrag hides the method of the same name, hence this->.
    if (Eintrag != u"Standardmatrix") {
        // The answer for the key prompt must be in place before the trigger, which runs the
        // entry's handler before it returns.
        Antworten->Schluesselantworten = {QString()};
        this->Eintrag(qPrintable(Eintrag))->trigger();
    }
    Anzeigen();
    TSuchfenster* Suche = Suchen(QStringLiteral("ABC\n"));
    QVERIFY(Suche);
    QCOMPARE(Suche->windowTitle(), QStringLiteral("Schlüssel suchen"));
    QCOMPARE(Suche->windowModality(), Qt::WindowModal);
    QVERIFY(Suche->isVisible());
    auto* Auswahl = Teil<QComboBox>("Quadrat");
    QCOMPARE(Auswahl->currentText(), Quadrat);
    // The standard matrix is offered, but says why it can't be searched.
    const auto* Modell = qobject_cast<QStandardItemModel*>(Auswahl->model());
    // The entry is taken by position, the third in the box, so a new square put in front of it
    // would shift this check. The cast holds as long as the box keeps a QStandardItemModel.
    QCOMPARE(Modell->item(2)->text(), QStringLiteral("Standardmatrix (hat keinen Schlüssel)"));
    QVERIFY(!Modell->item(2)->isEnabled());
    QVERIFY(!Teil<QPushButton>("Uebernehmen")->isEnabled());
    QVERIFY(!Teil<QPushButton>("Abbrechen")->isEnabled());
}

void SuchfensterTest::FindetUndUebernimmt_data()
{
    QTest::addColumn<int>("Modus");
    QTest::addColumn<QString>("Anfang");
    QTest::addColumn<bool>("Doppelklick");
    // The mode goes through the table as an int. The same number finds the entry in the box
    // „Quadrat“ by findData and is cast back to Alphabetmodus where a square is built.
    const auto Standard = int(Alphabetmodus::Standardalphabet);
    const auto Erweitert = int(Alphabetmodus::ErweitertesAlphabet);
    QTest::newRow("Standardalphabet, bekannter Anfang") << Standard << "DIESITZUNG" << false;
    // Without a known beginning the score alone must put the right key first among the 201.
    QTest::newRow("Standardalphabet, ohne Anfang, Doppelklick") << Standard << QString() << true;
    QTest::newRow("erweitert, bekannter Anfang") << Erweitert << "DIESITZUNG" << false;
}

void SuchfensterTest::FindetUndUebernimmt()
{
    QFETCH(int, Modus);
    QFETCH(QString, Anfang);
    QFETCH(bool, Doppelklick);

    Anzeigen();
    const QString Geheim = Verschluesselt(Alphabetmodus(Modus), Geheimschluessel, Klartext);
    // The window is deleted once a key is taken over. The QPointer turns null then, which is how
    // the test sees that it has closed.
    QPointer<TSuchfenster> Suche = Suchen(Geheim);
    QVERIFY(Suche);
    // Both ends count: 1884 to 2084 makes the 201 keys that the messages below name.
    Suche->BereichSetzen(Geheimschluessel - 100, Geheimschluessel + 100);
    auto* Auswahl = Teil<QComboBox>("Quadrat");
    Auswahl->setCurrentIndex(Auswahl->findData(Modus));
    QTest::keyClicks(Teil<QLineEdit>("Anfang"), Anfang);
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    // The wait keeps the event loop running, which the window needs to take in progress and
    // results. It gives up after a minute.
    QTRY_VERIFY_WITH_TIMEOUT(!Suche->Laeuft(), 60000);

    QCOMPARE(Teil<QProgressBar>("Fortschritt")->value(), Teil<QProgressBar>("Fortschritt")->maximum());
    QVERIFY2(Teil<QLabel>("Meldung")->text().startsWith(QStringLiteral("Alle 201 Schlüssel durchsucht in ")),
             qPrintable(Teil<QLabel>("Meldung")->text()));
    QVERIFY2(Teil<QLabel>("Stand")->text().startsWith(QStringLiteral("201 von 201 Schlüsseln durchsucht in ")),
             qPrintable(Teil<QLabel>("Stand")->text()));
    // value(0) gives an empty string for an empty list, so a search without a hit fails here
    // instead of reading past the end.
    QCOMPARE(Schluessel().value(0), QString::number(Geheimschluessel));
    auto* Treffer = Teil<QTreeWidget>("Treffer");
    // (The extended square's second slash may spoil a pair further on.)
    QVERIFY(Zelle(0, QStringLiteral("Erste Zeile")).startsWith(QStringLiteral("DIESITZUNGBEGINN")));

    if (Doppelklick) {
        // The rectangle is in the coordinates of the viewport, so the clicks go there and not to
        // the tree itself. The single click comes first because an item view takes a double click
        // only on the entry that was pressed last.
        const QRect Ort = Treffer->visualItemRect(Treffer->topLevelItem(0));
        QTest::mouseClick(Treffer->viewport(), Qt::LeftButton, {}, Ort.center());
        QTest::mouseDClick(Treffer->viewport(), Qt::LeftButton, {}, Ort.center());
    } else {
        QTest::mouseClick(Teil<QPushButton>("Uebernehmen"), Qt::LeftButton);
    }
    QTRY_VERIFY(!Suche);

    // As if the key had been typed into the prompt; decoded by Start.
    const Zeichentafel Soll = Gebaut(Alphabetmodus(Modus), std::to_string(Geheimschluessel));
    // Checks the table the main window works with and then the one it shows, as either could be
    // left on the old square.
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Soll));
    QCOMPARE(Gitter(Matrix()), Erwartet(Soll));
    QVERIFY(Eintrag(Modus == int(Alphabetmodus::Standardalphabet) ? "Standardalphabet" : "erweitertesAlphabet")
                ->isChecked());
    QVERIFY(!Eintrag("Standardmatrix")->isChecked());
    QVERIFY(Eintrag("decodieren")->isChecked());
    // Taking the key over must also set the direction to decoding and start it: the output is
    // compared with the ciphertext decoded by the same square.
    QCOMPARE(Box("Ausgabe")->toPlainText(), Umgewandelt(Geheim, Soll, Alphabetmodus(Modus), Richtung::Decodieren));
    QVERIFY(Box("Ausgabe")->toPlainText().startsWith(QStringLiteral("DIESITZUNGBEGINN")));
    // The key must arrive without the key prompt having been opened.
    QCOMPARE(Antworten->Schluesselfragen, 0);
}

void SuchfensterTest::AbbrechenBehaeltDieBesten()
{
    Anzeigen();
    QPointer<TSuchfenster> Suche = Suchen(Verschluesselt(Alphabetmodus::Standardalphabet, Geheimschluessel, Klartext));
    // From 1974 up to 2147483647 on one thread: 1984 is the eleventh key, so it turns up early
    // while about two thousand million keys are still to come. With more threads, or a start
    // further off, the checks during the search would no longer be sure to see it.
    Suche->BereichSetzen(Geheimschluessel - 10, Hoechster, 1);
    QTest::keyClicks(Teil<QLineEdit>("Anfang"), QStringLiteral("DIESITZUNG"));
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    // Checked without waiting: the search must count as running by the time the click has been
    // handled.
    QVERIFY(Suche->Laeuft());
    QVERIFY(!Teil<QPushButton>("Suchen")->isEnabled());
    QVERIFY(Teil<QPushButton>("Abbrechen")->isEnabled());

    // Keys per second and the time left appear once the first piece is
    // done, which holds the key, and the line keeps going.
    auto* Stand = Teil<QLabel>("Stand");
    QTRY_VERIFY_WITH_TIMEOUT(Stand->text().contains(QStringLiteral("Schlüssel/s")) && !Stand->text().contains(u'?'),
                             60000);
    const QString Erster = Stand->text();
    QTRY_VERIFY_WITH_TIMEOUT(Stand->text() != Erster, 60000);
    QVERIFY(Suche->isVisible());
    // The key found in the first piece is in the list while the search goes on.
    QTRY_COMPARE_WITH_TIMEOUT(Schluessel().value(0), QString::number(Geheimschluessel), 60000);
    QVERIFY(Suche->Laeuft());
    // A key can't be taken over during the search, even though the right one is already in the
    // list.
    QVERIFY(!Teil<QPushButton>("Uebernehmen")->isEnabled());

    QTest::mouseClick(Teil<QPushButton>("Abbrechen"), Qt::LeftButton);
    QTRY_VERIFY(!Suche->Laeuft());
    QVERIFY(Suche->isVisible());
    QVERIFY2(Teil<QLabel>("Meldung")->text().startsWith(QStringLiteral("Abgebrochen: ")),
             qPrintable(Teil<QLabel>("Meldung")->text()));
    // What was done, in place of the time left.
    QVERIFY2(!Stand->text().contains(QStringLiteral("noch")) && Stand->text().contains(QStringLiteral(" Schlüsseln durchsucht in ")),
             qPrintable(Stand->text()));
    QCOMPARE(Schluessel().value(0), QString::number(Geheimschluessel));
    QVERIFY(Teil<QPushButton>("Uebernehmen")->isEnabled());

    // Esc during a search stops it too, and only a second Esc closes the window.
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    // The same window must be able to start a second search after one was stopped.
    QVERIFY(Suche->Laeuft());
    QTest::keyClick(Suche, Qt::Key_Escape);
    QTRY_VERIFY(!Suche->Laeuft());
    QVERIFY(Suche->isVisible());
    QTest::keyClick(Suche, Qt::Key_Escape);
    QTRY_VERIFY(!Suche);
    // Closing with Esc leaves the main window on the standard matrix, although the list held the
    // right key.
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Gebaut(Alphabetmodus::Standardmatrix, {})));
}

void SuchfensterTest::SchliessenWaehrendDerSuche()
{
    // Closing the window, or the main window with it, ends the workers
    // (which the sanitizer runs check: no thread outlives the window).
    for (const bool MitHauptfenster : {false, true}) {
        QPointer<TSuchfenster> Suche = Suchen(Verschluesselt(Alphabetmodus::Standardalphabet, 7, Klartext));
        // The whole range of 32 bits, so that the search can't finish before the window is closed.
        // No thread count is given here, unlike in the test before.
        Suche->BereichSetzen(std::numeric_limits<std::int32_t>::min(), Hoechster);
        QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
        QVERIFY(Suche->Laeuft());
        if (MitHauptfenster) {
            Fenster.reset();
            // Deleting the main window deletes its child at once, so this is checked without
            // waiting. The close button below needs QTRY_VERIFY, since that deletion may wait for
            // the event loop.
            QVERIFY(!Suche);
            // A fresh main window for the cleanup.
            Fenster = std::make_unique<TMatrixcode>();
            auto Neue = std::make_unique<Vorgaben>();
            // The plain pointer is taken before the move, which leaves Neue empty. Without this
            // line Antworten would still point to the dialogs of the deleted main window.
            Antworten = Neue.get();
            Fenster->DialogeSetzen(std::move(Neue));
        } else {
            QTest::mouseClick(Teil<QPushButton>("Schliessen"), Qt::LeftButton);
            QTRY_VERIFY(!Suche);
        }
    }
}

void SuchfensterTest::Meldungen_data()
{
    QTest::addColumn<int>("Modus");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Anfang");
    QTest::addColumn<QString>("Meldung");

    const auto Standard = int(Alphabetmodus::Standardalphabet);
    const auto Erweitert = int(Alphabetmodus::ErweitertesAlphabet);
    // Ciphertext that does have its key in the range searched, so that in the last row only the
    // wrong beginning keeps it from being found.
    const QString Geheim = Verschluesselt(Alphabetmodus::Standardalphabet, Geheimschluessel, Klartext);
    QTest::newRow("kein Zeichen des Quadrats") << Standard << "1234, 5678!\n" << QString()
                                               << "Der Text hat kein Zeichen des gewählten Quadrats";
    QTest::newRow("leer") << Erweitert << QString() << QString() << "Der Text hat kein Zeichen";
    QTest::newRow("zu kurz ohne Anfang") << Standard << "KURZERTEXT\n" << QString() << "Der Text ist zu kurz";
    // One character is too little even when the beginning is known.
    QTest::newRow("ein Zeichen mit Anfang") << Standard << "A\n" << "A" << "Der Text ist zu kurz";
    // Eight letters can't be the beginning of a text of six, whatever the key.
    QTest::newRow("Anfang länger als der Text") << Standard << "ABCDEF\n" << "ABCDEFGH"
                                                << "Kein Schlüssel kann diesen Anfang ergeben";
    // The first ten letters fit the plaintext and the rest don't, so a search that compared only
    // the start of the beginning would wrongly report 1984.
    QTest::newRow("nichts gefunden") << Standard << Geheim << "DIESITZUNGFAELLTAUS" << "Kein Schlüssel gefunden.";
}

void SuchfensterTest::Meldungen()
{
    QFETCH(int, Modus);
    QFETCH(QString, Text);
    QFETCH(QString, Anfang);
    QFETCH(QString, Meldung);

    TSuchfenster* Suche = Suchen(Text);
    Suche->BereichSetzen(Geheimschluessel - 100, Geheimschluessel + 100);
    auto* Auswahl = Teil<QComboBox>("Quadrat");
    Auswahl->setCurrentIndex(Auswahl->findData(Modus));
    Teil<QLineEdit>("Anfang")->setText(Anfang);
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    // Passes at once when the text was turned down and no search is running, so the same steps
    // serve all rows.
    QTRY_VERIFY_WITH_TIMEOUT(!Suche->Laeuft(), 60000);
    QVERIFY2(Teil<QLabel>("Meldung")->text().contains(Meldung), qPrintable(Teil<QLabel>("Meldung")->text()));
    // With each of these messages the list stays empty and there is nothing to take over.
    QCOMPARE(Schluessel(), QStringList());
    QVERIFY(!Teil<QPushButton>("Uebernehmen")->isEnabled());
}

void SuchfensterTest::KleineBuchstabenInGruppen()
{
    // A 5 x 5 ciphertext as someone might copy it: small letters, in groups
    // of five. It is read in capitals and in one stretch, and the window says so.
    QString Geheim = Verschluesselt(Alphabetmodus::Standardalphabet, Geheimschluessel, Klartext).toLower();
    // The line ends go first, so that the groups of five run on across the old lines.
    Geheim.remove(QLatin1Char('\n'));
    // The step is six because each space put in moves the rest along by one: "abcdefghijkl" gets
    // spaces at 5 and 11 and becomes "abcde fghij kl". The size is read anew each time, and no
    // space is left at the end.
    for (qsizetype i = 5; i < Geheim.size(); i += 6)
        Geheim.insert(i, QLatin1Char(' '));
    TSuchfenster* Suche = Suchen(Geheim);
    Suche->BereichSetzen(Geheimschluessel - 100, Geheimschluessel + 100);
    auto* Auswahl = Teil<QComboBox>("Quadrat");
    Auswahl->setCurrentIndex(Auswahl->findData(int(Alphabetmodus::Standardalphabet)));
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Suche->Laeuft(), 60000);
    QCOMPARE(Schluessel().value(0), QString::number(Geheimschluessel));
    const QString Meldung = Teil<QLabel>("Meldung")->text();
    QVERIFY2(Meldung.contains(QStringLiteral("nur Großbuchstaben")) && Meldung.contains(QStringLiteral("in Gruppen")),
             qPrintable(Meldung));
}

void SuchfensterTest::Zwillinge()
{
    // -1483677494 gives the very same square as 1984: one row, the twin beside it.
    const std::vector<Suchtreffer> Treffer = {{-1483677494, -350}, {1984, -350}, {1985, -600}};
    // The first two hits share a square and land in one group, 1985 stays alone. Groups and the
    // hits in them are expected in the order of the input.
    const auto Gruppen = NachQuadratGruppiert(Alphabetmodus::Standardalphabet, Treffer);
    QCOMPARE(Gruppen.size(), 2u);
    QCOMPARE(Gruppen[0], (std::vector<Suchtreffer>{{-1483677494, -350}, {1984, -350}}));
    QCOMPARE(Gruppen[1], (std::vector<Suchtreffer>{{1985, -600}}));

    Anzeigen();
    QPointer<TSuchfenster> Suche = Suchen(Verschluesselt(Alphabetmodus::Standardalphabet, Geheimschluessel, Klartext));
    // Eleven keys around the twin, with 1984 itself far outside. The text was enciphered with
    // 1984, yet the twin must be found, and the list must carry the key that was searched.
    Suche->BereichSetzen(-1483677494 - 5, -1483677494 + 5);
    QTest::keyClicks(Teil<QLineEdit>("Anfang"), QStringLiteral("DIESITZUNG"));
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Suche->Laeuft(), 60000);
    QCOMPARE(Schluessel(), QStringList({"-1483677494"}));
}

void SuchfensterTest::SpaltenWieDerFilter_data()
{
    QTest::addColumn<int>("Modus");
    QTest::addColumn<QByteArray>("Text");  // enciphered with Geheimschluessel
    QTest::addColumn<QString>("Anfang");
    QTest::addColumn<QString>("Schluessel");  // the first row's key column
    // One entry for each row expected in the list, so a single "sicher" also demands that the list
    // has exactly one row.
    QTest::addColumn<QStringList>("Einschaetzungen");

    const auto Standard = int(Alphabetmodus::Standardalphabet);
    const auto Erweitert = int(Alphabetmodus::ErweitertesAlphabet);
    // Digits only, which the standard alphabet has no place for, so this text is tried with the
    // extended square alone.
    const QByteArray Ziffern = "1234567890123456789012345678901234567890123\n";
    // The partner lies 2^31 below the key: 1984 - 2147483648 = -2147481664. It is shown although
    // the search covers only 1884 to 2084.
    QTest::newRow("erweitert, bekannter Anfang")
        << Erweitert << QByteArray::fromStdString(Satz) << "Die Sitzung" << "1984 (= -2147481664)"
        << QStringList{"sicher"};
    QTest::newRow("erweitert, ohne Anfang, Ziffern")
        << Erweitert << Ziffern << QString() << "1984 (= -2147481664)" << QStringList{"sicher"};
    QTest::newRow("Standardalphabet hat keinen Partner")
        << Standard << QByteArray::fromStdString(Klartext) << QString() << "1984" << QStringList{"sicher"};
}

void SuchfensterTest::SpaltenWieDerFilter()
{
    // Every row of the list reads as the filter's line for the key: the key
    // with its partner, the score, how sure it is, the first line.
    QFETCH(int, Modus);
    QFETCH(QByteArray, Text);
    QFETCH(QString, Anfang);
    QFETCH(QString, Schluessel);
    QFETCH(QStringList, Einschaetzungen);

    const bool Erweitert = Modus == int(Alphabetmodus::ErweitertesAlphabet);
    const QString Geheim = Verschluesselt(Alphabetmodus(Modus), Geheimschluessel, Text.toStdString());
    QPointer<TSuchfenster> Suche = Suchen(Geheim);
    QVERIFY(Suche);
    Suche->BereichSetzen(Geheimschluessel - 100, Geheimschluessel + 100);
    auto* Auswahl = Teil<QComboBox>("Quadrat");
    Auswahl->setCurrentIndex(Auswahl->findData(Modus));
    Teil<QLineEdit>("Anfang")->setText(Anfang);
    QTest::mouseClick(Teil<QPushButton>("Suchen"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Suche->Laeuft(), 60000);

    QCOMPARE(Zelle(0, QStringLiteral("Schlüssel")), Schluessel);
    const auto* Treffer = Teil<QTreeWidget>("Treffer");
    QStringList Reihen;
    QStringList Gezeigt;
    for (int i = 0; i < Treffer->topLevelItemCount(); ++i) {
        // The four fields are joined by tabs in the order of the filter's columns. Changing that
        // order or a heading on one side alone makes the comparison at the end fail.
        QStringList Felder;
        for (const char* Kopf : {"Schlüssel", "Wertung", "Einschätzung", "Erste Zeile"})
            Felder << Zelle(i, QString::fromUtf8(Kopf));
        Reihen << Felder.join(QLatin1Char('\t'));
        Gezeigt << Felder[2];
    }
    QCOMPARE(Gezeigt, Einschaetzungen);
    // The filter gets the same square and range as the window. The number of hits must match what
    // the window lists, 10 without a known beginning and 1000 with one, or the two lists could
    // differ in length.
    QStringList Argumente = {"-u", "--suchen", "-a", Erweitert ? "erweitert" : "standardalphabet",
                             "--bereich", QStringLiteral("%1:%2").arg(Geheimschluessel - 100).arg(Geheimschluessel + 100),
                             "--anzahl", QString::number(Anfang.isEmpty() ? 10 : 1000)};
    if (!Anfang.isEmpty())
        Argumente << "--anfang" << Anfang;
    QCOMPARE(Reihen, Filter(Argumente, Geheim));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SuchfensterTest)
#include "SuchfensterTest.moc"
