// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Wortaufbau.h"

#include "ui/Cp1252Text.h"

#include "core/Alphabete.h"
#include "core/Schluesselwort.h"

#include <QStringList>

namespace Quadratschrift::Oberflaeche {

namespace {

// The characters the code page lacks, each once.
QString OhneByte(const QString& Wort)
{
    QString Fremd;
    for (qsizetype i = 0; i < Wort.size(); ++i) {
        // A high surrogate and the unit after it are taken as one character, so a pair is never
        // tested or listed in halves; a high surrogate at the very end of the word stands alone.
        const qsizetype Laenge = Wort.at(i).isHighSurrogate() && i + 1 < Wort.size() ? 2 : 1;
        const QString Zeichen = Wort.mid(i, Laenge);
        if (!IstCp1252(Zeichen) && !Fremd.contains(Zeichen))
            Fremd += Zeichen;
        // The loop itself adds one, so only the second unit of a pair has to be skipped here.
        i += Laenge - 1;
    }
    return Fremd;
}

// A space or a tab would vanish between the commas of a list, so these two are written out as
// words; any other character stands in quotation marks.
QString Zeichenname(const QString& Zeichen)
{
    if (Zeichen == u" ")
        return QStringLiteral("Leerzeichen");
    if (Zeichen == u"\t")
        return QStringLiteral("Tabulator");
    return QStringLiteral("„%1“").arg(Zeichen);
}

// Each character once, in the order met, by name.
QString Zeichenliste(const QString& Zeichen)
{
    QStringList Namen;
    QStringList Gesehen;
    for (qsizetype i = 0; i < Zeichen.size(); ++i) {
        const qsizetype Laenge = Zeichen.at(i).isHighSurrogate() && i + 1 < Zeichen.size() ? 2 : 1;
        const QString c = Zeichen.mid(i, Laenge);
        // The step past a pair comes before the test for repeats: were it after the continue, a
        // repeated pair would be entered again at its second half.
        i += Laenge - 1;
        if (Gesehen.contains(c))
            continue;
        Gesehen << c;
        Namen << Zeichenname(c);
    }
    return Namen.join(QStringLiteral(", "));
}

struct Bericht {
    Wortplan Plan;
    QString Fremd;  // of the word as typed: what the square leaves out
};

// The plan is made from bytes and so never sees the characters that have none; those are collected
// separately from the word as typed.
Bericht Planen(const QString& Wort, Alphabetmodus Alphabet)
{
    Bericht b{WortquadratPlanen(WortInCp1252(Wort), Alphabet), OhneByte(Wort)};
    // The plan's own foreign characters come first, then those without a byte, so the joined list
    // need not follow the order of typing.
    b.Fremd = Cp1252ZuQString(b.Plan.Fremd) + b.Fremd;
    return b;
}

} // namespace

// Goes through the word as OhneByte does but keeps what that one collects: „aΩb“ becomes „ab“.
// Filtering first means that the conversion at the end is handed nothing the code page lacks.
std::string WortInCp1252(const QString& Wort)
{
    QString Behalten;
    for (qsizetype i = 0; i < Wort.size(); ++i) {
        const qsizetype Laenge = Wort.at(i).isHighSurrogate() && i + 1 < Wort.size() ? 2 : 1;
        const QString Zeichen = Wort.mid(i, Laenge);
        if (IstCp1252(Zeichen))
            Behalten += Zeichen;
        i += Laenge - 1;
    }
    return QStringZuCp1252(Behalten);
}

// Gives one to three lines: the first is always there, the other two only if something was left
// out for that reason.
QString Wortvorschau(const QString& Wort, Alphabetmodus Alphabet)
{
    const Bericht b = Planen(Wort, Alphabet);
    QStringList Zeilen;
    if (b.Plan.Anfang.empty())
        Zeilen << QStringLiteral("Ohne Zeichen des Alphabets steht das Alphabet in seiner Reihenfolge.");
    else
        Zeilen << QStringLiteral("Das Quadrat beginnt mit: %1").arg(Cp1252ZuQString(b.Plan.Anfang));
    if (!b.Fremd.isEmpty())
        Zeilen << QStringLiteral("Weggelassen, nicht im Alphabet: %1").arg(Zeichenliste(b.Fremd));
    if (!b.Plan.Wiederholt.empty())
        Zeilen << QStringLiteral("Weggelassen, schon im Quadrat: %1").arg(Zeichenliste(Cp1252ZuQString(b.Plan.Wiederholt)));
    return Zeilen.join(QLatin1Char('\n'));
}

QString Wortaufbau(const QString& Wort, Alphabetmodus Alphabet)
{
    const Bericht b = Planen(Wort, Alphabet);
    const bool Erweitert = Alphabet == Alphabetmodus::ErweitertesAlphabet;
    QStringList Zeilen;
    // Both values go in with one call of arg, which replaces the markers in a single pass; with
    // two chained calls, a typed word containing „%2“ would have the size put into it.
    Zeilen << QStringLiteral("Das Quadrat aus „%1“ (%2), Zeile für Zeile:")
                  .arg(Wort, Erweitert ? QStringLiteral("10 × 10") : QStringLiteral("5 × 5"));
    // Only where the reading changed a letter, not merely left marks out.
    std::string AlsGeschrieben;
    // Keeps the typed letters that needed no change, to be compared with the plan's reading.
    // „WORT“ stays whole and equals its reading, so no line is added; „Wort“ leaves only „W“ and
    // „JA“ only „A“, which differ from „WORT“ and „IA“, so the line appears.
    for (const char c : WortInCp1252(Wort))
        if (c != 'J' && Standardalphabet.find(c) != std::string_view::npos)
            AlsGeschrieben.push_back(c);
    if (!Erweitert && b.Plan.Gelesen != AlsGeschrieben)
        Zeilen << QStringLiteral("gelesen als %1 (groß, J als I, Ä Ö Ü als AE OE UE, ß als SS)")
                      .arg(Cp1252ZuQString(b.Plan.Gelesen));
    Zeilen << QStringLiteral("1. die Zeichen des Worts, jedes nur beim ersten Mal: %1")
                  .arg(b.Plan.Anfang.empty() ? QStringLiteral("keines") : Cp1252ZuQString(b.Plan.Anfang));
    // Gathers up to two reasons for one line, parted by a semicolon since each reason may hold
    // commas of its own; with no reason the line is dropped.
    QStringList Weg;
    if (!b.Plan.Wiederholt.empty())
        Weg << QStringLiteral("%1 schon da").arg(Zeichenliste(Cp1252ZuQString(b.Plan.Wiederholt)));
    if (!b.Fremd.isEmpty())
        Weg << QStringLiteral("%1 nicht im Alphabet").arg(Zeichenliste(b.Fremd));
    if (!Weg.isEmpty())
        Zeilen << QStringLiteral("    weggelassen: %1").arg(Weg.join(QStringLiteral("; ")));
    // The rest is empty once the word has used up the whole alphabet, and the line then says so in
    // a word.
    Zeilen << QStringLiteral("2. der Rest des Alphabets in seiner Reihenfolge: %1")
                  .arg(b.Plan.Rest.empty() ? QStringLiteral("nichts") : Cp1252ZuQString(b.Plan.Rest));
    return Zeilen.join(QLatin1Char('\n'));
}

} // namespace Quadratschrift::Oberflaeche
