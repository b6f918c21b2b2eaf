// SPDX-License-Identifier: GPL-3.0-or-later
// Laden and Speichern with the file names answered in the user's place: the
// file rules, what a saved file keeps, the errors, dropped files, and the
// faults that ctest lays out (a full disk, files of root's).

#include "MatrixverTestbasis.h"

#include "Kernelschutz.h"

#include "ui/Cp1252Textfeld.h"
#include "ui/Programmfehler.h"
#include "ui/Textdateien.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenumwandlung.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTextDocument>

#include <cstdlib>
#include <map>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Quadratschrift;
using namespace Quadratschrift::Oberflaeche;

namespace {

// What the input box takes typed, pasted or dropped: a text of 32 MiB, line
// breaks counted once.
constexpr qint64 Kastenkapazitaet = qint64{32} << 20;
// What Laden takes: the most Start can make of a full input box, lines of
// one character each (3 for 2), and a line break for a last line without one.
constexpr qint64 Ladegrenze = Kastenkapazitaet * 3 / 2 + 2;

// The bytes that the file system of the path still takes.
qint64 FreierPlatz(const QString& Pfad)
{
    struct statvfs Info {};
    if (::statvfs(QFile::encodeName(Pfad).constData(), &Info) != 0)
        return -1;
    return static_cast<qint64>(Info.f_bavail) * static_cast<qint64>(Info.f_frsize);
}

// Fills the file system up with the file, block by block, then gives one
// block back: that block is all the room a new file has.
void BisAufEinenBlockFuellen(const QString& Name)
{
    QFile Datei(Name);
    QVERIFY(Datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    struct statvfs Info {};
    QCOMPARE(::fstatvfs(Datei.handle(), &Info), 0);
    const auto Block = static_cast<qint64>(Info.f_frsize);
    const QByteArray Inhalt(Block, 'F');
    while (Datei.write(Inhalt) == Block) {
    }
    QCOMPARE(FreierPlatz(Name), qint64{0});
    QVERIFY(Datei.resize(Datei.size() / Block * Block - Block));
    QCOMPARE(FreierPlatz(Name), Block);
}

// Every extended attribute, the access list among them.
std::map<std::string, std::string> Attribute(const QString& Name)
{
    const QByteArray Pfad = QFile::encodeName(Name);
    std::map<std::string, std::string> Ergebnis;
    std::string Liste(65536, '\0');
    const ssize_t n = ::listxattr(Pfad.constData(), Liste.data(), Liste.size());
    for (std::size_t i = 0; n > 0 && i < static_cast<std::size_t>(n); i = Liste.find('\0', i) + 1) {
        std::string Wert(65536, '\0');
        const ssize_t w = ::getxattr(Pfad.constData(), Liste.c_str() + i, Wert.data(), Wert.size());
        Wert.resize(w > 0 ? static_cast<std::size_t>(w) : 0);
        Ergebnis[Liste.c_str() + i] = Wert;
    }
    return Ergebnis;
}

struct stat Info(const QString& Name)
{
    struct stat i {};
    ::stat(QFile::encodeName(Name).constData(), &i);
    return i;
}

} // namespace

class MatrixverDateienTest : public Matrixvertest {
    Q_OBJECT

private slots:
    void Laden_data();
    void Laden();
    void Speichern_data();
    void Speichern();
    void SpeichernBehaeltDieDatei();
    void Dateifehler_data();
    void Dateifehler();
    void Kapazitaet();
    void ErgebnisLaedtWieder();
    void KapazitaetDerBoxen_data();
    void KapazitaetDerBoxen();
    void Utf8_data();
    void Utf8();
    void RueckgaengigNachLaden();
    void OhneEndung_data();
    void OhneEndung();
    void KeineGewoehnlicheDatei_data();
    void KeineGewoehnlicheDatei();
    void Sanduhr();
    void Ablegen_data();
    void Ablegen();
    void VollePlatte_data();
    void VollePlatte();
    void OhneRechte_data();
    void OhneRechte();
    void OhneRechteFesterOrdner();
    void GeteilterOrdner_data();
    void GeteilterOrdner();
    void GebundeneDatei();
};

void MatrixverDateienTest::Laden_data()
{
    QTest::addColumn<QByteArray>("Datei");
    QTest::addColumn<QString>("Eingabe");
    QTest::addColumn<bool>("Nullbyte");

    QTest::newRow("LF") << QByteArray("AB\nCD\n") << "AB\nCD\n" << false;
    QTest::newRow("CR LF") << QByteArray("AB\r\nCD\r\n") << "AB\nCD\n" << false;
    QTest::newRow("CR allein, kein letztes Zeilenende") << QByteArray("AB\rCD") << "AB\nCD" << false;
    QTest::newRow("LF dann CR: zwei Zeilenenden") << QByteArray("AB\n\rCD") << "AB\n\nCD" << false;
    QTest::newRow("Nullbyte") << QByteArray("AB\r\nC\0D\r\n", 9) << "AB\nC" << true;
    QTest::newRow("Nullbyte am Anfang") << QByteArray("\0AB", 3) << "" << true;
    QTest::newRow("obere Hälfte") << QByteArray("\xE4\x80\x81\xFF\r\n") << u"ä€\u0081ÿ\n"_qs << false;
    QTest::newRow("geschütztes Leerzeichen") << QByteArray("A\xA0" "B \xA0\r\n") << u"A\u00A0B \u00A0\n"_qs << false;
    QTest::newRow("leer") << QByteArray() << "" << false;
}

void MatrixverDateienTest::Laden()
{
    QFETCH(QByteArray, Datei);
    QFETCH(QString, Eingabe);
    QFETCH(bool, Nullbyte);

    const QString Name = Ordner->filePath(QStringLiteral("text.txt"));
    Schreiben(Name, Datei);
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'), Eingabe);
    QVERIFY(Antworten->Fehlertexte.isEmpty());
    QCOMPARE(Antworten->Hinweistexte,
             Nullbyte ? QStringList(QStringLiteral("Die Datei „%1“ enthält ein Nullbyte; der Text endet dort.").arg(Name))
                      : QStringList());

    // Start enciphers the file's bytes as they are, and Speichern writes
    // the result byte for byte.
    Eintrag("Start")->trigger();
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    const Alphabetmodus Modus = Alphabetmodus::Standardmatrix;
    QCOMPARE(Lesen(Name), Dateiinhalt(Umgewandelt(Eingabe, Gebaut(Modus, {}), Modus, Richtung::Codieren)));

    // Cancelled: nothing happens.
    Box("Eingabe")->setPlainText(QStringLiteral("bleibt"));
    Antworten->Dateiantworten = {QString()};
    Eintrag("Laden")->trigger();
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("bleibt"));
}

void MatrixverDateienTest::Speichern_data()
{
    QTest::addColumn<QString>("Ausgabe");
    QTest::addColumn<QByteArray>("Datei");

    QTest::newRow("Zeilen") << "AB\n\nCD\n" << QByteArray("AB\r\n\r\nCD\r\n");
    QTest::newRow("getippt, ohne letztes Zeilenende") << "AB\nC" << QByteArray("AB\r\nC");
    QTest::newRow("leer") << "" << QByteArray();
    QTest::newRow("obere Hälfte") << u"ä€\u0081ÿ\n"_qs << QByteArray("\xE4\x80\x81\xFF\r\n");
}

void MatrixverDateienTest::Speichern()
{
    QFETCH(QString, Ausgabe);
    QFETCH(QByteArray, Datei);

    // An existing, longer file is replaced without a question.
    const QString Name = Ordner->filePath(QStringLiteral("alt.txt"));
    Schreiben(Name, QByteArray("ALTER INHALT, LÄNGER ALS DER NEUE\r\n"));
    Box("Ausgabe")->setPlainText(Ausgabe);
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Name), Datei);
    QVERIFY(Antworten->Fehlertexte.isEmpty());
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::Files), QStringList({"alt.txt"}));

    Antworten->Dateiantworten = {QString()};
    Box("Ausgabe")->setPlainText(QStringLiteral("nicht gespeichert"));
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Name), Datei);
}

// Saving over a file keeps what the file is: its owner and group (a file of
// nobody's saved by root), its mode with the set-id bits, its access list
// and attributes, and a second link to it.
void MatrixverDateienTest::SpeichernBehaeltDieDatei()
{
    const QString Name = Ordner->filePath(QStringLiteral("alt.txt"));
    const QByteArray Pfad = QFile::encodeName(Name);
    Schreiben(Name, QByteArray("ALT\r\n"));
    QCOMPARE(::setxattr(Pfad.constData(), "user.notiz", "wichtig", 7, 0), 0);
    if (::geteuid() == 0) {
        const passwd* Niemand = ::getpwnam("nobody");
        const group* Keine = ::getgrnam("nogroup");
        QVERIFY(Niemand && Keine);
        QCOMPARE(::chown(Pfad.constData(), Niemand->pw_uid, Keine->gr_gid), 0);
        QCOMPARE(::chmod(Pfad.constData(), 04755), 0);
    }
    const bool MitListe = std::system(("setfacl -m u:nobody:r '" + Pfad.toStdString() + "' 2>/dev/null").c_str()) == 0;
    const auto Vorher = Info(Name);
    const auto AlteAttribute = Attribute(Name);
    QCOMPARE(AlteAttribute.contains("system.posix_acl_access"), MitListe);

    Box("Ausgabe")->setPlainText(QStringLiteral("NEU\n"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QVERIFY2(Antworten->Fehlertexte.isEmpty(), qPrintable(Antworten->Fehlertexte.join(u'\n')));
    QCOMPARE(Lesen(Name), QByteArray("NEU\r\n"));
    const auto Nachher = Info(Name);
    QCOMPARE(Nachher.st_uid, Vorher.st_uid);
    QCOMPARE(Nachher.st_gid, Vorher.st_gid);
    QCOMPARE(Nachher.st_mode, Vorher.st_mode);
    QVERIFY(Attribute(Name) == AlteAttribute);

    const QString Zweiter = Ordner->filePath(QStringLiteral("zweite.txt"));
    QCOMPARE(::link(Pfad.constData(), QFile::encodeName(Zweiter).constData()), 0);
    Box("Ausgabe")->setPlainText(QStringLiteral("NEUER\n"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Zweiter), QByteArray("NEUER\r\n"));
    QCOMPARE(Info(Zweiter).st_ino, Info(Name).st_ino);
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"alt.txt", "zweite.txt"}));
}

void MatrixverDateienTest::Dateifehler_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<QString>("Name");  // within the test's folder
    QTest::addColumn<QString>("Text");  // %1: the full file name

    QTest::newRow("Laden: fehlende Datei") << "Laden" << "fehlt.txt"
                                       << "Datei %1 kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.";
    QTest::newRow("Laden: Ordner") << "Laden" << "ordner" << "Datei %1 kann nicht geöffnet werden: ist ein Ordner.";
    QTest::newRow("Laden: fehlender Ordner") << "Laden" << "nichts/a.txt"
                                         << "Datei %1 kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.";
    QTest::newRow("Speichern: Ordner") << "Speichern" << "ordner" << "Datei %1 kann nicht erstellt werden: ist ein Ordner.";
    QTest::newRow("Speichern: fehlender Ordner") << "Speichern" << "nichts/a.txt"
                                                 << "Datei %1 kann nicht erstellt werden: Datei oder Ordner nicht gefunden.";
}

void MatrixverDateienTest::Dateifehler()
{
    QFETCH(QString, Befehl);
    QFETCH(QString, Name);
    QFETCH(QString, Text);

    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("ordner")));
    Box("Ausgabe")->setPlainText(QStringLiteral("AUSGABE\n"));
    const QString Datei = Ordner->filePath(Name);
    Antworten->Dateiantworten = {Datei};
    Fenster->findChild<QAction*>(Befehl)->trigger();

    QCOMPARE(Antworten->Fehlertexte, QStringList(Text.arg(QDir::toNativeSeparators(Datei))));
    QCOMPARE(Antworten->Fehlertitel, QStringList(Berichtstitel()));
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("AUSGABE\n"));
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"ordner"}));
    QVERIFY(QDir(Ordner->filePath(QStringLiteral("ordner"))).isEmpty());
}

void MatrixverDateienTest::Kapazitaet()
{
    const QString Name = Ordner->filePath(QStringLiteral("gross.txt"));
    const auto Gelesen = [&](const QByteArray& Inhalt) {
        Schreiben(Name, Inhalt);
        return static_cast<qint64>(TextdateiLesen(Name).Text.size());
    };

    // What must fit is the text, not the file: CR LF pairs count once, and a
    // zero byte ends the text.
    QByteArray Voll(Ladegrenze, 'A');
    QCOMPARE(Gelesen(Voll), Ladegrenze);
    QCOMPARE(Gelesen(QByteArray("\r\n").repeated(Ladegrenze / 2 + 1)), Ladegrenze / 2 + 1);
    QCOMPARE(Gelesen(QByteArray("AB") + QByteArray(Ladegrenze, '\0')), qint64{2});
    Voll.append('A');
    Schreiben(Name, Voll);
    QVERIFY_THROWS_EXCEPTION(Programmfehler, TextdateiLesen(Name));

    // Through the window: a text too large leaves the input box as it was.
    Box("Eingabe")->setPlainText(QStringLiteral("bleibt"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Text überschreitet Memo-Kapazität.")));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("bleibt"));
}

// What Start makes of the fullest input box, saved, loads again.
void MatrixverDateienTest::ErgebnisLaedtWieder()
{
    std::string Eingabe;
    Eingabe.reserve(Kastenkapazitaet);
    while (Eingabe.size() + 3 <= static_cast<std::size_t>(Kastenkapazitaet))
        Eingabe += "A\n";
    Eingabe += "A";
    const std::string Ergebnis = NachrichtBearbeiten(Eingabe, Gebaut(Alphabetmodus::Standardmatrix, {}),
                                                     Alphabetmodus::Standardmatrix, Richtung::Codieren);
    const QString Name = Ordner->filePath(QStringLiteral("ergebnis.txt"));
    Schreiben(Name, QByteArray::fromStdString(TextZuDatei(Ergebnis)));
    QVERIFY(TextdateiLesen(Name).Text == Ergebnis);
}

// Typed, pasted and dropped text is held to the capacity of its box, with
// the message of Laden; the box keeps what it had.
void MatrixverDateienTest::KapazitaetDerBoxen_data()
{
    QTest::addColumn<QString>("Box");
    QTest::addColumn<qint64>("Kapazitaet");

    QTest::newRow("Eingabe") << "Eingabe" << Kastenkapazitaet;
    QTest::newRow("Ausgabe") << "Ausgabe" << Ladegrenze;
}

void MatrixverDateienTest::KapazitaetDerBoxen()
{
    QFETCH(QString, Box);
    QFETCH(qint64, Kapazitaet);

    Anzeigen();
    auto* Feld = Fenster->findChild<Cp1252Textfeld*>(Box);
    const std::string Voll(static_cast<std::size_t>(Kapazitaet) - 1, 'A');
    Feld->Cp1252TextSetzen(Voll);
    Feld->moveCursor(QTextCursor::End);
    const QString Meldung = QStringLiteral("Text überschreitet Memo-Kapazität.");

    QApplication::clipboard()->setText(QStringLiteral("BC"));
    Feld->paste();
    QTRY_COMPARE(Antworten->Fehlertexte, QStringList(Meldung));
    QVERIFY(Fallenlassen(Feld->viewport(), {}, QStringLiteral("BC")));
    QTRY_COMPARE(Antworten->Fehlertexte.size(), 2);
    QVERIFY(Feld->Cp1252Text() == Voll);
    Feld->setFocus();
    Feld->moveCursor(QTextCursor::End);
    QTest::keyClicks(Feld, QStringLiteral("BC"));
    QVERIFY(Feld->Cp1252Text() == Voll + "B");
    QTRY_COMPARE(Antworten->Fehlertexte, QStringList({Meldung, Meldung, Meldung}));
}

// A file that is valid UTF-8 with characters beyond ASCII is offered as
// UTF-8; what is then replaced is said, and Speichern writes Windows-1252.
void MatrixverDateienTest::Utf8_data()
{
    QTest::addColumn<QByteArray>("Datei");
    QTest::addColumn<bool>("Frage");
    QTest::addColumn<bool>("Ja");
    QTest::addColumn<QString>("Eingabe");
    QTest::addColumn<QString>("Hinweis");

    const QByteArray Gruesse("Gr\xC3\xBC\xC3\x9F" "e\r\n");
    QTest::newRow("Ja") << Gruesse << true << true << u"Grüße\n"_qs << QString();
    QTest::newRow("Nein: die Bytes wie bisher") << Gruesse << true << false << u"GrÃ¼ÃŸe\n"_qs << QString();
    QTest::newRow("Byte-Reihenfolge-Marke") << QByteArray("\xEF\xBB\xBF" "AB") << true << true << "AB" << QString();
    QTest::newRow("Zeichen ohne Byte")
        << QByteArray("\xE2\x98\x83 \xE2\x82\xAC \xD0\x96\xF0\x9F\x98\x80") << true << true << u"? € ??"_qs
        << u"3 Zeichen, die Windows-1252 nicht kennt, wurden durch „?“ ersetzt."_qs;
    QTest::newRow("nur ASCII") << QByteArray("AB\n") << false << false << "AB\n" << QString();
    QTest::newRow("Windows-1252") << QByteArray("Gr\xFC\xDF" "e") << false << false << u"Grüße"_qs << QString();
    QTest::newRow("kein gültiges UTF-8") << QByteArray("\xC3\xBC\xC3") << false << false << u"Ã¼Ã"_qs << QString();
}

void MatrixverDateienTest::Utf8()
{
    QFETCH(QByteArray, Datei);
    QFETCH(bool, Frage);
    QFETCH(bool, Ja);
    QFETCH(QString, Eingabe);
    QFETCH(QString, Hinweis);

    Anzeigen();
    // A note about an earlier text goes with it.
    static_cast<Cp1252Textfeld*>(Box("Eingabe"))->ErsetzungMelden(1);
    const QString Name = Ordner->filePath(QStringLiteral("utf8.txt"));
    Schreiben(Name, Datei);
    Antworten->Dateiantworten = {Name};
    if (Frage)
        Antworten->Frageantworten = {Ja};
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->Fragetexte,
             Frage ? QStringList(QStringLiteral("Die Datei „%1“ ist wohl UTF-8-kodiert. Als UTF-8 laden?").arg(Name))
                   : QStringList());
    QCOMPARE(Box("Eingabe")->toPlainText(), Eingabe);
    auto* Note = Box("Eingabe")->findChild<QLabel*>(QStringLiteral("Ersetzungshinweis"));
    QCOMPARE(Note->isVisible(), !Hinweis.isEmpty());
    if (!Hinweis.isEmpty())
        QCOMPARE(Note->text(), Hinweis);

    Box("Ausgabe")->setPlainText(Eingabe);
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Name), Dateiinhalt(Eingabe));
}

// Laden is one step that Ctrl+Z takes back, and Ctrl+Y or Ctrl+Shift+Z
// brings again; what came before it is the end of the history.
void MatrixverDateienTest::RueckgaengigNachLaden()
{
    Anzeigen();
    QPlainTextEdit* Eingabe = Box("Eingabe");
    Eingabe->setFocus();
    Eingabe->moveCursor(QTextCursor::End);
    QTest::keyClicks(Eingabe, QStringLiteral("xy"));
    const QString Vorher = Eingabe->toPlainText();

    const QString Name = Ordner->filePath(QStringLiteral("text.txt"));
    const std::string Lang(std::size_t{3} << 20, 'L');
    Schreiben(Name, "AB\r\n" + QByteArray::fromStdString(Lang) + "\r\nCD\r\n");
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    const std::string Geladen = "AB\n" + Lang + "\nCD\n";
    auto* Feld = static_cast<Cp1252Textfeld*>(Eingabe);
    QVERIFY(Feld->Cp1252Text() == Geladen);

    for (const QKeyCombination Wiederholen : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        QTest::keyClick(Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Eingabe->toPlainText(), Vorher);
        QTest::keyClick(Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Eingabe->toPlainText(), Vorher);
        QTest::keyClick(Eingabe, Wiederholen.key(), Wiederholen.keyboardModifiers());
        QVERIFY(Feld->Cp1252Text() == Geladen);
    }

    // Typed after Laden: undone first, then Laden.
    Eingabe->moveCursor(QTextCursor::End);
    QTest::keyClicks(Eingabe, QStringLiteral("z"));
    QTest::keyClick(Eingabe, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Feld->Cp1252Text() == Geladen);
    QTest::keyClick(Eingabe, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Eingabe->toPlainText(), Vorher);
    // Typed after Laden was taken back: Laden doesn't come back over it.
    QTest::keyClicks(Eingabe, QStringLiteral("q"));
    const QString Getippt = Eingabe->toPlainText();
    QTest::keyClick(Eingabe, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Eingabe->toPlainText(), Getippt);
}

void MatrixverDateienTest::OhneEndung_data()
{
    QTest::addColumn<QStringList>("Dateien");  // in the test's folder, each holding its own name
    QTest::addColumn<QString>("Gewaehlt");
    QTest::addColumn<QString>("Geladen");  // empty: the error for Gewaehlt + ".txt"

    QTest::newRow("nur ohne Endung") << QStringList{"brief"} << "brief" << "brief";
    QTest::newRow("nur mit Endung") << QStringList{"brief.txt"} << "brief" << "brief.txt";
    QTest::newRow("beide") << QStringList{"brief", "brief.txt"} << "brief" << "brief";
    QTest::newRow("mit Punkt") << QStringList{"brief", "brief.txt"} << "brief.txt" << "brief.txt";
    QTest::newRow("keine") << QStringList{} << "brief" << "";
}

void MatrixverDateienTest::OhneEndung()
{
    QFETCH(QStringList, Dateien);
    QFETCH(QString, Gewaehlt);
    QFETCH(QString, Geladen);

    for (const QString& Datei : Dateien)
        Schreiben(Ordner->filePath(Datei), Datei.toLatin1());
    Antworten->Dateiantworten = {Ordner->filePath(Gewaehlt)};
    Eintrag("Laden")->trigger();
    if (Geladen.isEmpty()) {
        QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Datei %1.txt kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.")
                                                          .arg(Ordner->filePath(Gewaehlt))));
        QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);
    } else {
        QVERIFY(Antworten->Fehlertexte.isEmpty());
        QCOMPARE(Box("Eingabe")->toPlainText(), Geladen);
    }
}

void MatrixverDateienTest::KeineGewoehnlicheDatei_data()
{
    QTest::addColumn<QString>("Art");
    QTest::newRow("benannte Pipe") << "pipe";
    QTest::newRow("Verknüpfung auf eine Pipe") << "link";
    QTest::newRow("Gerät") << "geraet";
}

// What is not a regular file is refused at once: a named pipe without a
// writer would hold the window for good, a device never end.
void MatrixverDateienTest::KeineGewoehnlicheDatei()
{
    QFETCH(QString, Art);
    const QString Pipe = Ordner->filePath(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    QString Name = Pipe;
    if (Art == u"link") {
        Name = Ordner->filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(Pipe, Name));
    } else if (Art == u"geraet") {
        Name = QStringLiteral("/dev/zero");
    }
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Datei %1 kann nicht geöffnet werden: keine gewöhnliche Datei.").arg(Name)));
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);
}

// The busy cursor shows while Laden, Start and Speichern work, and is gone
// afterwards and before an error is reported.
void MatrixverDateienTest::Sanduhr()
{
    QList<bool> BeimSetzen;
    const auto Merken = [&] {
        const QCursor* Zeiger = QApplication::overrideCursor();
        BeimSetzen << (Zeiger && Zeiger->shape() == Qt::WaitCursor);
    };
    connect(Box("Eingabe"), &QPlainTextEdit::textChanged, this, Merken);
    connect(Box("Ausgabe"), &QPlainTextEdit::textChanged, this, Merken);

    const QString Name = Ordner->filePath(QStringLiteral("text.txt"));
    Schreiben(Name, QByteArray("AB\r\n"));
    Antworten->Dateiantworten = {Name};
    Eintrag("Laden")->trigger();
    Eintrag("Start")->trigger();
    QVERIFY(!BeimSetzen.isEmpty());
    QVERIFY(!BeimSetzen.contains(false));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("ordner")));
    Antworten->Dateiantworten = {Ordner->filePath(QStringLiteral("ordner")), Ordner->filePath(QStringLiteral("fehlt.txt"))};
    Eintrag("Speichern")->trigger();
    Eintrag("Laden")->trigger();
    QCOMPARE(Antworten->SanduhrBeiFehler, QList<bool>({false, false}));
    Antworten->Dateiantworten = {Ordner->filePath(QStringLiteral("neu.txt"))};
    Eintrag("Speichern")->trigger();
    QCOMPARE(Lesen(Ordner->filePath(QStringLiteral("neu.txt"))), Dateiinhalt(Box("Ausgabe")->toPlainText()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void MatrixverDateienTest::Ablegen_data()
{
    QTest::addColumn<QString>("Ziel");
    QTest::newRow("Eingabe") << "Eingabe";
    QTest::newRow("Ausgabe") << "Ausgabe";
    QTest::newRow("Fenster") << "MatrixKopfzeile";
}

// A file dropped on the window or a box loads as Laden does, and the open
// dialog offers it next time.
void MatrixverDateienTest::Ablegen()
{
    QFETCH(QString, Ziel);
    Anzeigen();
    auto* Widget = Fenster->findChild<QWidget*>(Ziel);
    if (auto* Textbox = qobject_cast<QPlainTextEdit*>(Widget))
        Widget = Textbox->viewport();  // where the desktop delivers the drop
    Box("Ausgabe")->setPlainText(QStringLiteral("AUSGABE\n"));

    const QString Name = Ordner->filePath(QStringLiteral("abgelegt.txt"));
    Schreiben(Name, QByteArray("AB\r\nCD"));
    QVERIFY(Fallenlassen(Widget, {QUrl::fromLocalFile(Name)}));
    QTRY_COMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("AB\nCD"));
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("AUSGABE\n"));
    QCOMPARE(Antworten->Dateifragen, 0);
    auto* Dialog = Fenster->findChild<QFileDialog*>(QStringLiteral("DateiLaden"));
    QCOMPARE(Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("abgelegt.txt"));
    QCOMPARE(Dialog->directory().absolutePath(), QDir(Ordner->path()).absolutePath());

    // The same rules and messages as Laden.
    const QString Fehlt = Ordner->filePath(QStringLiteral("fehlt.txt"));
    QVERIFY(Fallenlassen(Widget, {QUrl::fromLocalFile(Fehlt)}));
    QTRY_COMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Datei %1 kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.").arg(Fehlt)));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("AB\nCD"));
    const QString Gross = Ordner->filePath(QStringLiteral("gross.txt"));
    Schreiben(Gross, QByteArray(Ladegrenze + 1, 'A'));
    QVERIFY(Fallenlassen(Widget, {QUrl::fromLocalFile(Gross)}));
    QTRY_COMPARE(Antworten->Fehlertexte.size(), 2);
    QCOMPARE(Antworten->Fehlertexte.back(), QStringLiteral("Text überschreitet Memo-Kapazität."));
    QCOMPARE(Box("Eingabe")->toPlainText(), QStringLiteral("AB\nCD"));

    // Addresses that are not files are not taken.
    QCOMPARE(Fallenlassen(Fenster->findChild<QWidget*>(QStringLiteral("MatrixKopfzeile")),
                     {QUrl(QStringLiteral("https://www.quadratschrift.example/a.txt"))}),
             false);
}

void MatrixverDateienTest::VollePlatte_data()
{
    QTest::addColumn<bool>("Auffuellen");  // the disk filled up to one block first
    QTest::addColumn<int>("Ueberschuss");  // bytes of the saved file beyond the room left

    QTest::newRow("weit zu groß") << false << 100'000;
    QTest::newRow("ein paar Bytes zu groß") << true << 3;
    QTest::newRow("passt gerade") << true << 0;
}

// Run by ctest in a mount namespace of its own, with a tiny file system
// mounted at the folder that the variable names. A save that doesn't fit is
// reported and leaves the old file and the room as they were, also when the
// disk took the first part of the text; one that just fits is saved.
void MatrixverDateienTest::VollePlatte()
{
    QFETCH(bool, Auffuellen);
    QFETCH(int, Ueberschuss);
    const QString Platte = qEnvironmentVariable("QUADRATSCHRIFT_KLEINE_PLATTE");
    if (Platte.isEmpty())
        QSKIP("needs the tiny file system that ctest mounts");

    const QDir Ordner(Platte);
    const QString Name = Ordner.filePath(QStringLiteral("alt.txt"));
    const QByteArray Alt("ALT\r\n");
    Schreiben(Name, Alt);
    const QString Fuellung = Ordner.filePath(QStringLiteral("fuellung"));
    const auto Aufraeumen = qScopeGuard([&] { QFile::remove(Fuellung); });
    if (Auffuellen)
        BisAufEinenBlockFuellen(Fuellung);
    const qint64 Raum = FreierPlatz(Platte);

    // One line: its CR LF makes the file two bytes longer than the text.
    Box("Ausgabe")->setPlainText(QString(Raum + Ueberschuss - 2, u'A') + u'\n');
    Antworten->Dateiantworten = {Name};
    Eintrag("Speichern")->trigger();

    if (Ueberschuss > 0) {
        QCOMPARE(Antworten->Fehlertexte, QStringList(QStringLiteral("Stream-Schreibfehler: kein Platz mehr auf dem Gerät.")));
        QCOMPARE(Lesen(Name), Alt);
        QCOMPARE(FreierPlatz(Platte), Raum);
    } else {
        QVERIFY2(Antworten->Fehlertexte.isEmpty(), qPrintable(Antworten->Fehlertexte.join(u'\n')));
        QCOMPARE(Lesen(Name), Dateiinhalt(Box("Ausgabe")->toPlainText()));
    }
    QCOMPARE(Ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             Auffuellen ? QStringList({"alt.txt", "fuellung"}) : QStringList({"alt.txt"}));
}

// Run by ctest as nobody (OhneRechte.sh), in a folder that everyone may
// write, holding files of root's: one that only root may read, a folder that
// only root may write, and a file that everyone may read but only root write.
void MatrixverDateienTest::OhneRechte_data()
{
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<QString>("Name");  // within the folder
    QTest::addColumn<QString>("Text");  // %1: the full file name

    QTest::newRow("Laden: nur für root lesbar") << "Laden" << "geheim.txt"
                                                << "Datei %1 kann nicht geöffnet werden: keine Berechtigung.";
    QTest::newRow("Speichern: Ordner von root") << "Speichern" << "fremd/aus.txt"
                                                << "Datei %1 kann nicht erstellt werden: keine Berechtigung.";
    QTest::newRow("Speichern: Datei von root") << "Speichern" << "schreibgeschuetzt.txt"
                                               << "Datei %1 kann nicht erstellt werden: keine Berechtigung.";
}

void MatrixverDateienTest::OhneRechte()
{
    QFETCH(QString, Befehl);
    QFETCH(QString, Name);
    QFETCH(QString, Text);

    const QString Daten = qEnvironmentVariable("QUADRATSCHRIFT_OHNE_RECHTE");
    if (Daten.isEmpty())
        QSKIP("needs the files of root's that ctest lays out for nobody");
    const QDir Ordner(Daten);
    QVERIFY(QFileInfo(Daten).isWritable());
    QVERIFY(!QFileInfo(Ordner.filePath(QStringLiteral("geheim.txt"))).isReadable());

    Box("Ausgabe")->setPlainText(QStringLiteral("AUSGABE\n"));
    const QString Datei = Ordner.filePath(Name);
    Antworten->Dateiantworten = {Datei};
    Fenster->findChild<QAction*>(Befehl)->trigger();

    QCOMPARE(Antworten->Fehlertexte, QStringList(Text.arg(QDir::toNativeSeparators(Datei))));
    QCOMPARE(Antworten->Fehlertitel, QStringList(Berichtstitel()));
    QCOMPARE(Box("Eingabe")->toPlainText(), Anfangstext);
    QCOMPARE(Box("Ausgabe")->toPlainText(), QStringLiteral("AUSGABE\n"));
    QCOMPARE(Lesen(Ordner.filePath(QStringLiteral("schreibgeschuetzt.txt"))), QByteArray("ALT\r\n"));
    QCOMPARE(Ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"fest", "fremd", "geheim.txt", "schreibgeschuetzt.txt"}));
    QVERIFY(QDir(Ordner.filePath(QStringLiteral("fremd"))).isEmpty());
}

void MatrixverDateienTest::OhneRechteFesterOrdner()
{
    const QString Daten = qEnvironmentVariable("QUADRATSCHRIFT_OHNE_RECHTE");
    if (Daten.isEmpty())
        QSKIP("needs the files of root's that ctest lays out for nobody");
    // A folder that takes no new file, with a file in it that everyone may write.
    const QDir Fest(QDir(Daten).filePath(QStringLiteral("fest")));
    QVERIFY(!QFileInfo(Fest.path()).isWritable());

    Box("Ausgabe")->setPlainText(QStringLiteral("NEU\n"));
    Antworten->Dateiantworten = {Fest.filePath(QStringLiteral("offen.txt"))};
    Eintrag("Speichern")->trigger();

    QVERIFY(Antworten->Fehlertexte.isEmpty());
    QCOMPARE(Lesen(Fest.filePath(QStringLiteral("offen.txt"))), QByteArray("NEU\r\n"));
    QCOMPARE(Fest.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({"offen.txt"}));
}

// A folder like /tmp with the kernel's guards on, as root: a link that nobody
// planted there, and a file that nobody made there, are refused as the
// shell's ">" is refused.
void MatrixverDateienTest::GeteilterOrdner_data()
{
    QTest::addColumn<bool>("Verknuepfung");
    QTest::newRow("Verknüpfung von nobody auf eine Datei von root") << true;
    QTest::newRow("Datei von nobody") << false;
}

void MatrixverDateienTest::GeteilterOrdner()
{
    QFETCH(bool, Verknuepfung);
    if (::geteuid() != 0)
        QSKIP("needs root, to plant files of nobody's");
    const passwd* Niemand = ::getpwnam("nobody");
    QVERIFY(Niemand);
    const QString Geteilt = Ordner->filePath(QStringLiteral("S"));
    QVERIFY(QDir().mkdir(Geteilt));
    QCOMPARE(::chmod(QFile::encodeName(Geteilt).constData(), 01777), 0);
    const QString Geheim = Ordner->filePath(QStringLiteral("geheim.txt"));
    Schreiben(Geheim, QByteArray("GEHEIM\r\n"));
    const QString Name = Geteilt + QStringLiteral("/bericht.txt");
    if (Verknuepfung)
        QVERIFY(QFile::link(Geheim, Name));

    Box("Ausgabe")->setPlainText(QStringLiteral("NEU\n"));
    // Again where another program switched the guards off meanwhile.
    for (bool Gezaehlt = false; !Gezaehlt;) {
        Schreiben(Geheim, QByteArray("GEHEIM\r\n"));
        // Renamed into place: the guards, switched on by another program,
        // would refuse root's writing into the file itself.
        if (!Verknuepfung) {
            const QString Neu = Ordner->filePath(QStringLiteral("bericht.neu"));
            Schreiben(Neu, QByteArray("VON NOBODY\r\n"));
            QCOMPARE(::rename(QFile::encodeName(Neu).constData(), QFile::encodeName(Name).constData()), 0);
        }
        QCOMPARE(::lchown(QFile::encodeName(Name).constData(), Niemand->pw_uid, Niemand->pw_gid), 0);
        Antworten->Fehlertexte.clear();
        Antworten->Dateiantworten = {Name};
        std::string Grund;
        const auto Schutz = Kernelschutz::Einschalten(Grund);
        if (!Schutz)
            QSKIP(Grund.c_str());
        Eintrag("Speichern")->trigger();
        Gezaehlt = Schutz->Eingeschaltet();
    }
    QCOMPARE(Antworten->Fehlertexte,
             QStringList(QStringLiteral("Datei %1 kann nicht erstellt werden: keine Berechtigung.").arg(Name)));
    QCOMPARE(Lesen(Geheim), QByteArray("GEHEIM\r\n"));
    if (!Verknuepfung)
        QCOMPARE(Lesen(Name), QByteArray("VON NOBODY\r\n"));
    QCOMPARE(QDir(Geteilt).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList({"bericht.txt"}));
}

// Run by ctest in a mount namespace of its own (GebundeneDatei.sh), with
// ziel.txt mounted over by quelle.txt: no new file can take its place, so it
// is written in place.
void MatrixverDateienTest::GebundeneDatei()
{
    const QString Daten = qEnvironmentVariable("QUADRATSCHRIFT_GEBUNDENE_DATEI");
    if (Daten.isEmpty())
        QSKIP("needs the file mounted over another that ctest lays out");
    const QDir Ort(Daten);
    Box("Ausgabe")->setPlainText(QStringLiteral("NEU\n"));
    Antworten->Dateiantworten = {Ort.filePath(QStringLiteral("ziel.txt"))};
    Eintrag("Speichern")->trigger();
    QVERIFY2(Antworten->Fehlertexte.isEmpty(), qPrintable(Antworten->Fehlertexte.join(u'\n')));
    QCOMPARE(Lesen(Ort.filePath(QStringLiteral("quelle.txt"))), QByteArray("NEU\r\n"));
    QCOMPARE(Ort.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"quelle.txt", "ziel.txt"}));
}

QTEST_MAIN(MatrixverDateienTest)
#include "MatrixverDateienTest.moc"
