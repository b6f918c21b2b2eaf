// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Info.h"

#include "ui/Aussehen.h"
#include "ui/Infofenster.h"
#include "ui/Kontakt.h"

#include <QDesktopServices>
#include <QFrame>
#include <QUrl>

using namespace Quadratschrift::Oberflaeche;

QPointer<TInfoBox> InfoBox;

namespace {

QLabel* PanelLabel(QLabel* Label, const char* Name, const QFont& Schrift, QPoint Position)
{
    Label->setObjectName(QLatin1String(Name));
    Label->setTextFormat(Qt::PlainText);
    Label->setFont(Schrift);
    Label->move(Position);
    Label->adjustSize();
    return Label;
}

// A heading, centred on the box it was laid out in.
QLabel* PanelUeberschrift(QLabel* Label, const char* Name, const QFont& Schrift, const QRect& Kasten)
{
    PanelLabel(Label, Name, Schrift, Kasten.topLeft());
    ImKastenZentrieren(Label, Kasten);
    return Label;
}

// A link's look under and away from the mouse; the label grows and shrinks with its text.
void LinkSchriftSetzen(QLabel* Link, bool Hervorgehoben, const QColor& Farbe)
{
    QFont Schrift = Link->font();
    Schrift.setBold(true);
    Schrift.setUnderline(Hervorgehoben);
    Schrift.setPixelSize(
        Aussehen::PunkteInPixel(Hervorgehoben ? Aussehen::InfoBox::LinkHervorgehoben : Aussehen::InfoBox::LinkNormal));
    Link->setFont(Schrift);
    Aussehen::TextfarbeSetzen(Link, Farbe);
    Link->adjustSize();
}

// The address without its scheme, as the link shows it.
QString Anzeigeadresse(QStringView Adresse)
{
    return QUrl(Adresse.toString()).host();
}

} // namespace

TInfoBox::TInfoBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoBox"));
    InfofensterEinrichten(this, QStringLiteral("Über das Programm"), Aussehen::InfoBox::Flaeche, false);
    setFont(Aussehen::Schrift(Aussehen::SansSerif, Aussehen::InfoBox::Fensterschrift));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(Aussehen::InfoBox::Panel1);
    // A lowered outer and a raised inner bevel: a groove around the panel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Aussehen::HintergrundSetzen(Panel1, Aussehen::Gelb);

    const QFont Klein = Aussehen::Schrift(Aussehen::SansSerif, Aussehen::InfoBox::Kleinschrift, true);
    const QFont Link = Aussehen::Schrift(Aussehen::SansSerif, Aussehen::InfoBox::Linkschrift, true);

    // The three headings are centred on the panel, each on the box it was laid out in.
    ProductName = PanelUeberschrift(new QLabel(QStringLiteral("Quadratschrift"), Panel1), "ProductName",
                                    Aussehen::Schrift(Aussehen::Kinderschrift, Aussehen::InfoBox::ProductNameSchrift, true),
                                    Aussehen::InfoBox::ProductName);
    Aussehen::TextfarbeSetzen(ProductName, Aussehen::Rot);
    Version = PanelUeberschrift(new QLabel(QStringLiteral("Version " QUADRATSCHRIFT_VERSION), Panel1), "Version", Klein,
                                Aussehen::InfoBox::Version);
    Copyright = new TKlickLabel(Kontakt::Copyrightzeile.toString(), Panel1);
    PanelUeberschrift(Copyright, "Copyright", Klein, Aussehen::InfoBox::Copyright);
    Copyright->setCursor(Qt::PointingHandCursor);

    Hinweis = new QLabel(QStringLiteral("Dies Superprogramm wurde  Anno 2003 entwickelt."), Panel1);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setTextFormat(Qt::PlainText);
    Hinweis->setFont(Klein);
    Aussehen::TextfarbeSetzen(Hinweis, Aussehen::Schwarz);
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Hinweis->setGeometry(Aussehen::InfoBox::Hinweis);

    Internet = new TKlickLabel(Anzeigeadresse(Kontakt::Webadresse), Panel1);
    PanelLabel(Internet, "Internet", Link, Aussehen::InfoBox::Internet);
    Internet->setCursor(Qt::PointingHandCursor);

    MailTo = new TKlickLabel(Kontakt::Mailadresse.toString(), Panel1);
    PanelLabel(MailTo, "MailTo", Link, Aussehen::InfoBox::MailTo);
    MailTo->setCursor(Qt::PointingHandCursor);

    connect(Copyright, &TKlickLabel::Geklickt, this, &TInfoBox::CopyrightClick);
    connect(Internet, &TKlickLabel::Geklickt, this, &TInfoBox::InternetClick);
    connect(Internet, &TKlickLabel::Betreten, this, &TInfoBox::InternetMouseEnter);
    connect(Internet, &TKlickLabel::Verlassen, this, &TInfoBox::InternetMouseLeave);
    connect(MailTo, &TKlickLabel::Geklickt, this, &TInfoBox::MailToClick);
    connect(MailTo, &TKlickLabel::Betreten, this, &TInfoBox::MailToMouseEnter);
    connect(MailTo, &TKlickLabel::Verlassen, this, &TInfoBox::MailToMouseLeave);
}

void TInfoBox::AutorfensterSetzen(QDialog* Fenster)
{
    Autorfenster = Fenster;
}

// Each time it opens, the window itself holds the focus and no label does:
// Return does nothing, Esc closes it, Tab leads to the labels one by one.
void TInfoBox::showEvent(QShowEvent* Ereignis)
{
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(Ereignis);
}

void TInfoBox::CopyrightClick()
{
    if (Autorfenster)
        Autorfenster->exec();
}

// Whether a browser or mail program took the address is not checked: with none
// the click simply does nothing.
void TInfoBox::InternetClick()
{
    QDesktopServices::openUrl(QUrl(Kontakt::Webadresse.toString()));
}

void TInfoBox::MailToClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:%1?subject=Probieren").arg(Kontakt::Mailadresse)));
}

void TInfoBox::InternetMouseEnter()
{
    LinkSchriftSetzen(Internet, true, Aussehen::Hellgruen);
}

void TInfoBox::InternetMouseLeave()
{
    LinkSchriftSetzen(Internet, false, Aussehen::Schwarz);
}

void TInfoBox::MailToMouseEnter()
{
    LinkSchriftSetzen(MailTo, true, Aussehen::Rot);
}

void TInfoBox::MailToMouseLeave()
{
    LinkSchriftSetzen(MailTo, false, Aussehen::Schwarz);
}
