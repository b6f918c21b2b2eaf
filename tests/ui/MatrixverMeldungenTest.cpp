// SPDX-License-Identifier: GPL-3.0-or-later
// The window's messages: the close confirmation, the session's end, the
// error report, and Laden's question and note.

#include "MatrixverTestbasis.h"

#include "ModaleFenster.h"
#include "ui/Programmfehler.h"

#include <QAction>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

// Tests the texts the window shows in message boxes and the helpers that form them. Where
// EchteDialoge is set, a real QMessageBox appears and blocks the command that raised it; a handler
// passed to Beantworten beforehand copies its title, text, icon or buttons into locals and then
// answers it. The comparisons follow once the command has returned, since a failed check inside a
// handler would leave only the handler. Sitzungsende uses queued answers instead.
class MatrixverMeldungenTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void EchteSchliessbestaetigung_data();
    void EchteSchliessbestaetigung();
    void Sitzungsende_data();
    void Sitzungsende();
    void Programmtitel_data();
    void Programmtitel();
    void MitPunkt_data();
    void MitPunkt();
    void EchterFehlerbericht();
    void EchteLadefragen_data();
    void EchteLadefragen();
};

void MatrixverMeldungenTest::EchteSchliessbestaetigung_data()
{
    QTest::addColumn<bool>("UeberBeenden");
    QTest::addColumn<QString>("Antwort");
    QTest::addColumn<bool>("Geschlossen");

    QTest::newRow("Beenden, Ja") << true << "Ja" << true;
    QTest::newRow("Beenden, Nein") << true << "Nein" << false;
    // QMessageBox maps Esc to the only button with the No role, so Esc answers as Nein does, while
    // Enter presses the default button, Ja.
    QTest::newRow("Beenden, Esc") << true << "Esc" << false;
    QTest::newRow("Beenden, Enter") << true << "Enter" << true;
    QTest::newRow("Schließfeld, Nein") << false << "Nein" << false;
    QTest::newRow("Schließfeld, Ja") << false << "Ja" << true;
    // This answer matches none of the four named ones, so the handler takes its last branch and
    // closes the question by its own close box, which counts as Nein.
    QTest::newRow("Schließfeld, Schließfeld der Frage") << false << "schließen" << false;
}

void MatrixverMeldungenTest::EchteSchliessbestaetigung()
{
    QFETCH(bool, UeberBeenden);
    QFETCH(QString, Antwort);
    QFETCH(bool, Geschlossen);

    Anzeigen();
    Antworten->EchteDialoge = true;
    Fenster->move(0, 0);  // the question stands in the middle of the screen, not over the window
    QString Titel, Text, Vorgabeknopf;
    QStringList Knoepfe;
    QMessageBox::Icon Symbol = QMessageBox::NoIcon;
    bool Mittig = false;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Frage = qobject_cast<QMessageBox*>(Modal);
        QVERIFY(Frage);
        // The position, like the texts below, has to be read while the question is still open; the
        // answer at the end of the handler closes it.
        Mittig = InBildschirmmitte(Frage);
        Titel = Frage->windowTitle();
        Text = Frage->text();
        Symbol = Frage->icon();
        Knoepfe = Knopftexte(Frage);
        Vorgabeknopf = Frage->defaultButton() ? Frage->defaultButton()->text() : QString();
        if (Antwort == u"Ja")
            Frage->button(QMessageBox::Yes)->click();
        else if (Antwort == u"Nein")
            Frage->button(QMessageBox::No)->click();
        else if (Antwort == u"Esc")
            QTest::keyClick(Frage, Qt::Key_Escape);
        else if (Antwort == u"Enter")
            QTest::keyClick(Frage, Qt::Key_Return);
        else
            Frage->close();
    });
    Box("Ausgabe")->setPlainText(QStringLiteral("bleibt"));
    if (UeberBeenden)
        Eintrag("Beenden")->trigger();
    else
        Fenster->close();

    QCOMPARE(Titel, QStringLiteral("Bestätigung"));
    QCOMPARE(Text, QStringLiteral("Beenden?"));
    QCOMPARE(Symbol, QMessageBox::Question);
    QCOMPARE(Knoepfe, QStringList({"&Ja", "&Nein"}));
    QCOMPARE(Vorgabeknopf, QStringLiteral("&Ja"));
    QVERIFY(Mittig);
    QCOMPARE(Fenster->isVisible(), !Geschlossen);
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("bleibt"));
}

void MatrixverMeldungenTest::Sitzungsende_data()
{
    QTest::addColumn<bool>("RueckfrageMoeglich");
    QTest::addColumn<bool>("Antwort");
    QTest::addColumn<bool>("Erlaubt");
    QTest::addColumn<int>("Fragen");

    QTest::newRow("Ja") << true << true << true << 1;
    QTest::newRow("Nein") << true << false << false << 1;
    // Where no question can be put, the end is refused; the answer in this row is never queued, as
    // Fragen is 0.
    QTest::newRow("ohne Rückfrage") << false << true << false << 0;
}

void MatrixverMeldungenTest::Sitzungsende()
{
    QFETCH(bool, RueckfrageMoeglich);
    QFETCH(bool, Antwort);
    QFETCH(bool, Erlaubt);
    QFETCH(int, Fragen);

    if (Fragen)
        Antworten->Beendenantworten = {Antwort};
    QCOMPARE(Fenster->SitzungsendeErlaubt(RueckfrageMoeglich), Erlaubt);
    QCOMPARE(Antworten->Beendenfragen, Fragen);
}

void MatrixverMeldungenTest::Programmtitel_data()
{
    QTest::addColumn<QString>("Datei");
    QTest::addColumn<QString>("Titel");

    // The first letter keeps its case, so a name in lower case stays so; only the letters after it
    // are lowered.
    QTest::newRow("Programm") << "/usr/bin/quadratschrift" << "quadratschrift";
    QTest::newRow("Großbuchstaben") << "/opt/QUADRAT" << "Quadrat";
    QTest::newRow("ab dem ersten Punkt") << "/x/QUADRAT.Schrift.exe" << "Quadrat";
    // A dot in the folder must not cut anything: only the file name aB counts, and the result is
    // ab.
    QTest::newRow("Ordner mit Punkt") << "/x.y/aB" << "ab";
    QTest::newRow("Umlaut") << "/x/ÜBUNG" << "Übung";
}

void MatrixverMeldungenTest::Programmtitel()
{
    QFETCH(QString, Datei);
    QFETCH(QString, Titel);
    // Qualified because the slot has the same name as the function and hides it: inside the class
    // a plain Programmtitel would mean the slot.
    QCOMPARE(Oberflaeche::Programmtitel(Datei), Titel);
}

void MatrixverMeldungenTest::MitPunkt_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Bericht");

    QTest::newRow("Buchstabe") << "Stream-Schreibfehler" << "Stream-Schreibfehler.";
    QTest::newRow("Punkt") << "Ende." << "Ende.";
    QTest::newRow("Ausrufezeichen") << "Halt!" << "Halt!";
    // The expected results fit a limit at the full stop in character order: a last '-' (45) or '.'
    // (46) leaves the text as it is, while '/' (47) gets a full stop.
    QTest::newRow("Bindestrich") << "A-" << "A-";
    QTest::newRow("Schrägstrich") << "A/" << "A/.";
    QTest::newRow("Fragezeichen") << "Wie?" << "Wie?.";
    QTest::newRow("Umlaut") << "Kapazität" << "Kapazität.";
    QTest::newRow("leer") << "" << "";
}

void MatrixverMeldungenTest::MitPunkt()
{
    QFETCH(QString, Text);
    QFETCH(QString, Bericht);
    QCOMPARE(Oberflaeche::MitPunkt(Text), Bericht);
}

void MatrixverMeldungenTest::EchterFehlerbericht()
{
    // The name lies in the test's own folder and this test creates no file under it, so opening
    // must fail.
    const QString Fehlt = Ordner->filePath(QStringLiteral("fehlt.txt"));
    Antworten->Dateiantworten = {Fehlt};
    Antworten->EchteDialoge = true;
    QString Titel, Text;
    QStringList Knoepfe;
    QMessageBox::Icon Symbol = QMessageBox::NoIcon;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Bericht = qobject_cast<QMessageBox*>(Modal);
        QVERIFY(Bericht);
        Titel = Bericht->windowTitle();
        Text = Bericht->text();
        Symbol = Bericht->icon();
        Knoepfe = Knopftexte(Bericht);
        QTest::keyClick(Bericht, Qt::Key_Return);
    });
    Eintrag("Laden")->trigger();

    QCOMPARE(Titel, QStringLiteral("quadratschrift_matrixver_meldungen_test"));
    QCOMPARE(Text, QStringLiteral("Datei %1 kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.").arg(Fehlt));
    QCOMPARE(Symbol, QMessageBox::Critical);
    QCOMPARE(Knoepfe, QStringList({"OK"}));
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);
    // The event loop goes on: the next command works.
    Eintrag("Start")->trigger();
    QVERIFY(!Box("Ausgabe")->toPlainText().isEmpty());
}

void MatrixverMeldungenTest::EchteLadefragen_data()
{
    QTest::addColumn<QString>("Antwort");
    QTest::addColumn<QString>("Eingabe");

    QTest::newRow("Ja") << "Ja" << u"Grüße"_qs;
    QTest::newRow("Enter") << "Enter" << u"Grüße"_qs;
    // Nein reads the same bytes as Windows-1252: C3 BC becomes Ã¼ and C3 9F becomes ÃŸ, two
    // characters each for ü and ß.
    QTest::newRow("Nein") << "Nein" << u"GrÃ¼ÃŸe"_qs;
    QTest::newRow("Esc") << "Esc" << u"GrÃ¼ÃŸe"_qs;
}

// A UTF-8 file with a zero byte: the question with its two buttons, then the
// note, both with the program's own German buttons.
void MatrixverMeldungenTest::EchteLadefragen()
{
    QFETCH(QString, Antwort);
    QFETCH(QString, Eingabe);

    const QString Name = Ordner->filePath(QStringLiteral("utf8.txt"));
    // The literal is split after \x9F because a hex escape runs on through hex digits and would
    // take in the e. The length, 12, is given since the zero byte at index 7 would otherwise end
    // the data; the four bytes after it must not reach the box.
    Schreiben(Name, QByteArray("Gr\xC3\xBC\xC3\x9F" "e\0Rest", 12));
    Antworten->Dateiantworten = {Name};
    Antworten->EchteDialoge = true;
    Anzeigen();
    QStringList Texte, Knoepfe, Vorgabe;
    QList<QMessageBox::Icon> Symbole;
    // Shared by both boxes, so in each list entry 0 belongs to the question and entry 1 to the
    // note.
    const auto Festhalten = [&](QMessageBox* Meldung) {
        Texte << Meldung->text();
        Knoepfe << Knopftexte(Meldung).join(u'|');
        Symbole << Meldung->icon();
        Vorgabe << (Meldung->defaultButton() ? Meldung->defaultButton()->text() : QString());
    };
    Beantworten(this, [&](QWidget* Modal) {
        auto* Frage = qobject_cast<QMessageBox*>(Modal);
        QVERIFY(Frage);
        Festhalten(Frage);
        if (Antwort == u"Ja")
            Frage->button(QMessageBox::Yes)->click();
        else if (Antwort == u"Nein")
            Frage->button(QMessageBox::No)->click();
        else
            QTest::keyClick(Frage, Antwort == u"Esc" ? Qt::Key_Escape : Qt::Key_Return);
        // Set from inside the first handler so that it meets the second box, which cannot open
        // until this handler has returned and the question has ended. As it runs after the outer
        // handler is gone, it may refer to the test's locals but not to Frage.
        Beantworten(this, [&](QWidget* Zweites) {
            auto* Hinweis = qobject_cast<QMessageBox*>(Zweites);
            QVERIFY(Hinweis);
            Festhalten(Hinweis);
            QTest::keyClick(Hinweis, Qt::Key_Return);
        });
    });
    Eintrag("Laden")->trigger();

    QCOMPARE(Texte, QStringList({QStringLiteral("Die Datei „%1“ ist wohl UTF-8-kodiert. Als UTF-8 laden?").arg(Name),
                                 QStringLiteral("Die Datei „%1“ enthält ein Nullbyte; der Text endet dort.").arg(Name)}));
    QCOMPARE(Knoepfe, QStringList({"&Ja|&Nein", "OK"}));
    QCOMPARE(Vorgabe.front(), QStringLiteral("&Ja"));
    QCOMPARE(Symbole, QList<QMessageBox::Icon>({QMessageBox::Question, QMessageBox::Information}));
    QCOMPARE(Box("Eingabe")->toPlainText(), Eingabe);
}

QTEST_MAIN(MatrixverMeldungenTest)
#include "MatrixverMeldungenTest.moc"
