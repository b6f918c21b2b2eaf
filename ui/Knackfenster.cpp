// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Knackfenster.h"

#include "ui/Anwendungssymbol.h"
#include "ui/Cp1252Text.h"
#include "ui/Dialogfenster.h"
#include "ui/Laufanzeige.h"

#include "suche/Geheimtextlesung.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Searches for a 5×5 square in the background and offers the best one found. KnackenClick checks
// the input, then creates the solver Knacker and the run Lauf that reads it. From then on the
// timer Uhr calls Nachsehen, which fetches the run's state into Bestes and has Zeigen display it,
// until a finished run goes to Abschliessen. Lauf being non-null is the sole sign of a running
// search, so KnoepfeStellen has to follow its creation and its end. UebernehmenClick hands on the
// square left in Bestes.
constexpr int Zellgroesse = 30;

} // namespace

TKnackfenster::TKnackfenster(QWidget* Hauptfenster, const std::string& Text) : QDialog(Hauptfenster)
{
    setObjectName(QStringLiteral("QuadratKnacken"));
    setWindowTitle(QStringLiteral("Quadrat knacken"));
    setWindowIcon(Anwendungssymbol());
    setWindowModality(Qt::WindowModal);
    DialogfensterEinrichten(this);

    // The ciphertext is read once, here; later changes to the caller's text do not reach this
    // window. Each note gets a leading space so that Abschliessen can append them directly to its
    // closing sentence.
    const GelesenerGeheimtext g = GeheimtextLesen(Alphabetmodus::Standardalphabet, Text);
    Geheimtext = g.Text;
    for (const std::string& h : g.Hinweise)
        Hinweise += QLatin1Char(' ') + QString::fromStdString(h);

    auto* Zweck = new QLabel(QStringLiteral("Findet ein beliebiges 5×5-Quadrat zum Geheimtext in „Eingabe“, aus "
                                            "einem Schlüsselwort oder ganz zufällig: probiert Quadrate aus und "
                                            "behält das, unter dem der Text am meisten nach Deutsch aussieht. Ab "
                                            "etwa 80 Buchstaben gelingt das meist in Sekunden."),
                             this);
    Zweck->setObjectName(QStringLiteral("Zweck"));
    Zweck->setWordWrap(true);

    Anfang = new QLineEdit(this);
    Anfang->setObjectName(QStringLiteral("Anfang"));
    Anfang->setPlaceholderText(QStringLiteral("(freiwillig)"));
    Zeit = new QSpinBox(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setRange(1, 3600);
    Zeit->setValue(60);
    Zeit->setSuffix(QStringLiteral(" s"));

    const Laufsteuerung Steuerteile = LaufsteuerungAnlegen(this, QStringLiteral("&Knacken"), QStringLiteral("Knacken"));
    Knacken = Steuerteile.Starten;
    Abbrechen = Steuerteile.Abbrechen;
    Fortschritt = Steuerteile.Fortschritt;
    Stand = Steuerteile.Stand;

    Quadrat = new QTableWidget(5, 5, this);
    Quadrat->setObjectName(QStringLiteral("Quadrat"));
    Quadrat->setAccessibleName(QStringLiteral("Bestes Quadrat"));
    Quadrat->horizontalHeader()->hide();
    Quadrat->verticalHeader()->hide();
    Quadrat->horizontalHeader()->setDefaultSectionSize(Zellgroesse);
    Quadrat->verticalHeader()->setDefaultSectionSize(Zellgroesse);
    Quadrat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Quadrat->setSelectionMode(QAbstractItemView::NoSelection);
    Quadrat->setFocusPolicy(Qt::NoFocus);
    Quadrat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Quadrat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Five cells of 30 make 150 pixels, plus the frame on both sides: 152 with a frame of 1. The
    // grid thus fits exactly and can do without scroll bars.
    Quadrat->setFixedSize(5 * Zellgroesse + 2 * Quadrat->frameWidth(), 5 * Zellgroesse + 2 * Quadrat->frameWidth());
    QFont Schrift = Quadrat->font();
    Schrift.setBold(true);
    Quadrat->setFont(Schrift);

    // A line of letters without a space breaks anywhere.
    ErsteZeile = new QPlainTextEdit(this);
    ErsteZeile->setObjectName(QStringLiteral("ErsteZeile"));
    ErsteZeile->setAccessibleName(QStringLiteral("Erste Zeile mit diesem Quadrat"));
    ErsteZeile->setReadOnly(true);
    ErsteZeile->setWordWrapMode(QTextOption::WrapAnywhere);
    ErsteZeile->setFixedHeight(5 * Zellgroesse + 2 * Quadrat->frameWidth() - 24);
    const Laufabschluss Abschlussteile = LaufabschlussAnlegen(this);
    Meldung = Abschlussteile.Meldung;
    Uebernehmen = Abschlussteile.Uebernehmen;
    Schliessen = Abschlussteile.Schliessen;

    auto* Eingaben = new QFormLayout;
    Eingaben->addRow(QStringLiteral("Bekannter &Anfang:"), Anfang);
    Eingaben->addRow(QStringLiteral("&Höchstens:"), Zeit);
    // The underscore keeps this layout apart from the member Bestes.
    auto* Bestes_ = new QHBoxLayout;
    Bestes_->addWidget(Quadrat, 0, Qt::AlignTop);
    auto* Zeilen = new QVBoxLayout;
    auto* Ueberschrift = new QLabel(QStringLiteral("&Erste Zeile mit diesem Quadrat:"), this);
    Ueberschrift->setBuddy(ErsteZeile);
    Zeilen->addWidget(Ueberschrift);
    Zeilen->addWidget(ErsteZeile);
    Bestes_->addLayout(Zeilen, 1);
    auto* Anordnung = new QVBoxLayout(this);
    Anordnung->addWidget(Zweck);
    Anordnung->addLayout(Eingaben);
    Anordnung->addLayout(Laufzeile(Knacken, Abbrechen, Fortschritt));
    Anordnung->addWidget(Stand);
    Anordnung->addLayout(Bestes_, 1);
    Anordnung->addWidget(Meldung);
    Anordnung->addLayout(Abschlusszeile(Uebernehmen, Schliessen));

    // The widgets are updated by polling ten times a second in the window's own thread. The timer
    // stands still until KnackenClick starts it.
    Uhr = new QTimer(this);
    Uhr->setInterval(100);
    connect(Uhr, &QTimer::timeout, this, &TKnackfenster::Nachsehen);
    connect(Knacken, &QPushButton::clicked, this, &TKnackfenster::KnackenClick);
    connect(Abbrechen, &QPushButton::clicked, this, &TKnackfenster::AbbrechenClick);
    connect(Uebernehmen, &QPushButton::clicked, this, &TKnackfenster::UebernehmenClick);
    connect(Schliessen, &QPushButton::clicked, this, &TKnackfenster::SchliessenClick);

    resize(640, 400);
    // With neither a run nor a result yet, this leaves Knacken enabled and Abbrechen and
    // Uebernehmen disabled.
    KnoepfeStellen();
}

TKnackfenster::~TKnackfenster() = default;

// Takes effect with the next KnackenClick, which works on a copy; a run already going keeps its
// limits.
void TKnackfenster::GrenzenSetzen(const Knackgrenzen& Neu)
{
    Grenzen = Neu;
}

void TKnackfenster::Melden(const QString& Text)
{
    Meldung->setText(Text);
}

void TKnackfenster::KnoepfeStellen()
{
    const bool Aktiv = Laeuft();
    Knacken->setEnabled(!Aktiv);
    Abbrechen->setEnabled(Aktiv);
    Anfang->setEnabled(!Aktiv);
    Zeit->setEnabled(!Aktiv);
    // Bestes may hold a state in which no square has been found yet, so both levels are checked.
    Uebernehmen->setEnabled(!Aktiv && Bestes && Bestes->Quadrat);
}

void TKnackfenster::KnackenClick()
{
    if (Laeuft())
        return;
    Melden({});
    Stand->clear();
    FortschrittZeigen(Fortschritt, 0.0);
    const std::string Start = QStringZuCp1252(Anfang->text());
    // An empty field means no known beginning, not a beginning of no letters. The old solver can
    // be replaced here because Laeuft was false: no run reads it any more.
    Knacker = std::make_unique<Quadratknacker>(Geheimtext, Start.empty() ? std::nullopt : std::optional<std::string_view>(Start));
    // Both refusals come before the old result is cleared, so a rejected start leaves the last
    // square on view and still ready to be taken over.
    if (!Knacker->Entschluesselbar()) {
        Knacker.reset();
        Melden(QStringLiteral("Der Text hat kein Paar aus zwei Großbuchstaben des Quadrats: jedes Quadrat ließe ihn, "
                              "wie er ist."));
        return;
    }
    if (!Knacker->Moeglich()) {
        Knacker.reset();
        Melden(QStringLiteral("Der Anfang hat keinen Buchstaben des Quadrats oder mehr Buchstaben, als der Text hat."));
        return;
    }
    Bestes.reset();
    // Has to be emptied together with the grid: if the new run decoded the same text as the last
    // one, Zeigen would return early and the grid would stay blank.
    Gezeigt.clear();
    Quadrat->clearContents();
    ErsteZeile->clear();
    Knackgrenzen g = Grenzen;
    // The window's time replaces whatever GrenzenSetzen gave for the seconds.
    g.Sekunden = Zeit->value();
    Lauf = std::make_unique<Knacklauf>(*Knacker, g);
    Uhr->start();
    KnoepfeStellen();
    // Shows the first state without waiting for the timer.
    Nachsehen();
}

void TKnackfenster::AbbrechenClick()
{
    // This asks the run to stop; if Nachsehen does not find it finished yet, a later tick of the
    // timer closes it off.
    if (Lauf)
        Lauf->Abbrechen();
    Nachsehen();
}

// Reads the elapsed time from Lauf, so it has to be called before the run is released, or it would
// show 0 s. The cast drops the fraction: 12.9 shows as 12.
void TKnackfenster::Zeigen(const Knackstand& s)
{
    Stand->setText(QStringLiteral("%1 s von %2 s, %3 Neustarts")
                       .arg(static_cast<int>(Lauf ? Lauf->Sekunden() : 0))
                       .arg(Zeit->value())
                       .arg(s.Neustarts)
                   + (s.Quadrat ? QStringLiteral(", beste Wertung %1 (%2)")
                                      .arg(Quadratknacker::Wertung(s.Wert))
                                      .arg(QString::fromLatin1(Einschaetzung(s.Einschaetzung)))
                                : QString()));
    // The decoded text decides whether anything is new; an unchanged one spares rebuilding the
    // cells at each tick.
    if (!s.Quadrat || s.Text == Gezeigt)
        return;
    Gezeigt = s.Text;
    const std::string Buchstaben = Quadratbuchstaben(*s.Quadrat);
    for (std::size_t i = 0; i < Buchstaben.size(); ++i) {
        auto* Zelle = new QTableWidgetItem(QString(QLatin1Char(Buchstaben[i])));
        Zelle->setTextAlignment(Qt::AlignCenter);
        // Row by row: index 7 lands in row 1, column 2. The table owns the item and deletes the
        // one it replaces.
        Quadrat->setItem(static_cast<int>(i / 5), static_cast<int>(i % 5), Zelle);
    }
    // Without a line break, find gives npos and substr takes the whole text.
    ErsteZeile->setPlainText(Cp1252ZuQString(s.Text.substr(0, s.Text.find('\n'))));
}

void TKnackfenster::Nachsehen()
{
    if (!Lauf)
        return;
    // The share of the time limit used up: 15 s of 60 give 0.25.
    FortschrittZeigen(Fortschritt, Lauf->Sekunden() / Lauf->Zeitgrenze());
    Bestes = Lauf->Stand();
    Zeigen(*Bestes);
    // Comes last, since Abschliessen releases Lauf.
    if (Lauf->Fertig())
        Abschliessen();
}

void TKnackfenster::Abschliessen()
{
    Uhr->stop();
    // Everything wanted from the run is fetched before the reset below.
    const bool Abgebrochen = Lauf->Abgebrochen();
    Bestes = Lauf->Ergebnis();
    Zeigen(*Bestes);
    FortschrittZeigen(Fortschritt, 1.0);
    Lauf.reset();
    QString Text;
    // The verdict shapes the message alone: a square rated as noise can still be taken over.
    if (!Bestes->Quadrat)
        Text = QStringLiteral("Kein Quadrat gefunden, das den Anfang ergibt.");
    else if (Bestes->Einschaetzung == Sicherheit::Rauschen)
        Text = QStringLiteral("Kein gefundenes Quadrat ergibt einen Text, der deutscher aussieht als das, was Quadrate "
                              "aus Zufallsbuchstaben herauslesen (Rauschen).");
    else if (Bestes->Einschaetzung == Sicherheit::Unsicher)
        Text = QStringLiteral("Das Quadrat ist unsicher: der Text ist kurz, oder ein Buchstabe könnte auch anders "
                              "herauskommen.");
    else
        Text = QStringLiteral("Das Quadrat ist sicher.");
    // A run stopped without a square keeps the plain message that none was found.
    if (Abgebrochen && Bestes->Quadrat)
        Text = QStringLiteral("Abgebrochen; gezeigt wird das beste Quadrat bis dahin. ") + Text;
    Melden(Text + Hinweise);
    if (Bestes->Quadrat) {
        Uebernehmen->setDefault(true);
        Uebernehmen->setFocus();
    }
    KnoepfeStellen();
}

void TKnackfenster::UebernehmenClick()
{
    if (Laeuft() || !Bestes || !Bestes->Quadrat)
        return;
    // The word is built first, then the window closes, and the signal goes out last, so the
    // receiver acts with this dialog already closed.
    const QString Wort = QString::fromLatin1(Quadratbuchstaben(*Bestes->Quadrat).c_str());
    accept();
    emit Uebernommen(Wort);
}

// QDialog sends Esc here. While a cancelled run is still winding down, another Esc cancels again
// instead of closing.
void TKnackfenster::reject()
{
    // Esc stops a running run as Abbrechen does; otherwise it closes the window.
    if (Laeuft()) {
        AbbrechenClick();
        return;
    }
    QDialog::reject();
}

void TKnackfenster::SchliessenClick()
{
    // Timer first, then the run, then the solver it reads. The result of a run ended this way is
    // not shown.
    Uhr->stop();
    Lauf.reset();
    Knacker.reset();
    QDialog::reject();
}

void TKnackfenster::closeEvent(QCloseEvent* Ereignis)
{
    // Closing by the title bar ends even a running search, unlike Esc. QDialog's own handler,
    // which goes through reject, is not called.
    SchliessenClick();
    Ereignis->accept();
}
