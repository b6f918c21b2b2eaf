// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window's tests share: a fresh window for each test function
// with a Dialoge of the test's own, which takes canned answers in order, and
// the helpers that drive the window and read what it shows. Each test
// program is a class derived from Matrixvertest; its private slots are the
// tests, and the slots of the base prepare and check each of them.

#include "ui/Dialoge.h"
#include "core/Grundtypen.h"
#include "ui/Matrixver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace Quadratschrift {
class Zeichentafel;
} // namespace Quadratschrift

// Canned answers, taken in order; a null QString answers "cancelled". A
// question with no answer left counts as unexpected, unless the test asked for
// Qt's real dialogs.
class Vorgaben : public Quadratschrift::Oberflaeche::Standarddialoge {
public:
    std::deque<QString> Schluesselantworten;
    std::deque<Quadratschrift::Oberflaeche::Wortwahl> Wortantworten;  // a null word: Abbrechen
    std::deque<bool> Beendenantworten;
    std::deque<QString> Dateiantworten;
    std::deque<bool> Frageantworten;
    bool EchteDialoge = false;

    int Schluesselfragen = 0;
    QList<Quadratschrift::Oberflaeche::Wortwahl> Wortvorgaben;  // what each keyword prompt was filled with
    int Beendenfragen = 0;
    int Dateifragen = 0;
    QList<bool> SanduhrBeiFehler;  // whether the busy cursor showed with each error report
    int Unerwartet = 0;
    std::function<void()> BeiSchluesselfrage;
    QStringList Fehlertitel;
    QStringList Fehlertexte;
    QStringList Fragetexte;
    QStringList Hinweistexte;

    std::optional<QString> Schluessel(QWidget* Fenster) override;
    std::optional<Quadratschrift::Oberflaeche::Wortwahl>
    Schluesselwort(QWidget* Fenster, const Quadratschrift::Oberflaeche::Wortwahl& Vorgabe) override;
    bool BeendenBestaetigt(QWidget* Fenster) override;
    std::optional<QString> Datei(QFileDialog& Dialog) override;
    void Fehler(QWidget* Fenster, const QString& Titel, const QString& Text) override;
    bool Frage(QWidget* Fenster, const QString& Titel, const QString& Text) override;
    void Hinweis(QWidget* Fenster, const QString& Titel, const QString& Text) override;

private:
    template <class T, class Echt>
    T Nehmen(std::deque<T>& Antworten, Echt&& Frage);
};

class Matrixvertest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    QAction* Eintrag(const char* Name) const;
    QPlainTextEdit* Box(const char* Name) const;
    QTableWidget* Matrix() const;
    // Shown and active, as the user finds it.
    void Anzeigen();

    QTranslator QtTexte;
    std::unique_ptr<TMatrixcode> Fenster;
    Vorgaben* Antworten = nullptr;
    std::unique_ptr<QTemporaryDir> Ordner;
};

// The text the input box holds at start.
inline constexpr QLatin1StringView Anfangstext("TECHNISCHEUNIVERSITAET\n");

// The caption of the error report in this test program: its file name, which
// has no dot and no capital, as it stands.
QString Berichtstitel();

// The grid's cells, row by row, and the rows a table shows.
QStringList Gitter(const QTableWidget* Matrix);
QStringList Erwartet(const Quadratschrift::Zeichentafel& Tafel);
Quadratschrift::Zeichentafel Gebaut(Quadratschrift::Alphabetmodus Modus, const std::string& Schluessel);

// The output that the rules give line by line, as an oracle for the window.
QString Umgewandelt(const QString& Eingabe, const Quadratschrift::Zeichentafel& Tafel,
                    Quadratschrift::Alphabetmodus Modus, Quadratschrift::Richtung d);
// A box's text as a saved file holds it: Windows-1252 bytes, CR LF after each line.
QByteArray Dateiinhalt(const QString& Text);

QByteArray Lesen(const QString& Name);
void Schreiben(const QString& Name, const QByteArray& Inhalt);

// A drop of files or of text, from enter to drop, as the desktop sends it.
bool Fallenlassen(QWidget* Ziel, const QList<QUrl>& Adressen, const QString& Text = {});

// Whether the dialog stands in the middle of its screen.
bool InBildschirmmitte(const QWidget* Dialog);
// The texts of the dialog's visible buttons, sorted.
QStringList Knopftexte(QWidget* Dialog);
