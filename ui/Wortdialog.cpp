// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Wortdialog.h"

#include "ui/Wortaufbau.h"

#include "core/Schluessel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Quadratschrift::Oberflaeche {

// The widgets are children of the dialog, which deletes them with itself. They are filled from the
// default before any signal is connected, so the preview is not asked for while the dialog is
// still being built.
TWortdialog::TWortdialog(QWidget* Eltern, const Wortwahl& Vorgabe) : QDialog(Eltern)
{
    setObjectName(QStringLiteral("Schluesselwortabfrage"));
    setWindowTitle(QStringLiteral("Schlüsselwort"));

    auto* Beschriftung = new QLabel(QStringLiteral("Dein &Schlüsselwort"), this);
    Wortfeld = new QLineEdit(Vorgabe.Wort, this);
    Wortfeld->setObjectName(QStringLiteral("Wort"));
    // The limit also cuts a default word that is too long, and such a cut clears the selection, so
    // the text is selected only afterwards. Typing then replaces the default at once.
    Wortfeld->setMaxLength(SchluesselHoechstlaenge);
    Wortfeld->selectAll();
    // The buddy makes the label's shortcut, Alt+S, put the cursor into the word field.
    Beschriftung->setBuddy(Wortfeld);

    // Radio buttons with the same parent exclude each other, so these two need no button group.
    FuenfMalFuenf = new QRadioButton(QStringLiteral("&5 × 5: die Großbuchstaben ohne J"), this);
    FuenfMalFuenf->setObjectName(QStringLiteral("FuenfMalFuenf"));
    ZehnMalZehn = new QRadioButton(QStringLiteral("&10 × 10: das erweiterte Alphabet"), this);
    ZehnMalZehn->setObjectName(QStringLiteral("ZehnMalZehn"));
    (Vorgabe.Alphabet == Alphabetmodus::ErweitertesAlphabet ? ZehnMalZehn : FuenfMalFuenf)->setChecked(true);

    Vorschau = new QLabel(this);
    Vorschau->setObjectName(QStringLiteral("Vorschau"));
    Vorschau->setWordWrap(true);
    // The preview repeats what the user typed; as plain text, a word such as „<b>“ is shown as it
    // is and not taken for markup.
    Vorschau->setTextFormat(Qt::PlainText);
    // Room for its three lines from the start, so the dialog doesn't jump as the word is typed.
    Vorschau->setMinimumHeight(4 * fontMetrics().lineSpacing());
    Vorschau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Vorschau->setMinimumWidth(fontMetrics().averageCharWidth() * 52);

    auto* Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The program's own button texts, with or without Qt's translations.
    Knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* Anordnung = new QVBoxLayout(this);
    Anordnung->addWidget(Beschriftung);
    Anordnung->addWidget(Wortfeld);
    Anordnung->addWidget(FuenfMalFuenf);
    Anordnung->addWidget(ZehnMalZehn);
    Anordnung->addWidget(Vorschau);
    Anordnung->addWidget(Knoepfe);
    // Ties the dialog to the size its layout asks for: the user can't resize it, but it grows if
    // the preview needs more room.
    Anordnung->setSizeConstraint(QLayout::SetFixedSize);

    connect(Wortfeld, &QLineEdit::textChanged, this, &TWortdialog::VorschauNachfuehren);
    // One button is enough: as the two exclude each other, each change of size switches this one
    // on or off. Connecting the other as well would work out the preview twice.
    connect(FuenfMalFuenf, &QRadioButton::toggled, this, &TWortdialog::VorschauNachfuehren);
    // The signals report only changes, so the default word gets its first preview by this call,
    // which needs all the widgets in place.
    VorschauNachfuehren();
}

// Reads the widgets themselves and keeps no copy, so the preview and the caller get the same
// choice.
Wortwahl TWortdialog::Wahl() const
{
    return {Wortfeld->text(),
            ZehnMalZehn->isChecked() ? Alphabetmodus::ErweitertesAlphabet : Alphabetmodus::Standardalphabet};
}

void TWortdialog::VorschauNachfuehren()
{
    const Wortwahl w = Wahl();
    Vorschau->setText(Wortvorschau(w.Wort, w.Alphabet));
}

} // namespace Quadratschrift::Oberflaeche
