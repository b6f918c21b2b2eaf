// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Gitter.h"

#include "ui/Cp1252Text.h"
#include "ui/Zeichennamen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>

namespace Quadratschrift::Oberflaeche {

namespace {

// Gives a table its coloured marks, its cell tips and its copying. MarkenSetzen stores the marks
// as data in the cells; Markenrahmen reads them while painting and passes them to MarkenZeichnen.
// KopierenEinrichten adds the actions and a TEinzelzelle, which clears a selection of one cell, so
// that copying then takes the whole square. Positions without an item are allowed for throughout.
constexpr QColor Paarrahmen(170, 95, 0);
constexpr QColor Ergebnisrahmen(0, 60, 170);

// Cells are parted by tabs and each row ends with a line break: a 2 x 2 range becomes A, tab, B,
// break, F, tab, G, break. A missing item leaves an empty field, so the columns stay aligned. No
// selection gives an empty string, on which the copy action relies.
QString Auswahltext(const QTableWidget* Gitter)
{
    QString Text;
    for (const QTableWidgetSelectionRange& Bereich : Gitter->selectedRanges()) {
        for (int Zeile = Bereich.topRow(); Zeile <= Bereich.bottomRow(); ++Zeile) {
            QStringList Zellen;
            for (int Spalte = Bereich.leftColumn(); Spalte <= Bereich.rightColumn(); ++Spalte) {
                const QTableWidgetItem* Zelle = Gitter->item(Zeile, Spalte);
                Zellen << (Zelle ? Zelle->text() : QString());
            }
            Text += Zellen.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    return Text;
}

// A single cell selected by a click or a key is no selection; while the
// mouse is held it may yet grow into one.
class TEinzelzelle : public QObject {
public:
    explicit TEinzelzelle(QTableWidget* Gitter) : QObject(Gitter), Gitter(Gitter)
    {
        // Mouse events of a table arrive at its viewport, not at the table itself.
        Gitter->viewport()->installEventFilter(this);
        connect(Gitter->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (QGuiApplication::mouseButtons() == Qt::NoButton)
                Abwaehlen();
        });
    }

    bool eventFilter(QObject*, QEvent* Ereignis) override
    {
        // After the grid has taken the release.
        if (Ereignis->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, &TEinzelzelle::Abwaehlen, Qt::QueuedConnection);
        return false;
    }

private:
    // One range of 1 x 1 is cleared, one of 1 x 2 stays. Clearing signals a changed selection
    // again, but no range is left then, so it does not go on.
    void Abwaehlen()
    {
        const QList<QTableWidgetSelectionRange> Bereiche = Gitter->selectedRanges();
        if (Bereiche.size() == 1 && Bereiche.front().rowCount() == 1 && Bereiche.front().columnCount() == 1)
            Gitter->clearSelection();
    }

    QTableWidget* Gitter;
};

} // namespace

// Replaces the earlier marks. Cells that carry one get their background back from Grundfarbrolle,
// so that role must hold the colour before a cell is first marked.
void MarkenSetzen(QTableWidget* Gitter, const std::vector<Gittermarke>& Marken)
{
    for (int Zeile = 0; Zeile < Gitter->rowCount(); ++Zeile)
        for (int Spalte = 0; Spalte < Gitter->columnCount(); ++Spalte)
            if (QTableWidgetItem* Zelle = Gitter->item(Zeile, Spalte); Zelle && Zelle->data(Markenrolle).isValid()) {
                Zelle->setData(Markenrolle, QVariant());
                Zelle->setData(Qt::BackgroundRole, Zelle->data(Grundfarbrolle));
            }
    for (const Gittermarke& m : Marken) {
        QTableWidgetItem* Zelle = Gitter->item(m.Zeile, m.Spalte);
        if (!Zelle || m.Marken == KeineMarke)
            continue;
        // A cell may be named more than once: its marks add up. Without a mark the stored value is
        // invalid and reads as 0. Given as pair and as result, the cell ends with both flags and
        // the result's colour.
        const int Alle = Zelle->data(Markenrolle).toInt() | m.Marken;
        Zelle->setData(Markenrolle, Alle);
        Zelle->setBackground(Alle & Ergebnismarke ? Ergebnisfarbe : Paarfarbe);
    }
}

void MarkenZeichnen(QPainter* Maler, const QRectF& Zelle, int Marken, const QString& Text)
{
    if (Marken == KeineMarke)
        return;
    Maler->save();
    if ((Marken & Paarmarke) && (Marken & Ergebnismarke)) {
        // Both kinds: the pair's colour over the upper left half.
        const QPolygonF Dreieck({Zelle.topLeft(), Zelle.topRight(), Zelle.bottomLeft()});
        Maler->setPen(Qt::NoPen);
        Maler->setBrush(Paarfarbe);
        Maler->drawPolygon(Dreieck);
        // The triangle has covered part of the character painted before, so it is drawn once more
        // on top.
        Maler->setPen(QPen(Qt::black));
        Maler->drawText(Zelle, Qt::AlignCenter, Text);
    }
    Maler->setBrush(Qt::NoBrush);
    if (Marken & Paarmarke) {
        Maler->setPen(QPen(Paarrahmen, 2, Qt::SolidLine));
        Maler->drawRect(Zelle.adjusted(1, 1, -1, -1));
    }
    // The insets keep the frames apart: a pen 2 wide at inset 1 covers 0 to 2, at inset 3 it
    // covers 2 to 4.
    if (Marken & Ergebnismarke) {
        Maler->setPen(QPen(Ergebnisrahmen, 2, Qt::DashLine));
        Maler->drawRect(Zelle.adjusted(3, 3, -3, -3));
    }
    Maler->restore();
}

void Markenrahmen::paint(QPainter* Maler, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    QStyledItemDelegate::paint(Maler, Option, Index);
    // The option passed in lacks the cell's own text and font; the base class fills them into a
    // copy of its own, so it is done again here.
    QStyleOptionViewItem Nur = Option;
    initStyleOption(&Nur, Index);
    Maler->save();
    Maler->setFont(Nur.font);
    MarkenZeichnen(Maler, QRectF(Option.rect), Index.data(Markenrolle).toInt(), Nur.text);
    Maler->restore();
}

// The standard matrix is named without a key, even if one is given. Otherwise a key of 42 gives
// "Standardalphabet, Schlüssel 42", and no key the bare name.
QString Quadratname(Alphabetmodus Modus, std::optional<std::int32_t> Schluessel)
{
    QString Name;
    switch (Modus) {
    case Alphabetmodus::Standardmatrix: return QStringLiteral("Standardmatrix");
    case Alphabetmodus::Standardalphabet: Name = QStringLiteral("Standardalphabet"); break;
    case Alphabetmodus::ErweitertesAlphabet: Name = QStringLiteral("erweitertes Alphabet"); break;
    }
    if (Schluessel)
        Name += QStringLiteral(", Schlüssel %1").arg(*Schluessel);
    return Name;
}

QString Wortquadratname(const QString& Wort, Alphabetmodus Alphabet)
{
    // Both texts go in with one call, so a "%2" typed in the word is not replaced in turn.
    return QStringLiteral("Schlüsselwort „%1“, %2")
        .arg(Wort, Alphabet == Alphabetmodus::ErweitertesAlphabet ? QStringLiteral("10 × 10") : QStringLiteral("5 × 5"));
}

// Only cells with exactly one character get a tip; the others keep what they had.
void ZelltippsSetzen(QTableWidget* Gitter, const QString& Quadratname)
{
    for (int Zeile = 0; Zeile < Gitter->rowCount(); ++Zeile)
        for (int Spalte = 0; Spalte < Gitter->columnCount(); ++Spalte)
            if (QTableWidgetItem* Zelle = Gitter->item(Zeile, Spalte); Zelle && Zelle->text().size() == 1)
                Zelle->setToolTip(Zeichenname(QStringZuCp1252(Zelle->text()).front()) + QLatin1Char('\n') + Quadratname);
}

// Quadrattext is called at the moment of copying, so it gives the square as it is then. The
// actions keep a copy of the function, so what it refers to must last as long as they can be
// triggered.
void KopierenEinrichten(QTableWidget* Gitter, const std::function<QString()>& Quadrattext)
{
    new TEinzelzelle(Gitter);

    auto* Kopieren = new QAction(QStringLiteral("Kopieren"), Gitter);
    Kopieren->setObjectName(QStringLiteral("Kopieren"));
    Kopieren->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the grid has the focus, which leaves the same keys to other
    // fields.
    Kopieren->setShortcutContext(Qt::WidgetShortcut);
    Gitter->addAction(Kopieren);
    QObject::connect(Kopieren, &QAction::triggered, Gitter, [Gitter, Quadrattext] {
        const QString Auswahl = Auswahltext(Gitter);
        QApplication::clipboard()->setText(Auswahl.isEmpty() ? Quadrattext() : Auswahl);
    });

    auto* QuadratKopieren = new QAction(QStringLiteral("Quadrat kopieren"), Gitter);
    QuadratKopieren->setObjectName(QStringLiteral("QuadratKopieren"));
    QObject::connect(QuadratKopieren, &QAction::triggered, Gitter,
                     [Quadrattext] { QApplication::clipboard()->setText(Quadrattext()); });
    // The menu is built by hand below, so the action Kopieren, though added to the grid, does not
    // appear in it.
    Gitter->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Gitter, &QWidget::customContextMenuRequested, Gitter, [Gitter, QuadratKopieren](const QPoint& Ort) {
        QMenu Menue(Gitter);
        Menue.setObjectName(QStringLiteral("Gittermenue"));
        Menue.addAction(QuadratKopieren);
        // A table reports the position relative to its viewport, so it is mapped from there.
        Menue.exec(Gitter->viewport()->mapToGlobal(Ort));
    });
}

} // namespace Quadratschrift::Oberflaeche
