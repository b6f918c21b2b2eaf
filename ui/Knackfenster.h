// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window „Quadrat knacken“: finds any 5 x 5 square of the input box's
// text as ciphertext, on worker threads while the window stays responsive,
// shows the best square so far and its first decoded line, and hands the
// square back to the main window as the 25 letters of a keyword.

#include "suche/Knacklauf.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

class TKnackfenster : public QDialog {
    Q_OBJECT
public:
    // Geheimtext as a run reads the input box (Windows-1252, '\n' between lines).
    TKnackfenster(QWidget* Hauptfenster, const std::string& Geheimtext);
    ~TKnackfenster() override;

    // For tests: threads, seed and restarts of the run (its time stays the window's).
    void GrenzenSetzen(const Quadratschrift::Knackgrenzen& Grenzen);
    bool Laeuft() const { return Lauf != nullptr; }

signals:
    // The square's 25 letters, row by row: the word of the keyword mode.
    void Uebernommen(const QString& Wort);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* Ereignis) override;

private slots:
    void KnackenClick();
    void AbbrechenClick();
    void UebernehmenClick();
    void SchliessenClick();
    void Nachsehen();

private:
    void Melden(const QString& Text);
    void Zeigen(const Quadratschrift::Knackstand& s);
    void Abschliessen();
    void KnoepfeStellen();

    QLineEdit* Anfang;
    QSpinBox* Zeit;
    QPushButton* Knacken;
    QPushButton* Abbrechen;
    QProgressBar* Fortschritt;
    QLabel* Stand;
    QTableWidget* Quadrat;
    QPlainTextEdit* ErsteZeile;
    QLabel* Meldung;
    QPushButton* Uebernehmen;
    QPushButton* Schliessen;
    QTimer* Uhr;

    std::string Geheimtext;
    QString Hinweise;
    Quadratschrift::Knackgrenzen Grenzen;
    std::string Gezeigt;  // the decoded text whose square the grid shows
    std::optional<Quadratschrift::Knackstand> Bestes;
    // The run reads the solver: it goes first.
    std::unique_ptr<Quadratschrift::Quadratknacker> Knacker;
    std::unique_ptr<Quadratschrift::Knacklauf> Lauf;
};
