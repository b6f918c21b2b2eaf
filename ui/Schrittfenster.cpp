// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Schrittfenster.h"

#include "ui/Anwendungssymbol.h"
#include "ui/Cp1252Text.h"
#include "ui/Dialogfenster.h"
#include "ui/Gitter.h"
#include "ui/Quadratansicht.h"
#include "ui/Schrittdruck.h"
#include "ui/Zeichennamen.h"

#include "core/Codepage.h"
#include "core/Klartext.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// The window's rows are the filter's, in the Unicode the window shows, with
// a visible sign for each character that shows nothing.
std::vector<QString> Reihen(const Zeilenschritte& s, std::size_t Nummer, Richtung d)
{
    std::vector<QString> Aus;
    // SichtbarUtf8 puts in the visible signs; Tabelle builds the same rows with another converter
    // for the clipboard.
    for (const std::string& Reihe :
         Schrittzeilen(s, Nummer, d, &SichtbarUtf8, " \xE2\x86\x92 "))
        Aus.push_back(QString::fromStdString(Reihe));
    return Aus;
}

// A piece of the line as the rows show it, invisible characters as signs.
QString Sichtbar(std::string_view Text)
{
    return QString::fromStdString(SichtbarUtf8(Text));
}

// A cell of the square as a learner counts it, from 1.
QString Ort(Feld f)
{
    return QStringLiteral("Zeile %1, Spalte %2").arg(f.Zeile).arg(f.Spalte);
}

// The width at the start, and the most DanebenZeigen asks for unless the window's minimum is
// larger.
constexpr int Vorzugsbreite = 420;
// Zoom steps of a quarter each, this many up and down.
constexpr int Zoomgrenze = 6;

// A font sized in pixels reports a point size of -1, so its pixel size is scaled instead, and kept
// at 1 or more because Qt refuses a size of 0.
QFont Vergroessert(QFont Schrift, double Faktor)
{
    if (Schrift.pointSizeF() > 0)
        Schrift.setPointSizeF(Schrift.pointSizeF() * Faktor);
    else
        Schrift.setPixelSize(std::max(1, static_cast<int>(std::lround(Schrift.pixelSize() * Faktor))));
    return Schrift;
}

// Cells count from 0 with the border included: for N = 5, rows and columns 1 to 5 are the square's
// own, 0 and 6 the border.
bool AmRand(const Feld& f, int N)
{
    return f.Zeile == 0 || f.Spalte == 0 || f.Zeile == N + 1 || f.Spalte == N + 1;
}

} // namespace

// Everything the window shows hangs on the list's current row. The buttons just move that row, and
// currentRowChanged leads to ZeileGewaehlt, which sets the buttons, the explanation and the marks.
// Zeigen and Warten change the list with its signals blocked and bring the rest up to date
// themselves.
TSchrittfenster::TSchrittfenster(QWidget* Hauptfenster) : QDialog(Hauptfenster)
{
    setObjectName(QStringLiteral("Schritte"));
    setWindowTitle(QStringLiteral("Schritte"));
    setWindowIcon(Anwendungssymbol());
    DialogfensterEinrichten(this);

    Aufbau = new QLabel(this);
    Aufbau->setObjectName(QStringLiteral("Aufbau"));
    Aufbau->setWordWrap(true);
    // Left to itself, a QLabel guesses the format and could read a text with angle brackets as
    // HTML.
    Aufbau->setTextFormat(Qt::PlainText);
    Aufbau->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Aufbau->hide();
    // Read in full: the square gives way where the window is short.
    Aufbau->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    Quadrat = new TQuadratansicht(this);
    Quadrat->setObjectName(QStringLiteral("Quadratansicht"));

    Schrittliste = new QListWidget(this);
    Schrittliste->setObjectName(QStringLiteral("Schrittliste"));
    Schrittliste->setAccessibleName(QStringLiteral("Schritte"));
    Gleichbreit = QFont(QStringLiteral("DejaVu Sans Mono"));
    Gleichbreit.setStyleHint(QFont::Monospace);
    Schrittliste->setFont(Gleichbreit);
    // As the list resolves it against the window's, which is the size at zoom 0.
    Gleichbreit = Schrittliste->font();
    // Both fonts are kept unscaled, and ZoomSetzen starts from them for every zoom step, so
    // rounding doesn't add up and step 0 gives back the first size.
    Grundschrift = font();

    Beschreibung = new QLabel(this);
    Beschreibung->setObjectName(QStringLiteral("Beschreibung"));
    Beschreibung->setWordWrap(true);
    // Room for four lines from the start, so that the layout moves less when a short explanation
    // follows a long one.
    Beschreibung->setMinimumHeight(4 * fontMetrics().height());
    Beschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Beschreibung->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Beschreibung->setAccessibleName(QStringLiteral("Erklärung"));

    Zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    Zurueck->setObjectName(QStringLiteral("Zurueck"));
    Weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    Weiter->setObjectName(QStringLiteral("Weiter"));
    // The arrow keys stay with the list; the buttons only take a click or their access key.
    Kopieren = new QPushButton(QStringLiteral("&Kopieren"), this);
    Kopieren->setObjectName(QStringLiteral("Kopieren"));
    Kopieren->setToolTip(QStringLiteral("Die Tabelle als Text, wie quadratschrift-cli --schritte sie schreibt"));
    Drucken = new QPushButton(QStringLiteral("&Drucken…"), this);
    Drucken->setObjectName(QStringLiteral("Drucken"));
    // Push buttons in a QDialog are auto-default, and Enter would press one of them while the list
    // has the focus.
    for (QPushButton* Knopf : {Zurueck, Weiter, Kopieren, Drucken})
        Knopf->setAutoDefault(false);

    // Two rows, so that the window stays narrow enough to stand beside the main window.
    auto* Knoepfe = new QGridLayout;
    Knoepfe->addWidget(Zurueck, 0, 0);
    Knoepfe->addWidget(Weiter, 0, 2);
    Knoepfe->addWidget(Kopieren, 1, 0);
    Knoepfe->addWidget(Drucken, 1, 2);
    // The empty middle column takes the spare width, which keeps the buttons at the left and right
    // edges.
    Knoepfe->setColumnStretch(1, 1);
    auto* Anordnung = new QVBoxLayout(this);
    Anordnung->addWidget(Aufbau);
    Anordnung->addWidget(Quadrat, 3);
    Anordnung->addWidget(Schrittliste, 2);
    Anordnung->addWidget(Beschreibung);
    Anordnung->addLayout(Knoepfe);

    connect(Zurueck, &QPushButton::clicked, this, &TSchrittfenster::ZurueckClick);
    connect(Weiter, &QPushButton::clicked, this, &TSchrittfenster::WeiterClick);
    connect(Kopieren, &QPushButton::clicked, this, &TSchrittfenster::KopierenClick);
    connect(Drucken, &QPushButton::clicked, this, &TSchrittfenster::DruckenClick);
    connect(Schrittliste, &QListWidget::currentRowChanged, this, &TSchrittfenster::ZeileGewaehlt);

    // Larger for a projector, smaller, as at first: square and text together.
    const auto Zoomtaste = [this](const char* Name, const QList<QKeySequence>& Tasten, int Schritt) {
        auto* Taste = new QAction(this);
        Taste->setObjectName(QString::fromLatin1(Name));
        Taste->setShortcuts(Tasten);
        addAction(Taste);
        // A step of 0 means back to the start; the others add to the current zoom step, which
        // ZoomSetzen limits.
        connect(Taste, &QAction::triggered, this, [this, Schritt] { ZoomSetzen(Schritt == 0 ? 0 : Zoomstufe + Schritt); });
    };
    // Ctrl+= stands beside the platform's own keys because many keyboards have the plus sign on
    // that key, reached with Shift.
    Zoomtaste("Groesser", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, +1);
    Zoomtaste("Kleiner", {QKeySequence::ZoomOut}, -1);
    Zoomtaste("Normalgroesse", {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0);

    resize(Vorzugsbreite, 560);
}

// The steps run from -6 to 6, that is from about 0.26 to about 3.81 times the first size. At
// either end a further step changes nothing and returns early.
void TSchrittfenster::ZoomSetzen(int Stufe)
{
    Stufe = std::clamp(Stufe, -Zoomgrenze, Zoomgrenze);
    if (Stufe == Zoomstufe)
        return;
    const int VorigeStufe = Zoomstufe;
    // Zoomfaktor computes from Zoomstufe, so the old factor has to be read before the new step is
    // stored.
    const double Vorher = Zoomfaktor();
    Zoomstufe = Stufe;
    const double Faktor = Zoomfaktor();
    setFont(Vergroessert(Grundschrift, Faktor));
    Schrittliste->setFont(Vergroessert(Gleichbreit, Faktor));
    // The label takes its font from the window, so its line height is measured after setFont.
    Beschreibung->setMinimumHeight(4 * Beschreibung->fontMetrics().height());
    Quadrat->Zoom(Faktor);
    // The window grows with it, within the screen.
    if (isVisible()) {
        const QScreen* Schirm = screen() ? screen() : QGuiApplication::primaryScreen();
        // The width of the desktop's frame on each side. resize takes the size without the frame
        // while the screen limits the size with it, so the frame is subtracted for the size and
        // added again for the position.
        const QMargins Rahmen(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                              frameGeometry().right() - geometry().right(),
                              frameGeometry().bottom() - geometry().bottom());
        // Back at the start, the size it had there.
        if (VorigeStufe == 0)
            Ungezoomt = size();
        // Otherwise the size grows by the ratio of the factors: one step up makes a width of 420
        // into 525. A size dragged by the user while zoomed is scaled too, but given up on the
        // return to step 0.
        QSize Neu = Stufe == 0 && Ungezoomt.isValid() ? Ungezoomt : (QSizeF(size()) * (Faktor / Vorher)).toSize();
        if (Schirm)
            Neu = Neu.boundedTo(Schirm->availableGeometry().size().shrunkBy(Rahmen));
        // The minimum has the last word, even over the screen's limit, and Quadrat->Zoom above has
        // already changed it.
        resize(Neu.expandedTo(minimumSizeHint()));
        if (Schirm) {
            const QRect Platz = Schirm->availableGeometry();
            const QSize Aussen = size().grownBy(Rahmen);
            // QRect's right edge is left + width - 1, hence the + 1: on a screen from 0 to 1919 a
            // window 500 wide may start at 1420 at most. The inner max keeps clamp's upper bound
            // from falling below its lower one; a window larger than the screen then starts at the
            // screen's left or top edge.
            move(std::clamp(frameGeometry().left(), Platz.left(), std::max(Platz.left(), Platz.right() + 1 - Aussen.width())),
                 std::clamp(frameGeometry().top(), Platz.top(), std::max(Platz.top(), Platz.bottom() + 1 - Aussen.height())));
        }
    }
}

double TSchrittfenster::Zoomfaktor() const
{
    // Step 2 gives 1.5625, step -1 gives 0.8.
    return std::pow(1.25, Zoomstufe);
}

// Takes over the new line, table and direction first, then fills the list, then chooses a row.
// ZeileGewaehlt comes last because it reads Schritte, Tafel and Richtung, which must belong
// together by then.
void TSchrittfenster::Zeigen(std::string_view Zeile, std::size_t Nummer, const Zeichentafel& NeueTafel,
                             Alphabetmodus NeuerModus, Quadratschrift::Richtung d)
{
    // The square is redrawn just when its cells differ or Warten has emptied it, so typing in the
    // line doesn't rebuild it. The comparison needs the old table and so stands before the
    // assignment.
    if (!Quadratgezeigt || NeueTafel.Anzeigezellen() != Tafel.Anzeigezellen()) {
        Quadrat->TafelZeigen(NeueTafel);
        Quadratgezeigt = true;
    }
    Tafel = NeueTafel;
    Modus = NeuerModus;
    Richtung = d;
    Schritte = ZeileInSchritten(Zeile, Tafel, Modus, Richtung);
    // Taken from the line as it came in; the explanations use it to tell an added Q from one that
    // was typed.
    Aufgefuellt = Zeile.size() % 2 != 0;
    // Has to be compared before the number is overwritten.
    const bool AndereZeile = Nummer != Zeilennummer;
    Zeilennummer = Nummer;

    // Another line starts afresh with -1. For the same line the current row stays, or, where the
    // list is empty after Warten, the row kept in Aufgehoben.
    const int Bisher = AndereZeile ? -1 : Schrittliste->currentRow() >= 0 ? Schrittliste->currentRow() : Aufgehoben;
    Aufgehoben = -1;
    {
        // Clearing and refilling would otherwise send currentRowChanged with passing values, and
        // ZeileGewaehlt would run on a list that is half built.
        const QSignalBlocker Still(Schrittliste);
        Schrittliste->clear();
        for (const QString& Reihe : Reihen(Schritte, Nummer, Richtung))
            Schrittliste->addItem(Reihe);
    }
    // At first the first pair, so that the grid shows something at once.
    const int Paare = static_cast<int>(Schritte.Paare.size());
    // A kept row is cut to the new length: with 5 rows left, row 9 becomes row 4. Without a kept
    // row it is row 1, the first pair, or row 0 for an empty line.
    const int Wahl = Bisher >= 0 ? std::min(Bisher, Schrittliste->count() - 1) : Paare > 0 ? 1 : 0;
    {
        const QSignalBlocker Still(Schrittliste);
        Schrittliste->setCurrentRow(Wahl);
    }
    // Called directly, because the signal is blocked and would in any case stay away when the
    // row's number is the same, although the pair behind it may be new.
    ZeileGewaehlt(Wahl);
}

// Empties the window while the square is being built; the next call of Zeigen fills it again.
void TSchrittfenster::Warten()
{
    // When called twice in a row, the list is already empty the second time, and the row kept by
    // the first call must survive.
    if (Schrittliste->currentRow() >= 0)
        Aufgehoben = Schrittliste->currentRow();
    {
        const QSignalBlocker Still(Schrittliste);
        Schrittliste->clear();
    }
    Schritte = {};
    Aufbau->hide();
    Quadrat->Gitter()->clearContents();
    // The cells are gone, so Zeigen has to draw them again even if the new square equals the old
    // one.
    Quadratgezeigt = false;
    Zurueck->setEnabled(false);
    Weiter->setEnabled(false);
    Beschreibung->setText(QStringLiteral("Das Quadrat wird neu aufgebaut: die Schritte folgen, sobald es fertig ist."));
    if (isVisible())
        emit MarkenGeaendert({});
}

// An empty text hides the label, which then takes no room in the layout and is left out in print.
void TSchrittfenster::AufbauZeigen(const QString& Text)
{
    Aufbau->setText(Text);
    Aufbau->setVisible(!Text.isEmpty());
}

void TSchrittfenster::DanebenZeigen()
{
    const QWidget* Haupt = parentWidget();
    // Only a hidden window is placed. One that is already open stays where the user put it and is
    // just brought to the front.
    if (!isVisible() && Haupt) {
        const QRect Aussen = Haupt->frameGeometry();
        const QScreen* Schirm = Haupt->screen() ? Haupt->screen() : QGuiApplication::primaryScreen();
        const QRect Platz = Schirm ? Schirm->availableGeometry() : Aussen;
        // The desktop's frame, as the main window has it.
        const QMargins Rahmen(Haupt->geometry().left() - Aussen.left(), Haupt->geometry().top() - Aussen.top(),
                              Aussen.right() - Haupt->geometry().right(), Aussen.bottom() - Haupt->geometry().bottom());
        // The free strips beside the main window. On a screen from 0 to 1919 with the main window
        // from 200 to 1399, the right strip is 520 and the left one 200, so this window opens at
        // 1400.
        const int Rechts = Platz.right() - Aussen.right();
        const int Links = Aussen.left() - Platz.left();
        // On the side with more room, as narrow as that room asks, down to the
        // narrowest the rows still read in; only then over the main window.
        const int Raum = std::max(Rechts, Links) - Rahmen.left() - Rahmen.right();
        // Raum can even be negative when the main window fills the screen; the minimum width then
        // holds.
        const int Breite = std::max(minimumSizeHint().width(), std::min(Raum, Vorzugsbreite));
        const int Hoehe = std::min(Haupt->height(), Platz.height() - Rahmen.top() - Rahmen.bottom());
        resize(Breite, Hoehe);
        // Measured after resize, since the window may have become wider than Breite.
        const int AussenBreite = width() + Rahmen.left() + Rahmen.right();
        int x = Rechts >= Links ? Aussen.right() + 1 : Aussen.left() - AussenBreite;
        // Where the strip is too narrow, this pushes the window back onto the screen and so over
        // the main window.
        x = std::clamp(x, Platz.left(), std::max(Platz.left(), Platz.right() + 1 - AussenBreite));
        // As tall as it became: its least height may be more than was asked.
        const int y = std::clamp(Aussen.top(), Platz.top(),
                                 std::max(Platz.top(), Platz.bottom() + 1 - height() - Rahmen.top() - Rahmen.bottom()));
        move(x, y);
    }
    show();
    raise();
    activateWindow();
}

// A spontaneous hide comes from the window system, as when the window is minimised, and leaves the
// marks. Closing or hiding it from the program sends an empty list, so that the main window's grid
// doesn't keep marks for steps that are no longer shown.
void TSchrittfenster::hideEvent(QHideEvent* Ereignis)
{
    QWidget::hideEvent(Ereignis);
    if (!Ereignis->spontaneous())
        emit MarkenGeaendert({});
}

void TSchrittfenster::ZurueckClick()
{
    // Moving the row is enough: the signal brings buttons, explanation and marks up to date.
    Schrittliste->setCurrentRow(std::max(0, Schrittliste->currentRow() - 1));
}

void TSchrittfenster::WeiterClick()
{
    Schrittliste->setCurrentRow(std::min(Schrittliste->count() - 1, Schrittliste->currentRow() + 1));
}

std::vector<std::string> TSchrittfenster::Tabelle() const
{
    // Built anew instead of read from the list, since the list's rows hold signs in place of
    // invisible characters.
    return Schrittzeilen(Schritte, Zeilennummer, Richtung, static_cast<Zeichenwandler>(&Cp1252ZuUtf8), " \xE2\x86\x92 ");
}

void TSchrittfenster::KopierenClick()
{
    QString Text;
    // After Warten the list is empty and so are the steps; no table is built then, and the
    // clipboard receives an empty text.
    if (Schrittliste->count() > 0)
        for (const std::string& Reihe : Tabelle())
            Text += QString::fromStdString(Reihe) + QLatin1Char('\n');
    QApplication::clipboard()->setText(Text);
}

void TSchrittfenster::DruckenClick()
{
    QPrinter Drucker(QPrinter::HighResolution);
    Drucker.setDocName(QStringLiteral("Schritte, Zeile %1").arg(Zeilennummer));
    QPrintDialog Dialog(&Drucker, this);
    Dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (Dialog.exec() != QDialog::Accepted)
        return;
    Schrittblatt Blatt;
    Blatt.Ueberschrift = QStringLiteral("Schritte: Zeile %1, %2").arg(Zeilennummer).arg(
        Richtung == Quadratschrift::Richtung::Codieren ? QStringLiteral("codieren") : QStringLiteral("decodieren"));
    Blatt.Aufbau = Aufbau->isVisible() ? Aufbau->text() : QString();
    // The sheet just borrows the grid. That holds because SchritteDrucken draws it, marks
    // included, before it returns.
    Blatt.Quadrat = Quadrat->Gitter();
    for (int i = 0; i < Schrittliste->count(); ++i)
        Blatt.Reihen << Schrittliste->item(i)->text();
    // The sheet's rows are in the list's order, so the same index finds the row to print in bold;
    // -1 matches none.
    Blatt.Gewaehlt = Schrittliste->currentRow();
    Blatt.Erklaerung = Beschreibung->text();
    // False comes back when the painter can't begin on the printer, and also when it can't finish.
    if (!SchritteDrucken(Drucker, Blatt))
        QMessageBox::warning(this, QStringLiteral("Drucken"),
                             QStringLiteral("Der Drucker „%1“ nimmt den Auftrag nicht an.").arg(Drucker.printerName()));
}

// Row 0 stands for the whole line, row r for pair r - 1, and a row after the last pair for the
// restoring of the filler. Only rows of pairs have marks.
void TSchrittfenster::ZeileGewaehlt(int Reihe)
{
    const int Paare = static_cast<int>(Schritte.Paare.size());
    Zurueck->setEnabled(Reihe > 0);
    // With an empty list Reihe is -1, and 0 < 0 turns this button off as well.
    Weiter->setEnabled(Reihe + 1 < Schrittliste->count());
    Beschreibung->setText(Erklaerung(Reihe));

    std::vector<Gittermarke> Marken;
    if (Reihe >= 1 && Reihe <= Paare) {
        const Schrittfelder f = FelderDesSchritts(Schritte.Paare[static_cast<std::size_t>(Reihe - 1)], Tafel, Richtung);
        // The fields count the border as row and column 0, just as the grid does, so they are
        // passed on unchanged.
        for (const Feld& a : f.Paar)
            Marken.push_back({a.Zeile, a.Spalte, Paarmarke});
        for (const Feld& b : f.Ergebnis)
            Marken.push_back({b.Zeile, b.Spalte, Ergebnismarke});
    }
    // For the other rows the list is empty and is passed on all the same, which withdraws the
    // marks of the row before.
    Quadrat->MarkenZeigen(Marken);
    if (isVisible())
        emit MarkenGeaendert(Marken);
}

// Chooses the text by row. With 3 pairs, row 0 explains the division into pairs, rows 1 to 3 a
// pair each, and row 4 the restoring of the filler.
QString TSchrittfenster::Erklaerung(int Reihe) const
{
    const int Paare = static_cast<int>(Schritte.Paare.size());
    if (Reihe < 0)
        return {};
    if (Reihe == 0) {
        if (Schritte.Paare.empty())
            return QStringLiteral("Die Textzeile ist leer: es gibt kein Paar.");
        QString Text = QStringLiteral("Die Textzeile wird in Paare zerlegt, und jedes Paar wird für sich umgewandelt. "
                                      "Die Regeln „Zeile“ und „Spalte“ meinen die Zeilen und Spalten des Quadrats.");
        if (Aufgefuellt)
            Text.prepend(QStringLiteral("Die Textzeile hat eine ungerade Länge: am Ende wird das Füllzeichen Q angefügt. "));
        return Text;
    }
    if (Reihe > Paare)
        return Wiederherstellungserklaerung();
    // The last pair is told apart because an added Q can stand only there.
    return Paarerklaerung(Schritte.Paare[static_cast<std::size_t>(Reihe - 1)], Reihe == Paare);
}

// Collects the remarks in the order the pair is worked on: what was changed in reading it, whether
// the Q was added, which of several cells counts, and finally the rule.
QString TSchrittfenster::Paarerklaerung(const Paarschritt& p, bool Letztes) const
{
    QString Text;
    if (p.Geregelt != p.Gelesen) {
        QStringList Gruende;
        if (p.Gelesen.find('J') != std::string::npos && IstFuenfMalFuenf(Modus))
            Gruende << QStringLiteral("das Quadrat hat kein J, es wird als I gelesen");
        if (p.Geregelt[1] == Fuellzeichen && p.Gelesen[1] != Fuellzeichen)
            Gruende << QStringLiteral("bei zwei gleichen Zeichen wird das zweite durch das Füllzeichen Q ersetzt");
        Text = QStringLiteral("Aus %1 wird %2: %3. ").arg(Sichtbar(p.Gelesen), Sichtbar(p.Geregelt),
                                                          Gruende.join(QStringLiteral("; ")));
    }
    if (Letztes && Aufgefuellt)
        Text += QStringLiteral("Das letzte Q ist das Füllzeichen: die Textzeile hat eine ungerade Länge, darum wurde "
                               "es angefügt. ");

    // A character that stands in more than one cell (the slash of the
    // extended square) is read from the last of them.
    const int N = Tafel.Seitenlaenge;
    for (std::size_t i = 0; i < 2; ++i) {
        const char x = p.Geregelt[i];
        // Two equal characters have the same cells, so one remark does for both.
        if (i == 1 && x == p.Geregelt[0])
            break;
        QStringList Orte;
        // The search leaves out the border, which repeats cells of the square and would make
        // single characters look doubled.
        for (int r = 1; r <= N; ++r)
            for (int c = 1; c <= N; ++c)
                if (Tafel.Zellen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == x)
                    Orte << Ort({r, c});
        // A character outside the square has no cell and most others have one; neither needs a
        // remark.
        if (Orte.size() < 2)
            continue;
        const QString Haeufig = Orte.size() == 2 ? QStringLiteral("zweimal") : QStringLiteral("%1-mal").arg(Orte.size());
        // Places are joined with commas and a final "und", and the last is named again as the one
        // that counts. At least two places are certain here, so end() - 1 leaves a first part that
        // isn't empty.
        Text += QStringLiteral("%1 steht %2 im Quadrat: %3. Es gilt das letzte Feld, %4: das Quadrat wird Zeile für "
                               "Zeile von links nach rechts durchsucht, und das zuletzt gefundene Feld zählt. ")
                    .arg(Benannt(x), Haeufig,
                         QStringList(Orte.begin(), Orte.end() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ")
                             + Orte.back(),
                         Orte.back());
    }
    return Text + Regelerklaerung(p);
}

// Names the rule, then gives a reason for each character, then the result of the whole pair. The
// cells come from FelderDesSchritts, the same source as the marks, so that text and grid agree.
QString TSchrittfenster::Regelerklaerung(const Paarschritt& p) const
{
    const char a1 = p.Geregelt[0];
    const char a2 = p.Geregelt[1];
    const QString Paar = a1 == a2 ? QStringLiteral("Beide %1").arg(Benannt(a1))
                                  : QStringLiteral("%1 und %2").arg(Benannt(a1), Benannt(a2));
    const bool Codieren = Richtung == Quadratschrift::Richtung::Codieren;

    // Dealt with first, since a pair with a character outside the square has no cells to explain.
    if (p.Regel == Paarregel::Unveraendert) {
        QStringList Fremd;
        // A character that occurs twice is listed once, which decides between the singular and the
        // plural sentence below.
        for (const char c : {a1, a2})
            if (!Tafel.Finden(c).ImQuadrat() && !Fremd.contains(Benannt(c)))
                Fremd << Benannt(c);
        return (Fremd.size() == 1 ? QStringLiteral("%1 steht nicht im Quadrat").arg(Fremd.front())
                                  : QStringLiteral("%1 und %2 stehen nicht im Quadrat").arg(Fremd.value(0), Fremd.value(1)))
               + QStringLiteral(": %1. Darum bleibt das Paar, wie es ist.").arg(QString::fromUtf8(Quadratgrenze(Modus)));
    }

    const Schrittfelder f = FelderDesSchritts(p, Tafel, Richtung);
    // The cell each result is read from: the first of its cells, which is in
    // the border where the rule reads across the edge.
    std::vector<Feld> Quellen;
    // A result read from the border is followed in the list by its own cell in the square, which
    // is skipped here. For N = 5 the cells (2,6), (2,1), (2,4) leave (2,6) and (2,4): one source
    // for each character.
    for (std::size_t i = 0; i < f.Ergebnis.size(); ++i)
        if (i == 0 || !AmRand(f.Ergebnis[i - 1], Tafel.Seitenlaenge))
            Quellen.push_back(f.Ergebnis[i]);

    QString Text;
    switch (p.Regel) {
    case Paarregel::Zeile:
        Text = QStringLiteral("Regel „Zeile“: %1 stehen in derselben Zeile des Quadrats, und jedes Zeichen wird durch "
                              "seinen %2 Nachbarn ersetzt.")
                   .arg(Paar, Codieren ? QStringLiteral("rechten") : QStringLiteral("linken"));
        break;
    case Paarregel::Spalte:
        Text = QStringLiteral("Regel „Spalte“: %1 stehen in derselben Spalte des Quadrats, und jedes Zeichen wird durch "
                              "das Zeichen unmittelbar %2 ersetzt.")
                   .arg(Paar, Codieren ? QStringLiteral("darunter") : QStringLiteral("darüber"));
        break;
    default:
        Text = QStringLiteral("Regel „Rechteck“: %1 stehen weder in derselben Zeile noch in derselben Spalte. Sie sind "
                              "zwei Ecken eines Rechtecks, und jedes Zeichen wird durch die Ecke in seiner eigenen "
                              "Zeile ersetzt.")
                   .arg(Paar);
        break;
    }

    // Source i belongs to character i of the pair and of the result, so the order built above has
    // to be kept.
    for (std::size_t i = 0; i < 2 && i < Quellen.size(); ++i) {
        // Equal characters have the same result and reason, and one sentence covers both.
        if (i == 1 && a1 == a2)
            break;
        const QString a = Benannt(p.Geregelt[i]);
        const QString b = Benannt(p.Ergebnis[i]);
        // When encoding with N = 5, a character in column 5 reads column 6, which repeats column
        // 1; when decoding, one in column 1 reads column 0, which repeats column 5.
        const bool Rand = AmRand(Quellen[i], Tafel.Seitenlaenge);
        QString Grund;
        switch (p.Regel) {
        case Paarregel::Zeile:
            Grund = !Rand ? QStringLiteral("%1 steht %2 neben %3").arg(b, Codieren ? QStringLiteral("rechts") : QStringLiteral("links"), a)
                          : QStringLiteral("%1 steht am %2 Ende der Zeile, und der Rand daneben wiederholt %3: %4")
                                .arg(a, Codieren ? QStringLiteral("rechten") : QStringLiteral("linken"),
                                     Codieren ? QStringLiteral("ihren Anfang") : QStringLiteral("ihr Ende"), b);
            break;
        case Paarregel::Spalte:
            Grund = !Rand ? QStringLiteral("%1 steht %2 %3").arg(b, Codieren ? QStringLiteral("unter") : QStringLiteral("über"), a)
                          : QStringLiteral("%1 steht am %2 Ende der Spalte, und der Rand %3 wiederholt %4: %5")
                                .arg(a, Codieren ? QStringLiteral("unteren") : QStringLiteral("oberen"),
                                     Codieren ? QStringLiteral("darunter") : QStringLiteral("darüber"),
                                     Codieren ? QStringLiteral("ihren Anfang") : QStringLiteral("ihr Ende"), b);
            break;
        default:
            // Index 1 - i is the other character of the pair. With the two at (2,1) and (4,5), the
            // first becomes the character at (2,5) and the second the one at (4,1).
            Grund = QStringLiteral("%1 steht in der Zeile von %2 und in der Spalte von %3")
                        .arg(b, a, Benannt(p.Geregelt[1 - i]));
            break;
        }
        Text += QStringLiteral(" %1 wird zu %2: %3.").arg(a, b, Grund);
    }
    return Text + QStringLiteral(" %1 wird zu %2.").arg(Sichtbar(p.Geregelt), Sichtbar(p.Ergebnis));
}

// Joins the pairs' results into the line as it was before the restoring and compares it, place by
// place, with Schritte.Wiederhergestellt, which must be at least as long.
QString TSchrittfenster::Wiederherstellungserklaerung() const
{
    std::string Decodiert;
    for (const Paarschritt& p : Schritte.Paare)
        Decodiert += p.Ergebnis;
    QStringList Aenderungen;
    for (std::size_t k = 0; k < Decodiert.size(); ++k) {
        if (Decodiert[k] != Fuellzeichen)
            continue;
        const char Neu = Schritte.Wiederhergestellt[k];
        // Asked first, because the rule for the end of the line differs from that for the other
        // places. In ABQCDQ the Q at index 2 is reported as place 3 and becomes B, while the one
        // at index 5 becomes a space.
        if (k + 1 == Decodiert.size())
            Aenderungen << QStringLiteral("das Q am Ende wird zum Leerzeichen");
        else if (Neu == Fuellzeichen)
            Aenderungen << QStringLiteral("das Q an Stelle %1 bleibt, denn vor ihm steht kein Zeichen").arg(k + 1);
        else
            Aenderungen << QStringLiteral("das Q an Stelle %1 wird zu %2, dem Zeichen davor").arg(k + 1).arg(Benannt(Neu));
    }
    const QString Regel = QStringLiteral("Beim Decodieren werden die Füllzeichen zurückgenommen: jedes Q wird zum "
                                         "Zeichen davor, ein Q am Ende der Textzeile zum Leerzeichen. ");
    if (Aenderungen.isEmpty())
        return Regel + QStringLiteral("In dieser Textzeile steht kein Q: sie bleibt, wie sie ist.");
    // The first entry begins the sentence after the colon, so its "das" becomes "Das". The return
    // above makes sure that there is an entry.
    Aenderungen.front()[0] = Aenderungen.front()[0].toUpper();
    return Regel + QStringLiteral("In dieser Textzeile: ") + Aenderungen.join(QStringLiteral("; ")) + QLatin1Char('.');
}
