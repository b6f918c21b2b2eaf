// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Suchfenster.h"

#include "ui/Anwendungssymbol.h"
#include "ui/Cp1252Text.h"
#include "ui/Dialogfenster.h"
#include "ui/Laufanzeige.h"

#include "suche/Einschaetzung.h"
#include "suche/Geheimtextlesung.h"
#include "suche/Rangfolge.h"
#include "suche/Schluesselsuche.h"
#include "suche/Suchlauf.h"

#include "core/Alphabete.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <map>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// Without a known start the German score ranks the keys, and on a text
// shorter than this almost any key reads as well as the right one.
constexpr std::size_t MindestzeichenOhneAnfang = 40;
// How many keys the list shows: the best few by score, or with a known
// start every key that fits, up to a list that still reads.
constexpr std::size_t ListeOhneAnfang = 10;
constexpr std::size_t ListeMitAnfang = 1000;
constexpr std::size_t Zeilenvorschau = 60;

enum Spalte { SchluesselSpalte, WertungSpalte, EinschaetzungSpalte, ZwillingeSpalte, ZeileSpalte };

// The characters of the text that the mode's square holds; a 5 x 5 square
// reads J as I.
std::size_t Quadratzeichen(std::string_view Text, Alphabetmodus Modus)
{
    const std::string_view Alphabet =
        Modus == Alphabetmodus::ErweitertesAlphabet ? ErweitertesAlphabet : Quadratschrift::Standardalphabet;
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [&](char c) {
        return Alphabet.find(c) != std::string_view::npos || (IstFuenfMalFuenf(Modus) && c == 'J');
    }));
}

// A key as the filter's report writes it: in the extended mode with the
// partner that enciphers alike, "598833565 (= -1548650083)".
QString Schluesseltext(Alphabetmodus Modus, std::int32_t Schluessel)
{
    QString Text = QString::number(Schluessel);
    if (const auto p = Partnerschluessel(Modus, Schluessel))
        Text += QStringLiteral(" (= %1)").arg(*p);
    return Text;
}

// The line at the top that says what the window does.
QLabel* ZweckAnlegen(QWidget* Fenster)
{
    auto* Zweck = new QLabel(QStringLiteral("Sucht den Schlüssel zum Geheimtext in „Eingabe“: probiert alle Schlüssel "
                                            "des Quadrats aus und zeigt die besten."),
                             Fenster);
    Zweck->setObjectName(QStringLiteral("Zweck"));
    Zweck->setWordWrap(true);
    return Zweck;
}

} // namespace

TSuchfenster::TSuchfenster(QWidget* Hauptfenster, std::string Text, Alphabetmodus Voreinstellung)
    : QDialog(Hauptfenster), Geheimtext(std::move(Text)), Von(std::numeric_limits<std::int32_t>::min()),
      Bis(std::numeric_limits<std::int32_t>::max())
{
    FensterEinrichten();
    QLabel* Zweck = ZweckAnlegen(this);
    EingabenAnlegen(Voreinstellung);
    SteuerungAnlegen();
    TrefferlisteAnlegen();
    AbschlussAnlegen();
    Anordnen(Zweck);
    Verbinden();

    // One size: so that no window manager offers to maximise it, or any box
    // but the close box.
    setFixedSize(QSize(800, 460).expandedTo(minimumSizeHint()));
    KnoepfeStellen();
}

void TSuchfenster::FensterEinrichten()
{
    setObjectName(QStringLiteral("SchluesselSuchen"));
    setWindowTitle(QStringLiteral("Schlüssel suchen"));
    setWindowIcon(Anwendungssymbol());
    setWindowModality(Qt::WindowModal);
    DialogfensterEinrichten(this);
}

// The choices of the search: the square and a start the text is known to have.
void TSuchfenster::EingabenAnlegen(Alphabetmodus Voreinstellung)
{
    Quadrat = new QComboBox(this);
    Quadrat->setObjectName(QStringLiteral("Quadrat"));
    Quadrat->addItem(QStringLiteral("Standardalphabet"), static_cast<int>(Alphabetmodus::Standardalphabet));
    Quadrat->addItem(QStringLiteral("erweitertes Alphabet"), static_cast<int>(Alphabetmodus::ErweitertesAlphabet));
    Quadrat->addItem(QStringLiteral("Standardmatrix (hat keinen Schlüssel)"),
                     static_cast<int>(Alphabetmodus::Standardmatrix));
    if (auto* Modell = qobject_cast<QStandardItemModel*>(Quadrat->model()))
        Modell->item(2)->setEnabled(false);
    Quadrat->setCurrentIndex(Voreinstellung == Alphabetmodus::ErweitertesAlphabet ? 1 : 0);

    Anfang = new QLineEdit(this);
    Anfang->setObjectName(QStringLiteral("Anfang"));
    Anfang->setPlaceholderText(QStringLiteral("(freiwillig)"));
}

// Starting and stopping the search, and how far it is.
void TSuchfenster::SteuerungAnlegen()
{
    const Laufsteuerung Teile = LaufsteuerungAnlegen(this, QStringLiteral("&Suchen"), QStringLiteral("Suchen"));
    Suchen = Teile.Starten;
    Abbrechen = Teile.Abbrechen;
    Fortschritt = Teile.Fortschritt;
    Stand = Teile.Stand;
}

// The list of the keys found.
void TSuchfenster::TrefferlisteAnlegen()
{
    Treffer = new QTreeWidget(this);
    Treffer->setObjectName(QStringLiteral("Treffer"));
    Treffer->setAccessibleName(QStringLiteral("Gefundene Schlüssel"));
    Treffer->setRootIsDecorated(false);
    Treffer->setUniformRowHeights(true);
    Treffer->setAllColumnsShowFocus(true);
    Treffer->setHeaderLabels({QStringLiteral("Schlüssel"), QStringLiteral("Wertung"), QStringLiteral("Einschätzung"),
                              QStringLiteral("Zwillinge"), QStringLiteral("Erste Zeile")});
    Treffer->headerItem()->setToolTip(EinschaetzungSpalte,
                                      QStringLiteral("Wie weit die Wertung von dem entfernt ist, was der beste falsche "
                                                     "Schlüssel bei dieser Textlänge erreicht"));
    Treffer->header()->setStretchLastSection(true);
    Treffer->setColumnWidth(SchluesselSpalte, 110);
    Treffer->setColumnWidth(WertungSpalte, 70);
    Treffer->setColumnWidth(EinschaetzungSpalte, 90);
    Treffer->setColumnWidth(ZwillingeSpalte, 110);
}

// The message under the list and the buttons that end the window.
void TSuchfenster::AbschlussAnlegen()
{
    const Laufabschluss Teile = LaufabschlussAnlegen(this);
    Meldung = Teile.Meldung;
    Uebernehmen = Teile.Uebernehmen;
    Schliessen = Teile.Schliessen;
}

// From the top: what the window does, the choices, the search, the list, the
// message and the closing buttons.
void TSuchfenster::Anordnen(QLabel* Zweck)
{
    auto* Eingaben = new QFormLayout;
    Eingaben->addRow(QStringLiteral("&Quadrat:"), Quadrat);
    Eingaben->addRow(QStringLiteral("Bekannter &Anfang:"), Anfang);
    auto* Anordnung = new QVBoxLayout(this);
    Anordnung->addWidget(Zweck);
    Anordnung->addLayout(Eingaben);
    Anordnung->addLayout(Laufzeile(Suchen, Abbrechen, Fortschritt));
    Anordnung->addWidget(Stand);
    Anordnung->addWidget(Treffer, 1);
    Anordnung->addWidget(Meldung);
    Anordnung->addLayout(Abschlusszeile(Uebernehmen, Schliessen));
}

// The clock looks at the running search; the buttons and the list answer the user.
void TSuchfenster::Verbinden()
{
    Uhr = new QTimer(this);
    Uhr->setInterval(100);
    connect(Uhr, &QTimer::timeout, this, &TSuchfenster::Nachsehen);
    connect(Suchen, &QPushButton::clicked, this, &TSuchfenster::SuchenClick);
    connect(Abbrechen, &QPushButton::clicked, this, &TSuchfenster::AbbrechenClick);
    connect(Uebernehmen, &QPushButton::clicked, this, &TSuchfenster::UebernehmenClick);
    connect(Schliessen, &QPushButton::clicked, this, &TSuchfenster::SchliessenClick);
    connect(Treffer, &QTreeWidget::itemDoubleClicked, this, &TSuchfenster::UebernehmenClick);
    connect(Treffer, &QTreeWidget::itemSelectionChanged, this, &TSuchfenster::KnoepfeStellen);
}

TSuchfenster::~TSuchfenster() = default;

void TSuchfenster::BereichSetzen(std::int64_t NeuVon, std::int64_t NeuBis, unsigned NeuThreads)
{
    Von = NeuVon;
    Bis = NeuBis;
    Threads = NeuThreads;
}

bool TSuchfenster::Laeuft() const
{
    return Lauf != nullptr;
}

Alphabetmodus TSuchfenster::GewaehlterModus() const
{
    return static_cast<Alphabetmodus>(Quadrat->currentData().toInt());
}

void TSuchfenster::Melden(const QString& Text)
{
    Meldung->setText(Text);
}

void TSuchfenster::KnoepfeStellen()
{
    const bool Aktiv = Laeuft();
    Suchen->setEnabled(!Aktiv);
    Abbrechen->setEnabled(Aktiv);
    Quadrat->setEnabled(!Aktiv);
    Anfang->setEnabled(!Aktiv);
    Uebernehmen->setEnabled(!Aktiv && !Treffer->selectedItems().isEmpty());
}

void TSuchfenster::SuchenClick()
{
    if (Laeuft())
        return;
    Treffer->clear();
    Gezeigt = 0;
    Gefuellt = -1;
    Suchen->setDefault(true);
    Melden({});
    Stand->clear();
    FortschrittZeigen(Fortschritt, 0.0);

    Suchmodus = GewaehlterModus();
    const std::string Start = QStringZuCp1252(Anfang->text());
    MitAnfang = !Start.empty();
    const GelesenerGeheimtext g = GeheimtextLesen(Suchmodus, Geheimtext);
    Gelesen = g.Text;
    Hinweise.clear();
    for (const std::string& h : g.Hinweise)
        Hinweise += QLatin1Char(' ') + QString::fromStdString(h);
    const std::size_t Zeichen = Quadratzeichen(Gelesen, Suchmodus);
    if (Zeichen == 0) {
        Melden(QStringLiteral("Der Text hat kein Zeichen des gewählten Quadrats: jeder Schlüssel ließe ihn, wie er ist."));
        return;
    }
    if (Zeichen < 2 || (!MitAnfang && Zeichen < MindestzeichenOhneAnfang)) {
        Melden(QStringLiteral("Der Text ist zu kurz: ohne bekannten Anfang braucht die Suche mindestens %1 Zeichen "
                              "des Quadrats (er hat %2), sonst lesen sich zu viele Schlüssel gleich gut. Ein "
                              "bekannter Anfang hilft.")
                   .arg(MindestzeichenOhneAnfang)
                   .arg(Zeichen));
        return;
    }
    Suche = std::make_unique<Schluesselsuche>(Suchmodus, Gelesen,
                                              MitAnfang ? std::optional<std::string>(Start) : std::nullopt);
    if (!Suche->Moeglich()) {
        Suche.reset();
        Melden(QStringLiteral("Kein Schlüssel kann diesen Anfang ergeben: er ist länger als der Text, oder er hat ein "
                              "Zeichen, das an seiner Stelle nicht herauskommen kann."));
        return;
    }
    Dauer.start();
    // Without a start the run keeps more than the list shows, for the final
    // order and the words.
    Lauf = std::make_unique<Suchlauf>(*Suche, Von, Bis, MitAnfang ? ListeMitAnfang : std::max(ListeOhneAnfang, Kandidatenzahl),
                                      Threads);
    Uhr->start();
    KnoepfeStellen();
    Nachsehen();
}

void TSuchfenster::AbbrechenClick()
{
    if (Lauf)
        Lauf->Abbrechen();
    Nachsehen();
}

void TSuchfenster::Nachsehen()
{
    if (!Lauf)
        return;
    const std::uint64_t Gesamt = Lauf->Gesamt();
    const std::uint64_t Getan = Lauf->Getan();
    FortschrittZeigen(Fortschritt, Gesamt == 0 ? 1.0 : static_cast<double>(Getan) / static_cast<double>(Gesamt));
    Stand->setText(QString::fromStdString(
        Fortschrittstext(Getan, Gesamt, static_cast<double>(Dauer.elapsed()) / 1000.0)));
    if (Lauf->Fertig() || Lauf->Abgebrochen()) {
        Abschliessen();
        return;
    }
    // The best keys so far, as soon as a piece of the search has found one,
    // and then at most once a second: each fill orders thousands of kept
    // keys anew by their words.
    if (Gefuellt >= 0 && Dauer.elapsed() - Gefuellt < 1000)
        return;
    const Bestenliste Bisher = Lauf->Zwischenstand();
    if (Bisher.Angeboten() != Gezeigt) {
        Gezeigt = Bisher.Angeboten();
        Gefuellt = Dauer.elapsed();
        TrefferZeigen(Bisher.Sortiert(), Lauf->Getan());
    }
}

void TSuchfenster::TrefferZeigen(std::vector<Suchtreffer> Sortiert, std::uint64_t Getan)
{
    if (!MitAnfang)
        Sortiert = Rangfolge(*Suche, std::move(Sortiert));
    const std::vector<Befund> Worte = Einschaetzen(*Suche, Sortiert, Getan);
    std::map<std::int32_t, Sicherheit> Wort;
    for (std::size_t i = 0; i < Sortiert.size(); ++i)
        Wort.emplace(Sortiert[i].Schluessel, Worte[i].Wort);
    Sortiert.resize(std::min(Sortiert.size(), MitAnfang ? ListeMitAnfang : ListeOhneAnfang));
    Treffer->clear();
    const std::string_view Geheim = std::string_view(Gelesen).substr(0, Gelesen.find('\n'));
    for (const auto& Gruppe : NachQuadratGruppiert(Suchmodus, Sortiert)) {
        const Suchtreffer& t = Gruppe.front();
        QStringList Zwillinge;
        for (std::size_t i = 1; i < Gruppe.size(); ++i)
            Zwillinge << Schluesseltext(Suchmodus, Gruppe[i].Schluessel);
        auto* Zeile = new QTreeWidgetItem(Treffer);
        Zeile->setText(SchluesselSpalte, Schluesseltext(Suchmodus, t.Schluessel));
        Zeile->setData(SchluesselSpalte, Qt::UserRole, t.Schluessel);
        Zeile->setText(WertungSpalte, QString::number(t.Wertung));
        Zeile->setText(EinschaetzungSpalte,
                       QString::fromLatin1(Einschaetzung(Wort.at(t.Schluessel))));
        Zeile->setText(ZwillingeSpalte, Zwillinge.join(QStringLiteral(", ")));
        Zeile->setText(ZeileSpalte, Cp1252ZuQString(ErsteZeile(Suchmodus, Geheim, t.Schluessel, Zeilenvorschau)));
        for (const int s : {SchluesselSpalte, WertungSpalte})
            Zeile->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A key with its partner is wider than the columns' room for one key.
    for (const int s : {SchluesselSpalte, ZwillingeSpalte}) {
        const int Bisher = Treffer->columnWidth(s);
        Treffer->resizeColumnToContents(s);
        Treffer->setColumnWidth(s, std::max(Bisher, Treffer->columnWidth(s)));
    }
}

void TSuchfenster::Abschliessen()
{
    Uhr->stop();
    const bool Abgebrochen = Lauf->Abgebrochen();
    const Bestenliste Beste = Lauf->Ergebnis();
    const std::uint64_t Getan = Lauf->Getan();
    const std::uint64_t Gesamt = Lauf->Gesamt();
    const std::vector<Suchtreffer> Sortiert = Beste.Sortiert();
    TrefferZeigen(Sortiert, Getan);
    Lauf.reset();
    Suche.reset();
    const double Sekunden = static_cast<double>(Dauer.elapsed()) / 1000.0;
    const QLocale Deutsch(QLocale::German, QLocale::Germany);
    // What was done in place of the time left.
    Stand->setText(QStringLiteral("%1 von %2 Schlüsseln durchsucht in %3")
                       .arg(Deutsch.toString(static_cast<qulonglong>(Getan)),
                            Deutsch.toString(static_cast<qulonglong>(Gesamt)), QString::fromStdString(Dauertext(Sekunden))));
    if (Treffer->topLevelItemCount() > 0) {
        Treffer->setCurrentItem(Treffer->topLevelItem(0));
        // Now Enter takes the best key.
        Uebernehmen->setDefault(true);
        Treffer->setFocus();
    }

    QString Text;
    if (Abgebrochen)
        Text = QStringLiteral("Abgebrochen: %1 % der Schlüssel sind durchsucht.")
                   .arg(Deutsch.toString(Gesamt == 0 ? 100.0 : 100.0 * static_cast<double>(Getan) / static_cast<double>(Gesamt), 'f', 1));
    else
        Text = QStringLiteral("Alle %1 Schlüssel durchsucht in %2.")
                   .arg(Deutsch.toString(static_cast<qulonglong>(Gesamt)), QString::fromStdString(Dauertext(Sekunden)));
    if (Sortiert.empty())
        Text += Abgebrochen ? QStringLiteral(" Bis dahin wurde kein Schlüssel gefunden.")
                            : QStringLiteral(" Kein Schlüssel gefunden.");
    else if (Abgebrochen)
        Text += QStringLiteral(" Gezeigt werden die besten bis dahin.");
    if (MitAnfang && Beste.Angeboten() > Sortiert.size())
        Text += QStringLiteral(" %1 Schlüssel passen; gezeigt werden die besten %2.")
                    .arg(Deutsch.toString(static_cast<qulonglong>(Beste.Angeboten())))
                    .arg(Sortiert.size());
    Melden(Text + Hinweise);
    KnoepfeStellen();
}

void TSuchfenster::UebernehmenClick()
{
    const QTreeWidgetItem* Zeile = Treffer->currentItem();
    if (Laeuft() || !Zeile)
        return;
    const auto Schluessel = static_cast<std::int32_t>(Zeile->data(SchluesselSpalte, Qt::UserRole).toInt());
    accept();
    emit Uebernommen(Suchmodus, Schluessel);
}

void TSuchfenster::reject()
{
    // Esc stops a running search as Abbrechen does; otherwise it closes the window.
    if (Laeuft()) {
        AbbrechenClick();
        return;
    }
    QDialog::reject();
}

void TSuchfenster::SchliessenClick()
{
    Uhr->stop();
    Lauf.reset();
    Suche.reset();
    QDialog::reject();
}

void TSuchfenster::closeEvent(QCloseEvent* Ereignis)
{
    SchliessenClick();
    Ereignis->accept();
}
