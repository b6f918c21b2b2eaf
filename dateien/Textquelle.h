// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateien/Dateifehler.h"
#include "dateien/Systemaufrufe.h"

#include "core/Ergebnis.h"
#include "core/Textregeln.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace Quadratschrift::Dateien {

// A text file read block by block, its bytes turned into text by the file
// rules as they come: line ends become '\n', and a zero byte ends the text,
// after which nothing more is read.
class Textquelle {
public:
    static constexpr std::size_t Blockgroesse = std::size_t{128} * 1024;
    // The most of a mapped file handed over at once: large enough that
    // mapping costs little, small enough that its pages add little to the
    // program's memory.
    static constexpr std::size_t Abbildgroesse = std::size_t{1} << 20;

    // The file at Pfad, or standard input for "-"; Anzeigename names it in
    // messages.
    static Ergebnis<Textquelle, Dateifehler> Oeffnen(const std::string& Pfad, std::string Anzeigename);

    // Reads no more than this many bytes in all.
    void Hoechstens(std::uint64_t Bytes) { Rest = Bytes; }

    // A regular file opened by its name is then read by mapping it piece by
    // piece, which spares the kernel's copy. For the filter only, which has
    // set up AbbildschutzEinrichten (see Dateiabbild.h).
    void Abbilden() { Abbildend = Eigene.Gueltig() && Gewoehnlich; }

    // Appends the text of the next block to Text, which may be nothing.
    // False once the text has ended (at the end of the input, at a zero
    // byte or on a failure); then nothing was appended.
    bool Lesen(std::string& Text);

    // The filter's way: hands the next block's bytes as the file holds them
    // (no line-end rules, no test for a zero byte) to Bearbeiten, while
    // they are mapped or read. False once the input has ended or reading
    // failed; then Bearbeiten wasn't called. The caller finds a zero byte
    // itself and stops there.
    using Bytefolge = std::function<void(std::string_view)>;
    bool BytesLesen(const Bytefolge& Bearbeiten);

    // Once Lesen or BytesLesen has said false: whether the text ended as it should, or the
    // failure to read that ended it.
    const Ergebnis<void, Dateifehler>& Ausgang() const { return Stand; }
    // Where a zero byte ended the text: the number of bytes before it.
    std::optional<std::uint64_t> Nullbyte() const { return Regeln.Nullbyte(); }

private:
    Textquelle(Deskriptor Eigene, int Kanal, std::string Anzeigename, bool Gewoehnlich);

    // Reads the next block into Puffer, or maps it, and hands it to
    // Bearbeiten; false at the end.
    bool BlockLesen(const Bytefolge& Bearbeiten);
    // Whether a regular file is shorter now than it was before (then Stand
    // says so), or can't be asked; a file may grow while it is read. Info
    // gets its stat.
    bool Verkuerzt(struct stat& Info);

    Deskriptor Eigene;  // not set for standard input, which stays open
    int Kanal;
    std::string Anzeigename;
    std::string Puffer;
    Zeilenenden Regeln;
    std::uint64_t Rest = UINT64_MAX;
    std::uint64_t Stelle = 0;   // where the next block starts, when mapping
    std::uint64_t Groesste = 0; // the largest size the file had so far
    bool Gewoehnlich = false;   // a regular file
    bool Abbildend = false;
    bool Zuende = false;
    Ergebnis<void, Dateifehler> Stand;
};

// The window's load: the whole text of a file, or Kapazitaetsfehler when it
// is longer than Kapazitaet characters. A CR LF pair gives one character, so
// no more than twice that many bytes are read (a pipe, a device or a file
// that grows can't make it more). Nullbyte, where given, says whether a zero
// byte ended the text.
Ergebnis<std::string, Dateifehler> TextLesen(const std::string& Pfad, const std::string& Anzeigename,
                                             std::size_t Kapazitaet, bool* Nullbyte = nullptr);

} // namespace Quadratschrift::Dateien
