// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyword square in words: what the keyword prompt says as the word is
// typed, and how the window „Schritte“ tells the square's making.

#include "core/Grundtypen.h"

#include <QString>

#include <string>

namespace Quadratschrift::Oberflaeche {

// The typed word in Windows-1252; a character the code page has no byte
// for is left out, as the square has no cell for it either.
std::string WortInCp1252(const QString& Wort);

// The prompt's live note: the characters the square begins with, and those
// of the word it leaves out.
QString Wortvorschau(const QString& Wort, Alphabetmodus Alphabet);

// How the square is made, line by line: the word, how the square reads it,
// the characters it takes, those it leaves out, and the rest of the alphabet.
QString Wortaufbau(const QString& Wort, Alphabetmodus Alphabet);

} // namespace Quadratschrift::Oberflaeche
