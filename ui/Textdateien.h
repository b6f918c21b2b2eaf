// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <string_view>

namespace Quadratschrift::Oberflaeche {

// The most text the input box takes from the keyboard, the clipboard or a
// drop, in characters, line breaks counted once.
inline constexpr qint64 Textkapazitaet = qint64{32} << 20;
// The most the output box takes: what Start can make of a full input box,
// where every line of one character gets its filler (3 for 2) and a last
// line without a line break gets one. Laden takes as much, so that every
// result that was saved loads again.
inline constexpr qint64 Ausgabekapazitaet = Textkapazitaet + Textkapazitaet / 2 + 2;

// The error report's text when a box would take more than its capacity.
QString Kapazitaetsmeldung();

// A text file as read.
struct Textdatei {
    std::string Text;     // its bytes as they are, line ends normalised to '\n'
    QString Anzeigename;  // the full name, as messages show it (escaped)
    bool Nullbyte = false;  // a zero byte ended the text
};

// Reads a text file whole, up to a zero byte, of at most Ausgabekapazitaet
// characters. Only regular files are read. Throws Programmfehler.
Textdatei TextdateiLesen(const QString& Dateiname);

// Whether the bytes are valid UTF-8 with at least one character beyond
// ASCII (a byte-order mark is one), so that they are likely meant as UTF-8.
bool WohlUtf8(std::string_view Bytes);
// UTF-8 bytes as the boxes take them, without a byte-order mark at the
// start; Ersetzt counts the characters that became "?".
std::string Utf8AlsCp1252(std::string_view Bytes, qsizetype& Ersetzt);

// Writes a text ('\n' between lines) with CR LF line ends; an existing file
// keeps its old content on any failure and stays what it was (owner, mode,
// access list, links). Throws Programmfehler.
void TextdateiSchreiben(const QString& Dateiname, std::string_view Text);

} // namespace Quadratschrift::Oberflaeche
