// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"

#include <QString>

#include <memory>
#include <optional>

class QFileDialog;
class QTranslator;
class QWidget;

namespace Quadratschrift::Oberflaeche {

// What the keyword prompt asks for: the word as typed, and the square's
// alphabet, the standard alphabet (5 x 5) or the extended one (10 x 10).
struct Wortwahl {
    QString Wort;
    Alphabetmodus Alphabet = Alphabetmodus::Standardalphabet;
};

// Every question the main window asks the user, and its error report. The
// program uses Qt's standard dialogs; tests answer in their place.
class Dialoge {
public:
    virtual ~Dialoge() = default;

    // The key prompt: the edited text, or nothing when it was cancelled.
    virtual std::optional<QString> Schluessel(QWidget* Fenster) = 0;

    // The keyword prompt, pre-filled with Vorgabe: the word and the square
    // chosen, or nothing when it was cancelled.
    virtual std::optional<Wortwahl> Schluesselwort(QWidget* Fenster, const Wortwahl& Vorgabe) = 0;

    // The close confirmation: true when the user agrees to end.
    virtual bool BeendenBestaetigt(QWidget* Fenster) = 0;

    // Shows a file dialog of the window: the chosen file, or nothing.
    virtual std::optional<QString> Datei(QFileDialog& Dialog) = 0;

    // The error report with its caption and its text, as they are to stand.
    virtual void Fehler(QWidget* Fenster, const QString& Titel, const QString& Text) = 0;

    // A question of a command, answered with "&Ja" (true) or "&Nein".
    virtual bool Frage(QWidget* Fenster, const QString& Titel, const QString& Text) = 0;

    // A note of a command that did its work.
    virtual void Hinweis(QWidget* Fenster, const QString& Titel, const QString& Text) = 0;
};

// Qt's input dialog, message boxes and the window's file dialogs.
class Standarddialoge : public Dialoge {
public:
    std::optional<QString> Schluessel(QWidget* Fenster) override;
    std::optional<Wortwahl> Schluesselwort(QWidget* Fenster, const Wortwahl& Vorgabe) override;
    bool BeendenBestaetigt(QWidget* Fenster) override;
    std::optional<QString> Datei(QFileDialog& Dialog) override;
    void Fehler(QWidget* Fenster, const QString& Titel, const QString& Text) override;
    bool Frage(QWidget* Fenster, const QString& Titel, const QString& Text) override;
    void Hinweis(QWidget* Fenster, const QString& Titel, const QString& Text) override;
};

// Qt's own German texts for the file dialogs; false when the
// translation is not installed.
bool QtUebersetzungLaden(QTranslator& Uebersetzung);

} // namespace Quadratschrift::Oberflaeche
