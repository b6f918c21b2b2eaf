// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quadratschrift {

// Texts in memory separate their lines with '\n'. Files end every line with
// CR LF on writing and may use CR LF, LF or CR on reading.

// A file's bytes as text: CR LF, LF alone and CR alone each end a line (LF
// followed by CR counts as two); a zero byte ends the text.
std::string DateiZuText(std::string_view Bytes);

// The same rules for a file that arrives in pieces, as it is read block by
// block: the pieces together give the text that DateiZuText gives for the
// whole. A CR that ends one piece and an LF that starts the next are one
// line end.
class Zeilenenden {
public:
    // Appends the text of the next bytes to Text. Once a zero byte has ended
    // the text, nothing more is appended.
    void Anfuegen(std::string_view Bytes, std::string& Text);

    bool Beendet() const { return NullbyteStelle.has_value(); }
    // The number of bytes before the zero byte that ended the text.
    std::optional<std::uint64_t> Nullbyte() const { return NullbyteStelle; }

private:
    std::uint64_t Gelesen = 0;
    bool NachCr = false;  // the last byte so far was a CR, whose LF may follow
    std::optional<std::uint64_t> NullbyteStelle;
};

// The lines of a text, each without its break. A last empty line is not
// counted, so an empty text has no lines and "A\n" has one.
std::vector<std::string_view> TextZuZeilen(std::string_view Text);

// A text as file bytes: every '\n' written as CR LF, all else unchanged.
std::string TextZuDatei(std::string_view Text);

} // namespace Quadratschrift
