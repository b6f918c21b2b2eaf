// SPDX-License-Identifier: GPL-3.0-or-later
// The run over the input box, and the text that the boxes take in.

#include "MatrixverTestbasis.h"

#include "core/Zeichentafel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Typed key by key; QTest::keyClicks takes only ASCII.
void Tippen(QWidget* Feld, const QString& Text)
{
    // Both events carry the character as text and Qt::Key_unknown as key, so the box can go by the
    // text alone. A character beyond the first plane would arrive as two events, one for each
    // half; the emoji row of FremdeZeichen goes through the clipboard instead.
    for (const QChar Zeichen : Text) {
        QKeyEvent Druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Zeichen));
        QApplication::sendEvent(Feld, &Druck);
        QKeyEvent Loslassen(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(Zeichen));
        QApplication::sendEvent(Feld, &Loslassen);
    }
}

} // namespace

// The tests reach the window through what Matrixvertest gives them (Fenster, Antworten, Box,
// Eintrag). Qt Test runs a slot that has a _data partner once per row, and QFETCH reads the row's
// columns by name, so a column's name and type must match in both.
class MatrixverStartTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void Start_data();
    void Start();
    void HinUndZurueck();
    void WechselLaesstTexte();
    void RueckgaengigNachStart();
    void FremdeZeichen_data();
    void FremdeZeichen();
    void Eingabemethode_data();
    void Eingabemethode();
    void TextAblegen();
    void UnverschluesseltHinweis_data();
    void UnverschluesseltHinweis();
};

// Zeilen counts the line ends of the output, not of the input: "\nAB\nCDE" holds two, but its
// lines are "", "AB" and "CDE", and each comes out with an end of its own, which makes 3.
void MatrixverStartTest::Start_data()
{
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<QString>("Eingabe");
    QTest::addColumn<int>("Zeilen");

    QTest::newRow("eine Zeile") << false << "TECHNISCHEUNIVERSITAET\n" << 1;
    QTest::newRow("Leerzeilen") << false << "AB\n\nCDE\n\n" << 4;
    QTest::newRow("ohne letzten Zeilenumbruch") << false << "\nAB\nCDE" << 3;
    QTest::newRow("leere Eingabe") << false << "" << 0;
    QTest::newRow("nur ein Zeilenumbruch") << false << "\n" << 1;
    QTest::newRow("decodieren") << true << "SBPSMZ\nXY\n\nQA\n" << 4;
}

void MatrixverStartTest::Start()
{
    QFETCH(bool, Decodieren);
    QFETCH(QString, Eingabe);
    QFETCH(int, Zeilen);

    if (Decodieren)
        Eintrag("decodieren")->trigger();
    Box("Eingabe")->setPlainText(Eingabe);
    // Old text in the output box shows that a run replaces it: with the empty input the expected
    // result is empty, so anything left over fails the comparison.
    Box("Ausgabe")->setPlainText(QStringLiteral("alter Inhalt"));
    Eintrag("Start")->trigger();

    const QString Ausgabe = Box("Ausgabe")->toPlainText();
    const Richtung d = Decodieren ? Richtung::Decodieren : Richtung::Codieren;
    QCOMPARE(Ausgabe, Umgewandelt(Eingabe, Fenster->Tafelstand(), Alphabetmodus::Standardmatrix, d));
    QCOMPARE(Ausgabe.count(u'\n'), Zeilen);
    // The word has 22 letters, and the output adds one line end: 23.
    if (Eingabe.startsWith(u"TECHNISCHE"))
        QCOMPARE(Ausgabe.size(), 22 + 1);
    QVERIFY(Antworten->Fehlertexte.isEmpty());
}

void MatrixverStartTest::HinUndZurueck()
{
    // One key is enough for both runs: turning to decoding keeps the square, so no second question
    // comes.
    Antworten->Schluesselantworten = {QStringLiteral("1234")};
    Eintrag("erweitertesAlphabet")->trigger();
    const QString Klartext = QStringLiteral("Äpfel, Birnen & Öl\n\nzweite Zeile\n");
    Box("Eingabe")->setPlainText(Klartext);
    Eintrag("Start")->trigger();
    const QString Geheim = Box("Ausgabe")->toPlainText();
    // Without this check a run that changed nothing would pass the round trip as well.
    QVERIFY(Geheim != Klartext);
    QCOMPARE(Geheim.count(u'\n'), 3);

    Box("Eingabe")->setPlainText(Geheim);
    Eintrag("decodieren")->trigger();
    Eintrag("Start")->trigger();
    QCOMPARE(Box("Ausgabe")->toPlainText(), Klartext);
}

void MatrixverStartTest::WechselLaesstTexte()
{
    // The run comes first so that the output box holds something that a switch could wipe.
    Eintrag("Start")->trigger();
    const QString Eingabe = Box("Eingabe")->toPlainText();
    const QString Ausgabe = Box("Ausgabe")->toPlainText();
    QVERIFY(!Ausgabe.isEmpty());
    const Zeichentafel Vorher = Fenster->Tafelstand();

    Eintrag("decodieren")->trigger();
    QVERIFY(Eintrag("decodieren")->isChecked());
    QVERIFY(!Eintrag("codieren")->isChecked());
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Vorher));
    Eintrag("codieren")->trigger();
    QVERIFY(!Eintrag("decodieren")->isChecked());
    // One answer serves for two switches, since going back to Standardmatrix asks for no key.
    Antworten->Schluesselantworten = {QStringLiteral("1")};
    Eintrag("erweitertesAlphabet")->trigger();
    Eintrag("Standardmatrix")->trigger();

    QCOMPARE(Box("Eingabe")->toPlainText(), Eingabe);
    QCOMPARE(Box("Ausgabe")->toPlainText(), Ausgabe);
}

// The run replaces the output box whole: what the user typed there before
// doesn't come back into the run's result with Ctrl+Z.
void MatrixverStartTest::RueckgaengigNachStart()
{
    Anzeigen();
    QPlainTextEdit* Ausgabe = Box("Ausgabe");
    Ausgabe->setFocus();
    QTest::keyClicks(Ausgabe, QStringLiteral("getippt"));
    // Proves that there is a history to lose; without it the check after Start would hold for an
    // untouched box too.
    QVERIFY(Ausgabe->document()->isUndoAvailable());
    Eintrag("Start")->trigger();
    const QString Ergebnis = Umgewandelt(Anfangstext, Fenster->Tafelstand(), Alphabetmodus::Standardmatrix,
                                         Richtung::Codieren);
    QCOMPARE(Ausgabe->toPlainText(), Ergebnis);
    QVERIFY(!Ausgabe->document()->isUndoAvailable());
    QTest::keyClick(Ausgabe, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Ausgabe->toPlainText(), Ergebnis);
}

void MatrixverStartTest::FremdeZeichen_data()
{
    QTest::addColumn<QString>("Box");
    QTest::addColumn<bool>("Einfuegen");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Steht");

    // A character that codepage 1252 lacks turns into one "?": the euro sign and "ä" stay, the
    // arrow goes. The emoji in the last row is two QChars and must still show as a single "?".
    QTest::newRow("getippt") << "Eingabe" << false << u"a€→bä"_qs << u"a€?bä"_qs;
    QTest::newRow("getippt Ausgabe") << "Ausgabe" << false << u"Ωx"_qs << u"?x"_qs;
    QTest::newRow("eingefügt") << "Eingabe" << true << u"Ž\u2013\u0100\nß"_qs << u"Ž\u2013?\nß"_qs;
    QTest::newRow("eingefügt jenseits der ersten Ebene") << "Eingabe" << true << u"x\U0001F600y"_qs << u"x?y"_qs;
}

void MatrixverStartTest::FremdeZeichen()
{
    // This local name hides the helper Box(), which is why the fields below are looked up with
    // findChild.
    QFETCH(QString, Box);
    QFETCH(bool, Einfuegen);
    QFETCH(QString, Text);
    QFETCH(QString, Steht);

    auto* Feld = Fenster->findChild<QPlainTextEdit*>(Box);
    Feld->clear();
    if (Einfuegen) {
        QApplication::clipboard()->setText(Text);
        Feld->paste();
    } else {
        Tippen(Feld, Text);
    }
    QCOMPARE(Feld->toPlainText(), Steht);
    if (Box == u"Eingabe") {
        // What the box shows is what Start enciphers.
        Eintrag("Start")->trigger();
        QCOMPARE(Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Ausgabe"))->toPlainText(),
                 Umgewandelt(Steht, Fenster->Tafelstand(), Alphabetmodus::Standardmatrix, Richtung::Codieren));
    }
}

void MatrixverStartTest::Eingabemethode_data()
{
    QTest::addColumn<QString>("Box");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Ersetzen");  // characters before the cursor that the commit replaces
    QTest::addColumn<QString>("Steht");

    // The box holds "ab" with the cursor at its end. In the last row the commit takes away one
    // character before the cursor, so "b" goes and "a?" stays.
    QTest::newRow("Umlaut") << "Eingabe" << u"ä"_qs << 0 << u"abä"_qs;
    QTest::newRow("Eurozeichen") << "Eingabe" << u"€"_qs << 0 << u"ab€"_qs;
    QTest::newRow("fehlt der Codepage") << "Ausgabe" << u"Ω"_qs << 0 << u"ab?"_qs;
    QTest::newRow("jenseits der ersten Ebene") << "Eingabe" << u"\U0001F600x"_qs << 0 << u"ab?x"_qs;
    QTest::newRow("gemischt") << "Eingabe" << u"Ωé\u2192ß"_qs << 0 << u"ab?é?ß"_qs;
    QTest::newRow("ersetzt das Zeichen davor") << "Eingabe" << u"Ω"_qs << 1 << u"a?"_qs;
}

// A text committed through an input method (a compose key, an input method
// for other scripts) enters the box as a typed one does.
void MatrixverStartTest::Eingabemethode()
{
    QFETCH(QString, Box);
    QFETCH(QString, Text);
    QFETCH(int, Ersetzen);
    QFETCH(QString, Steht);

    auto* Feld = Fenster->findChild<QPlainTextEdit*>(Box);
    Feld->setPlainText(QStringLiteral("ab"));
    Feld->moveCursor(QTextCursor::End);
    // A preedit "x" comes before the commit, as while composing; it is no part of the text, so no
    // expected value has it unless the commit brings an "x" itself.
    QInputMethodEvent Vorschau(QStringLiteral("x"), {});
    QApplication::sendEvent(Feld, &Vorschau);
    QInputMethodEvent Festlegen;
    // The start counts from the cursor: with Ersetzen 1 the commit replaces from -1 over a length
    // of 1, with 0 it just inserts.
    Festlegen.setCommitString(Text, -Ersetzen, Ersetzen);
    QApplication::sendEvent(Feld, &Festlegen);
    QCOMPARE(Feld->toPlainText(), Steht);
    // The cursor must follow the text as it stands, not as it was sent: the emoji and "x" are
    // three QChars, but "ab?x" ends at 4, not 5.
    QCOMPARE(Feld->textCursor().position(), Steht.size());
}

void MatrixverStartTest::TextAblegen()
{
    Anzeigen();
    Box("Eingabe")->clear();
    // The empty list of addresses leaves text as the only thing dragged; the drop goes to the
    // viewport, the part of a box that takes drops.
    QVERIFY(Fallenlassen(Box("Eingabe")->viewport(), {}, QStringLiteral("GEZOGEN")));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("GEZOGEN"));
}

void MatrixverStartTest::UnverschluesseltHinweis_data()
{
    QTest::addColumn<QString>("Alphabet");
    QTest::addColumn<bool>("Decodieren");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Hinweis");

    const QString Satz = QStringLiteral("Wir treffen uns am Bahnhof\n");
    const QString Grund = QStringLiteral(
        " Zeichen sind unverschlüsselt geblieben, weil ihr Paar ein Zeichen hat, das nicht im Quadrat steht: das "
        "Quadrat hat nur Großbuchstaben ohne J. Das erweiterte Alphabet (Alphabet → erweitertes Alphabet) enthält sie "
        "alle; sonst hilft ein Text nur aus Großbuchstaben.");
    // All 26 stay because enciphering goes by pairs and each pair here has a character outside the
    // square: "W" stands with "i", and "B" with the blank before it.
    QTest::newRow("Satz, Standardmatrix") << "Standardmatrix" << false << Satz << u"26 von 26"_qs + Grund;
    QTest::newRow("Satz, Standardalphabet") << "Standardalphabet" << false << Satz << u"26 von 26"_qs + Grund;
    QTest::newRow("Satz, erweitert") << "erweitertesAlphabet" << false << Satz << QString();
    QTest::newRow("Großbuchstaben") << "Standardmatrix" << false << QStringLiteral("WIRTREFFENUNS\nJAGD\n") << QString();
    // Line ends don't count: 3 + 4 characters make 7. "AB", "CD" and "EF" are pairs in the square,
    // the "1" is left, and a count of one takes the singular wording.
    QTest::newRow("zwei Zeilen, Ziffer") << "Standardmatrix" << false << QStringLiteral("AB1\nCDEF\n")
                                         << u"1 von 7 Zeichen ist"_qs
                                                + QStringLiteral(
                                                    " unverschlüsselt geblieben, weil sein Paar ein Zeichen hat, das "
                                                    "nicht im Quadrat steht: das Quadrat hat nur Großbuchstaben ohne "
                                                    "J. Das erweiterte Alphabet (Alphabet → erweitertes Alphabet) "
                                                    "enthält es; sonst hilft ein Text nur aus Großbuchstaben.");
    QTest::newRow("decodieren") << "Standardmatrix" << true << QStringLiteral("XYab\n")
                                << QStringLiteral(
                                       "2 von 4 Zeichen sind unentschlüsselt geblieben, weil ihr Paar ein Zeichen "
                                       "hat, das nicht im Quadrat steht: das Quadrat hat nur Großbuchstaben ohne J. "
                                       "Das erweiterte Alphabet (Alphabet → erweitertes Alphabet) enthält sie alle.");
}

// After Start, the foot of „Ausgabe“ says what stayed as it was; a text the
// square holds whole gives no note, and takes an earlier one away.
void MatrixverStartTest::UnverschluesseltHinweis()
{
    QFETCH(QString, Alphabet);
    QFETCH(bool, Decodieren);
    QFETCH(QString, Text);
    QFETCH(QString, Hinweis);

    Anzeigen();
    auto* Notiz = Box("Ausgabe")->findChild<QLabel*>(QStringLiteral("Ersetzungshinweis"));
    // Lower-case text brings up a note first, so that a row with an empty Hinweis shows the note
    // being taken away and not just staying off.
    Box("Eingabe")->setPlainText(QStringLiteral("klein\n"));
    Eintrag("Start")->trigger();
    QVERIFY(Notiz->isVisible());

    // Used by the two alphabets that ask for a key; the Standardmatrix rows leave it in the queue.
    Antworten->Schluesselantworten = {QStringLiteral("4711")};
    Eintrag(Alphabet.toLatin1().constData())->trigger();
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    Box("Eingabe")->setPlainText(Text);
    Eintrag("Start")->trigger();
    QCOMPARE(Notiz->isVisible(), !Hinweis.isEmpty());
    if (!Hinweis.isEmpty()) {
        QCOMPARE(Notiz->text(), Hinweis);
        // At the foot of the box, over its text, inside its frame.
        const QRect Flaeche = Box("Ausgabe")->viewport()->geometry();
        // The two rectangles can be compared as they are only while note and viewport have the
        // same parent widget. The bottom edges meet, and the note's top lies lower than the
        // viewport's, so it doesn't cover the whole text.
        QCOMPARE(Notiz->geometry().bottom(), Flaeche.bottom());
        QVERIFY(Notiz->geometry().top() > Flaeche.top());
    }
}

QTEST_MAIN(MatrixverStartTest)
#include "MatrixverStartTest.moc"
