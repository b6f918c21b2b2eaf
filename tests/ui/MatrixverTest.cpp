// The main window driven as a user would: menu items triggered, text typed
// and pasted, files chosen. Most questions get canned answers through a
// Dialoge of the test's own; the tests named Echt... answer Qt's real dialogs.

#include "Cp1252Text.h"
#include "Dialoge.h"
#include "MatrixAufbau.h"
#include "Matrixver.h"
#include "Programmfehler.h"
#include "Textdateien.h"
#include "Textregeln.h"
#include "Zeichentafel.h"
#include "Zeilenumwandlung.h"

#include <QAction>
#include <QActionGroup>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <sys/stat.h>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Canned answers, taken in order; a null QString answers "cancelled". A
// question with no answer left counts as unexpected, unless the test asked for
// Qt's real dialogs.
class Vorgaben : public Standarddialoge {
public:
    // One queue for each kind of question. A test fills them by assignment, which also drops what
    // an earlier step left; Nehmen takes from the front, so the order of the answers must be the
    // order in which the window asks.
    std::deque<QString> Schluesselantworten;
    std::deque<bool> Beendenantworten;
    std::deque<QString> Dateiantworten;
    // Turns to Qt's dialogs just when the queue for a question is empty, so a test can mix both:
    // EchterFehlerbericht gives the file name from the queue and answers the real error box.
    // Fehler has no queue and looks at this flag alone.
    bool EchteDialoge = false;

    int Schluesselfragen = 0;
    int Beendenfragen = 0;
    int Dateifragen = 0;
    QList<bool> SanduhrBeiFehler;  // whether the busy cursor showed with each error report
    // Questions that found neither an answer nor real dialogs; cleanup fails the test if this
    // isn't 0.
    int Unerwartet = 0;
    // Runs before the answer is taken, while the window waits, so a test can record what the
    // window shows at that moment.
    std::function<void()> BeiSchluesselfrage;
    QStringList Fehlertitel;
    QStringList Fehlertexte;

    std::optional<QString> Schluessel(QWidget* Fenster) override
    {
        ++Schluesselfragen;
        if (BeiSchluesselfrage)
            BeiSchluesselfrage();
        // Real and canned answers meet as a QString: value_or turns a cancelled dialog into a null
        // string, and Text turns null back into nullopt. A string that is empty but not null stays
        // an answer, as with OK on an empty field.
        return Text(Nehmen(Schluesselantworten, [&] { return Standarddialoge::Schluessel(Fenster).value_or(QString()); }));
    }
    // The answer is a plain bool here, so an unexpected question gets T{}, which is false, and the
    // window is told No.
    bool BeendenBestaetigt(QWidget* Fenster) override
    {
        ++Beendenfragen;
        return Nehmen(Beendenantworten, [&] { return Standarddialoge::BeendenBestaetigt(Fenster); });
    }
    std::optional<QString> Datei(QFileDialog& Dialog) override
    {
        ++Dateifragen;
        return Text(Nehmen(Dateiantworten, [&] { return Standarddialoge::Datei(Dialog).value_or(QString()); }));
    }
    // A report isn't a question and doesn't count as unexpected; it shows in the lists, which the
    // tests compare. Everything is recorded before the real box opens, because that box holds up
    // this call until someone closes it.
    void Fehler(QWidget* Fenster, const QString& Titel, const QString& Text) override
    {
        Fehlertitel << Titel;
        Fehlertexte << Text;
        // An override cursor still set here means that the window reported the error while showing
        // itself as busy.
        SanduhrBeiFehler << (QApplication::overrideCursor() != nullptr);
        if (EchteDialoge)
            Standarddialoge::Fehler(Fenster, Titel, Text);
    }

private:
    static std::optional<QString> Text(const QString& Antwort)
    {
        return Antwort.isNull() ? std::nullopt : std::optional<QString>(Antwort);
    }

    // Frage is called just when the queue is empty and real dialogs are on. Otherwise an empty
    // queue is counted and answered with T{}, a null QString (cancelled) or false, so that the
    // window goes on and the failure shows in cleanup instead of a test that hangs.
    template <class T, class Echt>
    T Nehmen(std::deque<T>& Antworten, Echt&& Frage)
    {
        if (Antworten.empty()) {
            if (EchteDialoge)
                return Frage();
            ++Unerwartet;
            return T{};
        }
        // Copied before pop_front, which destroys the element that front refers to.
        T Antwort = Antworten.front();
        Antworten.pop_front();
        return Antwort;
    }
};

// Hands the next modal dialog to Antwort once it is shown; Antwort may open
// the way for the next one with another call.
void Beantworten(QObject* Kontext, const std::function<void(QWidget*)>& Antwort, int Versuche = 500)
{
    // Polls every 10 ms, with 500 further tries for about five seconds, and then gives up in
    // silence; the caller's variables stay empty and its comparisons fail. Call it before the
    // command that opens the dialog: that command blocks, and the timer fires in the dialog's own
    // event loop. The lambda copies Antwort, but what Antwort captures by reference must live
    // until it has run.
    QTimer::singleShot(10, Kontext, [=] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (Modal && Modal->isVisible())
            Antwort(Modal);
        else if (Versuche > 0)
            Beantworten(Kontext, Antwort, Versuche - 1);
    });
}

// The filter texts that a file dialog offers, and the one chosen.
QStringList Filtertexte(QFileDialog* Dialog)
{
    // The child names used here and below ("fileTypeCombo", "listView", "fileNameEdit") belong to
    // Qt's own file dialog; a platform's native dialog has no such children, and the lookup would
    // give null.
    const auto* Liste = Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QStringList Texte;
    for (int i = 0; i < Liste->count(); ++i)
        Texte << Liste->itemText(i);
    return Texte;
}

QString Filterwahl(QFileDialog* Dialog)
{
    return Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
}

// The names that the dialog lists in its folder.
QStringList Gelistet(QFileDialog* Dialog)
{
    const auto* Liste = Dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList Namen;
    const QAbstractItemModel* Modell = Liste->model();
    // Goes through the rows under the view's root index, the folder shown, after the dialog's
    // filter. Qt fills them in the background, so callers wait until the list is as long as they
    // expect; sorting makes the result independent of the order of arrival.
    for (int r = 0; r < Modell->rowCount(Liste->rootIndex()); ++r)
        Namen << Modell->index(r, 0, Liste->rootIndex()).data().toString();
    Namen.sort();
    return Namen;
}

// A drop of files or of text, from enter to drop, as the desktop sends it.
bool Fallenlassen(QWidget* Ziel, const QList<QUrl>& Adressen, const QString& Text = {})
{
    // Lives on the stack while three events point to it, which works because sendEvent returns
    // only after the event is handled.
    QMimeData Daten;
    if (!Adressen.isEmpty())
        Daten.setUrls(Adressen);
    if (!Text.isEmpty())
        Daten.setText(Text);
    const QPoint Ort = Ziel->rect().center();
    QDragEnterEvent Betreten(Ort, Qt::CopyAction | Qt::LinkAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &Betreten);
    // A target that refuses the enter event gets no move and no drop, as in a real drag, and the
    // caller sees false.
    if (!Betreten.isAccepted())
        return false;
    QDragMoveEvent Bewegen(Ort, Qt::CopyAction | Qt::LinkAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &Bewegen);
    QDropEvent Loslassen(Ort, Qt::CopyAction | Qt::LinkAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &Loslassen);
    return Loslassen.isAccepted();
}

// Whether the dialog stands in the middle of its screen.
bool InBildschirmmitte(const QWidget* Dialog)
{
    // Frame included, and with a tolerance for halves lost in rounding: one pixel off in both
    // directions still passes (1 + 1 = 2), two across and one down doesn't (3).
    const QPoint Abstand = Dialog->frameGeometry().center() - Dialog->screen()->availableGeometry().center();
    return Abstand.manhattanLength() <= 2;
}

QStringList Knopftexte(QWidget* Dialog)
{
    QStringList Texte;
    // Hidden buttons don't count, and sorting takes out the order in which a desktop lays out the
    // buttons. The texts keep their "&", as in "&Ja".
    for (const QPushButton* Knopf : Dialog->findChildren<QPushButton*>())
        if (Knopf->isVisible())
            Texte << Knopf->text();
    Texte.sort();
    return Texte;
}

// Typed key by key; QTest::keyClicks takes only ASCII.
void Tippen(QWidget* Feld, const QString& Text)
{
    for (const QChar Zeichen : Text) {
        QKeyEvent Druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Zeichen));
        QApplication::sendEvent(Feld, &Druck);
        QKeyEvent Loslassen(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(Zeichen));
        QApplication::sendEvent(Feld, &Loslassen);
    }
}

QByteArray Lesen(const QString& Name)
{
    QFile Datei(Name);
    // "(fehlt)" keeps a file that can't be opened apart from an empty one, which reads as "".
    return Datei.open(QIODevice::ReadOnly) ? Datei.readAll() : QByteArray("(fehlt)");
}

void Schreiben(const QString& Name, const QByteArray& Inhalt)
{
    QFile Datei(Name);
    // QVERIFY and QCOMPARE leave this helper, not the test that calls it: a failed write marks the
    // test as failed, but its next lines still run. The file is opened without text conversion, so
    // CR and LF land as given.
    QVERIFY(Datei.open(QIODevice::WriteOnly));
    QCOMPARE(Datei.write(Inhalt), Inhalt.size());
}

// Every extended attribute, the access list among them.
std::map<std::string, std::string> Attribute(const QString& Name)
{
    const QByteArray Pfad = QFile::encodeName(Name);
    std::map<std::string, std::string> Ergebnis;
    std::string Liste(65536, '\0');
    // listxattr fills the buffer with names that each end in a zero byte. The loop jumps from one
    // to the next: "user.notiz" has its zero at 10, so the next name starts at 11. With n at 0 or
    // -1 there is nothing to walk and the map stays empty.
    const ssize_t n = ::listxattr(Pfad.constData(), Liste.data(), Liste.size());
    for (std::size_t i = 0; n > 0 && i < static_cast<std::size_t>(n); i = Liste.find('\0', i) + 1) {
        std::string Wert(65536, '\0');
        const ssize_t w = ::getxattr(Pfad.constData(), Liste.c_str() + i, Wert.data(), Wert.size());
        // An attribute that can't be read stays in the map with an empty value, so its name still
        // takes part in the comparison.
        Wert.resize(w > 0 ? static_cast<std::size_t>(w) : 0);
        Ergebnis[Liste.c_str() + i] = Wert;
    }
    return Ergebnis;
}

struct stat Info(const QString& Name)
{
    // Set to zero first, so that a failing stat gives zeros and not chance values. stat follows a
    // link to its target.
    struct stat i {};
    ::stat(QFile::encodeName(Name).constData(), &i);
    return i;
}

// The grid's cells, row by row.
QStringList Gitter(const QTableWidget* Matrix)
{
    QStringList Zeilen;
    for (int r = 0; r < Matrix->rowCount(); ++r) {
        QString Zeile;
        for (int c = 0; c < Matrix->columnCount(); ++c) {
            const QTableWidgetItem* Zelle = Matrix->item(r, c);
            // A cell without an item adds nothing, so a grid emptied to 12 x 12 reads as twelve
            // empty strings.
            Zeile += Zelle ? Zelle->text() : QString();
        }
        Zeilen << Zeile;
    }
    return Zeilen;
}

QStringList Erwartet(const Zeichentafel& Tafel)
{
    // The same form as Gitter, but read from the square: a test compares the two lists to see that
    // the grid shows the square. The bytes of a row are gathered first and converted from codepage
    // 1252 at once.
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
    // Builds a square without the window, with the key handed over by the callback that asks for
    // it, so tests have something to hold the window's own square against.
    Zeichentafel Tafel;
    Quadratschrift::MatrixAufbauen(Tafel, Modus, [&] { return Schluessel; });
    return Tafel;
}

// The output that the rules give line by line, as an oracle for the window.
QString Umgewandelt(const QString& Eingabe, const Zeichentafel& Tafel, Alphabetmodus Modus, Richtung d)
{
    // Goes through codepage 1252, since the rules work on bytes. Each line gets a '\n', even a
    // last one that had none: "\nAB\nCDE" gives three lines and three line ends, while an empty
    // text gives no line and so an empty output.
    const std::string Text = QStringZuCp1252(Eingabe);
    std::string Ausgabe;
    for (const std::string_view Zeile : TextZuZeilen(Text))
        Ausgabe += ZeileUmwandeln(Zeile, Tafel, Modus, d, d == Richtung::Decodieren) + '\n';
    return Cp1252ZuQString(Ausgabe);
}

} // namespace

// Qt Test calls init and cleanup around every test function and every data row, so each row has a
// window, a set of answers and a folder of its own, and no row can rely on what another left. A
// slot ending in _data fills the table for the slot of the same name; QFETCH looks columns up by
// name and type.
class MatrixverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void Anfangszustand();
    void Steuerelemente_data();
    void Steuerelemente();
    void Menue_data();
    void Menue();
    void TabReihenfolge();
    void Zugriffstasten();

    void Alphabetwahl_data();
    void Alphabetwahl();
    void ErweitertUndZurueck();
    void EchteSchluesselabfrage_data();
    void EchteSchluesselabfrage();

    void Start_data();
    void Start();
    void HinUndZurueck();
    void WechselLaesstTexte();
    void FremdeZeichen_data();
    void FremdeZeichen();

    void EchteSchliessbestaetigung_data();
    void EchteSchliessbestaetigung();
    void Sitzungsende_data();
    void Sitzungsende();
    void Hilfefenster();

    void Programmtitel_data();
    void Programmtitel();
    void MitPunkt_data();
    void MitPunkt();
    void EchterFehlerbericht();

    void Laden_data();
    void Laden();
    void Speichern_data();
    void Speichern();
    void SpeichernBehaeltDieDatei();
    void Dateifehler_data();
    void Dateifehler();
    void Kapazitaet();
    void EchteDateidialoge();
    void Vorschlagsliste();
    void FremdeEinstellungen();
    void OhneEndung_data();
    void OhneEndung();
    void KeineGewoehnlicheDatei_data();
    void KeineGewoehnlicheDatei();
    void Sanduhr();
    void Ablegen_data();
    void Ablegen();
    void TextAblegen();
    void Tastenkuerzel();
    void Zellraster();
    void Bildlaufecke();
    void VollePlatte();
    void OhneRechte_data();
    void OhneRechte();
    void OhneRechteFesterOrdner();

private:
    // Finds a menu item by its object name. An unknown name gives null, and callers use the result
    // at once, so the name must exist in the window.
    QAction* Eintrag(const char* Name) const { return Fenster->findChild<QAction*>(QString::fromLatin1(Name)); }
    QPlainTextEdit* Box(const char* Name) const
    {
        return Fenster->findChild<QPlainTextEdit*>(QString::fromLatin1(Name));
    }
    QTableWidget* Matrix() const { return Fenster->findChild<QTableWidget*>(QStringLiteral("Matrix")); }
    void Anzeigen();

    // Has to live as long as it is installed in the application, so it belongs to the test object
    // and not to initTestCase.
    QTranslator QtTexte;
    std::unique_ptr<TMatrixcode> Fenster;
    // Points into the object that Fenster owns after init; it is dead as soon as Fenster is reset.
    Vorgaben* Antworten = nullptr;
    std::unique_ptr<QTemporaryDir> Ordner;
};

void MatrixverTest::initTestCase()
{
    // Run once more by ctest with Qt's translations out of reach
    // (OhneUebersetzung.sh): the program's own texts must stand all the same.
    if (qEnvironmentVariableIsSet("QUADRATSCHRIFT_OHNE_QT_TEXTE")) {
        QVERIFY(!QtUebersetzungLaden(QtTexte));
    } else {
        QVERIFY(QtUebersetzungLaden(QtTexte));
        QApplication::installTranslator(&QtTexte);
    }
    // Tests close the main window and dialogs; without this the last one to close would ask the
    // application to quit and disturb the event loops of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
}

void MatrixverTest::init()
{
    Fenster = std::make_unique<TMatrixcode>();
    // The address is taken before the move; moving the unique_ptr hands over ownership but leaves
    // the object where it is, so Antworten stays valid.
    auto Neue = std::make_unique<Vorgaben>();
    Antworten = Neue.get();
    Fenster->DialogeSetzen(std::move(Neue));
    // A fresh folder for each row: several tests compare its whole listing, which also shows stray
    // temporary files.
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
}

void MatrixverTest::cleanup()
{
    // Read before the window goes, since its dialogs go with it. The comparison stands last
    // because a failing QCOMPARE returns at once and would leave window and folder standing.
    const int Unerwartet = Antworten->Unerwartet;
    Fenster.reset();
    Ordner.reset();
    QCOMPARE(Unerwartet, 0);
}

void MatrixverTest::Anzeigen()
{
    // Needed by tests that use focus, key presses or isVisible. A QVERIFY that fails here leaves
    // just this helper; the test is marked as failed and goes on.
    Fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(Fenster.get()));
    // Without a window manager nobody else gives the window the focus.
    Fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
}

void MatrixverTest::Anfangszustand()
{
    QCOMPARE(Fenster->windowTitle(), QStringLiteral("Quadratschrift"));
    QCOMPARE(Matrix()->rowCount(), 7);
    QCOMPARE(Matrix()->columnCount(), 7);
    QCOMPARE(Gitter(Matrix()).join(QString()), QString::fromLatin1(Standardtafel));
    QCOMPARE(Gitter(Matrix()).join(QString()).count(u'*'), 4);
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
    // Two blocks for one line of text: the line end opens a second, empty paragraph.
    QCOMPARE(Box("Eingabe")->document()->blockCount(), 2);
    QVERIFY(Box("Ausgabe")->toPlainText().isEmpty());
    QCOMPARE(Antworten->Schluesselfragen, 0);
    QVERIFY(!(Fenster->windowFlags() & Qt::WindowMaximizeButtonHint));
    Anzeigen();
    QCOMPARE(Fenster->centralWidget()->size(), QSize(702, 465));
    QCOMPARE(Fenster->centralWidget()->palette().color(QPalette::Window), QColor(0, 128, 0));
}

void MatrixverTest::Steuerelemente_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QRect>("Platz");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QColor>("Farbe");
    QTest::addColumn<int>("Pixel");
    QTest::addColumn<bool>("Fett");
    QTest::addColumn<QString>("Familie");

    // An invalid colour marks the rows without one; Farbe is compared for labels alone. The -1 in
    // the first row is what pixelSize gives for a font whose size was set in points.
    const QColor Keine;
    QTest::newRow("Matrix") << "Matrix" << QRect(16, 64, 257, 257) << QString() << Keine << -1 << true
                            << "MS Sans Serif";
    QTest::newRow("MatrixKopfzeile") << "MatrixKopfzeile" << QRect(71, 20, 138, 28) << "Deine Matrix"
                                     << QColor(255, 0, 0) << 19 << true << "Kids";
    QTest::newRow("Eingabe") << "Eingabe" << QRect(344, 39, 345, 189) << QString() << Keine << 13 << false
                             << "Times New Roman";
    QTest::newRow("Ausgabe") << "Ausgabe" << QRect(344, 267, 353, 189) << QString() << Keine << 13 << false
                             << "Times New Roman";
    QTest::newRow("EingabeKopfzeile") << "EingabeKopfzeile" << QRect(464, 11, 82, 28) << "Eingabe"
                                      << QColor(0, 128, 128) << 19 << true << "MS Sans Serif";
    QTest::newRow("AusgabeKopfzeile") << "AusgabeKopfzeile" << QRect(479, 235, 80, 28) << "Ausgabe"
                                      << QColor(0, 0, 255) << 19 << false << "MS Sans Serif";
}

void MatrixverTest::Steuerelemente()
{
    QFETCH(QString, Name);
    QFETCH(QRect, Platz);
    QFETCH(QString, Text);
    QFETCH(QColor, Farbe);
    QFETCH(int, Pixel);
    QFETCH(bool, Fett);
    QFETCH(QString, Familie);

    auto* Element = Fenster->findChild<QWidget*>(Name);
    QVERIFY(Element);
    QCOMPARE(Element->geometry(), Platz);
    QCOMPARE(Element->font().pixelSize(), Pixel);
    QCOMPARE(Element->font().bold(), Fett);
    // The first family is the one asked for, not the face that the system puts in its place, so
    // the test doesn't need these fonts installed.
    QCOMPARE(Element->font().families().value(0), Familie);
    if (auto* Zeile = qobject_cast<QLabel*>(Element)) {
        QCOMPARE(Zeile->text(), Text);
        // Centred over its box, whatever the stand-in face's width.
        QVERIFY(Zeile->alignment().testFlag(Qt::AlignHCenter));
        QCOMPARE(Zeile->palette().color(QPalette::WindowText), Farbe);
        QCOMPARE(Zeile->focusPolicy(), Qt::NoFocus);
    }
    if (auto* Textbox = qobject_cast<QPlainTextEdit*>(Element)) {
        QCOMPARE(Textbox->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!Textbox->isReadOnly());
    }
}

void MatrixverTest::Menue_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Menue");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("Auswahl");
    QTest::addColumn<bool>("Gesetzt");

    // Menue names the widget that must list the item. "Start" is in MainMenu itself, so it acts at
    // once from the bar instead of opening a menu. Auswahl marks the items that can be ticked,
    // Gesetzt the ones ticked at the start.
    QTest::newRow("Laden") << "Laden" << "Datei" << "&Laden" << false << false;
    QTest::newRow("Speichern") << "Speichern" << "Datei" << "&Speichern" << false << false;
    QTest::newRow("Beenden") << "Beenden" << "Datei" << "&Beenden" << false << false;
    QTest::newRow("Standardmatrix") << "Standardmatrix" << "Alphabet" << "&Standardmatrix" << true << true;
    QTest::newRow("Standardalphabet") << "Standardalphabet" << "Alphabet" << "S&tandardalphabet" << true << false;
    QTest::newRow("erweitertesAlphabet") << "erweitertesAlphabet" << "Alphabet" << "&erweitertes Alphabet" << true
                                         << false;
    QTest::newRow("codieren") << "codieren" << "Nachricht" << "&codieren" << true << true;
    QTest::newRow("decodieren") << "decodieren" << "Nachricht" << "&decodieren" << true << false;
    QTest::newRow("Start") << "Start" << "MainMenu" << "&Start" << false << false;
    QTest::newRow("Tips") << "Tips" << "Hilfe" << "&Tips" << false << false;
    QTest::newRow("Info") << "Info" << "Hilfe" << "&Info" << false << false;
}

void MatrixverTest::Menue()
{
    QFETCH(QString, Name);
    QFETCH(QString, Menue);
    QFETCH(QString, Text);
    QFETCH(bool, Auswahl);
    QFETCH(bool, Gesetzt);

    auto* Aktion = Fenster->findChild<QAction*>(Name);
    QVERIFY(Aktion);
    QCOMPARE(Aktion->text(), Text);
    QCOMPARE(Aktion->isCheckable(), Auswahl);
    QCOMPARE(Aktion->isChecked(), Gesetzt);
    // Items that can be ticked and items in a group must be the same ones; the policy is checked
    // for those alone, since the others have no group to ask.
    QCOMPARE(Aktion->actionGroup() != nullptr, Auswahl);
    if (Auswahl)
        QCOMPARE(Aktion->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    auto* Ort = Fenster->findChild<QWidget*>(Menue);
    QVERIFY(Ort);
    QVERIFY(Ort->actions().contains(Aktion));

    const QStringList Leiste = {"&Datei", "&Alphabet", "&Nachricht", "&Start", "&Hilfe"};
    QStringList Gefunden;
    for (const QAction* Oben : Fenster->menuBar()->actions())
        Gefunden << Oben->text();
    QCOMPARE(Gefunden, Leiste);
}

void MatrixverTest::TabReihenfolge()
{
    Anzeigen();
    Matrix()->setFocus();
    // Each Tab goes to the widget that has the focus by then, so the list is a walk: from Matrix
    // to both boxes, back to Matrix and once more to Eingabe, which closes the circle.
    const QList<QWidget*> Reihe = {Box("Eingabe"), Box("Ausgabe"), Matrix(), Box("Eingabe")};
    for (QWidget* Naechstes : Reihe) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Naechstes);
    }
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));  // no tab typed
}

void MatrixverTest::Zugriffstasten()
{
    Anzeigen();
    // For the one question that Standardalphabet asks. Its key is T ("S&tandardalphabet"), because
    // S in the same menu is Standardmatrix's.
    Antworten->Schluesselantworten = {QStringLiteral("5")};
    QTest::keyClick(Fenster.get(), Qt::Key_A, Qt::AltModifier);
    auto* Menue = Fenster->findChild<QMenu*>(QStringLiteral("Alphabet"));
    QTRY_VERIFY(Menue->isVisible());
    QTest::keyClick(Menue, Qt::Key_T);
    QTRY_VERIFY(Eintrag("Standardalphabet")->isChecked());
    QCOMPARE(Antworten->Schluesselfragen, 1);

    QTest::keyClick(Fenster.get(), Qt::Key_S, Qt::AltModifier);  // Start, straight from the menu bar
    QTRY_COMPARE(Box("Ausgabe")->document()->blockCount(), 2);
}

void MatrixverTest::Alphabetwahl_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Modus");
    QTest::addColumn<QString>("Antwort");  // null: Abbrechen
    QTest::addColumn<QString>("Schluessel");  // the key the square must come from

    const auto Standard = int(Alphabetmodus::Standardalphabet);
    const auto Erweitert = int(Alphabetmodus::ErweitertesAlphabet);
    // A null string, which Vorgaben::Text turns into "cancelled"; the QString("...") in the other
    // rows is an answer.
    const QString Abbrechen;
    // Key 4711 is the fallback for a cancelled question and for text that isn't accepted as a
    // number, such as "12 " with its trailing blank. "$FFFFFFFF" is hexadecimal and must give the
    // same square as -1, its value as a signed 32-bit number.
    QTest::newRow("Standardalphabet OK") << "Standardalphabet" << Standard << QString("1234") << "1234";
    QTest::newRow("Standardalphabet Abbrechen") << "Standardalphabet" << Standard << Abbrechen << "4711";
    QTest::newRow("Standardalphabet ungültig") << "Standardalphabet" << Standard << QString("12 ")
                                               << "4711";
    QTest::newRow("erweitert OK hexadezimal") << "erweitertesAlphabet" << Erweitert
                                              << QString("$FFFFFFFF") << "-1";
    QTest::newRow("erweitert Abbrechen") << "erweitertesAlphabet" << Erweitert << Abbrechen << "4711";
    QTest::newRow("erweitert ungültig") << "erweitertesAlphabet" << Erweitert << QString("x") << "4711";
}

void MatrixverTest::Alphabetwahl()
{
    QFETCH(QString, Name);
    QFETCH(int, Modus);
    QFETCH(QString, Antwort);
    QFETCH(QString, Schluessel);

    Antworten->Schluesselantworten = {Antwort};
    QStringList GitterBeiFrage;
    // Called while the question is open, so it catches the state between emptying the old grid and
    // drawing the new one.
    Antworten->BeiSchluesselfrage = [&] { GitterBeiFrage = Gitter(Matrix()); };
    Fenster->findChild<QAction*>(Name)->trigger();

    QCOMPARE(Antworten->Schluesselfragen, 1);
    // The grid is emptied, 12 x 12, before the key is asked for.
    QCOMPARE(GitterBeiFrage, QStringList(12, QString()));

    // The expected square is built apart from the window; the grid on screen and the square that
    // the window works with are then both checked, since one could be right and the other stale.
    const Zeichentafel Soll = Gebaut(Alphabetmodus(Modus), Schluessel.toStdString());
    QCOMPARE(Gitter(Matrix()), Erwartet(Soll));
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Soll));
    // Makes sure that the row can fail: if its key gave the same square as 4711, a window that
    // ignored the answer would pass.
    if (Schluessel != u"4711")
        QVERIFY(Erwartet(Soll) != Erwartet(Gebaut(Alphabetmodus(Modus), "4711")));

    for (const char* Anderes : {"Standardmatrix", "Standardalphabet", "erweitertesAlphabet"})
        QCOMPARE(Eintrag(Anderes)->isChecked(), Name == QLatin1String(Anderes));
    QVERIFY(Eintrag("codieren")->isChecked());
}

void MatrixverTest::ErweitertUndZurueck()
{
    // Three answers for three questions: two for the extended alphabet, the second time from the
    // item already ticked, and one for Standardalphabet. Standardmatrix at the end asks nothing,
    // so the count stays 3.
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
    QCOMPARE(Gitter(Matrix()), Zehn);

    Eintrag("Standardalphabet")->trigger();
    QCOMPARE(Gitter(Matrix()), Erwartet(Gebaut(Alphabetmodus::Standardalphabet, "7")));

    Eintrag("Standardmatrix")->trigger();
    QCOMPARE(Antworten->Schluesselfragen, 3);
    QCOMPARE(Matrix()->rowCount(), 7);
    QCOMPARE(Matrix()->columnCount(), 7);
    QCOMPARE(Gitter(Matrix()).join(QString()), QString::fromLatin1(Standardtafel));
    // Grown again, the grid has nothing left of the 12 x 12 square.
    Matrix()->setRowCount(12);
    Matrix()->setColumnCount(12);
    // Rows 7 to 11 are the five new ones; text in them would come from cells kept out of sight.
    QCOMPARE(Gitter(Matrix()).mid(7), QStringList(5, QString()));
}

void MatrixverTest::EchteSchluesselabfrage_data()
{
    QTest::addColumn<QString>("Getippt");
    QTest::addColumn<int>("Taste");  // 0: the button "Abbrechen"
    QTest::addColumn<QString>("Schluessel");

    // With nothing typed, Return confirms the default 4711. Esc and "Abbrechen" come after 1234
    // was typed, to show that the typed text is dropped.
    QTest::newRow("getippt und Enter") << "1234" << int(Qt::Key_Return) << "1234";
    QTest::newRow("nur Enter") << "" << int(Qt::Key_Return) << "4711";
    QTest::newRow("Esc") << "1234" << int(Qt::Key_Escape) << "4711";
    QTest::newRow("Abbrechen") << "1234" << 0 << "4711";
}

void MatrixverTest::EchteSchluesselabfrage()
{
    QFETCH(QString, Getippt);
    QFETCH(int, Taste);
    QFETCH(QString, Schluessel);

    Antworten->EchteDialoge = true;
    Fenster->move(0, 0);  // the prompt stands in the middle of the screen, not over the window
    // The dialog's state is copied out and compared after it has closed. A comparison failing
    // inside the lambda would leave only the lambda, with the dialog still open and trigger()
    // still waiting.
    QString Titel, Beschriftung, Vorgabe, Markiert;
    QStringList Knoepfe;
    int Hoechstlaenge = 0;
    bool Mittig = false;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Abfrage = qobject_cast<QInputDialog*>(Modal);
        QVERIFY(Abfrage);
        Mittig = InBildschirmmitte(Abfrage);
        auto* Feld = Abfrage->findChild<QLineEdit*>();
        Titel = Abfrage->windowTitle();
        Beschriftung = Abfrage->labelText();
        Vorgabe = Feld->text();
        Markiert = Feld->selectedText();
        Hoechstlaenge = Feld->maxLength();
        Knoepfe = Knopftexte(Abfrage);
        QTest::keyClicks(Feld, Getippt);  // replaces the selected default
        if (Taste)
            QTest::keyClick(Feld, Qt::Key(Taste));
        else
            Abfrage->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    // Returns only once the prompt is closed; the lambda set up above answers it from within.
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

void MatrixverTest::Start_data()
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

void MatrixverTest::Start()
{
    QFETCH(bool, Decodieren);
    QFETCH(QString, Eingabe);
    QFETCH(int, Zeilen);

    // The item for encoding is ticked at the start, so just the decoding row has to switch.
    if (Decodieren)
        Eintrag("decodieren")->trigger();
    Box("Eingabe")->setPlainText(Eingabe);
    Box("Ausgabe")->setPlainText(QStringLiteral("alter Inhalt"));
    Eintrag("Start")->trigger();

    const QString Ausgabe = Box("Ausgabe")->toPlainText();
    const Richtung d = Decodieren ? Richtung::Decodieren : Richtung::Codieren;
    // Tafelstand is the square that the window itself used, so this checks how the run applies it;
    // Alphabetwahl checks the square.
    QCOMPARE(Ausgabe, Umgewandelt(Eingabe, Fenster->Tafelstand(), Alphabetmodus::Standardmatrix, d));
    QCOMPARE(Ausgabe.count(u'\n'), Zeilen);
    // Written out as a check that doesn't lean on Umgewandelt: 22 letters and one line end make 23
    // characters.
    if (Eingabe.startsWith(u"TECHNISCHE"))
        QCOMPARE(Ausgabe.size(), 22 + 1);
    QVERIFY(Antworten->Fehlertexte.isEmpty());
}

void MatrixverTest::HinUndZurueck()
{
    Antworten->Schluesselantworten = {QStringLiteral("1234")};
    Eintrag("erweitertesAlphabet")->trigger();
    // Umlauts, lower case, blanks and "&" need the extended square, and the empty line must
    // survive both ways. The two lines with text have an even length (18 and 12), so each
    // character has a partner in its pair.
    const QString Klartext = QStringLiteral("Äpfel, Birnen & Öl\n\nzweite Zeile\n");
    Box("Eingabe")->setPlainText(Klartext);
    Eintrag("Start")->trigger();
    const QString Geheim = Box("Ausgabe")->toPlainText();
    QVERIFY(Geheim != Klartext);
    QCOMPARE(Geheim.count(u'\n'), 3);

    Box("Eingabe")->setPlainText(Geheim);
    // Switching to decoding doesn't rebuild the square; a new key question would find the queue
    // empty and count as unexpected.
    Eintrag("decodieren")->trigger();
    Eintrag("Start")->trigger();
    QCOMPARE(Box("Ausgabe")->toPlainText(), Klartext);
}

void MatrixverTest::WechselLaesstTexte()
{
    Eintrag("Start")->trigger();
    const QString Eingabe = Box("Eingabe")->toPlainText();
    const QString Ausgabe = Box("Ausgabe")->toPlainText();
    QVERIFY(!Ausgabe.isEmpty());
    // A copy, not a reference, so it still holds the old state when the square is read again after
    // the switch.
    const Zeichentafel Vorher = Fenster->Tafelstand();

    Eintrag("decodieren")->trigger();
    QVERIFY(Eintrag("decodieren")->isChecked());
    QVERIFY(!Eintrag("codieren")->isChecked());
    QCOMPARE(Erwartet(Fenster->Tafelstand()), Erwartet(Vorher));
    Eintrag("codieren")->trigger();
    QVERIFY(!Eintrag("decodieren")->isChecked());
    Antworten->Schluesselantworten = {QStringLiteral("1")};
    Eintrag("erweitertesAlphabet")->trigger();
    Eintrag("Standardmatrix")->trigger();

    QCOMPARE(Box("Eingabe")->toPlainText(), Eingabe);
    QCOMPARE(Box("Ausgabe")->toPlainText(), Ausgabe);
}

void MatrixverTest::FremdeZeichen_data()
{
    QTest::addColumn<QString>("Box");
    QTest::addColumn<bool>("Einfuegen");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Steht");

    QTest::newRow("getippt") << "Eingabe" << false << u"a€→bä"_qs << u"a€?bä"_qs;
    QTest::newRow("getippt Ausgabe") << "Ausgabe" << false << u"Ωx"_qs << u"?x"_qs;
    QTest::newRow("eingefügt") << "Eingabe" << true << u"Ž\u2013\u0100\nß"_qs << u"Ž\u2013?\nß"_qs;
    QTest::newRow("eingefügt jenseits der ersten Ebene") << "Eingabe" << true << u"x\U0001F600y"_qs << u"x?y"_qs;
}

void MatrixverTest::FremdeZeichen()
{
    // As a local string this hides the helper Box(), so the widgets are found with findChild here.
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

void MatrixverTest::EchteSchliessbestaetigung_data()
{
    QTest::addColumn<bool>("UeberBeenden");
    QTest::addColumn<QString>("Antwort");
    QTest::addColumn<bool>("Geschlossen");

    // The two ways to close, from the menu and from the window itself, must lead to the same
    // question. Esc and the question's own close button count as No, Enter takes the default, Ja.
    QTest::newRow("Beenden, Ja") << true << "Ja" << true;
    QTest::newRow("Beenden, Nein") << true << "Nein" << false;
    QTest::newRow("Beenden, Esc") << true << "Esc" << false;
    QTest::newRow("Beenden, Enter") << true << "Enter" << true;
    QTest::newRow("Schließfeld, Nein") << false << "Nein" << false;
    QTest::newRow("Schließfeld, Ja") << false << "Ja" << true;
    QTest::newRow("Schließfeld, Schließfeld der Frage") << false << "schließen" << false;
}

void MatrixverTest::EchteSchliessbestaetigung()
{
    QFETCH(bool, UeberBeenden);
    QFETCH(QString, Antwort);
    QFETCH(bool, Geschlossen);

    // Shown first, since isVisible at the end tells closed from open just for a window that was
    // visible before.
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
        Mittig = InBildschirmmitte(Frage);
        // These values are read before the branches below, each of which closes the question, and
        // are compared after the command has returned.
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
    // Must hold in the run without Qt's translations too, so these button texts can't depend on
    // them.
    QCOMPARE(Knoepfe, QStringList({"&Ja", "&Nein"}));
    QCOMPARE(Vorgabeknopf, QStringLiteral("&Ja"));
    QVERIFY(Mittig);
    QCOMPARE(Fenster->isVisible(), !Geschlossen);
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("bleibt"));
}

void MatrixverTest::Sitzungsende_data()
{
    QTest::addColumn<bool>("RueckfrageMoeglich");
    QTest::addColumn<bool>("Antwort");
    QTest::addColumn<bool>("Erlaubt");
    QTest::addColumn<int>("Fragen");

    // If the session can't wait for a question, the window asks none and refuses the end; the
    // Antwort in that row plays no part.
    QTest::newRow("Ja") << true << true << true << 1;
    QTest::newRow("Nein") << true << false << false << 1;
    QTest::newRow("ohne Rückfrage") << false << true << false << 0;
}

void MatrixverTest::Sitzungsende()
{
    QFETCH(bool, RueckfrageMoeglich);
    QFETCH(bool, Antwort);
    QFETCH(bool, Erlaubt);
    QFETCH(int, Fragen);

    // An answer is laid out just where a question is due. In the last row a question would find
    // the queue empty, and cleanup would fail the test.
    if (Fragen)
        Antworten->Beendenantworten = {Antwort};
    QCOMPARE(Fenster->SitzungsendeErlaubt(RueckfrageMoeglich), Erlaubt);
    QCOMPARE(Antworten->Beendenfragen, Fragen);
}

void MatrixverTest::Hilfefenster()
{
    QDialog Regeln, Info;
    Regeln.setObjectName(QStringLiteral("Regeln"));
    Info.setObjectName(QStringLiteral("Info"));
    Eintrag("Tips")->trigger();  // nothing set: nothing shown, nothing waits
    Fenster->HilfefensterSetzen(&Regeln, &Info);

    // "Tips" opens the first dialog given to HilfefensterSetzen, "Info" the second. The object
    // names set above tell which one came up.
    for (const char* Befehl : {"Tips", "Info"}) {
        QString Gezeigt;
        Beantworten(this, [&](QWidget* Modal) {
            Gezeigt = Modal->objectName();
            qobject_cast<QDialog*>(Modal)->reject();
        });
        Eintrag(Befehl)->trigger();
        QCOMPARE(Gezeigt, QLatin1String(Befehl == QLatin1String("Tips") ? "Regeln" : "Info"));
    }
}

void MatrixverTest::Programmtitel_data()
{
    QTest::addColumn<QString>("Datei");
    QTest::addColumn<QString>("Titel");

    // The title is the file name up to its first dot, with everything after the first letter in
    // lower case: "/x/QUADRAT.Schrift.exe" gives "QUADRAT", then "Quadrat". A small first letter
    // stays small, and a dot in a folder's name doesn't cut.
    QTest::newRow("Programm") << "/usr/bin/quadratschrift" << "quadratschrift";
    QTest::newRow("Großbuchstaben") << "/opt/QUADRAT" << "Quadrat";
    QTest::newRow("ab dem ersten Punkt") << "/x/QUADRAT.Schrift.exe" << "Quadrat";
    QTest::newRow("Ordner mit Punkt") << "/x.y/aB" << "ab";
    QTest::newRow("Umlaut") << "/x/ÜBUNG" << "Übung";
}

void MatrixverTest::Programmtitel()
{
    QFETCH(QString, Datei);
    QFETCH(QString, Titel);
    QCOMPARE(Oberflaeche::Programmtitel(Datei), Titel);
}

void MatrixverTest::MitPunkt_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Bericht");

    // In these rows a full stop is added unless the text is empty or ends in ".", "!" or "-"; "/"
    // and "?" get one all the same, and so does a letter beyond ASCII.
    QTest::newRow("Buchstabe") << "Stream-Schreibfehler" << "Stream-Schreibfehler.";
    QTest::newRow("Punkt") << "Ende." << "Ende.";
    QTest::newRow("Ausrufezeichen") << "Halt!" << "Halt!";
    QTest::newRow("Bindestrich") << "A-" << "A-";
    QTest::newRow("Schrägstrich") << "A/" << "A/.";
    QTest::newRow("Fragezeichen") << "Wie?" << "Wie?.";
    QTest::newRow("Umlaut") << "Kapazität" << "Kapazität.";
    QTest::newRow("leer") << "" << "";
}

void MatrixverTest::MitPunkt()
{
    QFETCH(QString, Text);
    QFETCH(QString, Bericht);
    QCOMPARE(Oberflaeche::MitPunkt(Text), Bericht);
}

void MatrixverTest::EchterFehlerbericht()
{
    const QString Fehlt = Ordner->filePath(QStringLiteral("fehlt.txt"));
    // The queue answers the file question although real dialogs are on, so the first modal window
    // to come up is the error box.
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

    QCOMPARE(Titel, Oberflaeche::Programmtitel(QCoreApplication::applicationFilePath()));
    QCOMPARE(Titel, QStringLiteral("quadratschrift_matrixver_test"));
    QCOMPARE(Text, QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(Fehlt));
    QCOMPARE(Symbol, QMessageBox::Critical);
    QCOMPARE(Knoepfe, QStringList({"OK"}));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
    // The event loop goes on: the next command works.
    Eintrag("Start")->trigger();
    QVERIFY(!Box("Ausgabe")->toPlainText().isEmpty());
}

void MatrixverTest::Laden_data()
{
    QTest::addColumn<QByteArray>("Datei");
    QTest::addColumn<QString>("Eingabe");

    // CR LF, LF and a lone CR each end a line; LF followed by CR is two ends, so an empty line
    // appears between "AB" and "CD".
    QTest::newRow("LF") << QByteArray("AB\nCD\n") << "AB\nCD\n";
    QTest::newRow("CR LF") << QByteArray("AB\r\nCD\r\n") << "AB\nCD\n";
    QTest::newRow("CR allein, kein letztes Zeilenende") << QByteArray("AB\rCD") << "AB\nCD";
    QTest::newRow("LF dann CR: zwei Zeilenenden") << QByteArray("AB\n\rCD") << "AB\n\nCD";
    // The length is given because the constructor would otherwise stop at the zero: A, B, CR, LF,
    // C, 0, D, CR, LF are 9 bytes. Loading ends the text at that zero, so "D" is gone.
    QTest::newRow("Nullbyte") << QByteArray("AB\r\nC\0D\r\n", 9) << "AB\nC";
    // Byte 0x81 has no character in codepage 1252 and becomes U+0081, so that it isn't lost and
    // saving can give it back.
    QTest::newRow("obere Hälfte") << QByteArray("\xE4\x80\x81\xFF\r\n") << u"ä€\u0081ÿ\n"_qs;
    // The literal is split after \xA0 because a hex escape runs on as far as it can and would take
    // the "B" as a digit.
    QTest::newRow("geschütztes Leerzeichen") << QByteArray("A\xA0" "B \xA0\r\n") << u"A\u00A0B \u00A0\n"_qs;
    QTest::newRow("leer") << QByteArray() << "";
}

void MatrixverTest::Laden()
{
    QFETCH(QByteArray, Datei);
    QFETCH(QString, Eingabe);

    const QString Name = Ordner->filePath(QStringLiteral("text.txt"));
    Schreiben(Name, Datei);
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    // toPlainText turns no-break spaces into plain ones and would hide a loss; toRawText keeps
    // them, but separates paragraphs with its own character, which is put back to '\n'.
    QCOMPARE(Box("Eingabe")->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'), Eingabe);
    QVERIFY(Antworten->Fehlertexte.isEmpty());

    // Start enciphers the file's bytes as they are, and Speichern writes
    // the result byte for byte.
    Eintrag("Start")->trigger();
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    // The way without the window: file bytes to text, the run, text to file bytes. Comparing bytes
    // shows that no step in the boxes changed a character, such as a no-break space.
    const std::string Text = DateiZuText(Datei.toStdString());
    QCOMPARE(Lesen(Name), QByteArray::fromStdString(TextZuDatei(
                              NachrichtBearbeiten(Text, Fenster->Tafelstand(), Alphabetmodus::Standardmatrix,
                                                  Richtung::Codieren))));

    // Cancelled: nothing happens.
    Box("Eingabe")->setPlainText(QStringLiteral("bleibt"));
    Antworten->Dateiantworten = {QString()};
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("bleibt"));
}

void MatrixverTest::Speichern_data()
{
    QTest::addColumn<QString>("Ausgabe");
    QTest::addColumn<QByteArray>("Datei");

    // Each '\n' is saved as CR LF, and nothing is added at the end: "AB\nC" gives the 5 bytes A,
    // B, CR, LF, C.
    QTest::newRow("Zeilen") << "AB\n\nCD\n" << QByteArray("AB\r\n\r\nCD\r\n");
    QTest::newRow("getippt, ohne letztes Zeilenende") << "AB\nC" << QByteArray("AB\r\nC");
    QTest::newRow("leer") << "" << QByteArray();
    QTest::newRow("obere Hälfte") << u"ä€\u0081ÿ\n"_qs << QByteArray("\xE4\x80\x81\xFF\r\n");
}

void MatrixverTest::Speichern()
{
    QFETCH(QString, Ausgabe);
    QFETCH(QByteArray, Datei);

    // An existing, longer file is replaced without a question.
    const QString Name = Ordner->filePath(QStringLiteral("alt.txt"));
    // Longer than each new content, so that bytes left over from the old file would show in the
    // comparison.
    Schreiben(Name, QByteArray("ALTER INHALT, LÄNGER ALS DER NEUE\r\n"));
    Box("Ausgabe")->setPlainText(Ausgabe);
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Name), Datei);
    QVERIFY(Antworten->Fehlertexte.isEmpty());
    // Nothing but the file itself may remain in the folder, neither a backup nor a temporary file.
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::Files), QStringList({"alt.txt"}));

    Antworten->Dateiantworten = {QString()};
    Box("Ausgabe")->setPlainText(QStringLiteral("nicht gespeichert"));
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Name), Datei);
}

// Saving over a file keeps what the file is: its owner and group (a file of
// nobody's saved by root), its mode with the set-id bits, its access list
// and attributes, and a second link to it.
void MatrixverTest::SpeichernBehaeltDieDatei()
{
    const QString Name = Ordner->filePath(QStringLiteral("alt.txt"));
    const QByteArray Pfad = QFile::encodeName(Name);
    Schreiben(Name, QByteArray("ALT\r\n"));
    // 7 is the length of "wichtig" without a closing zero; flag 0 sets the attribute whether or
    // not it exists. The folder's file system has to support user attributes.
    QCOMPARE(::setxattr(Pfad.constData(), "user.notiz", "wichtig", 7, 0), 0);
    // Giving a file to another user needs root, so for others this part is left out.
    if (::geteuid() == 0) {
        const passwd* Niemand = ::getpwnam("nobody");
        const group* Keine = ::getgrnam("nogroup");
        QVERIFY(Niemand && Keine);
        QCOMPARE(::chown(Pfad.constData(), Niemand->pw_uid, Keine->gr_gid), 0);
        // Comes after chown, because a change of owner can clear the set-id bits.
        QCOMPARE(::chmod(Pfad.constData(), 04755), 0);
    }
    // setfacl may not be installed or the file system may lack access lists; then MitListe is
    // false and the test goes on without one.
    const bool MitListe = std::system(("setfacl -m u:nobody:r '" + Pfad.toStdString() + "' 2>/dev/null").c_str()) == 0;
    // Taken after setfacl, since an access list can change the mode bits as well as the
    // attributes.
    const auto Vorher = Info(Name);
    const auto AlteAttribute = Attribute(Name);
    QCOMPARE(AlteAttribute.contains("system.posix_acl_access"), MitListe);

    Box("Ausgabe")->setPlainText(QStringLiteral("NEU\n"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QVERIFY2(Antworten->Fehlertexte.isEmpty(), qPrintable(Antworten->Fehlertexte.join(u'\n')));
    QCOMPARE(Lesen(Name), QByteArray("NEU\r\n"));
    const auto Nachher = Info(Name);
    QCOMPARE(Nachher.st_uid, Vorher.st_uid);
    QCOMPARE(Nachher.st_gid, Vorher.st_gid);
    QCOMPARE(Nachher.st_mode, Vorher.st_mode);
    QVERIFY(Attribute(Name) == AlteAttribute);

    const QString Zweiter = Ordner->filePath(QStringLiteral("zweite.txt"));
    // A hard link makes both names the same file. If saving wrote a new file and renamed it over
    // alt.txt, the second name would keep "NEU" and the inode numbers would part.
    QCOMPARE(::link(Pfad.constData(), QFile::encodeName(Zweiter).constData()), 0);
    Box("Ausgabe")->setPlainText(QStringLiteral("NEUER\n"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Zweiter), QByteArray("NEUER\r\n"));
    QCOMPARE(Info(Zweiter).st_ino, Info(Name).st_ino);
    // Hidden entries are listed too, so that a temporary file with a leading dot would be seen.
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"alt.txt", "zweite.txt"}));
}

void MatrixverTest::Dateifehler_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<QString>("Name");  // within the test's folder
    QTest::addColumn<QString>("Text");  // %1: the full file name

    QTest::newRow("Laden: fehlende Datei") << "Laden" << "fehlt.txt" << "Datei %1 kann nicht geöffnet werden.";
    QTest::newRow("Laden: Ordner") << "Laden" << "ordner" << "Datei %1 kann nicht geöffnet werden.";
    QTest::newRow("Laden: fehlender Ordner") << "Laden" << "nichts/a.txt" << "Datei %1 kann nicht geöffnet werden.";
    QTest::newRow("Speichern: Ordner") << "Speichern" << "ordner" << "Datei %1 kann nicht erstellt werden.";
    QTest::newRow("Speichern: fehlender Ordner") << "Speichern" << "nichts/a.txt"
                                                 << "Datei %1 kann nicht erstellt werden.";
}

void MatrixverTest::Dateifehler()
{
    QFETCH(QString, Befehl);
    QFETCH(QString, Name);
    QFETCH(QString, Text);

    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("ordner")));
    Box("Ausgabe")->setPlainText(QStringLiteral("AUSGABE\n"));
    const QString Datei = Ordner->filePath(Name);
    Antworten->Dateiantworten = {Datei};
    Fenster->findChild<QAction*>(Befehl)->trigger();

    QCOMPARE(Antworten->Fehlertexte, QStringList(Text.arg(QDir::toNativeSeparators(Datei))));
    QCOMPARE(Antworten->Fehlertitel, QStringList(Oberflaeche::Programmtitel(QCoreApplication::applicationFilePath())));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("AUSGABE\n"));
    // A failed save must create nothing: no file, and no folder "nichts" on the way to it.
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"ordner"}));
    QVERIFY(QDir(Ordner->filePath(QStringLiteral("ordner"))).isEmpty());
}

void MatrixverTest::Kapazitaet()
{
    // The shift binds before the comparison: 32 << 20 is 33,554,432, so at least 32 MiB of text
    // must fit.
    QVERIFY(Textkapazitaet >= qint64{32} << 20);
    const QString Name = Ordner->filePath(QStringLiteral("gross.txt"));
    const auto Gelesen = [&](const QByteArray& Inhalt) {
        Schreiben(Name, Inhalt);
        return static_cast<qint64>(TextdateiLesen(Name).size());
    };

    // What must fit is the text, not the file: CR LF pairs count once, and a
    // zero byte ends the text.
    QByteArray Voll(Textkapazitaet, 'A');
    QCOMPARE(Gelesen(Voll), Textkapazitaet);
    // One pair more than half the limit makes a file larger than the limit, but each pair becomes
    // one '\n', so the text is only about half as long.
    QCOMPARE(Gelesen(QByteArray("\r\n").repeated(Textkapazitaet / 2 + 1)), Textkapazitaet / 2 + 1);
    QCOMPARE(Gelesen(QByteArray("AB") + QByteArray(Textkapazitaet, '\0')), qint64{2});
    // One byte over the limit; this file stays on disk for the run through the window below.
    Voll.append('A');
    Schreiben(Name, Voll);
    QVERIFY_THROWS_EXCEPTION(Programmfehler, TextdateiLesen(Name));

    // Through the window: a text too large leaves the input box as it was.
    Box("Eingabe")->setPlainText(QStringLiteral("bleibt"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Text überschreitet Memo-Kapazität.")));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("bleibt"));
}

void MatrixverTest::EchteDateidialoge()
{
    Antworten->EchteDialoge = true;
    const QString Quelle = Ordner->filePath(QStringLiteral("quelle.dat"));
    Schreiben(Quelle, QByteArray("TECHNIK\n\nUNIVERSIT\xC4T\n"));
    Schreiben(Ordner->filePath(QStringLiteral("ohnepunkt")), QByteArray("OHNE\n"));
    Schreiben(Ordner->filePath(QStringLiteral("text.txt")), QByteArray("TEXT\n"));

    // Laden, choosing the filter for all files: it lists them all, also one
    // without a dot.
    QStringList Textdateien, Alle;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->objectName(), QStringLiteral("DateiLaden"));
        QCOMPARE(Filtertexte(Dialog), QStringList({"Textdateien (*.txt)", "Alle (*.*)"}));
        QCOMPARE(Filterwahl(Dialog), QStringLiteral("Textdateien (*.txt)"));
        // The folder is read in the background, so the list can be empty for a moment; taking it
        // at once could miss text.txt.
        Dialog->setDirectory(Ordner->path());
        QTRY_VERIFY(!Gelistet(Dialog).isEmpty());
        Textdateien = Gelistet(Dialog);
        auto* Liste = Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // setCurrentIndex from code doesn't send activated, the signal the dialog acts on, so the
        // filter would change in the combo box but not in the list.
        Liste->setCurrentIndex(1);
        emit Liste->activated(1);  // as the user's choice does
        QCOMPARE(Filterwahl(Dialog), QStringLiteral("Alle (*.*)"));
        QTRY_COMPARE(Gelistet(Dialog).size(), 3);
        Alle = Gelistet(Dialog);
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("quelle.dat"));
        // QFileDialog makes accept protected; called through QDialog, where it is public, it still
        // runs the file dialog's version because it is virtual.
        static_cast<QDialog*>(Dialog)->accept();
    });
    Eintrag("Laden")->trigger();
    QCOMPARE(Textdateien, QStringList({"text.txt"}));
    QCOMPARE(Alle, QStringList({"ohnepunkt", "quelle.dat", "text.txt"}));
    QCOMPARE(Box("Eingabe")->toPlainText(), u"TECHNIK\n\nUNIVERSITÄT\n"_qs);

    Eintrag("Start")->trigger();

    // Speichern under a name without extension: ".txt" is added.
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->objectName(), QStringLiteral("DateiSpeichern"));
        QCOMPARE(Filtertexte(Dialog), QStringList({"Textdateien (*.txt)"}));
        Dialog->setDirectory(Ordner->path());
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("ergebnis"));
        static_cast<QDialog*>(Dialog)->accept();
    });
    Eintrag("Speichern")->trigger();
    const QByteArray Ergebnis = Lesen(Ordner->filePath(QStringLiteral("ergebnis.txt")));
    const QList<QByteArray> Zeilen = Ergebnis.split('\n');
    QCOMPARE(Zeilen.size(), 4);  // three lines, each ended by CR LF
    QVERIFY(Ergebnis.endsWith("\r\n"));
    // Split at '\n', the empty second line leaves its CR; the fourth piece is the empty rest after
    // the last line end.
    QCOMPARE(Zeilen[1], QByteArray("\r"));
    QVERIFY(Zeilen[2].contains('\xC4'));  // not in the square: copied as it is
    QCOMPARE(Ergebnis, QByteArray::fromStdString(TextZuDatei(QStringZuCp1252(
                           Umgewandelt(u"TECHNIK\n\nUNIVERSITÄT\n"_qs, Fenster->Tafelstand(),
                                       Alphabetmodus::Standardmatrix, Richtung::Codieren)))));

    // Each dialog opens again with its own last file and filter; Esc cancels.
    for (const char* Befehl : {"Laden", "Speichern"}) {
        QString Name, Filter, Verzeichnis;
        Beantworten(this, [&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            Filter = Filterwahl(Dialog);
            Verzeichnis = Dialog->directory().absolutePath();
            QTest::keyClick(Dialog, Qt::Key_Escape);
        });
        Eintrag(Befehl)->trigger();
        const bool IstLaden = Befehl == QLatin1String("Laden");
        QCOMPARE(Name, QLatin1String(IstLaden ? "quelle.dat" : "ergebnis.txt"));
        QCOMPARE(Filter, QLatin1String(IstLaden ? "Alle (*.*)" : "Textdateien (*.txt)"));
        QCOMPARE(Verzeichnis, QDir(Ordner->path()).absolutePath());
    }
    QCOMPARE(Box("Eingabe")->toPlainText(), u"TECHNIK\n\nUNIVERSITÄT\n"_qs);

    // A name without a dot that exists is opened as typed.
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("ohnepunkt"));
        static_cast<QDialog*>(Dialog)->accept();
    });
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("OHNE\n"));
    QVERIFY(Antworten->Fehlertexte.isEmpty());
}

// A path typed into the name field and the dialog confirmed: the name
// field's completion list, which the folder's contents fill in the
// background, must not open over the main window afterwards and take the
// next key or click.
void MatrixverTest::Vorschlagsliste()
{
    Anzeigen();
    Antworten->EchteDialoge = true;
    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("neu")));
    const QString Datei = Ordner->filePath(QStringLiteral("neu/eingabe.txt"));
    Schreiben(Datei, QByteArray("VORSCHLAG\n"));
    Beantworten(this, [&](QWidget* Modal) {
        auto* Feld = Modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(Feld);
        Feld->setFocus();
        Feld->clear();
        // Typing key by key is what brings up the completion list; setText alone, as used below,
        // wouldn't.
        QTest::keyClicks(Feld, Datei);
        // Confirmed as Return does. A key sent straight to the field would
        // pass by the completion list, which takes the keys while it is open,
        // and on a slow machine the dialog may still be choosing what the
        // typing named: the name is the path, nothing chosen in the list.
        Feld->setText(Datei);
        Modal->findChild<QAbstractItemView*>(QStringLiteral("listView"))->clearSelection();
        // Called by name, since Modal is a plain QWidget here and accept is a slot of the dialog.
        QVERIFY(QMetaObject::invokeMethod(Modal, "accept"));
    });
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("VORSCHLAG\n"));
    // Time for the folder to be read in the background.
    QTest::qWait(1500);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The loop also looks for popups that are visible without being the active one; its variable
    // hides the member Fenster.
    for (const QWidget* Fenster : QApplication::topLevelWidgets())
        QVERIFY2(!(Fenster->isVisible() && Fenster->windowType() == Qt::Popup), qPrintable(Fenster->objectName()));
}

// Run by ctest with a settings file of Qt's in place that another program
// left (OhneEinstellungen.sh): the dialog must not take the folder it names.
void MatrixverTest::FremdeEinstellungen()
{
    // Without this variable there is no foreign folder to tell apart, and the test is skipped
    // rather than passed.
    const QString Fremd = qEnvironmentVariable("QUADRATSCHRIFT_FREMDER_ORDNER");
    if (Fremd.isEmpty())
        QSKIP("needs the settings file that ctest lays out");
    Antworten->EchteDialoge = true;
    QString Verzeichnis;
    QStringList Verlauf;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        Verzeichnis = Dialog->directory().absolutePath();
        Verlauf = Dialog->history();
        QTest::keyClick(Dialog, Qt::Key_Escape);
    });
    Eintrag("Laden")->trigger();
    // An empty string would differ from Fremd as well, for instance if the dialog had not come up.
    QVERIFY(!Verzeichnis.isEmpty());
    QVERIFY2(Verzeichnis != Fremd, qPrintable(Verzeichnis));
    QVERIFY2(!Verlauf.contains(Fremd), qPrintable(Verlauf.join(u' ')));
}

void MatrixverTest::OhneEndung_data()
{
    QTest::addColumn<QStringList>("Dateien");  // in the test's folder, each holding its own name
    QTest::addColumn<QString>("Gewaehlt");
    QTest::addColumn<QString>("Geladen");  // empty: the error for Gewaehlt + ".txt"

    // The name as chosen comes first. ".txt" is added only if it has no dot and no such file
    // exists, so with both files there "brief" opens "brief". If neither exists, the error names
    // "brief.txt".
    QTest::newRow("nur ohne Endung") << QStringList{"brief"} << "brief" << "brief";
    QTest::newRow("nur mit Endung") << QStringList{"brief.txt"} << "brief" << "brief.txt";
    QTest::newRow("beide") << QStringList{"brief", "brief.txt"} << "brief" << "brief";
    QTest::newRow("mit Punkt") << QStringList{"brief", "brief.txt"} << "brief.txt" << "brief.txt";
    QTest::newRow("keine") << QStringList{} << "brief" << "";
}

void MatrixverTest::OhneEndung()
{
    QFETCH(QStringList, Dateien);
    QFETCH(QString, Gewaehlt);
    QFETCH(QString, Geladen);

    for (const QString& Datei : Dateien)
        Schreiben(Ordner->filePath(Datei), Datei.toLatin1());
    Antworten->Dateiantworten = {Ordner->filePath(Gewaehlt)};
    Eintrag("Laden")->trigger();
    if (Geladen.isEmpty()) {
        QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Datei %1.txt kann nicht geöffnet werden.")
                                                          .arg(Ordner->filePath(Gewaehlt))));
        QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
    } else {
        QVERIFY(Antworten->Fehlertexte.isEmpty());
        QCOMPARE(Box("Eingabe")->toPlainText(), Geladen);
    }
}

void MatrixverTest::KeineGewoehnlicheDatei_data()
{
    QTest::addColumn<QString>("Art");
    QTest::newRow("benannte Pipe") << "pipe";
    QTest::newRow("Verknüpfung auf eine Pipe") << "link";
    QTest::newRow("Gerät") << "geraet";
}

// What is not a regular file is refused at once: a named pipe without a
// writer would hold the window for good, a device never end.
void MatrixverTest::KeineGewoehnlicheDatei()
{
    QFETCH(QString, Art);
    const QString Pipe = Ordner->filePath(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    QString Name = Pipe;
    if (Art == u"link") {
        Name = Ordner->filePath(QStringLiteral("link.txt"));
        // The target decides, not the link; the message still names the link as chosen.
        QVERIFY(QFile::link(Pipe, Name));
    } else if (Art == u"geraet") {
        Name = QStringLiteral("/dev/zero");
    }
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(Name)));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
}

// The busy cursor shows while Laden, Start and Speichern work, and is gone
// afterwards and before an error is reported.
void MatrixverTest::Sanduhr()
{
    // textChanged comes while the text is being set, within the command itself, so each entry
    // records the cursor at that moment.
    QList<bool> BeimSetzen;
    const auto Merken = [&] {
        const QCursor* Zeiger = QApplication::overrideCursor();
        BeimSetzen << (Zeiger && Zeiger->shape() == Qt::WaitCursor);
    };
    connect(Box("Eingabe"), &QPlainTextEdit::textChanged, this, Merken);
    connect(Box("Ausgabe"), &QPlainTextEdit::textChanged, this, Merken);

    const QString Name = Ordner->filePath(QStringLiteral("text.txt"));
    Schreiben(Name, QByteArray("AB\r\n"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    Eintrag("Start")->trigger();
    // An empty list would pass the next check without anything having been recorded.
    QVERIFY(!BeimSetzen.isEmpty());
    QVERIFY(!BeimSetzen.contains(false));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("ordner")));
    // The first answer goes to Speichern, which finds a folder, the second to Laden, which finds
    // nothing; that makes two reports, both without the busy cursor.
    Antworten->Dateiantworten = {Ordner->filePath(QStringLiteral("ordner")), Ordner->filePath(QStringLiteral("fehlt.txt"))};
    Eintrag("Speichern")->trigger();
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->SanduhrBeiFehler, QList<bool>({false, false}));
    Antworten->Dateiantworten = {Ordner->filePath(QStringLiteral("neu.txt"))};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Ordner->filePath(QStringLiteral("neu.txt"))),
             QByteArray::fromStdString(TextZuDatei(QStringZuCp1252(Box("Ausgabe")->toPlainText()))));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void MatrixverTest::Ablegen_data()
{
    QTest::addColumn<QString>("Ziel");
    QTest::newRow("Eingabe") << "Eingabe";
    QTest::newRow("Ausgabe") << "Ausgabe";
    // The heading stands for a place in the window outside the boxes.
    QTest::newRow("Fenster") << "MatrixKopfzeile";
}

// A file dropped on the window or a box loads as Laden does, and the open
// dialog offers it next time.
void MatrixverTest::Ablegen()
{
    QFETCH(QString, Ziel);
    Anzeigen();
    auto* Widget = Fenster->findChild<QWidget*>(Ziel);
    if (auto* Textbox = qobject_cast<QPlainTextEdit*>(Widget))
        Widget = Textbox->viewport();  // where the desktop delivers the drop
    Box("Ausgabe")->setPlainText(QStringLiteral("AUSGABE\n"));

    const QString Name = Ordner->filePath(QStringLiteral("abgelegt.txt"));
    Schreiben(Name, QByteArray("AB\r\nCD"));
    QVERIFY(Fallenlassen(Widget, {QUrl::fromLocalFile(Name)}));
    // Waits, because the text may arrive after the drop event has returned.
    QTRY_COMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("AB\nCD"));
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("AUSGABE\n"));
    QCOMPARE(Antworten->Dateifragen, 0);
    // The dialog was not opened here, as Dateifragen shows, but it already holds the dropped
    // file's name and folder for the next Laden.
    auto* Dialog = Fenster->findChild<QFileDialog*>(QStringLiteral("DateiLaden"));
    QCOMPARE(Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("abgelegt.txt"));
    QCOMPARE(Dialog->directory().absolutePath(), QDir(Ordner->path()).absolutePath());

    // The same rules and messages as Laden.
    const QString Fehlt = Ordner->filePath(QStringLiteral("fehlt.txt"));
    QVERIFY(Fallenlassen(Widget, {QUrl::fromLocalFile(Fehlt)}));
    QTRY_COMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(Fehlt)));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("AB\nCD"));
    const QString Gross = Ordner->filePath(QStringLiteral("gross.txt"));
    Schreiben(Gross, QByteArray(Textkapazitaet + 1, 'A'));
    QVERIFY(Fallenlassen(Widget, {QUrl::fromLocalFile(Gross)}));
    // The message about the first drop is still in the list, so the second makes two.
    QTRY_COMPARE(Antworten->Fehlertexte.size(), 2);
    QCOMPARE(Antworten->Fehlertexte.back(), QStringLiteral("Text überschreitet Memo-Kapazität."));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("AB\nCD"));

    // Addresses that are not files are not taken.
    QCOMPARE(Fallenlassen(Fenster->findChild<QWidget*>(QStringLiteral("MatrixKopfzeile")),
                     {QUrl(QStringLiteral("https://www.quadratschrift.example/a.txt"))}),
             false);
}

void MatrixverTest::TextAblegen()
{
    Anzeigen();
    Box("Eingabe")->clear();
    QVERIFY(Fallenlassen(Box("Eingabe")->viewport(), {}, QStringLiteral("GEZOGEN")));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("GEZOGEN"));
}

void MatrixverTest::Tastenkuerzel()
{
    Anzeigen();
    QDialog Regeln, Info;
    Fenster->HilfefensterSetzen(&Regeln, &Info);
    QCOMPARE(Eintrag("Laden")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(Eintrag("Speichern")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(Eintrag("Beenden")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(Eintrag("Tips")->shortcut(), QKeySequence(QStringLiteral("F1")));

    QWidget* Ziel = Box("Eingabe");
    Ziel->setFocus();
    // Two cancelled file questions: the counter shows that both shortcuts arrived, without a file
    // being read or written.
    Antworten->Dateiantworten = {QString(), QString()};
    QTest::keyClick(Ziel, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(Ziel, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Antworten->Dateifragen, 2);

    bool Gezeigt = false;
    Beantworten(this, [&](QWidget* Modal) {
        // Compared by address: F1 must open this very dialog, not Info.
        Gezeigt = Modal == &Regeln;
        Regeln.reject();
    });
    QTest::keyClick(Ziel, Qt::Key_F1);
    QVERIFY(Gezeigt);

    // Through the close confirmation.
    Fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
    Antworten->Beendenantworten = {false};
    QTest::keyClick(Ziel, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(Antworten->Beendenfragen, 1);
    QVERIFY(Fenster->isVisible());
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));  // nothing typed
}

// Cells of 20 pixels with a grid line after each: twelve columns fill 252
// pixels, so no strip is left over in the 10 x 10 mode.
void MatrixverTest::Zellraster()
{
    Anzeigen();
    for (const char* Modus : {"Standardmatrix", "erweitertesAlphabet"}) {
        // A null answer cancels the question; which square results doesn't matter here, since only
        // sizes are checked. With Standardmatrix it is left over and replaced on the next pass.
        Antworten->Schluesselantworten = {QString()};
        Eintrag(Modus)->trigger();
        const int Groesse = Matrix()->columnCount();
        for (int i = 0; i < Groesse; ++i) {
            QCOMPARE(Matrix()->columnWidth(i), 21);
            QCOMPARE(Matrix()->rowHeight(i), 21);
        }
        // Measures the distance on screen as well, one cell down and one across, since widths
        // alone wouldn't show a gap between cells.
        QCOMPARE(Matrix()->visualItemRect(Matrix()->item(1, 1)).topLeft() -
                     Matrix()->visualItemRect(Matrix()->item(0, 0)).topLeft(),
                 QPoint(21, 21));
    }
    // After the loop the extended mode is set, so these are its 12 x 21 = 252 pixels.
    QCOMPARE(Matrix()->horizontalHeader()->length(), 252);
    QCOMPARE(Matrix()->verticalHeader()->length(), 252);
    QVERIFY(Matrix()->viewport()->width() - 252 < 21);
}

// The corner between the two scroll bars has the scroll bars' colour, not the
// window's green.
void MatrixverTest::Bildlaufecke()
{
    Anzeigen();
    for (const char* Name : {"Eingabe", "Ausgabe"}) {
        QPlainTextEdit* Textbox = Box(Name);
        const QWidget* Ecke = Textbox->cornerWidget();
        QVERIFY(Ecke);
        QVERIFY(Ecke->isVisible());
        // Rendered rather than read from a palette, so it shows what is really painted in the
        // corner. Image pixels can be finer than widget ones; at a ratio of 2 the point (10, 10)
        // is pixel (20, 20).
        const QImage Bild = Textbox->grab().toImage();
        const QPoint Mitte = Ecke->geometry().center();
        const QColor Farbe = Bild.pixelColor(Mitte * Bild.devicePixelRatio());
        QVERIFY2(Farbe != QColor(0, 128, 0), Name);
        QCOMPARE(Farbe, Textbox->verticalScrollBar()->palette().color(QPalette::Button));
    }
}

// Run by ctest in a mount namespace of its own, with a tiny file system
// mounted at the folder that the variable names.
void MatrixverTest::VollePlatte()
{
    const QString Platte = qEnvironmentVariable("QUADRATSCHRIFT_KLEINE_PLATTE");
    if (Platte.isEmpty())
        QSKIP("needs the tiny file system that ctest mounts");

    const QString Name = QDir(Platte).filePath(QStringLiteral("alt.txt"));
    const QByteArray Alt("ALT\r\n");
    Schreiben(Name, Alt);
    // 200,001 characters, which CR LF turns into 200,002 bytes; the file system has to be smaller
    // than that for the write to fail.
    Box("Ausgabe")->setPlainText(QString(200'000, u'A') + u'\n');
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();

    QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Stream-Schreibfehler.")));
    // The old content must survive a save that fails midway, and no partial file may stay beside
    // it, hidden or not.
    QCOMPARE(Lesen(Name), Alt);
    QCOMPARE(QDir(Platte).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"alt.txt"}));
}

// Run by ctest as nobody (OhneRechte.sh), in a folder that everyone may
// write, holding files of root's: one that only root may read, a folder that
// only root may write, and a file that everyone may read but only root write.
void MatrixverTest::OhneRechte_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<QString>("Name");  // within the folder
    QTest::addColumn<QString>("Text");  // %1: the full file name

    QTest::newRow("Laden: nur für root lesbar") << "Laden" << "geheim.txt" << "Datei %1 kann nicht geöffnet werden.";
    QTest::newRow("Speichern: Ordner von root") << "Speichern" << "fremd/aus.txt"
                                                << "Datei %1 kann nicht erstellt werden.";
    // The folder itself is writable, so the file could be replaced by a new one; the file's own
    // protection has to count all the same.
    QTest::newRow("Speichern: Datei von root") << "Speichern" << "schreibgeschuetzt.txt"
                                               << "Datei %1 kann nicht erstellt werden.";
}

void MatrixverTest::OhneRechte()
{
    QFETCH(QString, Befehl);
    QFETCH(QString, Name);
    QFETCH(QString, Text);

    const QString Daten = qEnvironmentVariable("QUADRATSCHRIFT_OHNE_RECHTE");
    if (Daten.isEmpty())
        QSKIP("needs the files of root's that ctest lays out for nobody");
    // Hides the member Ordner: this test works in the folder that ctest lays out, not in the
    // temporary one.
    const QDir Ordner(Daten);
    // Preconditions of the test. For root, who may read anything, the second check fails, so the
    // test can't pass without having tested the rights.
    QVERIFY(QFileInfo(Daten).isWritable());
    QVERIFY(!QFileInfo(Ordner.filePath(QStringLiteral("geheim.txt"))).isReadable());

    Box("Ausgabe")->setPlainText(QStringLiteral("AUSGABE\n"));
    const QString Datei = Ordner.filePath(Name);
    Antworten->Dateiantworten = {Datei};
    Fenster->findChild<QAction*>(Befehl)->trigger();

    QCOMPARE(Antworten->Fehlertexte, QStringList(Text.arg(QDir::toNativeSeparators(Datei))));
    QCOMPARE(Antworten->Fehlertitel, QStringList(Oberflaeche::Programmtitel(QCoreApplication::applicationFilePath())));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("AUSGABE\n"));
    QCOMPARE(Lesen(Ordner.filePath(QStringLiteral("schreibgeschuetzt.txt"))), QByteArray("ALT\r\n"));
    // The same entries as before, so a failed save has left nothing behind. "fest" belongs to the
    // next test.
    QCOMPARE(Ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"fest", "fremd", "geheim.txt", "schreibgeschuetzt.txt"}));
    QVERIFY(QDir(Ordner.filePath(QStringLiteral("fremd"))).isEmpty());
}

void MatrixverTest::OhneRechteFesterOrdner()
{
    const QString Daten = qEnvironmentVariable("QUADRATSCHRIFT_OHNE_RECHTE");
    if (Daten.isEmpty())
        QSKIP("needs the files of root's that ctest lays out for nobody");
    // A folder that takes no new file, with a file in it that everyone may write.
    const QDir Fest(QDir(Daten).filePath(QStringLiteral("fest")));
    // Rules out the way over a temporary file in the same folder: saving must write into the
    // existing file, or it would fail here.
    QVERIFY(!QFileInfo(Fest.path()).isWritable());

    Box("Ausgabe")->setPlainText(QStringLiteral("NEU\n"));
    Antworten->Dateiantworten = {Fest.filePath(QStringLiteral("offen.txt"))};
    Eintrag("Speichern")->trigger();

    QVERIFY(Antworten->Fehlertexte.isEmpty());
    QCOMPARE(Lesen(Fest.filePath(QStringLiteral("offen.txt"))), QByteArray("NEU\r\n"));
    QCOMPARE(Fest.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({"offen.txt"}));
}

// Builds the QApplication and runs the slots. The moc output is included below it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MatrixverTest)
#include "MatrixverTest.moc"
