// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Matrixver.h"

#include "ui/Ablage.h"
#include "ui/Anwendungssymbol.h"
#include "ui/Aussehen.h"
#include "ui/Bildschirmmitte.h"
#include "ui/Cp1252Text.h"
#include "ui/Cp1252Textfeld.h"
#include "ui/Dateidialog.h"
#include "ui/Dialoge.h"
#include "ui/Fenstergroesse.h"
#include "ui/Gitter.h"
#include "core/Klartext.h"
#include "core/MatrixAufbau.h"
#include "ui/Programmfehler.h"
#include "ui/Signalannahme.h"
#include "ui/Schrittfenster.h"
#include "ui/Tastaturfokus.h"
#include "core/Schluessel.h"
#include "core/Schluesselwort.h"
#include "ui/Knackfenster.h"
#include "ui/Suchfenster.h"
#include "ui/Textdateien.h"
#include "ui/Wortaufbau.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTableWidget>
#include <QTextBlock>

#include <exception>

// Runs the main window of a program that encodes and decodes text with a letter square. Loading,
// saving, building the square and the run itself go through Ausfuehren, which turns exceptions
// into an error report. Long work is handed to Nebenlauf while ArbeitZeigen locks the controls and
// ArbeitBeendet frees them again; the methods that begin such work first check that none is
// running. The square in Tafel, the checked menu items and the word in Wortangabe are the shared
// state: the run copies what it needs of them, and the steps window is refreshed when they change.
QPointer<TMatrixcode> Matrixcode;

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

namespace Lage = Aussehen::Matrixcode;

QLabel* Kopfzeile(QWidget* Flaeche, const char* Name, const QString& Text, const QRect& Platz, const QColor& Farbe,
                  const QFont& Schriftart)
{
    auto* Zeile = new QLabel(Text, Flaeche);
    Zeile->setObjectName(QString::fromLatin1(Name));
    Zeile->setGeometry(Platz);
    // Centred over its box however wide the stand-in face sets the text.
    Zeile->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Zeile->setFont(Schriftart);
    Aussehen::TextfarbeSetzen(Zeile, Farbe);
    return Zeile;
}

// The accessible name is a copy of the caption as it is now; a heading whose text changes later
// would need this call again.
void Beschriften(QLabel* Kopfzeile, QWidget* Element)
{
    Kopfzeile->setBuddy(Element);
    Element->setAccessibleName(Kopfzeile->text());
}

Cp1252Textfeld* Textbox(QWidget* Flaeche, const char* Name, const QRect& Platz)
{
    auto* Box = new Cp1252Textfeld(Flaeche);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setGeometry(Platz);
    Box->setFont(Aussehen::Schrift(Aussehen::Serif, Lage::Textschrift));
    Box->setLineWrapMode(QPlainTextEdit::NoWrap);
    Box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab, so the keyboard can leave the box and the
    // tab order set in TextfelderAnlegen works.
    Box->setTabChangesFocus(true);
    // The corner between the scroll bars would show the window's green.
    auto* Ecke = new QWidget(Box);
    Ecke->setObjectName(QStringLiteral("Ecke"));
    Ecke->setBackgroundRole(QPalette::Button);
    Ecke->setAutoFillBackground(true);
    Box->setCornerWidget(Ecke);
    return Box;
}

// The menu bar's parts, each named as the tests and screen readers find it.
QMenu* Untermenue(QMenuBar* Leiste, const char* Name, const QString& Titel)
{
    QMenu* Menue = Leiste->addMenu(Titel);
    Menue->setObjectName(QString::fromLatin1(Name));
    Menue->menuAction()->setObjectName(QString::fromLatin1(Name));
    // The open menu is named as its item in the menu bar, without the access key's marker.
    Menue->setAccessibleName(QString(Titel).remove(QLatin1Char('&')));
    return Menue;
}

// The action belongs to the window and not to the place it is added to, so it can be added to
// further widgets, as SchrittFuerSchrittClick does. Ort may be a menu or the menu bar itself.
QAction* Befehl(TMatrixcode* Fenster, QWidget* Ort, const char* Name, const QString& Titel,
                void (TMatrixcode::*Handler)())
{
    auto* Eintrag = new QAction(Titel, Fenster);
    Eintrag->setObjectName(QString::fromLatin1(Name));
    Ort->addAction(Eintrag);
    // A user's choice or trigger() sends triggered, setChecked does not. Code can therefore move a
    // check mark without running the item's handler, and several methods below rely on that.
    QObject::connect(Eintrag, &QAction::triggered, Fenster, Handler);
    return Eintrag;
}

// A radio item: its group unchecks the others.
QAction* Auswahl(TMatrixcode* Fenster, QMenu* Menue, QActionGroup* Gruppe, const char* Name, const QString& Titel,
                 void (TMatrixcode::*Handler)())
{
    QAction* Eintrag = Befehl(Fenster, Menue, Name, Titel, Handler);
    Eintrag->setCheckable(true);
    Gruppe->addAction(Eintrag);
    return Eintrag;
}

void Trenner(QMenu* Menue, const char* Name)
{
    Menue->addSeparator()->setObjectName(QString::fromLatin1(Name));
}

const QString Textendung = QStringLiteral("txt");

} // namespace

// CustomizeWindowHint drops the default title bar controls, so the window gets just those listed
// here: there is none for maximising.
TMatrixcode::TMatrixcode(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Fragen(std::make_unique<Standarddialoge>())
{
    // Comes after Fragen is set, because the square built at the end of FormCreate is given a
    // callback that asks through it.
    FormCreate();
}

TMatrixcode::~TMatrixcode() = default;

// Takes ownership and destroys the previous dialogs at once. Null must not be passed: the handlers
// call through Fragen without checking it.
void TMatrixcode::DialogeSetzen(std::unique_ptr<Dialoge> Neue)
{
    Fragen = std::move(Neue);
}

// Either may be null; its menu item then does nothing.
void TMatrixcode::HilfefensterSetzen(QDialog* Regeln, QDialog* Info)
{
    Regelnfenster = Regeln;
    Infofenster = Info;
}

// The order of the steps matters. The text boxes need Matrix for the tab order and its heading,
// the file dialogs' step connects signals of the text boxes, and the menu must be complete before
// its height is measured. The square comes last, since MatrixAufbauen reads the checked menu items
// and fills the table.
void TMatrixcode::FormCreate()
{
    setObjectName(QStringLiteral("Matrixcode"));
    setWindowTitle(QStringLiteral("Quadratschrift"));
    setWindowIcon(Anwendungssymbol());
    setFont(Aussehen::Schrift(Aussehen::SansSerif, Lage::Fensterschrift));

    QWidget* Flaeche = FlaecheAnlegen();
    MatrixAnlegen(Flaeche);
    TextfelderAnlegen(Flaeche);
    DateidialogeAnlegen();
    MenueAnlegen();

    // The menu bar lies above the central widget and takes its height from the window. That height
    // depends on font and style, so it is measured and added, which leaves the controls the whole
    // of Lage::Flaeche.
    GroesseFesthalten(this, Lage::Flaeche + QSize(0, menuBar()->sizeHint().height()));
    InBildschirmmitteZeigen(this);
    TastaturfokusHalten(this, {Eingabe, Ausgabe});

#if QT_CONFIG(sessionmanager)
    // While a session ends, Qt lets a program show a dialog only after allowsInteraction() has
    // agreed, so that answer is fetched before any question is put. cancel() asks the session
    // manager to call off the logout.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& Sitzung) {
        if (!SitzungsendeErlaubt(Sitzung.allowsInteraction()))
            Sitzung.cancel();
    });
#endif

    MatrixAufbauen();
}

QWidget* TMatrixcode::FlaecheAnlegen()
{
    // The controls keep their places however the window is sized: no layout.
    auto* Flaeche = new QWidget(this);
    Flaeche->setObjectName(QStringLiteral("Flaeche"));
    Aussehen::HintergrundSetzen(Flaeche, Aussehen::Fenstergrund);
    setCentralWidget(Flaeche);
    return Flaeche;
}

void TMatrixcode::MatrixAnlegen(QWidget* Flaeche)
{
    Matrix = new QTableWidget(Tafelgroesse, Tafelgroesse, Flaeche);
    Matrix->setObjectName(QStringLiteral("Matrix"));
    Matrix->setGeometry(Lage::Matrix);
    QFont Zellschrift;
    Zellschrift.setFamilies(Aussehen::Familien(Aussehen::SansSerif));
    Zellschrift.setPointSize(Lage::Zellschrift);
    Zellschrift.setBold(true);
    Matrix->setFont(Zellschrift);
    for (QHeaderView* Kopf : {Matrix->horizontalHeader(), Matrix->verticalHeader()}) {
        Kopf->hide();
        // The style's own minimum for a section could be larger than Zellschritt and would then
        // decide the size of the cells.
        Kopf->setMinimumSectionSize(1);
        Kopf->setDefaultSectionSize(Lage::Zellschritt);
    }
    Matrix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Matrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cells only show Tafel. Text typed into them would not reach the square that the run
    // uses.
    Matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Matrix->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Otherwise Tab would walk from cell to cell instead of going on to Eingabe.
    Matrix->setTabKeyNavigation(false);
    // The view does not take ownership of a delegate; Matrix as its parent is what deletes it.
    Matrix->setItemDelegate(new Markenrahmen(Matrix));
    // A callback instead of a text: Tafel is not built yet at this point, and what is copied later
    // has to be the square of that moment.
    KopierenEinrichten(Matrix, [this] { return Cp1252ZuQString(Tafel.Anzeigetext()); });
}

// The boxes with their headings.
void TMatrixcode::TextfelderAnlegen(QWidget* Flaeche)
{
    MatrixKopfzeile = Kopfzeile(Flaeche, "MatrixKopfzeile", QStringLiteral("Deine Matrix"), Lage::MatrixKopfzeile,
                                Aussehen::Rot, Aussehen::Schrift(Aussehen::Kinderschrift, Lage::Kopfzeilenschrift, true));
    Eingabe = Textbox(Flaeche, "Eingabe", Lage::Eingabe);
    Eingabe->setPlainText(QStringLiteral("TECHNISCHEUNIVERSITAET\n"));
    Ausgabe = Textbox(Flaeche, "Ausgabe", Lage::Ausgabe);
    Ausgabe->KapazitaetSetzen(Ausgabekapazitaet);
    // Both boxes report the same way. The connection is queued, so that the box has finished
    // handling the change before the error report opens.
    for (Cp1252Textfeld* Box : {Eingabe, Ausgabe})
        connect(Box, &Cp1252Textfeld::KapazitaetUeberschritten, this, [this] { Fehlerbericht(Kapazitaetsmeldung()); },
                Qt::QueuedConnection);
    EingabeKopfzeile = Kopfzeile(Flaeche, "EingabeKopfzeile", QStringLiteral("Eingabe"), Lage::EingabeKopfzeile,
                                 Aussehen::Blaugruen, Aussehen::Schrift(Aussehen::SansSerif, Lage::Kopfzeilenschrift, true));
    AusgabeKopfzeile = Kopfzeile(Flaeche, "AusgabeKopfzeile", QStringLiteral("Ausgabe"), Lage::AusgabeKopfzeile,
                                 Aussehen::Blau, Aussehen::Schrift(Aussehen::SansSerif, Lage::Kopfzeilenschrift));
    setTabOrder(Matrix, Eingabe);
    setTabOrder(Eingabe, Ausgabe);
    // Each heading captions the control below it: a screen reader names the
    // control after it.
    Beschriften(MatrixKopfzeile, Matrix);
    Beschriften(EingabeKopfzeile, Eingabe);
    Beschriften(AusgabeKopfzeile, Ausgabe);
}

void TMatrixcode::DateidialogeAnlegen()
{
    // One dialog object each, so that it keeps its file and filter for the run.
    // Laden adds the extension itself, only where the name as typed is missing.
    const Dateifilter Textdateien{QStringLiteral("Textdateien (*.txt)"), QStringLiteral("*.txt")};
    DateiLaden = DateidialogErstellen(this, "DateiLaden", QFileDialog::AcceptOpen,
                                      {Textdateien, {QStringLiteral("Alle (*.*)"), QStringLiteral("*")}});
    DateiSpeichern = DateidialogErstellen(this, "DateiSpeichern", QFileDialog::AcceptSave, {Textdateien});
    // The dialog appends this to a name typed without an extension: "brief" is saved as
    // "brief.txt".
    DateiSpeichern->setDefaultSuffix(Textendung);
    DateiSpeichern->setOption(QFileDialog::DontConfirmOverwrite);

    // A file dropped on the window or on a text box is loaded as Laden does.
    setAcceptDrops(true);
    // Queued for the same reason as in dropEvent: loading can ask questions, and the drop should
    // be over by then.
    for (Cp1252Textfeld* Box : {Eingabe, Ausgabe})
        connect(Box, &Cp1252Textfeld::DateiAbgelegt, this, &TMatrixcode::DateiAbgelegt, Qt::QueuedConnection);

    // The steps window follows the caret's line and what is typed into it.
    connect(Eingabe, &QPlainTextEdit::cursorPositionChanged, this, &TMatrixcode::SchritteNachfuehren);
    // Needed beside the caret's signal, because deleting forwards changes the line while the caret
    // stays where it is.
    connect(Eingabe, &QPlainTextEdit::textChanged, this, &TMatrixcode::SchritteNachfuehren);
}

void TMatrixcode::MenueAnlegen()
{
    QMenuBar* MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));

    Datei = Untermenue(MainMenu, "Datei", QStringLiteral("&Datei"));
    Laden = Befehl(this, Datei, "Laden", QStringLiteral("&Laden"), &TMatrixcode::LadenClick);
    Speichern = Befehl(this, Datei, "Speichern", QStringLiteral("&Speichern"), &TMatrixcode::SpeichernClick);
    Trenner(Datei, "N1");
    Beenden = Befehl(this, Datei, "Beenden", QStringLiteral("&Beenden"), &TMatrixcode::BeendenClick);

    Alphabet = Untermenue(MainMenu, "Alphabet", QStringLiteral("&Alphabet"));
    // An action group is exclusive by default, so the four items of this menu share one check
    // mark, also across the separator.
    Alphabetgruppe = new QActionGroup(this);
    Standardmatrix = Auswahl(this, Alphabet, Alphabetgruppe, "Standardmatrix", QStringLiteral("&Standardmatrix"),
                             &TMatrixcode::StandardmatrixClick);
    Standardalphabet = Auswahl(this, Alphabet, Alphabetgruppe, "Standardalphabet", QStringLiteral("S&tandardalphabet"),
                               &TMatrixcode::StandardalphabetClick);
    erweitertesAlphabet = Auswahl(this, Alphabet, Alphabetgruppe, "erweitertesAlphabet",
                                  QStringLiteral("&erweitertes Alphabet"), &TMatrixcode::erweitertesAlphabetClick);
    Trenner(Alphabet, "N4");
    Schluesselwort = Auswahl(this, Alphabet, Alphabetgruppe, "Schluesselwort", QStringLiteral("Schlüssel&wort…"),
                             &TMatrixcode::SchluesselwortClick);
    // FormCreate builds the first square from this mark; setting it builds nothing by itself.
    Standardmatrix->setChecked(true);

    Nachricht = Untermenue(MainMenu, "Nachricht", QStringLiteral("&Nachricht"));
    Nachrichtgruppe = new QActionGroup(this);
    codieren = Auswahl(this, Nachricht, Nachrichtgruppe, "codieren", QStringLiteral("&codieren"),
                       &TMatrixcode::codierenClick);
    decodieren = Auswahl(this, Nachricht, Nachrichtgruppe, "decodieren", QStringLiteral("&decodieren"),
                         &TMatrixcode::decodierenClick);
    codieren->setChecked(true);
    Trenner(Nachricht, "N3");
    SchrittFuerSchritt = Befehl(this, Nachricht, "SchrittFuerSchritt", QStringLiteral("Schritt für &Schritt…"),
                                &TMatrixcode::SchrittFuerSchrittClick);
    SchrittFuerSchritt->setShortcut(QKeySequence(Qt::Key_F5));
    SchluesselSuchen = Befehl(this, Nachricht, "SchluesselSuchen", QStringLiteral("Schlüssel s&uchen…"),
                              &TMatrixcode::SchluesselSuchenClick);
    QuadratKnacken = Befehl(this, Nachricht, "QuadratKnacken", QStringLiteral("Quadrat &knacken…"),
                            &TMatrixcode::QuadratKnackenClick);

    // Stands in the menu bar itself instead of in a menu, so one click or Alt+S starts the run.
    Start = Befehl(this, MainMenu, "Start", QStringLiteral("&Start"), &TMatrixcode::StartClick);

    Hilfe = Untermenue(MainMenu, "Hilfe", QStringLiteral("&Hilfe"));
    Tips = Befehl(this, Hilfe, "Tips", QStringLiteral("&Tips"), &TMatrixcode::TipsClick);
    Trenner(Hilfe, "N2");
    Info = Befehl(this, Hilfe, "Info", QStringLiteral("&Info"), &TMatrixcode::InfoClick);

    // The desktop's usual keys beside the access keys.
    Laden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Beenden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Tips->setShortcut(QKeySequence(Qt::Key_F1));
}

bool TMatrixcode::FormCloseQuery()
{
    return Fragen->BeendenBestaetigt(this);
}

// A refusal keeps the window open. An agreement during a save is only noted, and SpeichernClick
// calls close() again once the file is written; the note then also spares the user a second
// question. In any other case a running job is cancelled and the window closes.
void TMatrixcode::closeEvent(QCloseEvent* Ereignis)
{
    if (SchliessenNachSpeichern || FormCloseQuery()) {
        if (Speichernd) {
            // The window goes once the file is whole: should the save fail,
            // its text is still there.
            SchliessenNachSpeichern = true;
            Ereignis->ignore();
            return;
        }
        // Laden or Start that runs ends without its result.
        Nebenlauf.Abbrechen();
        Ereignis->accept();
    } else {
        Ereignis->ignore();
    }
}

bool TMatrixcode::SitzungsendeErlaubt(bool RueckfrageMoeglich)
{
    // Without a chance to ask, ending would skip the confirmation.
    return RueckfrageMoeglich && FormCloseQuery();
}

// While the window works on a text it takes no file: Laden is off then too.
void TMatrixcode::dragEnterEvent(QDragEnterEvent* Ereignis)
{
    if (!Nebenlauf.Laeuft() && !AbgelegteDatei(Ereignis->mimeData()).isEmpty())
        Ereignis->acceptProposedAction();
}

void TMatrixcode::dropEvent(QDropEvent* Ereignis)
{
    // The path is taken out now because the mime data is valid only during the drop. The queued
    // call below holds its own copy of it.
    const QString Datei = AbgelegteDatei(Ereignis->mimeData());
    if (Datei.isEmpty() || Nebenlauf.Laeuft())
        return;
    Ereignis->acceptProposedAction();
    // Once the drop is over: an error report must not hold up the other program.
    QMetaObject::invokeMethod(this, [this, Datei] { DateiAbgelegt(Datei); }, Qt::QueuedConnection);
}

void TMatrixcode::LadenClick()
{
    if (Nebenlauf.Laeuft())
        return;
    Ausfuehren([this] {
        const std::optional<QString> Name = Fragen->Datei(*DateiLaden);
        if (!Name)
            return;
        DateiEinlesen(MitStandardendung(*Name, Textendung));
    });
}

// Checks for running work again, because the call arrives queued and a job may have begun since
// the drop.
void TMatrixcode::DateiAbgelegt(const QString& Dateiname)
{
    if (Nebenlauf.Laeuft())
        return;
    Ausfuehren([this, &Dateiname] { DateiEinlesen(Dateiname); });
}

// Works in two stretches beside the window, with the UTF-8 question between them. The first reads
// and examines the file, the second converts it and prepares it for the box. If either ends
// without a result, the method returns before Eingabe is touched, so the old text stays.
void TMatrixcode::DateiEinlesen(const QString& Dateiname)
{
    // Makes the dialog open at this file next time, for a dropped file as well as for a chosen
    // one.
    DateiLaden->selectFile(Dateiname);
    const QString Titel = Programmtitel(QCoreApplication::applicationFilePath());
    const QString Laedt = QStringLiteral("Die Datei wird geladen …");
    struct Gelesen {
        Textdatei Datei;
        bool Utf8 = false;
    };
    std::optional<Gelesen> Datei;
    {
        ArbeitZeigen(Eingabe, Laedt);
        // The guard frees the controls on each way out, also when reading throws. The block ends
        // before the question, so that the question does not appear under the wait cursor with the
        // window locked.
        const auto Ende = qScopeGuard([this] { ArbeitBeendet(); });
        Datei = Nebenlauf.Ausfuehren([&](const std::atomic<bool>&) {
            Gelesen g{TextdateiLesen(Dateiname)};
            g.Utf8 = WohlUtf8(g.Datei.Text);
            return g;
        });
    }
    if (!Datei)
        return;
    // The question is put only if the bytes look like UTF-8. Otherwise, or if the user declines,
    // they are taken as they are.
    const bool AlsUtf8 =
        Datei->Utf8
        && Fragen->Frage(this, Titel,
                         QStringLiteral("Die Datei „%1“ ist wohl UTF-8-kodiert. Als UTF-8 laden?")
                             .arg(Datei->Datei.Anzeigename));
    // Only the conversion from UTF-8 writes to this; for a file taken as it is it stays 0.
    qsizetype Ersetzt = 0;
    {
        ArbeitZeigen(Eingabe, Laedt);
        const auto Ende = qScopeGuard([this] { ArbeitBeendet(); });
        // The text it replaces is kept for Ctrl+Z, read beside the window too.
        const Cp1252Textfeld::Abzug Bisher = Eingabe->Abziehen();
        std::string Vorher;
        std::optional<Cp1252Textfeld::Fassung> Text = Nebenlauf.Ausfuehren([&](const std::atomic<bool>&) {
            std::string& Bytes = Datei->Datei.Text;
            if (AlsUtf8)
                Bytes = Utf8AlsCp1252(Bytes, Ersetzt);
            Cp1252Textfeld::Fassung Fertig = Cp1252Textfeld::Vorbereiten(Bytes);
            // Bytes refers to the text inside Datei. Swapping it with an empty temporary gives its
            // memory back, where clear() would normally keep the capacity, and it does so before
            // the old text is read out as a further large copy.
            std::string().swap(Bytes);
            Vorher = Cp1252Textfeld::Gelesen(Bisher);
            return Fertig;
        });
        if (!Text)
            return;
        Eingabe->Cp1252TextErsetzen(*Text, std::move(Vorher));
    }
    Eingabe->ErsetzungMelden(Ersetzt);
    const Textdatei& Gelesene = Datei->Datei;
    // Reported last, when the text is in the box and the controls are free again.
    if (Gelesene.Nullbyte)
        Fragen->Hinweis(
            this, Titel,
            QStringLiteral("Die Datei „%1“ enthält ein Nullbyte; der Text endet dort.").arg(Gelesene.Anzeigename));
}

// Takes a snapshot of Ausgabe and writes it beside the window. Speichernd and
// SchliessenNachSpeichern connect this method with closeEvent, which puts off closing while the
// first is set and notes the wish in the second.
void TMatrixcode::SpeichernClick()
{
    if (Nebenlauf.Laeuft())
        return;
    Ausfuehren([this] {
        const std::optional<QString> Name = Fragen->Datei(*DateiSpeichern);
        if (!Name)
            return;
        DateiSpeichern->selectFile(*Name);
        ArbeitZeigen(Ausgabe, QStringLiteral("Die Datei wird gespeichert …"));
        const auto Ende = qScopeGuard([this] { ArbeitBeendet(); });
        Cp1252Textfeld::Abzug Text = Ausgabe->Abziehen();
        // A signal that comes meanwhile ends the program once the file is whole.
        const TSignalaufschub Aufschub;
        // Covers a failed save too. If an exception left Speichernd set, closeEvent would keep
        // putting off the closing for a save that is no longer running.
        const auto Nachher = qScopeGuard([this] { Speichernd = SchliessenNachSpeichern = false; });
        Speichernd = true;
        Nebenlauf.Ausfuehren([&](const std::atomic<bool>&) {
            const std::string Bytes = Cp1252Textfeld::Gelesen(Text);
            // The snapshot is released as soon as its bytes are read, so that it does not take up
            // memory during the writing.
            Text = {};
            TextdateiSchreiben(*Name, Bytes);
            return true;
        });
        // Has to be cleared before close(), or closeEvent would put the closing off once more.
        Speichernd = false;
        if (SchliessenNachSpeichern)
            close();
    });
}

// Takes the way through closeEvent, so the confirmation and the wait for a running save apply here
// as well.
void TMatrixcode::BeendenClick()
{
    close();
}

void TMatrixcode::StandardmatrixClick()
{
    AlphabetWaehlen(Standardmatrix);
}

void TMatrixcode::StandardalphabetClick()
{
    AlphabetWaehlen(Standardalphabet);
}

void TMatrixcode::erweitertesAlphabetClick()
{
    AlphabetWaehlen(erweitertesAlphabet);
}

void TMatrixcode::SchluesselwortClick()
{
    const std::optional<Wortwahl> Wahl = Fragen->Schluesselwort(this, Wortangabe);
    // The click has already moved the check mark to Schluesselwort. It goes back to the item the
    // present square was built from, or to Standardmatrix if none has been recorded.
    if (!Wahl) {
        // Abbrechen keeps the square, and the check mark stays with it.
        (GebautesQuadrat != nullptr ? GebautesQuadrat : Standardmatrix)->setChecked(true);
        return;
    }
    // Stored before AlphabetWaehlen, because MatrixAufbauen and Modus() read the word and its
    // alphabet from here. The dialog is also given it the next time it is opened.
    Wortangabe = *Wahl;
    AlphabetWaehlen(Schluesselwort);
}

void TMatrixcode::AlphabetWaehlen(QAction* Eintrag)
{
    if (Nebenlauf.Laeuft())
        return;
    // After a click the mark is set already, but SchluesselwortUebernehmen comes here without one,
    // and MatrixAufbauen goes by the mark.
    Eintrag->setChecked(true);
    Ausfuehren([this] { MatrixAufbauen(); });
}

void TMatrixcode::codierenClick()
{
    codieren->setChecked(true);
    SchritteNachfuehren();
}

void TMatrixcode::decodierenClick()
{
    // Changes nothing after a click; it counts when a found key or word is taken over and this
    // method is called from code. The square stays as it is, since the direction only matters to
    // the run and the steps.
    decodieren->setChecked(true);
    SchritteNachfuehren();
}

void TMatrixcode::StartClick()
{
    if (Nebenlauf.Laeuft())
        return;
    Ausfuehren([this] { NachrichtBearbeiten(); });
}

void TMatrixcode::TipsClick()
{
    if (Regelnfenster)
        Regelnfenster->exec();
}

void TMatrixcode::InfoClick()
{
    if (Infofenster)
        Infofenster->exec();
}

// The usual way, with the key asked for in a dialog. SchluesselUebernehmen passes a callback that
// already has it.
void TMatrixcode::MatrixAufbauen()
{
    MatrixAufbauen([this] { return Schluesselabfrage(); });
}

// The table is emptied first, so the old square is not on show while a key is being asked for.
// GebautesQuadrat is set only after the build, so it names an item whose square was finished, and
// SchluesselwortClick can return to it.
void TMatrixcode::MatrixAufbauen(const std::function<std::string()>& Abfrage)
{
    MatrixLeeren();
    if (Schluesselwort->isChecked()) {
        WortquadratAufbauen(Tafel, WortInCp1252(Wortangabe.Wort), Wortangabe.Alphabet);
        Matrix->setToolTip(Wortquadratname(Wortangabe.Wort, Wortangabe.Alphabet));
    } else {
        std::optional<std::int32_t> Schluessel;
        // The namespace is needed: inside the class the plain name would find the member functions
        // and hide the one from the core. Schluessel stays empty if the build never calls the
        // callback, and Quadratname receives it that way.
        Quadratschrift::MatrixAufbauen(Tafel, Modus(), [&] {
            // The old square's steps are no longer true while the key is asked for.
            if (Schrittfenster && Schrittfenster->isVisible())
                Schrittfenster->Warten();
            std::string Text = Abfrage();
            // The builder gets the key as text; its number is worked out here as well for the tool
            // tip.
            Schluessel = Startwert(Text);
            return Text;
        });
        Matrix->setToolTip(Quadratname(Modus(), Schluessel));
    }
    GebautesQuadrat = Alphabetgruppe->checkedAction();
    MatrixZeigen();
    // Has to follow MatrixZeigen, which puts new items without tips into the table.
    ZelltippsSetzen(Matrix, Matrix->toolTip());
    SchritteNachfuehren();
}

void TMatrixcode::SchrittFuerSchrittClick()
{
    // Created on first use and then kept, so its connections and keys are set up once.
    if (!Schrittfenster) {
        Schrittfenster = new TSchrittfenster(this);
        connect(Schrittfenster, &TSchrittfenster::MarkenGeaendert, this,
                [this](const std::vector<Gittermarke>& Marken) { MarkenSetzen(Matrix, Marken); });
        // The main window's keys work there too; Start's is the menu bar's access key.
        Schrittfenster->addActions({Laden, Speichern, Beenden, Tips, SchrittFuerSchritt});
        auto* StartTaste = new QAction(Schrittfenster);
        StartTaste->setObjectName(QStringLiteral("StartTaste"));
        StartTaste->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
        // Triggers the Start action instead of calling its handler, so that both keys take the
        // same way.
        connect(StartTaste, &QAction::triggered, Start, &QAction::trigger);
        Schrittfenster->addAction(StartTaste);
    }
    // Shown first, because SchritteNachfuehren does nothing while the window is hidden.
    Schrittfenster->DanebenZeigen();
    SchritteNachfuehren();
}

// Runs on caret moves, typing, a new direction and a new square, so it returns at once while there
// is no visible steps window. An empty text for the construction tells that window that no keyword
// is in use.
void TMatrixcode::SchritteNachfuehren()
{
    if (!Schrittfenster || !Schrittfenster->isVisible())
        return;
    const Cp1252Textfeld::Zeile Zeile = Eingabe->Cursorzeile();
    Schrittfenster->AufbauZeigen(Schluesselwort->isChecked() ? Wortaufbau(Wortangabe.Wort, Wortangabe.Alphabet)
                                                            : QString());
    Schrittfenster->Zeigen(Zeile.Text, Zeile.Nummer, Tafel, Modus(), GewaehlteRichtung());
}

void TMatrixcode::SchluesselSuchenClick()
{
    auto* Fenster = new TSuchfenster(this, Eingabe->Cp1252Text(), Modus());
    // open() returns at once and the key comes later by signal. The window therefore lives on the
    // heap and deletes itself when it is closed.
    Fenster->setAttribute(Qt::WA_DeleteOnClose);
    connect(Fenster, &TSuchfenster::Uebernommen, this, &TMatrixcode::SchluesselUebernehmen);
    Fenster->open();
}

void TMatrixcode::QuadratKnackenClick()
{
    auto* Fenster = new TKnackfenster(this, Eingabe->Cp1252Text());
    Fenster->setAttribute(Qt::WA_DeleteOnClose);
    // The square found is taken as the keyword mode's word: its 25 letters give exactly that square.
    connect(Fenster, &TKnackfenster::Uebernommen, this,
            [this](const QString& Wort) { SchluesselwortUebernehmen(Alphabetmodus::Standardalphabet, Wort); });
    Fenster->open();
}

// Square, direction and run must come in this order, because the run copies the square and reads
// the direction when it starts.
void TMatrixcode::SchluesselUebernehmen(Alphabetmodus Gefunden, std::int32_t Schluessel)
{
    if (Nebenlauf.Laeuft())
        return;
    // As if the key had been typed into the key prompt of the mode's item.
    (Gefunden == Alphabetmodus::ErweitertesAlphabet ? erweitertesAlphabet : Standardalphabet)->setChecked(true);
    // Setting the mark did not run the item's handler, so no key prompt opens. The key goes in as
    // text, 4711 as "4711", and takes the same path as a typed one.
    Ausfuehren([this, Schluessel] { MatrixAufbauen([Schluessel] { return std::to_string(Schluessel); }); });
    decodierenClick();
    StartClick();
}

void TMatrixcode::SchluesselwortUebernehmen(Alphabetmodus Alphabet, const QString& Wort)
{
    if (Nebenlauf.Laeuft())
        return;
    // Takes the place of the word dialog's answer, so AlphabetWaehlen can build the square without
    // asking.
    Wortangabe = {Wort, Alphabet};
    AlphabetWaehlen(Schluesselwort);
    decodierenClick();
    StartClick();
}

void TMatrixcode::NachrichtBearbeiten()
{
    // The input box is read once and the output box set once, whole, which
    // also ends the box's undo history: a text of many megabytes must not be
    // fed to the widget line by line. The run works on copies of the text and
    // the square, beside the window.
    const Richtung d = GewaehlteRichtung();
    ArbeitZeigen(Ausgabe, d == Richtung::Codieren ? QStringLiteral("Start: Der Text wird verschlüsselt …")
                                                  : QStringLiteral("Start: Der Text wird entschlüsselt …"));
    const auto Ende = qScopeGuard([this] { ArbeitBeendet(); });
    Cp1252Textfeld::Abzug Eingelesen = Eingabe->Abziehen();
    const Zeichentafel Quadrat = Tafel;
    const Alphabetmodus m = Modus();
    struct Lauf {
        Cp1252Textfeld::Fassung Ergebnis;
        std::string Hinweis;
    };
    std::optional<Lauf> Fertig = Nebenlauf.Ausfuehren([&](const std::atomic<bool>& Abbruch) {
        Lauf l;
        // Each form of the text is let go as soon as the next is made: three
        // of them at once would weigh on the memory of a text of megabytes.
        const std::string Text = Cp1252Textfeld::Gelesen(Eingelesen);
        Eingelesen = {};
        std::string Ergebnis = Quadratschrift::NachrichtBearbeiten(Text, Quadrat, m, d);
        // After a cancel the result is not shown, so preparing it for the box and counting are
        // spared.
        if (Abbruch)
            return l;
        l.Ergebnis = Cp1252Textfeld::Vorbereiten(Ergebnis);
        std::string().swap(Ergebnis);
        // What stayed as it was, as the filter says it.
        Klartextzaehlung Zaehlung(Quadrat, m);
        // Counts in the input, not in the result. That is why Text is kept to the end while the
        // snapshot and Ergebnis are let go earlier.
        Zaehlung.Zaehlen(Text);
        Zaehlung.Beenden();
        l.Hinweis = Klartexthinweis(Zaehlung, m, d, "Alphabet → erweitertes Alphabet");
        return l;
    });
    // Without a result the output box keeps its previous text.
    if (!Fertig)
        return;
    Ausgabe->Cp1252TextSetzen(Fertig->Ergebnis);
    if (!Fertig->Hinweis.empty())
        Ausgabe->HinweisZeigen(QString::fromStdString(Fertig->Hinweis));
}

// Each call needs exactly one ArbeitBeendet, and calls must not be nested: a second one would note
// the boxes as locked beforehand and lose the pointer to the first label. The callers ensure this
// with a scope guard right after the call.
void TMatrixcode::ArbeitZeigen(Cp1252Textfeld* Ziel, const QString& Was)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Tips and Info too: their windows are modal, and the work's result
    // would wait until they are closed.
    for (QAction* Befehl : {Laden, Speichern, Start, SchluesselSuchen, QuadratKnacken, Tips, Info})
        Befehl->setEnabled(false);
    // Switching off a group switches off its items. Beenden and the steps window's item stay
    // usable during the work.
    Alphabetgruppe->setEnabled(false);
    Nachrichtgruppe->setEnabled(false);
    // The earlier state is noted so that ArbeitBeendet does not make a box editable that was
    // read-only before.
    EingabeGesperrt = Eingabe->isReadOnly();
    AusgabeGesperrt = Ausgabe->isReadOnly();
    Eingabe->setReadOnly(true);
    Ausgabe->setReadOnly(true);

    Arbeitshinweis = new QLabel(Was, Ziel);
    Arbeitshinweis->setObjectName(QStringLiteral("Arbeitshinweis"));
    Arbeitshinweis->setMargin(3);
    Arbeitshinweis->setAutoFillBackground(true);
    Arbeitshinweis->setBackgroundRole(QPalette::ToolTipBase);
    Arbeitshinweis->setForegroundRole(QPalette::ToolTipText);
    Arbeitshinweis->setFrameShape(QFrame::Box);
    const QRect Flaeche = Ziel->viewport()->geometry();
    const int Hoehe = Arbeitshinweis->sizeHint().height();
    // Puts the label on the lowest strip of the text area, clear of the scroll bars.
    // QRect::bottom() is the last row inside, hence the 1: with top 1 and height 200 it is 200,
    // and a label 20 high starts at 181 and ends at 200.
    Arbeitshinweis->setGeometry(Flaeche.left(), Flaeche.bottom() + 1 - Hoehe, Flaeche.width(), Hoehe);
    // A child created after its parent is already on screen stays hidden until it is shown.
    Arbeitshinweis->show();
    Arbeitshinweis->raise();
}

void TMatrixcode::ArbeitBeendet()
{
    delete Arbeitshinweis;
    Arbeitshinweis = nullptr;
    Eingabe->setReadOnly(EingabeGesperrt);
    Ausgabe->setReadOnly(AusgabeGesperrt);
    Alphabetgruppe->setEnabled(true);
    Nachrichtgruppe->setEnabled(true);
    // Must list the same actions as ArbeitZeigen; one left out here would stay disabled after the
    // work.
    for (QAction* Befehl : {Laden, Speichern, Start, SchluesselSuchen, QuadratKnacken, Tips, Info})
        Befehl->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Sets the full size again, because MatrixZeigen may have shrunk the table to a smaller square.
void TMatrixcode::MatrixLeeren()
{
    Matrix->setRowCount(Tafelgroesse);
    Matrix->setColumnCount(Tafelgroesse);
    Matrix->clearContents();
}

void TMatrixcode::MatrixZeigen()
{
    const int Groesse = Tafel.Anzeigegroesse();
    // One byte per cell, row after row, so there must be Groesse times Groesse of them. In a
    // square of 5, row 2 and column 3, counted from 0, show byte 13.
    const std::string Zellen = Tafel.Anzeigezellen();
    std::size_t Naechste = 0;
    Matrix->setRowCount(Groesse);
    Matrix->setColumnCount(Groesse);
    for (int Zeile = 0; Zeile < Groesse; ++Zeile) {
        for (int Spalte = 0; Spalte < Groesse; ++Spalte) {
            auto* Zelle = new QTableWidgetItem(Cp1252ZuQString(std::string(1, Zellen[Naechste++])));
            Zelle->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one that was there.
            Matrix->setItem(Zeile, Spalte, Zelle);
        }
    }
}

// Cancelling the prompt does not stop the build: the default key is used instead. The keyword
// dialog differs, as cancelling it keeps the old square.
std::string TMatrixcode::Schluesselabfrage()
{
    const std::optional<QString> Text = Fragen->Schluessel(this);
    if (!Text)
        return std::string(StandardschluesselText);
    return QStringZuCp1252(*Text);
}

// Derived from the check marks on each call, so there is no second copy to keep in step. The
// keyword item has no mode of its own and takes the one chosen with the word; Standardmatrix is
// what remains when none of the others is checked.
Alphabetmodus TMatrixcode::Modus() const
{
    if (Schluesselwort->isChecked())
        return Wortangabe.Alphabet;
    if (erweitertesAlphabet->isChecked())
        return Alphabetmodus::ErweitertesAlphabet;
    if (Standardalphabet->isChecked())
        return Alphabetmodus::Standardalphabet;
    return Alphabetmodus::Standardmatrix;
}

Richtung TMatrixcode::GewaehlteRichtung() const
{
    return codieren->isChecked() ? Richtung::Codieren : Richtung::Decodieren;
}

// Exceptions are caught here because Qt does not support throwing out of a slot through its event
// loop. Programmfehler brings its text ready for display, while what() holds bytes that are read
// in the local encoding.
template <class Befehl>
void TMatrixcode::Ausfuehren(Befehl&& Ablauf)
{
    try {
        Ablauf();
    } catch (const Programmfehler& Fehler) {
        Fehlerbericht(Fehler.Text);
    } catch (const std::exception& Fehler) {
        Fehlerbericht(QString::fromLocal8Bit(Fehler.what()));
    }
}

// Serves both Ausfuehren and the capacity signal of the text boxes, so their reports look alike.
void TMatrixcode::Fehlerbericht(const QString& Text)
{
    Fragen->Fehler(this, Programmtitel(QCoreApplication::applicationFilePath()), MitPunkt(Text));
}
