// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: a grid that shows the key square with its border, the
// input and output boxes, and the menu bar whose commands build the square,
// run the cipher over the input box and load and save texts.
//
// The window holds the core's table by value; the grid is only a view of it.
// The settings are the check marks of the Alphabet and Nachricht menus, read
// when a command needs them. Every question to the user and the error report
// go through a Dialoge object, so that tests can answer in the user's place.
// Where the controls stand and how they look is in Aussehen.h.
//
// For learning, the window „Schritte“ (Schrittfenster.h) shows the caret's
// line pair by pair and marks the pair in the grid (Gitter.h); the main
// window tells it whenever its square, direction or line changes. The
// window „Schlüssel suchen“ (Suchfenster.h) hands a key back, which is built
// as if it had been typed into the key prompt. A square from a keyword
// (Alphabet → Schlüsselwort…) is built from the word the keyword prompt
// gave; the window keeps the word for the next prompt and for the grid's
// tooltip, and the steps window begins with how the square was made.
//
// Laden, Start and Speichern do their work on a text beside the window
// (Nebenlauf.h), which answers meanwhile: it repaints, and the close box and
// the signals that end the program end it. While such work runs, the
// commands that would change the texts or what Start uses are off (and the
// help's modal windows, which would hold the result back), the
// boxes take no typing, and a note at the foot of the box concerned says
// what runs. Closing the window then (after the confirmation) ends Laden and
// Start without their result, so that the boxes keep what they held; a save
// that runs is finished first, and the window closes only once it succeeded.

#include "core/Grundtypen.h"
#include "core/Zeichentafel.h"
#include "ui/Dialoge.h"
#include "ui/Nebenlauf.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QDialog;
class QFileDialog;
class QLabel;
class QMenu;
class QTableWidget;
class TSchrittfenster;

namespace Quadratschrift::Oberflaeche {
class Cp1252Textfeld;
} // namespace Quadratschrift::Oberflaeche

class TMatrixcode : public QMainWindow {
    Q_OBJECT
public:
    explicit TMatrixcode(QWidget* parent = nullptr);
    ~TMatrixcode() override;

    void DialogeSetzen(std::unique_ptr<Quadratschrift::Oberflaeche::Dialoge> Neue);
    // The windows that Tips and Info show; not owned.
    void HilfefensterSetzen(QDialog* Regeln, QDialog* Info);

    // The table as the last build left it.
    const Quadratschrift::Zeichentafel& Tafelstand() const { return Tafel; }

    // Whether the desktop session may end now; asks the close confirmation
    // when the session manager allows it, and refuses when it doesn't.
    bool SitzungsendeErlaubt(bool RueckfrageMoeglich);

protected:
    void closeEvent(QCloseEvent* Ereignis) override;
    void dragEnterEvent(QDragEnterEvent* Ereignis) override;
    void dropEvent(QDropEvent* Ereignis) override;

private slots:
    void LadenClick();
    void SpeichernClick();
    void BeendenClick();
    void StandardmatrixClick();
    void StandardalphabetClick();
    void erweitertesAlphabetClick();
    void SchluesselwortClick();
    void codierenClick();
    void decodierenClick();
    void StartClick();
    void TipsClick();
    void InfoClick();
    // A file dropped on the window or on a text box.
    void DateiAbgelegt(const QString& Dateiname);
    void SchrittFuerSchrittClick();
    void SchluesselSuchenClick();
    void QuadratKnackenClick();

private:
    // FormCreate in its steps.
    void FormCreate();
    QWidget* FlaecheAnlegen();
    void MatrixAnlegen(QWidget* Flaeche);
    void TextfelderAnlegen(QWidget* Flaeche);
    void DateidialogeAnlegen();
    void MenueAnlegen();

    bool FormCloseQuery();
    // Checks an item of the Alphabet menu and builds the table for it.
    void AlphabetWaehlen(QAction* Eintrag);
    void DateiEinlesen(const QString& Dateiname);

    // The state while work runs beside the window, and its end.
    void ArbeitZeigen(Quadratschrift::Oberflaeche::Cp1252Textfeld* Ziel, const QString& Was);
    void ArbeitBeendet();

    void MatrixAufbauen();
    void MatrixAufbauen(const std::function<std::string()>& Abfrage);
    void NachrichtBearbeiten();

    // The steps window and the key search.
    void SchritteNachfuehren();
    void SchluesselUebernehmen(Quadratschrift::Alphabetmodus Modus, std::int32_t Schluessel);
    // Sets the keyword square of this word, as if it had been typed into the
    // keyword prompt, checks decodieren and runs Start.
    void SchluesselwortUebernehmen(Quadratschrift::Alphabetmodus Alphabet, const QString& Wort);

    void MatrixLeeren();
    void MatrixZeigen();
    std::string Schluesselabfrage();
    Quadratschrift::Alphabetmodus Modus() const;
    Quadratschrift::Richtung GewaehlteRichtung() const;

    // Runs a command; an error it raises goes to the error report.
    template <class Befehl>
    void Ausfuehren(Befehl&& Ablauf);
    void Fehlerbericht(const QString& Text);

    QTableWidget* Matrix;
    QLabel* MatrixKopfzeile;
    Quadratschrift::Oberflaeche::Cp1252Textfeld* Eingabe;
    Quadratschrift::Oberflaeche::Cp1252Textfeld* Ausgabe;
    QLabel* EingabeKopfzeile;
    QLabel* AusgabeKopfzeile;
    QFileDialog* DateiLaden;
    QFileDialog* DateiSpeichern;

    QMenu* Datei;
    QAction* Laden;
    QAction* Speichern;
    QAction* Beenden;
    QMenu* Alphabet;
    QActionGroup* Alphabetgruppe;
    QAction* Standardmatrix;
    QAction* Standardalphabet;
    QAction* erweitertesAlphabet;
    QAction* Schluesselwort;
    QMenu* Nachricht;
    QActionGroup* Nachrichtgruppe;
    QAction* codieren;
    QAction* decodieren;
    QAction* SchrittFuerSchritt;
    QAction* SchluesselSuchen;
    QAction* QuadratKnacken;
    QAction* Start;
    QMenu* Hilfe;
    QAction* Tips;
    QAction* Info;

    Quadratschrift::Zeichentafel Tafel;
    // The keyword square's word and size, as the prompt last gave them.
    Quadratschrift::Oberflaeche::Wortwahl Wortangabe;
    // The Alphabet item whose square the table holds.
    QAction* GebautesQuadrat = nullptr;

    Quadratschrift::Oberflaeche::TNebenlauf Nebenlauf;
    QLabel* Arbeitshinweis = nullptr;
    // The boxes' read-only state before the work.
    bool EingabeGesperrt = false;
    bool AusgabeGesperrt = false;
    // While Speichern works, and whether a close was confirmed meanwhile:
    // the window closes once the file is whole, and stays when it failed.
    bool Speichernd = false;
    bool SchliessenNachSpeichern = false;

    std::unique_ptr<Quadratschrift::Oberflaeche::Dialoge> Fragen;
    QPointer<QDialog> Regelnfenster;
    QPointer<QDialog> Infofenster;
    QPointer<TSchrittfenster> Schrittfenster;
};

// Null once the window is gone.
extern QPointer<TMatrixcode> Matrixcode;
