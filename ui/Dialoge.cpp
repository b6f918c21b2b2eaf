// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialoge.h"

#include "ui/Bildschirmmitte.h"
#include "ui/Dialogfenster.h"
#include "ui/Wortdialog.h"
#include "core/Schluessel.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace Quadratschrift::Oberflaeche {

namespace {

// A message with the button „OK“ alone.
void Mitteilen(QWidget* Fenster, QMessageBox::Icon Art, const QString& Name, const QString& Titel, const QString& Text)
{
    QMessageBox Mitteilung(Art, Titel, Text, QMessageBox::Ok, Fenster);
    Mitteilung.setObjectName(Name);
    Mitteilung.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    DialogfensterEinrichten(&Mitteilung);
    Mitteilung.exec();
}

} // namespace

// Waits in its own event loop until the prompt is closed. A cancelled prompt gives nothing, while
// a confirmed empty field gives an empty string, so a caller must tell the two apart. The text is
// not checked here.
std::optional<QString> Standarddialoge::Schluessel(QWidget* Fenster)
{
    QInputDialog Abfrage(Fenster);
    Abfrage.setObjectName(QStringLiteral("Schluesselabfrage"));
    Abfrage.setWindowTitle(QStringLiteral("Eingabe"));
    Abfrage.setLabelText(QStringLiteral("Dein Schlüssel"));
    Abfrage.setInputMode(QInputDialog::TextInput);
    Abfrage.setTextValue(QString::fromLatin1(Quadratschrift::StandardschluesselText));
    // The program's own button texts, with or without Qt's translations.
    Abfrage.setOkButtonText(QStringLiteral("OK"));
    Abfrage.setCancelButtonText(QStringLiteral("Abbrechen"));
    // The input dialog has no length limit of its own, so it is set on the edit field inside. Were
    // no field found, the prompt would still run, without the limit and the selection.
    if (auto* Feld = Abfrage.findChild<QLineEdit*>()) {
        Feld->setMaxLength(Quadratschrift::SchluesselHoechstlaenge);
        // After the limit, as cutting a text that is too long drops the selection. With all of it
        // selected, the first key typed replaces the default key.
        Feld->selectAll();
    }
    // As large as its font makes it, and no larger.
    Abfrage.layout()->setSizeConstraint(QLayout::SetFixedSize);
    DialogfensterEinrichten(&Abfrage);
    InBildschirmmitteZeigen(&Abfrage);
    if (Abfrage.exec() != QDialog::Accepted)
        return std::nullopt;
    return Abfrage.textValue();
}

std::optional<Wortwahl> Standarddialoge::Schluesselwort(QWidget* Fenster, const Wortwahl& Vorgabe)
{
    TWortdialog Abfrage(Fenster, Vorgabe);
    DialogfensterEinrichten(&Abfrage);
    InBildschirmmitteZeigen(&Abfrage);
    if (Abfrage.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is closed by now but still exists as a local object, so the choice can be read
    // from it.
    return Abfrage.Wahl();
}

bool Standarddialoge::BeendenBestaetigt(QWidget* Fenster)
{
    QMessageBox Frage(QMessageBox::Question, QStringLiteral("Bestätigung"), QStringLiteral("Beenden?"),
                      QMessageBox::Yes | QMessageBox::No, Fenster);
    Frage.setObjectName(QStringLiteral("Bestaetigung"));
    Frage.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    Frage.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    Frage.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box count as No, while Enter takes the default Yes.
    Frage.setEscapeButton(QMessageBox::No);
    DialogfensterEinrichten(&Frage);
    InBildschirmmitteZeigen(&Frage);
    // A message box returns the value of the button pressed, not Accepted or Rejected, so the
    // comparison is with Yes.
    return Frage.exec() == QMessageBox::Yes;
}

// The dialog stays the caller's. Cancelling and an empty selection both give nothing; of several
// files only the first is returned, as selected, with no extension added here.
std::optional<QString> Standarddialoge::Datei(QFileDialog& Dialog)
{
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList Gewaehlt = Dialog.selectedFiles();
    if (Gewaehlt.isEmpty())
        return std::nullopt;
    return Gewaehlt.front();
}

void Standarddialoge::Fehler(QWidget* Fenster, const QString& Titel, const QString& Text)
{
    Mitteilen(Fenster, QMessageBox::Critical, QStringLiteral("Fehlerbericht"), Titel, Text);
}

// Enter and Escape answer as in BeendenBestaetigt, but the caller supplies the caption and text.
bool Standarddialoge::Frage(QWidget* Fenster, const QString& Titel, const QString& Text)
{
    QMessageBox Frage(QMessageBox::Question, Titel, Text, QMessageBox::Yes | QMessageBox::No, Fenster);
    Frage.setObjectName(QStringLiteral("Frage"));
    Frage.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    Frage.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    Frage.setDefaultButton(QMessageBox::Yes);
    Frage.setEscapeButton(QMessageBox::No);
    DialogfensterEinrichten(&Frage);
    return Frage.exec() == QMessageBox::Yes;
}

void Standarddialoge::Hinweis(QWidget* Fenster, const QString& Titel, const QString& Text)
{
    Mitteilen(Fenster, QMessageBox::Information, QStringLiteral("Hinweis"), Titel, Text);
}

// Only fills the caller's object: the texts take effect once it is installed in the application,
// and it must live as long as they are needed.
bool QtUebersetzungLaden(QTranslator& Uebersetzung)
{
    return Uebersetzung.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace Quadratschrift::Oberflaeche
