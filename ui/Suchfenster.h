// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window „Schlüssel suchen“: tries the keys of a keyed mode on the
// input box's text as ciphertext, on worker threads while the window stays
// responsive, and hands the key the user picks back to the main window.

#include "core/Grundtypen.h"

#include <QDialog>
#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace Quadratschrift {
class Schluesselsuche;
class Suchlauf;
struct Suchtreffer;
} // namespace Quadratschrift

class TSuchfenster : public QDialog {
    Q_OBJECT
public:
    // Geheimtext as a run reads the input box (Windows-1252, '\n' between
    // lines); Voreinstellung the main window's mode.
    TSuchfenster(QWidget* Hauptfenster, std::string Geheimtext, Quadratschrift::Alphabetmodus Voreinstellung);
    ~TSuchfenster() override;

    // For tests: the keys to try in place of all 2^32, and the number of
    // worker threads (0: one per core).
    void BereichSetzen(std::int64_t Von, std::int64_t Bis, unsigned Threads = 0);
    bool Laeuft() const;

signals:
    void Uebernommen(Quadratschrift::Alphabetmodus Modus, std::int32_t Schluessel);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* Ereignis) override;

private slots:
    void SuchenClick();
    void AbbrechenClick();
    void UebernehmenClick();
    void SchliessenClick();
    void Nachsehen();

private:
    void FensterEinrichten();
    void EingabenAnlegen(Quadratschrift::Alphabetmodus Voreinstellung);
    void SteuerungAnlegen();
    void TrefferlisteAnlegen();
    void AbschlussAnlegen();
    void Anordnen(QLabel* Zweck);
    void Verbinden();

    Quadratschrift::Alphabetmodus GewaehlterModus() const;
    void Melden(const QString& Text);
    void Abschliessen();
    void KnoepfeStellen();
    // The list of the best hits after Getan keys, with the words that they give.
    void TrefferZeigen(std::vector<Quadratschrift::Suchtreffer> Sortiert, std::uint64_t Getan);

    QComboBox* Quadrat;
    QLineEdit* Anfang;
    QPushButton* Suchen;
    QPushButton* Abbrechen;
    QProgressBar* Fortschritt;
    QLabel* Stand;
    QTreeWidget* Treffer;
    QLabel* Meldung;
    QPushButton* Uebernehmen;
    QPushButton* Schliessen;
    QTimer* Uhr;

    const std::string Geheimtext;
    std::string Gelesen;  // as the search reads it, and what it read otherwise
    QString Hinweise;
    std::int64_t Von;
    std::int64_t Bis;
    unsigned Threads = 0;
    Quadratschrift::Alphabetmodus Suchmodus = Quadratschrift::Alphabetmodus::Standardalphabet;
    bool MitAnfang = false;
    std::uint64_t Gezeigt = 0;  // the hits offered when the list was last filled
    qint64 Gefuellt = -1;       // when that was during the run (Dauer), or -1: not yet
    QElapsedTimer Dauer;
    // The run reads the search: it goes first.
    std::unique_ptr<Quadratschrift::Schluesselsuche> Suche;
    std::unique_ptr<Quadratschrift::Suchlauf> Lauf;
};
