// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Lauf.h"

// The nouns of this file for pieces of data:
//   Block     what the input hands over at once: a mapped megabyte of a
//             file, or what one read of a pipe gives.
//   Teil      a part of a block, 64 KiB at most from the block's start,
//             that goes through the UTF-8 reader and the stream at once; a
//             UTF-8 fault drops the output of the part that holds it.
//   Puffer    one of the writing thread's three buffers, filled with the
//             results of several parts and then handed over (Ablage: the
//             one being filled); also memory reused from part to part.
//   Stapel    a batch of a pipe's small blocks copied aside for the count.
//   Sammlung  parts of a block's own bytes that follow each other, handed
//             to the count as one.
//   Stueck    any piece of bytes handed on as it is.

#include "cli/Ausgabefaden.h"
#include "core/Klartext.h"
#include "cli/Optionen.h"
#include "cli/Zaehlfaden.h"

#include "dateien/Textquelle.h"

#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Schluesselwort.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenstrom.h"
#include "core/Zeilenumwandlung.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Quadratschrift::Kommandozeile {

namespace {

// Memory reused from piece to piece, grown when a piece needs more and
// never cleared: only what was just written there is read.
class Puffer {
public:
    char* Platz(std::size_t Groesse)
    {
        if (Groesse > Kapazitaet) {
            Daten = std::make_unique_for_overwrite<char[]>(Groesse);
            Kapazitaet = Groesse;
        }
        return Daten.get();
    }

private:
    std::unique_ptr<char[]> Daten;
    std::size_t Kapazitaet = 0;
};

// The least of the block's own bytes handed to the count at once, in parts.
constexpr std::size_t Sammelteile = 4;

// The writing thread's three buffers each take the results of several
// parts before they are handed over.
constexpr std::size_t Puffergroesse = std::size_t{1} << 20;
// The blocks smaller than this (a pipe's) go to the count's thread in
// batches of this size.
constexpr std::size_t Stapelgroesse = std::size_t{1} << 20;

// The writing thread's buffer being filled: where it begins, how large it
// is, how much of it is filled, and whether it holds Windows-1252 bytes
// that the writing thread converts to UTF-8 (-u).
struct Ablage {
    char* Anfang = nullptr;
    std::size_t Groesse = 0;
    std::size_t Belegt = 0;
    bool AlsUtf8 = false;
};

// The count of a part's text: the text, whether it ends there, whether it
// is of the block's own bytes.
using Textzaehlung = std::function<void(std::string_view, bool, bool)>;

// The input read part by part through the run's stream and its UTF-8
// reader, into the writing thread's buffers. Its places count from the
// input's start.
class Teilleser {
public:
    Teilleser(const Paarumwandler& Umwandler, bool Wiederherstellen, bool Utf8, std::size_t Teilgroesse,
              Ausgabefaden& Faden)
        : Umwandler(Umwandler), Strom(Umwandler, Wiederherstellen), Utf8(Utf8),
          Leser(Utf8Leser::Bytereihenfolge::Uebergehen), Teilgroesse(Teilgroesse), Faden(Faden)
    {
        Raum = Ablage{Faden.Puffer(), std::min(Faden.Groesse(), Puffergroesse), 0, false};
    }

    // The next block of the input, as far as the run goes, in parts of
    // Teilgroesse bytes from the block's start: a UTF-8 fault drops the
    // output of the part that holds it.
    void Lesen(std::string_view Bytes)
    {
        for (std::size_t i = 0; i < Bytes.size() && !Gestoppt();) {
            const std::string_view Stueck = Bytes.substr(i, Teilgroesse);
            if (Utf8) {
                Fehlerteil = Gelesen;
                Utf8Teil(Stueck);
            } else {
                Teil(Stueck);
            }
            i += Stueck.size();
        }
    }

    // The end of the input: a last line without a line end is finished.
    void Beenden()
    {
        if (Gestoppt())
            return;
        if (Utf8) {
            if (auto Umgewandelt = Leser.Beenden(); !Umgewandelt)
                Fehler_ = Umgewandelt.Fehler();
            else
                Ausgeben({}, true, true);
        } else if (char* z = Platz(Zeilenstrom::Hoechstlaenge(1))) {
            Raum.Belegt += static_cast<std::size_t>(Strom.Beenden(z) - z);
        }
    }

    bool Gestoppt() const { return Nullbyte_ || Fehler_ || Schreibfehler_; }

    // Hands the writing thread's buffer over as far as it is filled and
    // takes the next one; false when a write has failed.
    bool PufferAbgeben()
    {
        if (Raum.Belegt != 0 && !Faden.Abgeben(Raum.Belegt, Raum.AlsUtf8)) {
            Schreibfehler_ = true;
            return false;
        }
        Raum.Anfang = Faden.Puffer();
        Raum.Belegt = 0;
        Raum.AlsUtf8 = false;
        return true;
    }

    // Hands the last buffer over and waits until everything is written;
    // false when a write failed.
    bool Abschliessen()
    {
        const std::size_t Rest = Schreibfehler_ ? 0 : Raum.Belegt;
        Raum.Belegt = 0;
        return Faden.Beenden(Rest, Raum.AlsUtf8) && !Schreibfehler_;
    }

    // The input's bytes read so far.
    std::uint64_t Ende() const { return Gelesen; }
    // Where a zero byte ended the text; the fault, in its lines; whether a
    // write failed.
    std::optional<std::uint64_t> Nullbyte() const { return Nullbyte_; }
    const std::optional<Umwandlungsfehler>& Fehler() const { return Fehler_; }
    bool Schreibfehler() const { return Schreibfehler_; }
    // Where the part that held the fault began.
    std::uint64_t FehlerteilAnfang() const { return Fehlerteil; }

    // The count of each part's text, where it takes the parts rather than
    // the blocks.
    void ZaehlenMit(Textzaehlung z) { Zaehlen = std::move(z); }

private:
    // Room for Groesse bytes in the buffer, which is handed over first when
    // it has less. Nothing once a write has failed.
    char* Platz(std::size_t Groesse)
    {
        if (Raum.Groesse - Raum.Belegt < Groesse && !PufferAbgeben())
            return nullptr;
        return Raum.Anfang + Raum.Belegt;
    }

    // Windows-1252 bytes straight from the input into the buffer; the one
    // pass finds a zero byte itself.
    void Teil(std::string_view Bytes)
    {
        char* const z = Platz(Zeilenstrom::Hoechstlaenge(Bytes.size()));
        if (z == nullptr)
            return;
        Raum.Belegt += static_cast<std::size_t>(Strom.Umwandeln(Bytes, z) - z);
        Nullbyte_ = Strom.Nullbyte();
        Gelesen += Bytes.size();
    }

    // UTF-8: the text ends at a zero byte, and what follows it is not read,
    // not even for its faults. A part of ASCII is its own Windows-1252 text,
    // and where its result is ASCII again it is its own UTF-8 too.
    void Utf8Teil(std::string_view Bytes)
    {
        if (Leser.Ruhend() && VorigesAscii && AsciiVersuchen(Bytes))
            return;
        Teilbefund Befund = TeilPruefen(Bytes);
        const void* Null = nullptr;
        if (Befund.Nullbyte) {
            Null = std::memchr(Bytes.data(), '\0', Bytes.size());
            Bytes = Bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(Null) - Bytes.data()));
            Nullbyte_ = Gelesen + Bytes.size();
            Befund = TeilPruefen(Bytes);
        }
        Gelesen += Bytes.size();
        std::string_view Klartext = Bytes;
        const bool Ascii = Leser.Ruhend() && Befund.Ascii;
        if (Ascii) {
            Leser.Ueberspringen(Bytes, Befund);
        } else {
            char* const Text = Teiltext.Platz(Utf8Leser::Cp1252Hoechstlaenge(Bytes.size()));
            const auto Umgewandelt = Leser.Umwandeln(Bytes, Text, &Befund);
            const auto Beendet = Umgewandelt && Null != nullptr ? Leser.Beenden() : Ergebnis<void, Umwandlungsfehler>();
            if (!Umgewandelt || !Beendet) {
                Fehler_ = Umgewandelt ? Beendet.Fehler() : Umgewandelt.Fehler();
                return;
            }
            Klartext = std::string_view(Text, static_cast<std::size_t>(*Umgewandelt - Text));
        }
        Weitergeben(Klartext, Null != nullptr, Ascii);
    }

    // After a part of ASCII the next one is likely ASCII too: it goes
    // through the stream as it is, and only then is it checked, while its
    // bytes are still in the processor's cache; a look before would be the
    // first to read them and wait for memory. A part that holds more than
    // ASCII (or a zero byte) takes the stream back to where it was, and
    // false says that the converting way must take it.
    bool AsciiVersuchen(std::string_view Bytes)
    {
        char* const Anfang_ = Platz(Zeilenstrom::Hoechstlaenge(Bytes.size()));
        if (Anfang_ == nullptr)
            return true;
        const Zeilenstrom Vorher = Strom;
        char* const Ende_ = Strom.Umwandeln(Bytes, Anfang_);
        if (!NurAscii(Bytes)) {
            Strom = Vorher;
            return false;
        }
        Gelesen += Bytes.size();
        Raum.Belegt += static_cast<std::size_t>(Ende_ - Anfang_);
        if (Zaehlen)
            Zaehlen(Bytes, false, true);
        Raum.AlsUtf8 = Raum.AlsUtf8 || !Umwandler.AsciiBleibtAscii();
        // Its line ends were counted by the stream as it read them.
        Leser.Ueberspringen(Bytes, static_cast<std::size_t>(Strom.Zeilenenden() - Vorher.Zeilenenden()));
        return true;
    }

    // A part's text to the count and through the stream, finished when
    // Schluss; Ascii: the part's own bytes were its text.
    void Weitergeben(std::string_view Klartext, bool Schluss, bool Ascii)
    {
        if (Zaehlen)
            Zaehlen(Klartext, Schluss, Ascii);
        // What the last part left waiting comes out with this one's first
        // bytes, so that part must have been ASCII too.
        const bool OhneRueckweg = Ascii && VorigesAscii && Umwandler.AsciiBleibtAscii();
        VorigesAscii = Ascii;
        Ausgeben(Klartext, Schluss, !OhneRueckweg);
    }

    // Klartext through the stream into the buffer, finished when Schluss;
    // when Rueckweg, the writing thread converts the buffer to UTF-8.
    void Ausgeben(std::string_view Klartext, bool Schluss, bool Rueckweg)
    {
        char* const Anfang_ = Platz(Zeilenstrom::Hoechstlaenge(Klartext.size()) + Zeilenstrom::Hoechstlaenge(1));
        if (Anfang_ == nullptr)
            return;
        char* Ende_ = Strom.Umwandeln(Klartext, Anfang_);
        if (Schluss)
            Ende_ = Strom.Beenden(Ende_);
        Raum.Belegt += static_cast<std::size_t>(Ende_ - Anfang_);
        Raum.AlsUtf8 = Raum.AlsUtf8 || Rueckweg;
    }

    const Paarumwandler& Umwandler;
    Zeilenstrom Strom;
    bool Utf8;
    Utf8Leser Leser;
    std::size_t Teilgroesse;
    Ausgabefaden& Faden;
    Ablage Raum;
    Textzaehlung Zaehlen;       // none where the count takes the blocks itself
    Puffer Teiltext;            // a part converted from UTF-8
    std::uint64_t Gelesen = 0;  // bytes of the input so far
    bool VorigesAscii = true;
    std::optional<std::uint64_t> Nullbyte_;
    std::optional<Umwandlungsfehler> Fehler_;
    std::uint64_t Fehlerteil = 0;
    bool Schreibfehler_ = false;
};

// One run over the input's bytes, block by block, into the writing thread's
// buffers, with the count beside it.
class Durchgang {
public:
    Durchgang(const Paarumwandler& Umwandler, bool Wiederherstellen, bool Utf8, Ausgabefaden& Faden,
              Klartextzaehlung* Zaehlung, std::size_t Teilgroesse)
        : Utf8(Utf8), Teilgroesse(Teilgroesse), Faden(Faden),
          Laufender(Umwandler, Wiederherstellen, Utf8, Teilgroesse, Faden)
    {
        if (Zaehlung != nullptr)
            Zaehler.emplace(*Zaehlung);
        ZaehltSelbst = Utf8 && Zaehler && Zaehler->Nebenher();
        // A count that takes the texts of the parts reads them in order.
        if (Utf8 && Zaehler && !ZaehltSelbst)
            Laufender.ZaehlenMit([this](std::string_view Text, bool Schluss, bool AusDemBlock) {
                Zaehlen(Text, Schluss, AusDemBlock);
            });
    }

    // The next block of the file's bytes.
    void Block(std::string_view Bytes)
    {
        // The block's bytes, and what was converted from them, are gone
        // once it returns: the count must be done with them by then.
        // A block copied into a batch is the count's own.
        const bool Gestapelt = Zaehler && (!Utf8 || ZaehltSelbst) && Zaehler->Nebenher() && Bytes.size() < Stapelgroesse;
        const struct Abwarten {
            Durchgang& Lauf;
            bool Gestapelt;
            ~Abwarten()
            {
                if (!Gestapelt)
                    Lauf.Ausgezaehlt();
            }
        } Abgewartet{*this, Gestapelt};
        if (!Utf8 && !Vermutet && !Bytes.empty()) {
            Vermutet = true;
            // The text the first block holds, up to a zero byte.
            const void* const Null = std::memchr(Bytes.data(), '\0', Bytes.size());
            Vermutung.Pruefen(Bytes.substr(0, Null == nullptr ? Bytes.size()
                                                              : static_cast<std::size_t>(
                                                                    static_cast<const char*>(Null) - Bytes.data())),
                              true);
        }
        // The count takes the block at once, beside its pairs; its table
        // then stays in the cache for the whole block. A count on a thread
        // of its own converts the UTF-8 bytes itself, which no thread
        // writes: a converted part it read would come back into this
        // processor's cache only when this thread writes there again,
        // which costs the conversion more than the count costs that
        // thread. Where this run stops at a fault, the count is not shown.
        if (Gestapelt) {
            Stapeln(Bytes);
        } else {
            StapelAbgeben();
            if (Zaehler && !Utf8)
                Zaehler->Zaehlen(Bytes, false, true);
            if (ZaehltSelbst)
                Zaehler->Utf8Zaehlen(Bytes, false, true);
        }

        const std::uint64_t Blockanfang = Laufender.Ende();
        Laufender.Lesen(Bytes);
        Uebernehmen();
        // A zero byte in the block that was read is noted as well when a
        // fault before it stopped the run.
        if (Fehler && !Nullbyte) {
            const auto Ab = static_cast<std::size_t>(FehlerteilAnfang - Blockanfang);
            if (const void* Null = std::memchr(Bytes.data() + Ab, '\0', Bytes.size() - Ab))
                Nullbyte = FehlerteilAnfang
                           + static_cast<std::size_t>(static_cast<const char*>(Null) - (Bytes.data() + Ab));
        }
    }

    // The end of the input: a last line without a line end is finished, and
    // everything handed to the writing thread.
    void Beenden()
    {
        if (!Gestoppt()) {
            Laufender.Beenden();
            Uebernehmen();
            if (!Fehler)
                Zaehlen({}, true);
        }
        Ausgezaehlt();
        Schreibfehler = !Laufender.Abschliessen() || Schreibfehler;
    }

    bool Gestoppt() const { return Nullbyte || Fehler || Schreibfehler; }

    std::optional<std::uint64_t> Nullbyte;  // where a zero byte ended the text
    std::optional<Umwandlungsfehler> Fehler;
    bool Schreibfehler = false;

private:
    // What stopped the reader stops the run.
    void Uebernehmen()
    {
        Nullbyte = Laufender.Nullbyte();
        Fehler = Laufender.Fehler();
        FehlerteilAnfang = Laufender.FehlerteilAnfang();
        Schreibfehler = Schreibfehler || Laufender.Schreibfehler();
    }

    // The count reads the text as the stream does, up to a zero byte. Parts
    // of the block's own bytes that follow each other are collected and go
    // to it as one once they are a few and it is free, for each handing
    // over costs the count thread's waking, which costs more than counting
    // a part; the rest goes at the block's end.
    void Zaehlen(std::string_view Text, bool Schluss, bool AusDemBlock = false)
    {
        if (!Zaehler)
            return;
        if (AusDemBlock && !Schluss) {
            if (Gesammelt.data() + Gesammelt.size() == Text.data()) {
                Gesammelt = std::string_view(Gesammelt.data(), Gesammelt.size() + Text.size());
            } else {
                SammlungAbgeben();
                Gesammelt = Text;
            }
            if (Gesammelt.size() >= Sammelteile * Teilgroesse && Zaehler->Frei())
                SammlungAbgeben();
            return;
        }
        SammlungAbgeben();
        StapelAbgeben();
        Zaehler->Zaehlen(Text, Schluss);
    }

    // A small block's bytes into the batch, which goes to the count once it
    // has no room for them. Only one piece of work waits for the count at a
    // time, so the other batch is free again when this one is handed over.
    void Stapeln(std::string_view Bytes)
    {
        if (Stapel[Stapelnummer] == nullptr)
            Stapel[Stapelnummer] = std::make_unique_for_overwrite<char[]>(Stapelgroesse);
        if (Stapelgroesse - Stapelbelegt < Bytes.size()) {
            StapelAbgeben();
            if (Stapel[Stapelnummer] == nullptr)
                Stapel[Stapelnummer] = std::make_unique_for_overwrite<char[]>(Stapelgroesse);
        }
        std::memcpy(Stapel[Stapelnummer].get() + Stapelbelegt, Bytes.data(), Bytes.size());
        Stapelbelegt += Bytes.size();
    }

    void StapelAbgeben()
    {
        if (Stapelbelegt == 0)
            return;
        const std::string_view Bytes(Stapel[Stapelnummer].get(), Stapelbelegt);
        if (Utf8)
            Zaehler->Utf8Zaehlen(Bytes, false, true);
        else
            Zaehler->Zaehlen(Bytes, false, true);
        Stapelnummer ^= 1;
        Stapelbelegt = 0;
    }

    void SammlungAbgeben()
    {
        if (!Gesammelt.empty())
            Zaehler->Zaehlen(Gesammelt, false);
        Gesammelt = {};
    }

    // Waits until the count is done with everything handed over.
    void Ausgezaehlt()
    {
        if (!Zaehler)
            return;
        StapelAbgeben();
        SammlungAbgeben();
        Zaehler->Warten();
    }

    bool Utf8;
    std::size_t Teilgroesse;
    Ausgabefaden& Faden;
    Utf8Vermutung Vermutung;
    bool Vermutet = false;
    std::uint64_t FehlerteilAnfang = 0;
    Teilleser Laufender;
    // Last, so that it has ended before the texts it may read go.
    std::optional<Zaehlfaden> Zaehler;
    bool ZaehltSelbst = false;   // converts the UTF-8 blocks itself
    std::string_view Gesammelt;  // of the block's own bytes, not yet handed to the count
    std::array<std::unique_ptr<char[]>, 2> Stapel;  // the small blocks' bytes, for the count
    std::size_t Stapelnummer = 0;
    std::size_t Stapelbelegt = 0;
};

} // namespace

Lauffehler Umwandlungsmeldung(const Umwandlungsfehler& Fehler, std::string_view Quelle)
{
    const std::string Ort = "Datei " + Dateien::Anzeigbar(Quelle) + ", Zeile " + std::to_string(Fehler.Zeile) + ", Spalte "
                            + std::to_string(Fehler.Spalte) + ": ";
    if (Fehler.Ungueltig)
        return {Ort + "ungültiges UTF-8."};
    char Nummer[16];
    std::snprintf(Nummer, sizeof Nummer, "U+%04X", static_cast<unsigned>(Fehler.Zeichen));
    return {Ort + "Das Zeichen „" + ZeichenAlsUtf8(Fehler.Zeichen) + "“ (" + Nummer
            + ") gibt es in Windows-1252 nicht."};
}

Zeichentafel TafelBauen(const Optionen& o)
{
    // Asked once, in the keyed modes only, like the prompt; the options have
    // made sure that these have a key.
    if (o.Modus != Alphabetmodus::Standardmatrix && !o.Schluessel && !o.Wort)
        throw std::logic_error("Schlüsselquadrat ohne Schlüssel");
    std::string Schluessel = o.Schluessel ? SchluesselInCodepage(*o.Schluessel, o.Utf8) : std::string();
    // As with the input: a word typed on a UTF-8 terminal would lose its umlauts unseen.
    if (o.Wort && !o.Utf8 && SiehtNachUtf8Aus(*o.Wort, false))
        Hinweisen("Das Schlüsselwort sieht nach UTF-8 aus; mit -u wird es als UTF-8 gelesen.");
    Zeichentafel Tafel;
    if (o.Wort)
        WortquadratAufbauen(Tafel, *o.Wort, o.Modus);
    else
        MatrixAufbauen(Tafel, o.Modus, [&Schluessel] { return Schluessel; });
    return Tafel;
}

std::string TafelAlsDatei(const Zeichentafel& Tafel, bool Utf8)
{
    const std::string Text = Tafel.Anzeigetext();
    return TextZuDatei(Utf8 ? Cp1252ZuUtf8(Text) : Text);
}

Ergebnis<void, Laufstopp> TextBearbeiten(Dateien::Textquelle& Quelle, const Zielschreiber& Schreiben,
                                         const Zeichentafel& Tafel, const Optionen& o, std::string_view Quellname,
                                         Klartextzaehlung* Zaehlung)
{
    const Blockfolge Bloecke{[&Quelle](const Dateien::Textquelle::Bytefolge& Bearbeiten) {
                                 return Quelle.BytesLesen(Bearbeiten);
                             },
                             [&Quelle] { return Quelle.Ausgang(); }};
    return BloeckeBearbeiten(Bloecke, Schreiben, Tafel, o, Quellname, Zaehlung, Standardteilgroesse);
}

Ergebnis<void, Laufstopp> BloeckeBearbeiten(const Blockfolge& Bloecke, const Zielschreiber& Schreiben,
                                            const Zeichentafel& Tafel, const Optionen& o, std::string_view Quellname,
                                            Klartextzaehlung* Zaehlung, std::size_t Teilgroesse)
{
    const Paarumwandler Umwandler(Tafel, o.Modus, o.Richtung);
    // Set by the writing thread, read once it has ended.
    Ergebnis<void, Dateien::Dateifehler> Geschrieben;
    // The writing thread's, for the buffers it converts to UTF-8.
    Puffer Utf8Text;
    Ausgabefaden::Vorbereitung AlsUtf8;
    if (o.Utf8)
        AlsUtf8 = [&Utf8Text](std::string_view Bytes) {
            char* const z = Utf8Text.Platz(Utf8Hoechstlaenge(Bytes.size()));
            return std::string_view(z, static_cast<std::size_t>(Cp1252ZuUtf8(Bytes, z) - z));
        };
    Ausgabefaden Faden(
        [&Schreiben, &Geschrieben](std::string_view Bytes) {
            Geschrieben = Schreiben(Bytes);
            return static_cast<bool>(Geschrieben);
        },
        Puffergroesse, std::move(AlsUtf8));
    Durchgang Lauf(Umwandler, o.Richtung == Richtung::Decodieren, o.Utf8, Faden, Zaehlung, Teilgroesse);
    const auto Bearbeiten = [&Lauf](std::string_view Bytes) { Lauf.Block(Bytes); };
    while (!Lauf.Gestoppt() && Bloecke.Lesen(Bearbeiten)) {
    }
    Lauf.Beenden();

    if (const auto Gelesen = Bloecke.Ausgang(); !Gelesen)
        return Laufstopp(Gelesen.Fehler());
    if (!Geschrieben)
        return Laufstopp(Geschrieben.Fehler());
    // A zero byte ends the text, as in the window.
    if (Lauf.Nullbyte)
        NullbyteMelden(*Lauf.Nullbyte);
    if (Lauf.Fehler)
        return Laufstopp(Umwandlungsmeldung(*Lauf.Fehler, Quellname));
    return {};
}

} // namespace Quadratschrift::Kommandozeile
