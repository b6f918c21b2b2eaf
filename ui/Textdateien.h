#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

class QString;

namespace Quadratschrift::Oberflaeche {

// The most text the input box takes, in characters, line breaks counted
// once: a file whose text is longer is not loaded.
inline constexpr qint64 Textkapazitaet = qint64{32} << 20;

// Reads a text file whole: its bytes as they are, line ends normalised to
// '\n', ending at a zero byte. Only regular files are read. Throws
// Programmfehler.
std::string TextdateiLesen(const QString& Dateiname);

// Writes a text ('\n' between lines) with CR LF line ends; an existing file
// keeps its old content on any failure and stays what it was (owner, mode,
// access list, links). Throws Programmfehler.
void TextdateiSchreiben(const QString& Dateiname, std::string_view Text);

} // namespace Quadratschrift::Oberflaeche
