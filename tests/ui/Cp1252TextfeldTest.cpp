// SPDX-License-Identifier: GPL-3.0-or-later
// The text box on its own: a line of megabytes shown in pieces while the
// text held stays as it was, editing where two pieces meet, the capacity for
// every way in, the note for replaced characters, and redo.

#include "ui/Cp1252Textfeld.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

using Quadratschrift::Oberflaeche::Cp1252Textfeld;

namespace {

constexpr int S = Cp1252Textfeld::Stueckgroesse;
constexpr int H = Cp1252Textfeld::Hoechstlaenge;

// Capitals at random: a piece drawn at a wrong place shows in the picture.
std::string Buchstaben(std::size_t Anzahl, unsigned Saat = 1)
{
    std::mt19937 Zufall(Saat);
    std::string Text(Anzahl, 'A');
    for (char& z : Text)
        z = static_cast<char>('A' + Zufall() % 26);
    return Text;
}

std::unique_ptr<Cp1252Textfeld> Box(int Breite = 345, int Hoehe = 189)
{
    auto Feld = std::make_unique<Cp1252Textfeld>();
    Feld->setLineWrapMode(QPlainTextEdit::NoWrap);
    Feld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Feld->resize(Breite, Hoehe);
    return Feld;
}

int LaengsterBlock(const QTextDocument* Dokument)
{
    int Laengster = 0;
    for (QTextBlock b = Dokument->begin(); b.isValid(); b = b.next())
        Laengster = qMax(Laengster, b.length() - 1);
    return Laengster;
}

// The strip of the line with the cursor, as the box draws it.
QImage Zeilenbild(Cp1252Textfeld& Feld)
{
    const QRect Zeile(0, Feld.cursorRect().top(), Feld.viewport()->width(), Feld.cursorRect().height());
    return Feld.viewport()->grab(Zeile).toImage().convertToFormat(QImage::Format_RGB32);
}

void Druecken(QWidget* Feld, Qt::Key Taste, Qt::KeyboardModifiers Tasten = Qt::NoModifier, const QString& Text = {})
{
    QKeyEvent Druck(QEvent::KeyPress, Taste, Tasten, Text);
    QApplication::sendEvent(Feld, &Druck);
}

void Setzen(Cp1252Textfeld& Feld, int Stelle)
{
    QTextCursor Cursor = Feld.textCursor();
    Cursor.setPosition(Stelle);
    Feld.setTextCursor(Cursor);
}

} // namespace

class Cp1252TextfeldTest : public QObject {
    Q_OBJECT

private slots:
    void LangeZeilen_data();
    void LangeZeilen();
    void LangeZeileGezeichnet();
    void AmStueckrand_data();
    void AmStueckrand();
    void Bewegen_data();
    void Bewegen();
    void Kapazitaet();
    void Wiederholen_data();
    void Wiederholen();
    void Ersetzungshinweis();
    void Wortsprung_data();
    void Wortsprung();
    void VieleZeilen();
    void Cursorzeile_data();
    void Cursorzeile();
    void Zugang_data();
    void Zugang();
    void ZugangCursorUndWort();
};

void Cp1252TextfeldTest::LangeZeilen_data()
{
    QTest::addColumn<QByteArray>("Text");
    QTest::addColumn<int>("Bloecke");

    const auto Zeile = [](std::size_t n) { return QByteArray::fromStdString(Buchstaben(n)); };
    QTest::newRow("eine Zeile von 8 MiB") << Zeile(std::size_t{8} << 20) << (8 << 20) / S;
    QTest::newRow("genau die Höchstlänge") << Zeile(H) + "\n" << 2;
    QTest::newRow("eins darüber") << Zeile(H + 1) << 3;
    QTest::newRow("zwischen kurzen, ohne letzten Umbruch")
        << "kurz\n\n" + Zeile(3 * S + 5) + "\n\xE4\xA0\n" + Zeile(H + 2) << 2 + 4 + 1 + 3;
    QTest::newRow("kurze Zeilen") << QByteArray("AB\nCD\n").repeated(1000) << 2001;
}

// Set as Start sets it and replaced as Laden does: what the box holds and
// gives back is the text, however it is shown.
void Cp1252TextfeldTest::LangeZeilen()
{
    QFETCH(QByteArray, Text);
    QFETCH(int, Bloecke);

    const std::string Erwartet = Text.toStdString();
    for (const bool Ersetzen : {false, true}) {
        auto Feld = Box();
        Feld->setPlainText(QStringLiteral("vorher"));
        if (Ersetzen)
            Feld->Cp1252TextErsetzen(Erwartet);
        else
            Feld->Cp1252TextSetzen(Erwartet);
        QCOMPARE(Feld->document()->blockCount(), Bloecke);
        QVERIFY(LaengsterBlock(Feld->document()) <= H);
        QVERIFY(Feld->Cp1252Text() == Erwartet);
        QCOMPARE(Feld->Textlaenge(), static_cast<qint64>(Erwartet.size()));

        // Copied whole, it is the text.
        Feld->selectAll();
        Feld->copy();
        QVERIFY(QApplication::clipboard()->text() == QString::fromLatin1(Text));
    }
}

// The start and the end of a line of 8 MiB look as the same characters do
// in a short line.
void Cp1252TextfeldTest::LangeZeileGezeichnet()
{
    const std::string Zeile = Buchstaben(std::size_t{8} << 20, 7);
    auto Lang = Box();
    Lang->Cp1252TextSetzen(Zeile);
    Lang->show();
    QVERIFY(QTest::qWaitForWindowExposed(Lang.get()));
    QCOMPARE(Lang->textCursor().position(), 0);

    auto Kurz = Box();
    Kurz->Cp1252TextSetzen(Zeile.substr(0, 300));
    Kurz->show();
    QVERIFY(QTest::qWaitForWindowExposed(Kurz.get()));
    QCOMPARE(Zeilenbild(*Lang), Zeilenbild(*Kurz));

    Lang->moveCursor(QTextCursor::End);
    const std::string Ende = Lang->document()->lastBlock().text().toStdString();
    QVERIFY(Zeile.ends_with(Ende) && Ende.size() > 300);
    Kurz->Cp1252TextSetzen(Ende);
    Kurz->moveCursor(QTextCursor::End);
    // The widest piece sets how far the long box scrolls: both are set so
    // that the line's end stands at the same place.
    QScrollBar* Leiste = Lang->horizontalScrollBar();
    Leiste->setValue(Leiste->value() + Lang->cursorRect().x() - Kurz->cursorRect().x());
    QCOMPARE(Lang->cursorRect().x(), Kurz->cursorRect().x());
    QCOMPARE(Zeilenbild(*Lang), Zeilenbild(*Kurz));
}

void Cp1252TextfeldTest::AmStueckrand_data()
{
    QTest::addColumn<int>("Stelle");      // the cursor's place in the document
    QTest::addColumn<int>("Taste");
    QTest::addColumn<QString>("Text");    // typed, or pasted with Qt::Key_V
    QTest::addColumn<int>("Ab");          // where the text held changes
    QTest::addColumn<int>("Weg");         // how many characters go
    QTest::addColumn<QString>("Dazu");    // what comes in

    // The box holds one line of 3 S + 10 characters, in pieces at S, 2 S and
    // 3 S: the document has a break before each, which the text hasn't.
    const int Backspace = Qt::Key_Backspace;
    const int Return = Qt::Key_Return;
    const int Einfuegen = Qt::Key_V;
    QTest::newRow("Rücktaste am Stückanfang") << S + 1 << Backspace << QString() << S - 1 << 1 << "";
    QTest::newRow("Entf am Stückende") << S << int(Qt::Key_Delete) << QString() << S << 1 << "";
    QTest::newRow("Eingabetaste im Stück") << 2 * S + 6 << Return << QString() << 2 * S + 4 << 0 << "\n";
    QTest::newRow("Eingabetaste am Stückanfang") << S + 1 << Return << QString() << S << 0 << "\n";
    QTest::newRow("eingefügt mit Umbrüchen ins Stück") << S + 2 << Einfuegen << "ab\ncd\n" << S + 1 << 0 << "ab\ncd\n";
    QTest::newRow("getippt") << 2 * S + 3 << int(Qt::Key_unknown) << "x" << 2 * S + 1 << 0 << "x";
    const QString Lang(qsizetype{3} * S, u'q');
    QTest::newRow("eingefügt, länger als die Höchstlänge")
        << 3 * S + 13 << Einfuegen << Lang << 3 * S + 10 << 0 << Lang;
}

// An edit where two pieces meet does to the text held what it does to a
// line of its own; undo and redo take it back and forth.
void Cp1252TextfeldTest::AmStueckrand()
{
    QFETCH(int, Stelle);
    QFETCH(int, Taste);
    QFETCH(QString, Text);
    QFETCH(int, Ab);
    QFETCH(int, Weg);
    QFETCH(QString, Dazu);

    const std::string Vorher = Buchstaben(3 * S + 10);
    auto Feld = Box();
    Feld->Cp1252TextErsetzen(Vorher);
    QCOMPARE(Feld->document()->blockCount(), 4);
    Setzen(*Feld, Stelle);
    if (Taste == Qt::Key_V) {
        QApplication::clipboard()->setText(Text);
        Feld->paste();
    } else {
        Druecken(Feld.get(), Qt::Key(Taste), Qt::NoModifier, Text);
    }
    std::string Erwartet = Vorher;
    Erwartet.replace(static_cast<std::size_t>(Ab), static_cast<std::size_t>(Weg), Dazu.toStdString());
    QVERIFY(Feld->Cp1252Text() == Erwartet);
    QVERIFY(LaengsterBlock(Feld->document()) <= H);

    Feld->undo();
    QVERIFY(Feld->Cp1252Text() == Vorher);
    Feld->redo();
    QVERIFY(Feld->Cp1252Text() == Erwartet);

    // What is copied from across the pieces pastes back as it was.
    Feld->selectAll();
    Feld->copy();
    Feld->moveCursor(QTextCursor::End);
    Feld->paste();
    QVERIFY(Feld->Cp1252Text() == Erwartet + Erwartet);
}

void Cp1252TextfeldTest::Bewegen_data()
{
    QTest::addColumn<int>("Taste");
    QTest::addColumn<int>("Tasten");
    QTest::addColumn<int>("Von");     // places in the document, as in AmStueckrand
    QTest::addColumn<int>("Nach");
    QTest::addColumn<int>("Gewaehlt");  // the characters of the text held then selected

    const int Ohne = Qt::NoModifier;
    const int Umschalt = Qt::ShiftModifier;
    QTest::newRow("links über den Umbruch") << int(Qt::Key_Left) << Ohne << S + 1 << S - 1 << 0;
    QTest::newRow("rechts über den Umbruch") << int(Qt::Key_Right) << Ohne << S << S + 2 << 0;
    QTest::newRow("Umschalt+links wählt ein Zeichen") << int(Qt::Key_Left) << Umschalt << S + 1 << S - 1 << 1;
    QTest::newRow("Pos1 im dritten Stück") << int(Qt::Key_Home) << Ohne << 2 * S + 7 << 0 << 0;
    QTest::newRow("Ende im zweiten Stück") << int(Qt::Key_End) << Ohne << S + 4 << 3 * S + 13 << 0;
    QTest::newRow("Umschalt+Ende wählt bis zum Zeilenende") << int(Qt::Key_End) << Umschalt << S + 4 << 3 * S + 13
                                                            << 2 * S + 7;
    QTest::newRow("links mitten im Stück wie sonst") << int(Qt::Key_Left) << Ohne << S + 4 << S + 3 << 0;
}

// The cursor goes over a piece break as over nothing, and Home and End go to
// the line's ends, not the piece's.
void Cp1252TextfeldTest::Bewegen()
{
    QFETCH(int, Taste);
    QFETCH(int, Tasten);
    QFETCH(int, Von);
    QFETCH(int, Nach);
    QFETCH(int, Gewaehlt);

    auto Feld = Box();
    Feld->Cp1252TextErsetzen(Buchstaben(3 * S + 10));
    Setzen(*Feld, Von);
    Druecken(Feld.get(), Qt::Key(Taste), Qt::KeyboardModifiers(Tasten));
    QCOMPARE(Feld->textCursor().position(), Nach);
    QApplication::clipboard()->clear();
    Feld->copy();
    QCOMPARE(QApplication::clipboard()->text().size(), Gewaehlt);
}

void Cp1252TextfeldTest::Kapazitaet()
{
    auto Feld = Box();
    QSignalSpy Zuviel(Feld.get(), &Cp1252Textfeld::KapazitaetUeberschritten);
    // Three pieces: the document counts two breaks that the text hasn't.
    const qint64 Kapazitaet = qint64{3} * S;
    Feld->KapazitaetSetzen(Kapazitaet);
    Feld->Cp1252TextSetzen(std::string(Kapazitaet - 2, 'A'));
    Feld->moveCursor(QTextCursor::End);

    QApplication::clipboard()->setText(QStringLiteral("BC\n"));
    Feld->paste();
    QCOMPARE(Zuviel.count(), 1);
    QApplication::clipboard()->setText(QStringLiteral("B"));
    Feld->paste();
    Druecken(Feld.get(), Qt::Key_C, Qt::NoModifier, QStringLiteral("C"));
    QCOMPARE(Feld->Textlaenge(), Kapazitaet);
    QCOMPARE(Zuviel.count(), 0 + 1);

    // Full: keys that write nothing still work, and nothing more comes in,
    // by any way.
    Druecken(Feld.get(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCOMPARE(Zuviel.count(), 1);
    Feld->moveCursor(QTextCursor::End);
    Druecken(Feld.get(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    Druecken(Feld.get(), Qt::Key_Return);
    Druecken(Feld.get(), Qt::Key_Return, Qt::ShiftModifier);
    Feld->paste();
    QInputMethodEvent Festlegen;
    Festlegen.setCommitString(QStringLiteral("E"));
    QApplication::sendEvent(Feld.get(), &Festlegen);
    QCOMPARE(Zuviel.count(), 1 + 5);
    QVERIFY(Feld->Cp1252Text() == std::string(Kapazitaet - 2, 'A') + "BC");

    // A text in place of a selection counts what it replaces.
    Feld->selectAll();
    QApplication::clipboard()->setText(QString(Kapazitaet, u'x'));
    Feld->paste();
    QCOMPARE(Zuviel.count(), 6);
    QVERIFY(Feld->Cp1252Text() == std::string(Kapazitaet, 'x'));
}

void Cp1252TextfeldTest::Wiederholen_data()
{
    QTest::addColumn<int>("Taste");
    QTest::addColumn<int>("Tasten");

    QTest::newRow("Strg+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::newRow("Strg+Umschalt+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void Cp1252TextfeldTest::Wiederholen()
{
    QFETCH(int, Taste);
    QFETCH(int, Tasten);

    auto Feld = Box();
    Feld->show();
    QVERIFY(QTest::qWaitForWindowExposed(Feld.get()));
    QTest::keyClicks(Feld.get(), QStringLiteral("ab"));
    QTest::keyClick(Feld.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Feld->toPlainText(), QString());
    QTest::keyClick(Feld.get(), Qt::Key(Taste), Qt::KeyboardModifiers(Tasten));
    QCOMPARE(Feld->toPlainText(), QStringLiteral("ab"));
}

// Each insertion that lost characters says how many, in the box, without a
// question; the note goes by itself.
void Cp1252TextfeldTest::Ersetzungshinweis()
{
    auto Feld = Box();
    Feld->show();
    QVERIFY(QTest::qWaitForWindowExposed(Feld.get()));
    auto* Hinweis = Feld->findChild<QLabel*>(QStringLiteral("Ersetzungshinweis"));
    QVERIFY(Hinweis);
    QVERIFY(!Hinweis->isVisible());

    Druecken(Feld.get(), Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ab€"));
    QVERIFY(!Hinweis->isVisible());
    Druecken(Feld.get(), Qt::Key_unknown, Qt::NoModifier, u"☃"_qs);
    QVERIFY(Hinweis->isVisible());
    QCOMPARE(Hinweis->text(), u"1 Zeichen, das Windows-1252 nicht kennt, wurde durch „?“ ersetzt."_qs);
    Hinweis->hide();
    Druecken(Feld.get(), Qt::Key_unknown, Qt::NoModifier, u"\U0001F600"_qs);
    QVERIFY(Hinweis->isVisible());

    QApplication::clipboard()->setText(u"Ж\U0001F600x✓"_qs);
    Feld->paste();
    QCOMPARE(Hinweis->text(), u"3 Zeichen, die Windows-1252 nicht kennt, wurden durch „?“ ersetzt."_qs);
    QCOMPARE(Feld->toPlainText(), u"ab€????x?"_qs);
    QVERIFY(Feld->viewport()->geometry().contains(Hinweis->geometry()));
    QTRY_VERIFY_WITH_TIMEOUT(!Hinweis->isVisible(), 30000);
}

void Cp1252TextfeldTest::Wortsprung_data()
{
    QTest::addColumn<QString>("Zeile");
    QTest::addColumn<int>("Ab");  // where the moves begin, in the line
    const auto Mit = [](const QString& Mitte, int Vorher) {
        QString Zeile = QStringLiteral("Wort ").repeated(S / 5 + 1).left(S - Vorher) + Mitte;
        return Zeile + QStringLiteral(" Wort").repeated((H + S / 2 - Zeile.size()) / 5 + 1);
    };
    QTest::newRow("Bruch im Wort") << Mit(u"ABCDEF"_qs, 3) << S - 12;
    QTest::newRow("Bruch nach dem Leerzeichen") << Mit(u" ABC"_qs, 1) << S - 12;
    QTest::newRow("Bruch vor dem Leerzeichen") << Mit(u"ABC DEF"_qs, 3) << S - 12;
    QTest::newRow("Bruch zwischen Leerzeichen") << Mit(u"AB   CD"_qs, 3) << S - 12;
    QTest::newRow("Bruch vor einem Komma") << Mit(u"ab,cd"_qs, 2) << S - 12;
    QTest::newRow("ein Wort über drei Stücke") << QString(H + S / 2, u'X') << 0;
}

// Ctrl+Right and Ctrl+Left, with Shift too, stop where they stop in the
// line whole, which a plain text widget shows as one block.
void Cp1252TextfeldTest::Wortsprung()
{
    QFETCH(QString, Zeile);
    QFETCH(int, Ab);
    auto Feld = Box();
    Feld->Cp1252TextSetzen(Zeile.toStdString());
    QVERIFY(Feld->document()->blockCount() > 1);
    QPlainTextEdit Ganz;
    Ganz.setLineWrapMode(QPlainTextEdit::NoWrap);
    Ganz.setPlainText(Zeile);
    const auto Halte = [](QPlainTextEdit& Ziel, int Stelle, Qt::Key Taste, Qt::KeyboardModifiers Tasten) {
        QTextCursor Cursor = Ziel.textCursor();
        Cursor.setPosition(Stelle + Stelle / S * (Ziel.document()->blockCount() > 1 ? 1 : 0));
        Ziel.setTextCursor(Cursor);
        QList<int> Stellen;
        for (int i = 0; i < 5; ++i) {
            Druecken(&Ziel, Taste, Tasten);
            Stellen << Ziel.textCursor().position() - Ziel.textCursor().blockNumber();
            Stellen << Ziel.textCursor().anchor() - Ziel.document()->findBlock(Ziel.textCursor().anchor()).blockNumber();
        }
        return Stellen;
    };
    const int Zurueck = Ab == 0 ? static_cast<int>(Zeile.size()) : Ab + 24;
    const Qt::KeyboardModifiers Weisen[] = {Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
    for (const Qt::KeyboardModifiers Tasten : Weisen) {
        QCOMPARE(Halte(*Feld, Ab, Qt::Key_Right, Tasten), Halte(Ganz, Ab, Qt::Key_Right, Tasten));
        QCOMPARE(Halte(*Feld, Zurueck, Qt::Key_Left, Tasten), Halte(Ganz, Zurueck, Qt::Key_Left, Tasten));
    }
}

// Lines of one character, as many as the bundling needs, then a long line,
// more short lines and a line break at the end.
std::string Zeilenmix()
{
    std::string Text;
    for (int i = 0; i < Cp1252Textfeld::Buendelschwelle + 500; ++i)
        Text += std::string(1, static_cast<char>('A' + i % 26)) + '\n';
    Text += Buchstaben(std::size_t{3} * S + 5) + '\n';
    for (int i = 0; i < 300; ++i)
        Text += "ZEILE " + std::to_string(i) + '\n';
    return Text;
}

// Many short lines share blocks, and the box holds, copies and edits them as
// lines all the same.
void Cp1252TextfeldTest::VieleZeilen()
{
    const std::string Text = Zeilenmix();
    auto Feld = Box();
    Feld->show();
    QVERIFY(QTest::qWaitForWindowExposed(Feld.get()));
    Feld->Cp1252TextSetzen(Text);
    QVERIFY(Feld->Cp1252Text() == Text);
    QCOMPARE(Feld->Textlaenge(), static_cast<qint64>(Text.size()));
    const int Zeilen = static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
    QVERIFY2(Feld->document()->blockCount() < Zeilen / 32, qPrintable(QString::number(Feld->document()->blockCount())));
    QVERIFY(LaengsterBlock(Feld->document()) <= H);
    Feld->selectAll();
    Feld->copy();
    QCOMPARE(QApplication::clipboard()->text().toStdString(), Text);

    // Backspace at the start of the second line joins it to the first;
    // Return parts them again; Down goes to the next line.
    Setzen(*Feld, 2);
    Druecken(Feld.get(), Qt::Key_Backspace);
    QVERIFY(Feld->Cp1252Text().starts_with("AB\nC\n"));
    Druecken(Feld.get(), Qt::Key_Return);
    QVERIFY(Feld->Cp1252Text() == Text);
    Druecken(Feld.get(), Qt::Key_Down);
    QCOMPARE(Feld->Cursorzeile().Nummer, std::size_t{3});
    Druecken(Feld.get(), Qt::Key_End, Qt::NoModifier);
    QCOMPARE(Feld->textCursor().position(), 5);
}

void Cp1252TextfeldTest::Cursorzeile_data()
{
    constexpr int Kurze = static_cast<int>(Cp1252Textfeld::Buendelschwelle) + 500;
    QTest::addColumn<int>("Stelle");
    QTest::addColumn<int>("Nummer");
    QTest::addColumn<QByteArray>("Zeile");
    QTest::newRow("Anfang") << 0 << 1 << QByteArray("A");
    QTest::newRow("Ende der ersten Zeile") << 1 << 1 << QByteArray("A");
    QTest::newRow("mitten im Bündel") << 2 * 70 + 1 << 71 << QByteArray("S");
    QTest::newRow("letzte kurze") << 2 * (Kurze - 1) << Kurze << QByteArray(1, static_cast<char>('A' + (Kurze - 1) % 26));
    // The long line, in its third piece: the line whole.
    QTest::newRow("lange Zeile") << 2 * Kurze + 2 * S + 3 << Kurze + 1 << QByteArray::fromStdString(Buchstaben(std::size_t{3} * S + 5));
    QTest::newRow("danach") << -1 << Kurze + 2 + 299 << QByteArray("ZEILE 299");
}

// The line the caret stands in, whole and counted as the text's lines: the
// steps window shows it.
void Cp1252TextfeldTest::Cursorzeile()
{
    QFETCH(int, Stelle);
    QFETCH(int, Nummer);
    QFETCH(QByteArray, Zeile);
    auto Feld = Box();
    Feld->Cp1252TextSetzen(Zeilenmix());
    if (Stelle < 0) {
        Feld->moveCursor(QTextCursor::End);
        Feld->moveCursor(QTextCursor::PreviousCharacter);
    } else {
        // Positions of the text held: one more per piece break before them.
        QTextCursor Cursor(Feld->document());
        constexpr int Kurze = static_cast<int>(Cp1252Textfeld::Buendelschwelle) + 500;
        Cursor.setPosition(Stelle + (Stelle > 2 * Kurze + 2 * S ? 2 : 0));
        Feld->setTextCursor(Cursor);
    }
    const Cp1252Textfeld::Zeile z = Feld->Cursorzeile();
    QCOMPARE(z.Nummer, static_cast<std::size_t>(Nummer));
    QCOMPARE(QByteArray::fromStdString(z.Text), Zeile);
}

namespace {

QAccessibleTextInterface* Textzugang(Cp1252Textfeld& Feld)
{
    QAccessibleInterface* Zugang = QAccessible::queryAccessibleInterface(&Feld);
    return Zugang ? Zugang->textInterface() : nullptr;
}

} // namespace

void Cp1252TextfeldTest::Zugang_data()
{
    constexpr int Kurze = static_cast<int>(Cp1252Textfeld::Buendelschwelle) + 500;
    constexpr int Lang = 2 * Kurze;  // where the long line begins
    const QString LangeZeile = QString::fromStdString(Buchstaben(std::size_t{3} * S + 5)) + u'\n';
    // "ZEILE 0" to "ZEILE 299", each with its line break.
    const int Ende = Lang + static_cast<int>(LangeZeile.size()) + 10 * 8 + 90 * 9 + 200 * 10;
    QTest::addColumn<int>("Stelle");
    QTest::addColumn<int>("Anfang");
    QTest::addColumn<QString>("Zeile");
    QTest::addColumn<QString>("Davor");
    QTest::addColumn<QString>("Danach");
    QTest::newRow("erste Zeile") << 0 << 0 << u"A\n"_qs << QString() << u"B\n"_qs;
    QTest::newRow("auf dem Zeilenumbruch") << 1 << 0 << u"A\n"_qs << QString() << u"B\n"_qs;
    QTest::newRow("mitten im Bündel") << 2 * 70 << 2 * 70 << u"S\n"_qs << u"R\n"_qs << u"T\n"_qs;
    constexpr int Bruch = Cp1252Textfeld::Buendelzeilen;  // the first line of the second bundle
    const auto Zeile = [](int i) { return QString(QChar(u'A' + i % 26)) + u'\n'; };
    QTest::newRow("zwischen zwei Bündeln") << 2 * Bruch << 2 * Bruch << Zeile(Bruch) << Zeile(Bruch - 1) << Zeile(Bruch + 1);
    QTest::newRow("am Stückbruch") << Lang + S << Lang << LangeZeile << u"T\n"_qs << u"ZEILE 0\n"_qs;
    QTest::newRow("im dritten Stück") << Lang + 2 * S + 3 << Lang << LangeZeile << u"T\n"_qs << u"ZEILE 0\n"_qs;
    QTest::newRow("letzte Zeile") << Ende - 1 << Ende - 10 << u"ZEILE 299\n"_qs << u"ZEILE 298\n"_qs << QString();
    QTest::newRow("Textende") << Ende << Ende << QString() << u"ZEILE 299\n"_qs << QString();
}

// A screen reader gets the text as the box holds it, its lines as the
// text's lines: no line ends at a piece break nor within a bundle.
void Cp1252TextfeldTest::Zugang()
{
    QFETCH(int, Stelle);
    QFETCH(int, Anfang);
    QFETCH(QString, Zeile);
    QFETCH(QString, Davor);
    QFETCH(QString, Danach);
    const std::string Text = Zeilenmix();
    auto Feld = Box();
    Feld->Cp1252TextSetzen(Text);
    QAccessibleTextInterface* Zugang = Textzugang(*Feld);
    QVERIFY(Zugang);
    QCOMPARE(Zugang->characterCount(), static_cast<int>(Text.size()));
    QVERIFY(Zugang->text(0, Zugang->characterCount()).toStdString() == Text);
    QCOMPARE(QAccessible::queryAccessibleInterface(Feld.get())->text(QAccessible::Value).size(),
             static_cast<qsizetype>(Text.size()));

    int Von = -1;
    int Bis = -1;
    QCOMPARE(Zugang->textAtOffset(Stelle, QAccessible::LineBoundary, &Von, &Bis), Zeile);
    QCOMPARE(Von, Anfang);
    QCOMPARE(Bis, Anfang + static_cast<int>(Zeile.size()));
    QCOMPARE(Zugang->text(Von, Bis), Zeile);
    QCOMPARE(Zugang->textBeforeOffset(Stelle, QAccessible::LineBoundary, &Von, &Bis), Davor);
    QCOMPARE(Zugang->textAfterOffset(Stelle, QAccessible::LineBoundary, &Von, &Bis), Danach);
}

// The caret and a word across a piece break, counted in the text held; an
// edit by the screen reader goes the way of a paste.
void Cp1252TextfeldTest::ZugangCursorUndWort()
{
    // "ABCDEF" stands across the first piece break.
    const QString Zeile = QString(S - 4, u'x') + u" ABCDEF "_qs + QString(H, u'y');
    auto Feld = Box();
    Feld->Cp1252TextSetzen(Zeile.toStdString());
    QVERIFY(Feld->document()->blockCount() > 2);
    QAccessibleTextInterface* Zugang = Textzugang(*Feld);
    QVERIFY(Zugang);

    int Von = -1;
    int Bis = -1;
    for (const int Stelle : {S - 3, S - 1, S, S + 2}) {
        QCOMPARE(Zugang->textAtOffset(Stelle, QAccessible::WordBoundary, &Von, &Bis), u"ABCDEF"_qs);
        QCOMPARE(Von, S - 3);
        QCOMPARE(Bis, S + 3);
    }
    QCOMPARE(Zugang->textAtOffset(2 * S + 5, QAccessible::LineBoundary, &Von, &Bis), Zeile);

    // Behind the piece break and at the end of the second piece.
    Setzen(*Feld, S + 1);
    QCOMPARE(Zugang->cursorPosition(), S);
    Setzen(*Feld, S + 1 + S + 1 + 3);
    QCOMPARE(Zugang->cursorPosition(), 2 * S + 3);
    Zugang->setCursorPosition(S + 2);
    QCOMPARE(Feld->textCursor().position(), S + 3);
    QCOMPARE(Feld->Cursorzeile().Nummer, std::size_t{1});
    Zugang->setSelection(0, S - 3, S + 3);
    QCOMPARE(Feld->textCursor().selectedText(), u"ABC\u2029DEF"_qs);
    Zugang->selection(0, &Von, &Bis);
    QCOMPARE(std::pair(Von, Bis), std::pair(S - 3, S + 3));

    auto* Bearbeiten = QAccessible::queryAccessibleInterface(Feld.get())->editableTextInterface();
    QVERIFY(Bearbeiten);
    Bearbeiten->replaceText(S - 3, S + 3, u"Ω-Ω"_qs);
    QVERIFY(Feld->Cp1252Text() == (QString(S - 4, u'x') + u" ?-? "_qs + QString(H, u'y')).toStdString());
    Bearbeiten->deleteText(0, S - 4);
    QVERIFY(Feld->Cp1252Text() == (u" ?-? "_qs + QString(H, u'y')).toStdString());
}

QTEST_MAIN(Cp1252TextfeldTest)
#include "Cp1252TextfeldTest.moc"
