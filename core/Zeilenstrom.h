// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Prozessor.h"
#include "core/Zeilenumwandlung.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quadratschrift {

// The filter's run in one pass: a file's bytes, as they arrive piece by
// piece, straight into the result as a file holds it. CR LF, LF alone and CR
// alone each end a line (LF then CR are two), and a zero byte ends the text,
// as DateiZuText reads a file; every line is transformed as TextUmwandeln
// transforms it, restoration included, and ends with CR LF. The pieces
// together give what the whole gives, wherever they are cut.
//
// Between pieces it holds back no more than an odd character waiting for its
// partner, a CR whose LF may come next and, when restoring, a final "Q",
// which becomes a space if its line ends there and a copy otherwise.
// The Paarumwandler must outlive it.
class Zeilenstrom {
public:
    // w: blocks of 16 bytes from the tier of SSE2 on, or words and bytes only.
    Zeilenstrom(const Paarumwandler& Umwandler, bool Wiederherstellen, Weg w = Weg::Schnell);

    // Writes the result of the next piece, as far as it is certain, to
    // memory of the caller's with room for Hoechstlaenge(Bytes.size())
    // bytes, which need not be cleared first; returns the end of what it
    // wrote. After a zero byte, nothing more is written.
    char* Umwandeln(std::string_view Bytes, char* Ziel);
    // The end of the file: a last line without a line end is finished.
    // Ziel has room for Hoechstlaenge(1) bytes.
    char* Beenden(char* Ziel);

    // The same, appended to Ausgabe.
    void Umwandeln(std::string_view Bytes, std::string& Ausgabe);
    void Beenden(std::string& Ausgabe);

    // Each byte becomes at most two: a character and its filler, or a line
    // end as CR LF; the character held from the piece before adds its pair.
    // The slack takes the held "Q" and the full words written past the end.
    static constexpr std::size_t Hoechstlaenge(std::size_t Stueckgroesse) { return 2 * Stueckgroesse + 16; }

    // The line ends read so far, a CR LF as one (its LF is not counted when
    // it begins the next piece), and none after a zero byte.
    std::uint64_t Zeilenenden() const { return Zeilenzahl; }

    // Whether a zero byte has ended the text, and the number of bytes before it.
    bool Beendet() const { return NullbyteStelle.has_value(); }
    std::optional<std::uint64_t> Nullbyte() const { return NullbyteStelle; }

private:
    template <bool Wiederherstellend, bool KurzeLaeufe>
    char* Durchlauf(const unsigned char* Quelle, const unsigned char* Ende, char* Ziel);
    template <bool Wiederherstellend>
    void Anschliessen(const unsigned char*& Quelle, const unsigned char* Ende, char*& Ziel, bool& Zurueck);
    template <bool Wiederherstellend>
    char* Abschliessen(char* Ziel);

    const std::uint16_t* Paare;
    bool Wiederherstellung;
    bool KurzeQLaeufe;                // no pair gives "QQ" (see Zeilenstromkerne.h)
    bool Bloecke;                     // of 16 bytes
    bool ZeileBegonnen = false;       // the current line has a character already
    bool NachCr = false;              // the last byte was a CR, whose LF belongs to it
    std::optional<unsigned char> Offen;  // the first of a pair, waiting for its partner
    bool QZurueck = false;            // the result's last "Q", not yet written
    int Davor = Fuellzeichen;         // the last result byte of the current line, restored; "Q" at its start
    std::uint64_t Gelesen = 0;
    std::uint64_t Zeilenzahl = 0;
    std::optional<std::uint64_t> NullbyteStelle;
};

} // namespace Quadratschrift
