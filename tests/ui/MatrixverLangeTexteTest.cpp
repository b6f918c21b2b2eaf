// SPDX-License-Identifier: GPL-3.0-or-later
// The window answers while Laden, Start and Speichern work on a text of
// megabytes: its timers run, it repaints, and a close ends the work as the
// program promises, without a half result in a box.

#include "MatrixverTestbasis.h"

#include "ui/Cp1252Textfeld.h"
#include "core/MatrixAufbau.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <iterator>
#include <random>
#include <string>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// 8 MiB of capitals in lines of 60: long enough for the work to take a
// while, far from the boxes' capacity.
const std::string& Grosstext()
{
    static const std::string Text = [] {
        std::mt19937 Zufall(26);
        std::string t;
        for (int z = 0; z < (8 << 20) / 61; ++z) {
            for (int i = 0; i < 60; ++i)
                t.push_back(static_cast<char>('A' + Zufall() % 26));
            t.push_back('\n');
        }
        return t;
    }();
    return Text;
}

std::string Verschluesselt(const std::string& Text)
{
    Zeichentafel Tafel;
    Quadratschrift::MatrixAufbauen(Tafel, Alphabetmodus::Standardmatrix, [] { return std::string(); });
    return NachrichtBearbeiten(Text, Tafel, Alphabetmodus::Standardmatrix, Richtung::Codieren);
}

// Some of the commands that are off while the work runs.
constexpr const char* Gesperrte[] = {"Laden",      "Speichern",      "Start", "Standardalphabet",
                                     "decodieren", "QuadratKnacken", "Tips"};

// Counts the paint events the window's widgets get while it is on.
class Malzaehler : public QObject {
public:
    bool An = false;
    int Anzahl = 0;

protected:
    bool eventFilter(QObject* Ziel, QEvent* Ereignis) override
    {
        if (An && Ereignis->type() == QEvent::Paint)
            ++Anzahl;
        return QObject::eventFilter(Ziel, Ereignis);
    }
};

} // namespace

class MatrixverLangeTexteTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void AntwortetWaehrend_data();
    void AntwortetWaehrend();
    void SchliessenWaehrend_data();
    void SchliessenWaehrend();
    void SchliessenWaehrendMisslungenemSpeichern();

private:
    Cp1252Textfeld* Feld(const char* Name) const { return qobject_cast<Cp1252Textfeld*>(Box(Name)); }
    // Lays out what the command needs: the file Laden reads, the input of
    // Start, the output Speichern writes.
    void Vorbereiten(const QString& Befehl);
    // Triggers the command; a timer that the event loop runs calls Dabei
    // once while the command works. Whether it came to that.
    bool Waehrend(const QString& Befehl, const std::function<void()>& Dabei);
    QString Datei(const char* Name) const { return Ordner->filePath(QString::fromLatin1(Name)); }
};

void MatrixverLangeTexteTest::Vorbereiten(const QString& Befehl)
{
    Box("Ausgabe")->setPlainText(QStringLiteral("alter Inhalt"));
    if (Befehl == u"Laden") {
        Schreiben(Datei("gross.txt"), QByteArray::fromStdString(TextZuDatei(Grosstext())));
        Antworten->Dateiantworten = {Datei("gross.txt")};
    } else if (Befehl == u"Start") {
        Feld("Eingabe")->Cp1252TextSetzen(Grosstext());
    } else {
        Feld("Ausgabe")->Cp1252TextSetzen(Grosstext());
        Antworten->Dateiantworten = {Datei("aus.txt")};
    }
}

bool MatrixverLangeTexteTest::Waehrend(const QString& Befehl, const std::function<void()>& Dabei)
{
    bool Drin = false;
    bool Gerufen = false;
    QTimer Zeitgeber;
    Zeitgeber.setInterval(0);
    connect(&Zeitgeber, &QTimer::timeout, this, [&] {
        if (Drin && !Gerufen) {
            Gerufen = true;
            Dabei();
        }
    });
    Zeitgeber.start();
    Drin = true;
    Eintrag(Befehl.toLatin1().constData())->trigger();
    Drin = false;
    return Gerufen;
}

void MatrixverLangeTexteTest::AntwortetWaehrend_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<QString>("Box");
    QTest::newRow("Laden") << "Laden" << "Eingabe";
    QTest::newRow("Start") << "Start" << "Ausgabe";
    QTest::newRow("Speichern") << "Speichern" << "Ausgabe";
}

// While the command works the window repaints; the commands that would
// conflict are off, the boxes take no typing, and the box concerned says
// what runs. Afterwards all is as before, and the command's result whole.
void MatrixverLangeTexteTest::AntwortetWaehrend()
{
    QFETCH(QString, Befehl);
    QFETCH(QString, Box);
    Anzeigen();
    Vorbereiten(Befehl);
    Malzaehler Maler;
    const QList<QWidget*> Teile = Fenster->findChildren<QWidget*>();
    for (QWidget* Teil : Teile)
        Teil->installEventFilter(&Maler);
    QStringList Aus;
    bool Gesperrt = false;
    QString Hinweis;
    // A file dropped meanwhile, on the window or a box, is refused, not taken and passed over.
    Schreiben(Datei("abgelegt.txt"), QByteArrayLiteral("ABGELEGT\n"));
    const QList<QUrl> Abgelegt{QUrl::fromLocalFile(Datei("abgelegt.txt"))};
    QStringList Angenommen;
    const bool Gerufen = Waehrend(Befehl, [&] {
        if (Fallenlassen(Fenster.get(), Abgelegt))
            Angenommen << QStringLiteral("Fenster");
        for (const char* Name : {"Eingabe", "Ausgabe"})
            if (Fallenlassen(Feld(Name)->viewport(), Abgelegt))
                Angenommen << QString::fromLatin1(Name);
        for (const char* Name : Gesperrte)
            if (!Eintrag(Name)->isEnabled())
                Aus << QString::fromLatin1(Name);
        Gesperrt = Feld("Eingabe")->isReadOnly() && Feld("Ausgabe")->isReadOnly();
        const auto* Anzeige = Feld(Box.toLatin1().constData())->findChild<QLabel*>(QStringLiteral("Arbeitshinweis"));
        Hinweis = Anzeige && Anzeige->isVisible() ? Anzeige->text() : QString();
        Maler.An = true;
        Fenster->update();
    });
    Maler.An = false;
    QVERIFY2(Gerufen, "kein Zeitgeber lief, während der Befehl arbeitete");
    QVERIFY2(Maler.Anzahl > 0, "das Fenster malte nicht, während der Befehl arbeitete");
    QCOMPARE(Aus, QStringList(std::begin(Gesperrte), std::end(Gesperrte)));
    QVERIFY(Gesperrt);
    QVERIFY2(Hinweis.endsWith(u'…'), qPrintable(Hinweis));
    QCOMPARE(Angenommen, QStringList());

    for (const char* Name : Gesperrte)
        QVERIFY2(Eintrag(Name)->isEnabled(), Name);
    QVERIFY(!Feld("Eingabe")->isReadOnly() && !Feld("Ausgabe")->isReadOnly());
    QVERIFY(!Fenster->findChild<QLabel*>(QStringLiteral("Arbeitshinweis")));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (Befehl == u"Laden")
        QVERIFY(Feld("Eingabe")->Cp1252Text() == Grosstext());
    else if (Befehl == u"Start")
        QVERIFY(Feld("Ausgabe")->Cp1252Text() == Verschluesselt(Grosstext()));
    else
        QVERIFY(Lesen(Datei("aus.txt")).toStdString() == TextZuDatei(Grosstext()));
    QCOMPARE(Antworten->Fehlertexte, QStringList());
}

void MatrixverLangeTexteTest::SchliessenWaehrend_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<bool>("Ja");
    QTest::newRow("Laden, Ja") << "Laden" << true;
    QTest::newRow("Laden, Nein") << "Laden" << false;
    QTest::newRow("Start, Ja") << "Start" << true;
    QTest::newRow("Start, Nein") << "Start" << false;
    QTest::newRow("Speichern, Ja") << "Speichern" << true;
}

// The close box while the command works asks „Beenden?“ at once. Ja ends
// Laden and Start without their result: both boxes keep what they held, no
// half text. A save is finished whole. Nein lets the command end as ever.
void MatrixverLangeTexteTest::SchliessenWaehrend()
{
    QFETCH(QString, Befehl);
    QFETCH(bool, Ja);
    Anzeigen();
    Vorbereiten(Befehl);
    const std::string Eingabe = Feld("Eingabe")->Cp1252Text();
    Antworten->Beendenantworten = {Ja};
    QVERIFY2(Waehrend(Befehl, [&] { Fenster->close(); }), "der Befehl war zu Ende, bevor das Fenster schloss");
    QCOMPARE(Antworten->Beendenfragen, 1);
    QCOMPARE(Fenster->isVisible(), !Ja);
    QCOMPARE(Antworten->Fehlertexte, QStringList());
    if (Befehl == u"Speichern") {
        QVERIFY(Lesen(Datei("aus.txt")).toStdString() == TextZuDatei(Grosstext()));
    } else if (Ja) {
        QVERIFY(Feld("Eingabe")->Cp1252Text() == Eingabe);
        QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("alter Inhalt"));
    } else if (Befehl == u"Laden") {
        QVERIFY(Feld("Eingabe")->Cp1252Text() == Grosstext());
    } else {
        QVERIFY(Feld("Ausgabe")->Cp1252Text() == Verschluesselt(Grosstext()));
    }
}

// A save that fails while the confirmed close waits for it leaves the window
// open with its text, and says why: the program must not end with the text
// unsaved, nor go on without a window.
void MatrixverLangeTexteTest::SchliessenWaehrendMisslungenemSpeichern()
{
    Anzeigen();
    Vorbereiten(QStringLiteral("Speichern"));
    Antworten->Dateiantworten = {Datei("fehlt/aus.txt")};
    Antworten->Beendenantworten = {true};
    QVERIFY2(Waehrend(QStringLiteral("Speichern"), [&] { Fenster->close(); }),
             "der Befehl war zu Ende, bevor das Fenster schloss");
    QCOMPARE(Antworten->Beendenfragen, 1);
    QCOMPARE(Antworten->Fehlertexte.size(), 1);
    QVERIFY(Fenster->isVisible());
    QVERIFY(Feld("Ausgabe")->Cp1252Text() == Grosstext());
    // The next close asks again and ends as ever.
    Antworten->Beendenantworten = {true};
    Fenster->close();
    QCOMPARE(Antworten->Beendenfragen, 2);
    QVERIFY(!Fenster->isVisible());
}

QTEST_MAIN(MatrixverLangeTexteTest)
#include "MatrixverLangeTexteTest.moc"
