// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Schrittfenster.h"

#include "ui/Anwendungssymbol.h"
#include "ui/Cp1252Text.h"
#include "ui/Gitter.h"

#include "core/Codepage.h"
#include "core/Zeilenumwandlung.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// The window's rows are the filter's, in the Unicode the window shows.
std::vector<QString> Reihen(const Zeilenschritte& s, std::size_t Nummer, Richtung d)
{
    std::vector<QString> Aus;
    for (const std::string& Reihe :
         Schrittzeilen(s, Nummer, d, static_cast<Zeichenwandler>(&Cp1252ZuUtf8), " \xE2\x86\x92 "))
        Aus.push_back(QString::fromStdString(Reihe));
    return Aus;
}

QString Zeichen(std::string_view Text)
{
    return Cp1252ZuQString(Text);
}

constexpr int Vorzugsbreite = 420;

bool AmRand(const Feld& f, int N)
{
    return f.Zeile == 0 || f.Spalte == 0 || f.Zeile == N + 1 || f.Spalte == N + 1;
}

} // namespace

TSchrittfenster::TSchrittfenster(QWidget* Hauptfenster) : QWidget(Hauptfenster, Qt::Window)
{
    setObjectName(QStringLiteral("Schritte"));
    setWindowTitle(QStringLiteral("Schritte"));
    setWindowIcon(Anwendungssymbol());

    Schrittliste = new QListWidget(this);
    Schrittliste->setObjectName(QStringLiteral("Schrittliste"));
    Schrittliste->setAccessibleName(QStringLiteral("Schritte"));
    QFont Gleichbreit(QStringLiteral("DejaVu Sans Mono"));
    Gleichbreit.setStyleHint(QFont::Monospace);
    Schrittliste->setFont(Gleichbreit);

    Beschreibung = new QLabel(this);
    Beschreibung->setObjectName(QStringLiteral("Beschreibung"));
    Beschreibung->setWordWrap(true);
    Beschreibung->setMinimumHeight(4 * fontMetrics().height());
    Beschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Beschreibung->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    Zurueck->setObjectName(QStringLiteral("Zurueck"));
    Weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    Weiter->setObjectName(QStringLiteral("Weiter"));
    // The arrow keys stay with the list; the buttons only take a click or their access key.
    Zurueck->setAutoDefault(false);
    Weiter->setAutoDefault(false);

    auto* Knoepfe = new QHBoxLayout;
    Knoepfe->addWidget(Zurueck);
    Knoepfe->addStretch();
    Knoepfe->addWidget(Weiter);
    auto* Anordnung = new QVBoxLayout(this);
    Anordnung->addWidget(Schrittliste, 1);
    Anordnung->addWidget(Beschreibung);
    Anordnung->addLayout(Knoepfe);

    connect(Zurueck, &QPushButton::clicked, this, &TSchrittfenster::ZurueckClick);
    connect(Weiter, &QPushButton::clicked, this, &TSchrittfenster::WeiterClick);
    connect(Schrittliste, &QListWidget::currentRowChanged, this, &TSchrittfenster::ZeileGewaehlt);
    setMinimumWidth(240);
    resize(Vorzugsbreite, 420);
}

void TSchrittfenster::Zeigen(std::string_view Zeile, std::size_t Nummer, const Zeichentafel& NeueTafel,
                             Alphabetmodus NeuerModus, Quadratschrift::Richtung d)
{
    Tafel = NeueTafel;
    Modus = NeuerModus;
    Richtung = d;
    Schritte = ZeileInSchritten(Zeile, Tafel, Modus, Richtung);
    Aufgefuellt = Zeile.size() % 2 != 0;

    const int Bisher = Schrittliste->currentRow();
    {
        const QSignalBlocker Still(Schrittliste);
        Schrittliste->clear();
        for (const QString& Reihe : Reihen(Schritte, Nummer, Richtung))
            Schrittliste->addItem(Reihe);
    }
    // At first the first pair, so that the grid shows something at once.
    const int Paare = static_cast<int>(Schritte.Paare.size());
    const int Wahl = Bisher >= 0 ? std::min(Bisher, Schrittliste->count() - 1) : Paare > 0 ? 1 : 0;
    {
        const QSignalBlocker Still(Schrittliste);
        Schrittliste->setCurrentRow(Wahl);
    }
    ZeileGewaehlt(Wahl);
}

void TSchrittfenster::DanebenZeigen()
{
    const QWidget* Haupt = parentWidget();
    if (!isVisible() && Haupt) {
        const QRect Aussen = Haupt->frameGeometry();
        const QScreen* Schirm = Haupt->screen() ? Haupt->screen() : QGuiApplication::primaryScreen();
        const QRect Platz = Schirm ? Schirm->availableGeometry() : Aussen;
        // The desktop's frame, as the main window has it.
        const QMargins Rahmen(Haupt->geometry().left() - Aussen.left(), Haupt->geometry().top() - Aussen.top(),
                              Aussen.right() - Haupt->geometry().right(), Aussen.bottom() - Haupt->geometry().bottom());
        const int Rechts = Platz.right() - Aussen.right();
        const int Links = Aussen.left() - Platz.left();
        // On the side with more room, as narrow as that room asks, down to the
        // narrowest the rows still read in; only then over the main window.
        const int Raum = std::max(Rechts, Links) - Rahmen.left() - Rahmen.right();
        const int Breite = std::clamp(Raum, minimumWidth(), Vorzugsbreite);
        const int Hoehe = std::min(Haupt->height(), Platz.height() - Rahmen.top() - Rahmen.bottom());
        resize(Breite, Hoehe);
        const int AussenBreite = Breite + Rahmen.left() + Rahmen.right();
        int x = Rechts >= Links ? Aussen.right() + 1 : Aussen.left() - AussenBreite;
        x = std::clamp(x, Platz.left(), std::max(Platz.left(), Platz.right() + 1 - AussenBreite));
        const int y = std::clamp(Aussen.top(), Platz.top(),
                                 std::max(Platz.top(), Platz.bottom() + 1 - Hoehe - Rahmen.top() - Rahmen.bottom()));
        move(x, y);
    }
    show();
    raise();
    activateWindow();
}

void TSchrittfenster::hideEvent(QHideEvent* Ereignis)
{
    QWidget::hideEvent(Ereignis);
    if (!Ereignis->spontaneous())
        emit MarkenGeaendert({});
}

void TSchrittfenster::ZurueckClick()
{
    Schrittliste->setCurrentRow(std::max(0, Schrittliste->currentRow() - 1));
}

void TSchrittfenster::WeiterClick()
{
    Schrittliste->setCurrentRow(std::min(Schrittliste->count() - 1, Schrittliste->currentRow() + 1));
}

void TSchrittfenster::ZeileGewaehlt(int Reihe)
{
    const int Paare = static_cast<int>(Schritte.Paare.size());
    Zurueck->setEnabled(Reihe > 0);
    Weiter->setEnabled(Reihe + 1 < Schrittliste->count());
    Beschreibung->setText(Erklaerung(Reihe));

    std::vector<Gittermarke> Marken;
    if (Reihe >= 1 && Reihe <= Paare) {
        const Schrittfelder f = FelderDesSchritts(Schritte.Paare[static_cast<std::size_t>(Reihe - 1)], Tafel, Richtung);
        for (const Feld& a : f.Paar)
            Marken.push_back({a.Zeile, a.Spalte, Paarmarke});
        for (const Feld& b : f.Ergebnis)
            Marken.push_back({b.Zeile, b.Spalte, Ergebnismarke});
    }
    if (isVisible())
        emit MarkenGeaendert(Marken);
}

QString TSchrittfenster::Erklaerung(int Reihe) const
{
    const int Paare = static_cast<int>(Schritte.Paare.size());
    if (Reihe < 0)
        return {};
    if (Reihe == 0) {
        if (Schritte.Paare.empty())
            return QStringLiteral("Die Zeile ist leer: es gibt kein Paar.");
        QString Text = QStringLiteral("Die Zeile wird in Paare zerlegt, und jedes Paar wird für sich umgewandelt.");
        if (Aufgefuellt)
            Text.prepend(QStringLiteral("Die Zeile hat eine ungerade Länge: am Ende wird ein Q angefügt. "));
        return Text;
    }
    if (Reihe > Paare)
        return QStringLiteral("Beim Decodieren werden die Füllzeichen zurückgenommen: ein Q am Zeilenende wird "
                              "zum Leerzeichen, jedes andere Q zum Zeichen davor; ein Q am Zeilenanfang bleibt.");

    const Paarschritt& p = Schritte.Paare[static_cast<std::size_t>(Reihe - 1)];
    const QString a1 = Zeichen(p.Geregelt.substr(0, 1));
    const QString a2 = Zeichen(p.Geregelt.substr(1, 1));
    QString Vorweg;
    if (p.Geregelt != p.Gelesen) {
        Vorweg = QStringLiteral("Aus %1 wird %2: ").arg(Zeichen(p.Gelesen), Zeichen(p.Geregelt));
        QStringList Gruende;
        if (p.Gelesen.find('J') != std::string::npos && IstFuenfMalFuenf(Modus))
            Gruende << QStringLiteral("das Quadrat hat kein J, es wird als I gelesen");
        if (p.Geregelt[1] == Fuellzeichen && p.Gelesen[1] != Fuellzeichen)
            Gruende << QStringLiteral("bei zwei gleichen Zeichen wird das zweite durch Q ersetzt");
        Vorweg += Gruende.join(QStringLiteral("; ")) + QStringLiteral(". ");
    }
    const QString Ergebnis = QStringLiteral(" %1 wird zu %2.").arg(Zeichen(p.Geregelt), Zeichen(p.Ergebnis));
    const bool Codieren = Richtung == Quadratschrift::Richtung::Codieren;
    QString Text;
    switch (p.Regel) {
    case Paarregel::Zeile:
        Text = QStringLiteral("%1 und %2 stehen in derselben Zeile: jedes Zeichen wird durch seinen %3 Nachbarn ersetzt.")
                   .arg(a1, a2, Codieren ? QStringLiteral("rechten") : QStringLiteral("linken"));
        break;
    case Paarregel::Spalte:
        Text = QStringLiteral("%1 und %2 stehen in derselben Spalte: jedes Zeichen wird durch das Zeichen "
                              "unmittelbar %3 ersetzt.")
                   .arg(a1, a2, Codieren ? QStringLiteral("darunter") : QStringLiteral("darüber"));
        break;
    case Paarregel::Rechteck:
        Text = QStringLiteral("%1 und %2 sind die diagonal gegenüberliegenden Ecken eines Rechtecks: sie werden durch "
                              "die anderen beiden Ecken ersetzt, jedes durch die Ecke in seiner eigenen Zeile.")
                   .arg(a1, a2);
        break;
    case Paarregel::Unveraendert: {
        QStringList Fremd;
        for (const QString& c : {a1, a2})
            if (!Tafel.Finden(QStringZuCp1252(c).at(0)).ImQuadrat() && !Fremd.contains(c))
                Fremd << c;
        return Vorweg
               + (Fremd.size() == 1 ? QStringLiteral("%1 steht nicht im Quadrat").arg(Fremd.front())
                                    : QStringLiteral("%1 und %2 stehen nicht im Quadrat").arg(Fremd.value(0), Fremd.value(1)))
               + QStringLiteral(": das Paar bleibt, wie es ist.");
    }
    }
    Text += Ergebnis;
    const Schrittfelder f = FelderDesSchritts(p, Tafel, Richtung);
    if (std::any_of(f.Ergebnis.begin(), f.Ergebnis.end(), [this](const Feld& b) { return AmRand(b, Tafel.Seitenlaenge); }))
        Text += QStringLiteral(" Am Rand geht es auf der anderen Seite weiter: der Rand wiederholt die "
                               "gegenüberliegende Kante.");
    return Vorweg + Text;
}
