#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

// Texts in memory separate their lines with '\n'. Files end every line with
// CR LF on writing and may use CR LF, LF or CR on reading.

// A file's bytes as text: CR LF, LF alone and CR alone each end a line (LF
// followed by CR counts as two); a zero byte ends the text.
std::string DateiZuText(std::string_view Bytes);

// The lines of a text, each without its break. A last empty line is not
// counted, so an empty text has no lines and "A\n" has one.
std::vector<std::string_view> TextZuZeilen(std::string_view Text);

// Result lines as file bytes: each line followed by CR LF.
std::string ZeilenZuDatei(const std::vector<std::string>& Zeilen);

// A text as file bytes: every '\n' written as CR LF, all else unchanged.
std::string TextZuDatei(std::string_view Text);

} // namespace Quadratschrift
