// SPDX-License-Identifier: GPL-3.0-or-later
// Laden and Speichern through Qt's real file dialogs.

#include "MatrixverTestbasis.h"

#include "ModaleFenster.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMap>
#include <QTreeView>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTest>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// The filter texts that a file dialog offers, and the one chosen.
QStringList Filtertexte(QFileDialog* Dialog)
{
    const auto* Liste = Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QStringList Texte;
    for (int i = 0; i < Liste->count(); ++i)
        Texte << Liste->itemText(i);
    return Texte;
}

QString Filterwahl(QFileDialog* Dialog)
{
    return Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
}

// The names that the dialog lists in its folder.
QStringList Gelistet(QFileDialog* Dialog)
{
    const auto* Liste = Dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList Namen;
    const QAbstractItemModel* Modell = Liste->model();
    for (int r = 0; r < Modell->rowCount(Liste->rootIndex()); ++r)
        Namen << Modell->index(r, 0, Liste->rootIndex()).data().toString();
    Namen.sort();
    return Namen;
}

} // namespace

class MatrixverDateidialogeTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void EchteDateidialoge();
    void Vorschlagsliste();
    void FremdeEinstellungen();
    void DeutscheAngaben();
};

void MatrixverDateidialogeTest::EchteDateidialoge()
{
    Antworten->EchteDialoge = true;
    const QString Quelle = Ordner->filePath(QStringLiteral("quelle.dat"));
    Schreiben(Quelle, QByteArray("TECHNIK\n\nUNIVERSIT\xC4T\n"));
    Schreiben(Ordner->filePath(QStringLiteral("ohnepunkt")), QByteArray("OHNE\n"));
    Schreiben(Ordner->filePath(QStringLiteral("text.txt")), QByteArray("TEXT\n"));

    // Laden, choosing the filter for all files: it lists them all, also one
    // without a dot.
    QStringList Textdateien, Alle;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->objectName(), QStringLiteral("DateiLaden"));
        QCOMPARE(Filtertexte(Dialog), QStringList({"Textdateien (*.txt)", "Alle (*.*)"}));
        QCOMPARE(Filterwahl(Dialog), QStringLiteral("Textdateien (*.txt)"));
        Dialog->setDirectory(Ordner->path());
        QTRY_VERIFY(!Gelistet(Dialog).isEmpty());
        Textdateien = Gelistet(Dialog);
        auto* Liste = Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        Liste->setCurrentIndex(1);
        emit Liste->activated(1);  // as the user's choice does
        QCOMPARE(Filterwahl(Dialog), QStringLiteral("Alle (*.*)"));
        QTRY_COMPARE(Gelistet(Dialog).size(), 3);
        Alle = Gelistet(Dialog);
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("quelle.dat"));
        static_cast<QDialog*>(Dialog)->accept();
    });
    Eintrag("Laden")->trigger();
    QCOMPARE(Textdateien, QStringList({"text.txt"}));
    QCOMPARE(Alle, QStringList({"ohnepunkt", "quelle.dat", "text.txt"}));
    QCOMPARE(Box("Eingabe")->toPlainText(), u"TECHNIK\n\nUNIVERSITÄT\n"_qs);

    Eintrag("Start")->trigger();

    // Speichern under a name without extension: ".txt" is added.
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->objectName(), QStringLiteral("DateiSpeichern"));
        QCOMPARE(Filtertexte(Dialog), QStringList({"Textdateien (*.txt)"}));
        Dialog->setDirectory(Ordner->path());
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("ergebnis"));
        static_cast<QDialog*>(Dialog)->accept();
    });
    Eintrag("Speichern")->trigger();
    const QByteArray Ergebnis = Lesen(Ordner->filePath(QStringLiteral("ergebnis.txt")));
    const QList<QByteArray> Zeilen = Ergebnis.split('\n');
    QCOMPARE(Zeilen.size(), 4);  // three lines, each ended by CR LF
    QVERIFY(Ergebnis.endsWith("\r\n"));
    QCOMPARE(Zeilen[1], QByteArray("\r"));
    QVERIFY(Zeilen[2].contains('\xC4'));  // not in the square: copied as it is
    QCOMPARE(Ergebnis, Dateiinhalt(Umgewandelt(u"TECHNIK\n\nUNIVERSITÄT\n"_qs, Fenster->Tafelstand(),
                                               Alphabetmodus::Standardmatrix, Richtung::Codieren)));

    // Each dialog opens again with its own last file and filter; Esc cancels.
    for (const char* Befehl : {"Laden", "Speichern"}) {
        QString Name, Filter, Verzeichnis;
        Beantworten(this, [&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            Filter = Filterwahl(Dialog);
            Verzeichnis = Dialog->directory().absolutePath();
            QTest::keyClick(Dialog, Qt::Key_Escape);
        });
        Eintrag(Befehl)->trigger();
        const bool IstLaden = Befehl == QLatin1String("Laden");
        QCOMPARE(Name, QLatin1String(IstLaden ? "quelle.dat" : "ergebnis.txt"));
        QCOMPARE(Filter, QLatin1String(IstLaden ? "Alle (*.*)" : "Textdateien (*.txt)"));
        QCOMPARE(Verzeichnis, QDir(Ordner->path()).absolutePath());
    }
    QCOMPARE(Box("Eingabe")->toPlainText(), u"TECHNIK\n\nUNIVERSITÄT\n"_qs);

    // A name without a dot that exists is opened as typed.
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("ohnepunkt"));
        static_cast<QDialog*>(Dialog)->accept();
    });
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("OHNE\n"));
    QVERIFY(Antworten->Fehlertexte.isEmpty());
}

// A path typed into the name field and the dialog confirmed: the name
// field's completion list, which the folder's contents fill in the
// background, must not open over the main window afterwards and take the
// next key or click.
void MatrixverDateidialogeTest::Vorschlagsliste()
{
    Anzeigen();
    Antworten->EchteDialoge = true;
    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("neu")));
    const QString Datei = Ordner->filePath(QStringLiteral("neu/eingabe.txt"));
    Schreiben(Datei, QByteArray("VORSCHLAG\n"));
    Beantworten(this, [&](QWidget* Modal) {
        auto* Feld = Modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(Feld);
        Feld->setFocus();
        Feld->clear();
        QTest::keyClicks(Feld, Datei);
        // Confirmed as Return does. A key sent straight to the field would
        // pass by the completion list, which takes the keys while it is open,
        // and on a slow machine the dialog may still be choosing what the
        // typing named: the name is the path, nothing chosen in the list.
        Feld->setText(Datei);
        Modal->findChild<QAbstractItemView*>(QStringLiteral("listView"))->clearSelection();
        QVERIFY(QMetaObject::invokeMethod(Modal, "accept"));
    });
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("VORSCHLAG\n"));
    // Time for the folder to be read in the background.
    QTest::qWait(1500);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    for (const QWidget* Fenster : QApplication::topLevelWidgets())
        QVERIFY2(!(Fenster->isVisible() && Fenster->windowType() == Qt::Popup), qPrintable(Fenster->objectName()));
}

// Run by ctest with a settings file of Qt's in place that another program
// left (OhneEinstellungen.sh): the dialog must not take the folder it names.
void MatrixverDateidialogeTest::FremdeEinstellungen()
{
    const QString Fremd = qEnvironmentVariable("QUADRATSCHRIFT_FREMDER_ORDNER");
    if (Fremd.isEmpty())
        QSKIP("needs the settings file that ctest lays out");
    Antworten->EchteDialoge = true;
    QString Verzeichnis;
    QStringList Verlauf;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        Verzeichnis = Dialog->directory().absolutePath();
        Verlauf = Dialog->history();
        QTest::keyClick(Dialog, Qt::Key_Escape);
    });
    Eintrag("Laden")->trigger();
    QVERIFY(!Verzeichnis.isEmpty());
    QVERIFY2(Verzeichnis != Fremd, qPrintable(Verzeichnis));
    QVERIFY2(!Verlauf.contains(Fremd), qPrintable(Verlauf.join(u' ')));
}

// Sizes and dates in the dialog's detail view are German in every locale;
// ctest runs the test in C.UTF-8, as a shell without LANG does.
void MatrixverDateidialogeTest::DeutscheAngaben()
{
    Antworten->EchteDialoge = true;
    const QDateTime Zeit(QDate(2003, 3, 7), QTime(14, 5));
    const struct {
        const char* Name;
        qsizetype Groesse;
        QString Angabe;
    } Faelle[] = {
        {"zwoelf.txt", 12, QStringLiteral("12 Bytes")},
        {"gross.txt", 1536, QStringLiteral("1,50 KiB")},
    };
    for (const auto& Fall : Faelle) {
        const QString Pfad = Ordner->filePath(QLatin1String(Fall.Name));
        Schreiben(Pfad, QByteArray(Fall.Groesse, 'A'));
        QFile Datei(Pfad);
        QVERIFY(Datei.open(QIODevice::ReadWrite));
        QVERIFY(Datei.setFileTime(Zeit, QFileDevice::FileModificationTime));
    }
    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("ordner")));

    QMap<QString, QStringList> Zeilen;
    int Datumsbreite = 0;
    int Datumstextbreite = 0;
    Beantworten(this, [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        QVERIFY(Dialog);
        Dialog->setViewMode(QFileDialog::Detail);
        Dialog->setDirectory(Ordner->path());
        auto* Liste = Dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(Liste);
        const QAbstractItemModel* Modell = Liste->model();
        QTRY_COMPARE(Modell->rowCount(Liste->rootIndex()), 3);
        for (int r = 0; r < 3; ++r) {
            QStringList Spalten;
            for (int s = 0; s < 4; ++s)
                Spalten << Modell->index(r, s, Liste->rootIndex()).data().toString();
            Zeilen.insert(Spalten.takeFirst(), Spalten);
        }
        Datumsbreite = Liste->header()->sectionSize(3);
        Datumstextbreite = Liste->fontMetrics().horizontalAdvance(Zeilen.value(QStringLiteral("zwoelf.txt")).value(2));
        QTest::keyClick(Dialog, Qt::Key_Escape);
    });
    Eintrag("Laden")->trigger();
    for (const auto& Fall : Faelle) {
        const QStringList Spalten = Zeilen.value(QLatin1String(Fall.Name));
        QCOMPARE(Spalten.value(0), Fall.Angabe);
        QCOMPARE(Spalten.value(2), QStringLiteral("07.03.03 14:05"));
    }
    QCOMPARE(Zeilen.value(QStringLiteral("ordner")).value(0), QString());  // a folder has no size
    QVERIFY2(Datumsbreite >= Datumstextbreite, qPrintable(QStringLiteral("%1 < %2").arg(Datumsbreite).arg(Datumstextbreite)));
}

QTEST_MAIN(MatrixverDateidialogeTest)
#include "MatrixverDateidialogeTest.moc"
