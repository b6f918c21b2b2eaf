// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QtGlobal>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QTextBlock;
class QTimer;

namespace Quadratschrift::Oberflaeche {

// A multi-line text box that holds Windows-1252 text, as a single-byte text box
// does: what it shows is exactly what the program reads from it. A character
// the code page can't hold becomes "?" as it enters the box, typed, pasted or
// dropped, and a note in the box says how many were replaced. The box takes
// no more than its capacity. A file dropped on it is not inserted but handed on.
//
// A line longer than Hoechstlaenge is shown in pieces of Stueckgroesse
// characters, one below the other: the text widget lays out a line whole at
// every step, which a line of megabytes makes unusable. The piece after such
// a break is a block of the document whose format marks it as continuing the
// line before; the text the box holds and gives has no line break there, and
// copying, undo and the capacity count it so.
//
// A text of many lines set whole (Laden, Start) has its short lines bundled:
// as many of them share a block as a piece of a long line holds characters
// (Buendelzeilen at most), the line breaks between them line separators,
// which the widget shows as line breaks: a block costs the widget
// microseconds and bytes of its own, which sixteen million lines of one
// character make seconds and gigabytes. The text the box holds has a line
// break there, as anywhere.
//
// A text to be set is made ready for the widget (Vorbereiten: its characters,
// its bundles) apart from the box, on any thread, so that the window can
// answer meanwhile; setting it is then the widget's own work.
class Cp1252Textfeld : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int Stueckgroesse = 4096;
    static constexpr int Hoechstlaenge = 2 * Stueckgroesse;
    // Texts of more lines than this have them bundled, so many to a block.
    static constexpr qsizetype Buendelschwelle = 4096;
    static constexpr int Buendelzeilen = Stueckgroesse / 2;

    // A line of the text the box holds, counted from 1, without its break.
    struct Zeile {
        std::string Text;
        std::size_t Nummer = 0;
    };

    // A text made ready to be set.
    struct Fassung {
        QString Text;
        bool LangeZeile = false;  // a line longer than Hoechstlaenge
    };

    explicit Cp1252Textfeld(QWidget* parent = nullptr);

    // Any thread may call it.
    static Fassung Vorbereiten(std::string_view Text);

    // The most characters the box takes, line breaks counted once.
    void KapazitaetSetzen(qint64 Zeichen) { Kapazitaet = Zeichen; }

    // The whole text, lines separated by '\n'.
    std::string Cp1252Text() const;
    // The same in two steps: the document's text as it stands, taken on the
    // window's thread, and read as the text held on any thread, which is the
    // longer part for a text of megabytes.
    struct Abzug {
        QString Roh;
        std::vector<int> Umbrueche;  // the piece breaks' places in Roh
    };
    Abzug Abziehen() const;
    static std::string Gelesen(const Abzug& Text);
    // Sets the text and ends the box's undo history.
    void Cp1252TextSetzen(std::string_view Text);
    void Cp1252TextSetzen(const Fassung& Text);
    // Replaces the whole text as one step that Ctrl+Z takes back and Ctrl+Y
    // or Ctrl+Shift+Z brings again; the history before it ends, so that no
    // more than two texts are kept.
    void Cp1252TextErsetzen(std::string_view Text);
    void Cp1252TextErsetzen(const Fassung& Text);
    // The same where the text it replaces was read before.
    void Cp1252TextErsetzen(const Fassung& Text, std::string Vorher);
    // The length of that text.
    qint64 Textlaenge() const;
    // The line the caret stands in.
    Zeile Cursorzeile() const;

    // Places in the text held, as a screen reader counts them, and in the
    // document, which has a block separator at every piece break besides.
    // A break's two sides are one place of the text held.
    qint64 GehalteneStelle(int Dokumentstelle) const;
    int Dokumentstelle(qint64 Stelle) const;
    // The text held from Von to Bis, lines separated by '\n'.
    QString Textstueck(qint64 Von, qint64 Bis) const;
    // The line around the place Stelle, from its first character to its
    // line break (or the text's end), in places of the text held.
    std::pair<qint64, qint64> Zeilengrenzen(qint64 Stelle) const;

    // The note that so many characters were replaced by "?"; it goes away by
    // itself.
    void ErsetzungMelden(qsizetype Anzahl);
    // A note at the foot of the box, which goes away by itself once there was
    // time to read it, or when the box gets a new text.
    void HinweisZeigen(const QString& Text);

signals:
    // A file of the file system was dropped on the box.
    void DateiAbgelegt(const QString& Dateiname);
    // A text was not taken in, as it would have made the box hold more than
    // its capacity.
    void KapazitaetUeberschritten();

protected:
    friend class TTextfeldzugang;  // edits for a screen reader as a paste does

    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* Quelle) override;
    void dragEnterEvent(QDragEnterEvent* Ereignis) override;
    void dragMoveEvent(QDragMoveEvent* Ereignis) override;
    void dropEvent(QDropEvent* Ereignis) override;
    void keyPressEvent(QKeyEvent* Ereignis) override;
    void inputMethodEvent(QInputMethodEvent* Ereignis) override;
    void resizeEvent(QResizeEvent* Ereignis) override;

private:
    // What the text before or after the last Laden is kept for.
    enum class Schritt { Keiner, Rueckgaengig, Wiederholen };

    void TextSetzen(const Fassung& Text);
    // Takes Laden back or brings it again, where the document's own history
    // has nothing left that way.
    bool LadeschrittTauschen(Schritt Richtung);
    // Whether the text may grow by this many characters in place of the
    // selection; reports it when not.
    bool Passt(qint64 Zuwachs);
    // The selection's length in the text held.
    qint64 Auswahllaenge(const QTextCursor& Cursor) const;
    // Handles Return, Backspace and Delete where a piece break is concerned.
    bool AmStueckrand(QKeyEvent* Ereignis);
    // Moves the cursor by a character or to the line's start or end where a
    // piece break is concerned.
    bool UeberStueckrand(QKeyEvent* Ereignis);
    void TextEinsetzen(QTextCursor& Cursor, const QString& Text);
    // Breaks every block from Von to Bis that is too long into pieces, in
    // the edit block that is open.
    void Zerlegen(const QTextBlock& Von, const QTextBlock& Bis);
    // After a key or an input method changed the text at the cursor.
    void NachEingabe();
    void HinweisPlatzieren();

    qint64 Kapazitaet;
    QLabel* Hinweis;
    QTimer* Hinweisdauer;
    Schritt Ladeschritt = Schritt::Keiner;
    std::string Gegentext;  // the text that Ladeschritt brings back
    bool Setzend = false;   // the box sets its own text
    // The document's positions of the piece breaks, while valid.
    const std::vector<int>& Bruchstellen() const;
    mutable std::vector<int> Brueche;
    mutable bool BruecheGueltig = false;
};

} // namespace Quadratschrift::Oberflaeche
