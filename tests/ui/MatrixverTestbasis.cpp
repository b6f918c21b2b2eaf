// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatrixverTestbasis.h"

#include "ui/Cp1252Text.h"
#include "core/MatrixAufbau.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Answers the window's dialogs from queues and supplies the functions that feed the window and
// read it back. Each question put to Vorgaben is recorded and then goes through Nehmen, which
// takes a queued answer, opens the real dialog or counts the question as unexpected. A null
// QString carries a cancel through the queue and becomes nullopt here. init hands the Vorgaben to
// a new window and keeps a raw pointer to it, which cleanup must read before the window goes.
// Gitter and Erwartet give table and core square the same row strings, so the two can be compared
// directly.
std::optional<QString> Text(const QString& Antwort)
{
    return Antwort.isNull() ? std::nullopt : std::optional<QString>(Antwort);
}

} // namespace

// A queued answer wins even when EchteDialoge is set. An unexpected question still gets T{}, so
// the test can run on: a null QString or null word reads as cancelled, a bool as false. The count
// then fails the test in cleanup.
template <class T, class Echt>
T Vorgaben::Nehmen(std::deque<T>& Antworten, Echt&& Frage)
{
    if (Antworten.empty()) {
        if (EchteDialoge)
            return Frage();
        ++Unerwartet;
        return T{};
    }
    T Antwort = Antworten.front();
    Antworten.pop_front();
    return Antwort;
}

// The callback runs before the queue is looked at, so it can still push the answer to this very
// question. A cancel in the real dialog passes through Nehmen as a null QString and leaves as
// nullopt again.
std::optional<QString> Vorgaben::Schluessel(QWidget* Fenster)
{
    ++Schluesselfragen;
    if (BeiSchluesselfrage)
        BeiSchluesselfrage();
    return Text(Nehmen(Schluesselantworten, [&] { return Standarddialoge::Schluessel(Fenster).value_or(QString()); }));
}

std::optional<Wortwahl> Vorgaben::Schluesselwort(QWidget* Fenster, const Wortwahl& Vorgabe)
{
    Wortvorgaben << Vorgabe;
    Wortwahl Antwort = Nehmen(Wortantworten, [&] {
        return Standarddialoge::Schluesselwort(Fenster, Vorgabe).value_or(Wortwahl{});
    });
    // Only a null word cancels; an empty one goes through as an answer, with its alphabet.
    if (Antwort.Wort.isNull())
        return std::nullopt;
    return Antwort;
}

bool Vorgaben::BeendenBestaetigt(QWidget* Fenster)
{
    ++Beendenfragen;
    return Nehmen(Beendenantworten, [&] { return Standarddialoge::BeendenBestaetigt(Fenster); });
}

std::optional<QString> Vorgaben::Datei(QFileDialog& Dialog)
{
    ++Dateifragen;
    return Text(Nehmen(Dateiantworten, [&] { return Standarddialoge::Datei(Dialog).value_or(QString()); }));
}

void Vorgaben::Fehler(QWidget* Fenster, const QString& Titel, const QString& Text)
{
    Fehlertitel << Titel;
    Fehlertexte << Text;
    // Noted before a real dialog can open, so it tells the cursor at the moment of the report.
    // Reports take no answer and never raise Unerwartet; a test that expects none must look at
    // Fehlertexte itself.
    SanduhrBeiFehler << (QApplication::overrideCursor() != nullptr);
    if (EchteDialoge)
        Standarddialoge::Fehler(Fenster, Titel, Text);
}

bool Vorgaben::Frage(QWidget* Fenster, const QString& Titel, const QString& Text)
{
    Fragetexte << Text;
    return Nehmen(Frageantworten, [&] { return Standarddialoge::Frage(Fenster, Titel, Text); });
}

void Vorgaben::Hinweis(QWidget* Fenster, const QString& Titel, const QString& Text)
{
    Hinweistexte << Text;
    if (EchteDialoge)
        Standarddialoge::Hinweis(Fenster, Titel, Text);
}

void Matrixvertest::initTestCase()
{
    // Run once more by ctest with Qt's translations out of reach
    // (OhneUebersetzung.sh): the program's own texts must stand all the same.
    if (qEnvironmentVariableIsSet("QUADRATSCHRIFT_OHNE_QT_TEXTE")) {
        QVERIFY(!QtUebersetzungLaden(QtTexte));
    } else {
        QVERIFY(QtUebersetzungLaden(QtTexte));
        // installTranslator takes no ownership; QtTexte is a member so that it outlives the single
        // test functions.
        QApplication::installTranslator(&QtTexte);
    }
    // cleanup destroys the window after each test function, and the application has to live on for
    // the next one.
    QApplication::setQuitOnLastWindowClosed(false);
}

void Matrixvertest::init()
{
    Fenster = std::make_unique<TMatrixcode>();
    auto Neue = std::make_unique<Vorgaben>();
    // The pointer is taken before the move empties Neue; it is valid only as long as the window
    // holds the object.
    Antworten = Neue.get();
    Fenster->DialogeSetzen(std::move(Neue));
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
}

void Matrixvertest::cleanup()
{
    // Read first, since Antworten dangles once the window is gone. The comparison comes last
    // because a failing QCOMPARE returns at once and would skip the two resets.
    const int Unerwartet = Antworten->Unerwartet;
    Fenster.reset();
    Ordner.reset();
    QCOMPARE(Unerwartet, 0);
}

QAction* Matrixvertest::Eintrag(const char* Name) const
{
    // Searches all descendants by object name and gives null for an unknown one, so a caller that
    // goes straight on with -> needs the exact name.
    return Fenster->findChild<QAction*>(QString::fromLatin1(Name));
}

QPlainTextEdit* Matrixvertest::Box(const char* Name) const
{
    return Fenster->findChild<QPlainTextEdit*>(QString::fromLatin1(Name));
}

QTableWidget* Matrixvertest::Matrix() const
{
    return Fenster->findChild<QTableWidget*>(QStringLiteral("Matrix"));
}

void Matrixvertest::Anzeigen()
{
    Fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(Fenster.get()));
    // Without a window manager nobody else gives the window the focus.
    Fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
}

QString Berichtstitel()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QStringList Gitter(const QTableWidget* Matrix)
{
    QStringList Zeilen;
    for (int r = 0; r < Matrix->rowCount(); ++r) {
        QString Zeile;
        for (int c = 0; c < Matrix->columnCount(); ++c) {
            const QTableWidgetItem* Zelle = Matrix->item(r, c);
            // A cell without an item adds nothing, so a gap shows up as a shorter row string.
            Zeile += Zelle ? Zelle->text() : QString();
        }
        Zeilen << Zeile;
    }
    return Zeilen;
}

// Reads the square with its display size, the same shape as the table, and turns each row from
// Windows-1252 bytes into a QString in one go.
QStringList Erwartet(const Zeichentafel& Tafel)
{
    QStringList Zeilen;
    for (int r = 0; r < Tafel.Anzeigegroesse(); ++r) {
        std::string Zeile;
        for (int c = 0; c < Tafel.Anzeigegroesse(); ++c)
            Zeile.push_back(Tafel.Zelle(r, c));
        Zeilen << Cp1252ZuQString(Zeile);
    }
    return Zeilen;
}

Zeichentafel Gebaut(Alphabetmodus Modus, const std::string& Schluessel)
{
    Zeichentafel Tafel;
    // The lambda stands in for the key prompt, so the square is built without a window.
    Quadratschrift::MatrixAufbauen(Tafel, Modus, [&] { return Schluessel; });
    return Tafel;
}

QString Umgewandelt(const QString& Eingabe, const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d)
{
    const std::string Text = QStringZuCp1252(Eingabe);
    std::string Ausgabe;
    // Works line by line and ends each line with '\n', the last one too. The final argument of
    // ZeileUmwandeln is true only when deciphering.
    for (const std::string_view Zeile : TextZuZeilen(Text))
        Ausgabe += ZeileUmwandeln(Zeile, Tafel, Modus, d, d == Richtung::Decodieren) + '\n';
    return Cp1252ZuQString(Ausgabe);
}

QByteArray Dateiinhalt(const QString& Text)
{
    // Expects bare '\n' as a text box gives it: "AB\n" becomes the four bytes "AB\r\n". A CR
    // already in the text would be doubled.
    return QByteArray::fromStdString(QStringZuCp1252(Text)).replace('\n', "\r\n");
}

QByteArray Lesen(const QString& Name)
{
    QFile Datei(Name);
    // The marker keeps a missing file apart from an empty one. Without the Text flag CR LF reaches
    // the caller unchanged.
    return Datei.open(QIODevice::ReadOnly) ? Datei.readAll() : QByteArray("(fehlt)");
}

void Schreiben(const QString& Name, const QByteArray& Inhalt)
{
    QFile Datei(Name);
    QVERIFY(Datei.open(QIODevice::WriteOnly));
    // WriteOnly replaces an existing file. The QFile destructor closes it and writes out what is
    // buffered.
    QCOMPARE(Datei.write(Inhalt), Inhalt.size());
}

bool Fallenlassen(QWidget* Ziel, const QList<QUrl>& Adressen, const QString& Text)
{
    QMimeData Daten;
    if (!Adressen.isEmpty())
        Daten.setUrls(Adressen);
    if (!Text.isEmpty())
        Daten.setText(Text);
    const QPoint Ort = Ziel->rect().center();
    QDragEnterEvent Betreten(Ort, Qt::CopyAction | Qt::LinkAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &Betreten);
    // A refused enter ends the drag, as no drop would follow it. The answer to the move is not
    // looked at; the result is that of the drop.
    if (!Betreten.isAccepted())
        return false;
    QDragMoveEvent Bewegen(Ort, Qt::CopyAction | Qt::LinkAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &Bewegen);
    QDropEvent Loslassen(Ort, Qt::CopyAction | Qt::LinkAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &Loslassen);
    return Loslassen.isAccepted();
}

bool InBildschirmmitte(const QWidget* Dialog)
{
    const QPoint Abstand = Dialog->frameGeometry().center() - Dialog->screen()->availableGeometry().center();
    // center() rounds to whole pixels, hence the small tolerance: an offset of (1, 1) sums to 2
    // and passes, (2, 1) does not.
    return Abstand.manhattanLength() <= 2;
}

QStringList Knopftexte(QWidget* Dialog)
{
    QStringList Texte;
    // Works only while the dialog is shown, since isVisible is false for buttons of a closed one.
    // Sorting makes the list independent of the button order, which differs between platforms.
    for (const QPushButton* Knopf : Dialog->findChildren<QPushButton*>())
        if (Knopf->isVisible())
            Texte << Knopf->text();
    Texte.sort();
    return Texte;
}
