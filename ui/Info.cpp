#include "Info.h"

#include "Infofenster.h"
#include "Kontakt.h"

#include <QDesktopServices>
#include <QFrame>
#include <QUrl>

using namespace Quadratschrift::Oberflaeche;

TInfoBox* InfoBox = nullptr;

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

QFont Fett(QFont Schrift)
{
    Schrift.setBold(true);
    return Schrift;
}

// A link's look under and away from the mouse; the label grows and shrinks with its text.
void LinkSchriftSetzen(QLabel* Link, bool Hervorgehoben, const QColor& Farbe)
{
    QFont Schrift = Link->font();
    Schrift.setBold(true);
    Schrift.setUnderline(Hervorgehoben);
    Schrift.setPixelSize(PunkteInPixel(Hervorgehoben ? 14 : 10));
    Link->setFont(Schrift);
    TextfarbeSetzen(Link, Farbe);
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
    InfofensterEinrichten(this, QStringLiteral("Über das Programm"), QSize(402, 226), false);
    setFont(SchriftSansSerif(10));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 16, 369, 193);
    // A lowered outer and a raised inner bevel: a groove around the panel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    QPalette Farben = Panel1->palette();
    Farben.setColor(QPalette::Window, QColor(255, 255, 0));
    Panel1->setPalette(Farben);
    Panel1->setAutoFillBackground(true);

    const QFont Klein = Fett(SchriftSansSerif(10));
    const QFont Link = Fett(SchriftSansSerif(13));

    // The three headings are centred on the panel, each on the box it was laid out in.
    ProductName = PanelLabel(new QLabel(QStringLiteral("Quadratschrift"), Panel1), "ProductName",
                             Fett(SchriftKids(20)), QPoint(88, 16));
    ImKastenZentrieren(ProductName, QRect(88, 16, 197, 25));
    TextfarbeSetzen(ProductName, QColor(255, 0, 0));
    Version = PanelLabel(new QLabel(QStringLiteral("Version " QUADRATSCHRIFT_VERSION), Panel1), "Version", Klein,
                         QPoint(144, 48));
    ImKastenZentrieren(Version, QRect(144, 48, 76, 13));

    Copyright = new TKlickLabel(Kontakt::Copyrightzeile.toString(), Panel1);
    PanelLabel(Copyright, "Copyright", Klein, QPoint(136, 72));
    ImKastenZentrieren(Copyright, QRect(136, 72, 88, 13));
    Copyright->setCursor(Qt::PointingHandCursor);

    Hinweis = new QLabel(QStringLiteral("Dies Superprogramm wurde  Anno 2003 entwickelt."), Panel1);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setTextFormat(Qt::PlainText);
    Hinweis->setFont(Klein);
    TextfarbeSetzen(Hinweis, QColor(0, 0, 0));
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Hinweis->setGeometry(40, 93, 297, 26);

    Internet = new TKlickLabel(Anzeigeadresse(Kontakt::Webadresse), Panel1);
    PanelLabel(Internet, "Internet", Link, QPoint(96, 128));
    Internet->setCursor(Qt::PointingHandCursor);

    MailTo = new TKlickLabel(Kontakt::Mailadresse.toString(), Panel1);
    PanelLabel(MailTo, "MailTo", Link, QPoint(112, 160));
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
    LinkSchriftSetzen(Internet, true, QColor(0, 255, 0));
}

void TInfoBox::InternetMouseLeave()
{
    LinkSchriftSetzen(Internet, false, QColor(0, 0, 0));
}

void TInfoBox::MailToMouseEnter()
{
    LinkSchriftSetzen(MailTo, true, QColor(255, 0, 0));
}

void TInfoBox::MailToMouseLeave()
{
    LinkSchriftSetzen(MailTo, false, QColor(0, 0, 0));
}
