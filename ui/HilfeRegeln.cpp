// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HilfeRegeln.h"

#include "ui/Aussehen.h"
#include "ui/Infofenster.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

using namespace Quadratschrift::Oberflaeche;

// Shows a fixed German text on enciphering letter pairs in a window of fixed size. The constructor
// does all the work: it sets up the frame, places a heading and a read-only box at set positions,
// joins the list of lines into the box and ties the heading to it. After that the window has no
// behaviour of its own beyond what QDialog gives it.
QPointer<TRegelnBox> RegelnBox;

namespace {

// The spaces at the line ends are part of the text.
const QStringList Regeltext = {
    QStringLiteral("Nach folgenden Regeln werden Buchstabenpaare verschlüsselt:"),
    QString(),
    QStringLiteral("a) Sind a1 und a2 die zwei diagonal gegenüberliegenden Ecken eines "),
    QStringLiteral("    Rechtecks, dann sind b1 und b2 die anderen Ecken, wobei b1 in derselben "),
    QStringLiteral("    Zeile steht wie a1."),
    QString(),
    QStringLiteral("b) Sind a1 und a2 in derselben Zeile, dann stehen b1 und b2 unmittelbar "),
    QStringLiteral("    rechts von a1 bzw. a2."),
    QString(),
    QStringLiteral("c) Sind a1 und a2 in derselben Spalte, dann stehen b1 und b2 unmittelbar "),
    QStringLiteral("    unter a1 bzw. a2."),
    QString(),
    QStringLiteral("d) Falls a1 = a2 , ersetzt man a2 durch einen beliebigen, aber vorher "),
    QStringLiteral("    vereinbarten Buchstaben (z.B. Q ). "),
    QStringLiteral("    Hat der zu verschlüsselnde Text eine ungerade Länge, fügt man "),
    QStringLiteral("     einen beliebigen aber vorher vereinbarten Buchstaben (z.B. Q ) an."),
    QString(),
    QStringLiteral("Da gleiche Textpaare auch gleiche Codepaare erzeugen, sollte möglichst "),
    QStringLiteral("mit einer Zufallsmatrix gearbeitet werden."),
};

} // namespace

TRegelnBox::TRegelnBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RegelnBox"));
    InfofensterEinrichten(this, QStringLiteral("Anleitung"), Aussehen::RegelnBox::Flaeche, true);

    auto* Label1 = new QLabel(QStringLiteral("Hinweise zum Verfahren"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    // The font comes before ImKastenZentrieren, which measures the label by its sizeHint; a font
    // set later would leave the heading off centre or cut.
    Label1->setFont(Aussehen::Schrift(Aussehen::Kinderschrift, Aussehen::RegelnBox::Label1Schrift, true));
    Aussehen::TextfarbeSetzen(Label1, Aussehen::Rot);
    ImKastenZentrieren(Label1, Aussehen::RegelnBox::Label1);

    auto* MemoTip = new QPlainTextEdit(this);
    MemoTip->setObjectName(QStringLiteral("MemoTip"));
    MemoTip->setGeometry(Aussehen::RegelnBox::MemoTip);
    // setReadOnly sets the interaction flags itself, so it has to come before the flags below; the
    // other way round the keyboard would lose its caret.
    MemoTip->setReadOnly(true);
    // A caret for the keyboard: reading line by line, selecting and copying
    // with the keys as with the mouse.
    MemoTip->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Wrapping at the box's width lets the horizontal bar stay off without a line running out of
    // reach.
    MemoTip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoTip->setFont(Aussehen::Schrift(Aussehen::SansSerif, Aussehen::RegelnBox::MemoTipSchrift, true));
    QPalette Farben = MemoTip->palette();
    Farben.setColor(QPalette::Base, Aussehen::Gelb);
    Farben.setColor(QPalette::Text, Aussehen::Blau);
    MemoTip->setPalette(Farben);
    // An empty entry becomes a blank line: the first three entries give the opening sentence, a
    // gap and the start of rule a.
    MemoTip->setPlainText(Regeltext.join(QLatin1Char('\n')));
    // The heading holds no ampersand, so the buddy brings no shortcut key.
    Label1->setBuddy(MemoTip);
    MemoTip->setAccessibleName(Label1->text());
}
