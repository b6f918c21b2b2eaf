// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Lauf.h"

#include "cli/Ausgabefaden.h"
#include "cli/Klartext.h"
#include "cli/Optionen.h"
#include "cli/Zaehlfaden.h"

#include "dateien/Textquelle.h"

#include "core/Codepage.h"
#include "core/MatrixAufbau.h"
#include "core/Schluessel.h"
#include "core/Textregeln.h"
#include "core/Zeichentafel.h"
#include "core/Zeilenstrom.h"
#include "core/Zeilenumwandlung.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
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

// The blocks of the input are taken in parts of this size: small enough that
// a part, its conversion from UTF-8, its result and that result's
// conversion back stay in the processor's cache together.
constexpr std::size_t Teilgroesse = std::size_t{64} * 1024;
// Each of the writing thread's three buffers; it takes the results of
// several parts before it is handed over.
constexpr std::size_t Puffergroesse = std::size_t{1} << 20;
// The least of the block's own bytes handed to the count at once.
constexpr std::size_t Sammelgroesse = 4 * Teilgroesse;

// One run over the input's bytes, part by part, into the writing thread's
// buffers.
class Durchgang {
public:
    Durchgang(const Paarumwandler& Umwandler, bool Wiederherstellen, bool Utf8, Ausgabefaden& Faden,
              Klartextzaehlung* Zaehlung)
        : Umwandler(Umwandler), Strom(Umwandler, Wiederherstellen), Utf8(Utf8), Faden(Faden)
    {
        if (Zaehlung != nullptr)
            Zaehler.emplace(*Zaehlung);
        ZaehltSelbst = Utf8 && Zaehler && Zaehler->Nebenher();
    }

    // The next block of the file's bytes.
    void Block(std::string_view Bytes)
    {
        // The block's bytes, and what was converted from them, are gone
        // once it returns: the count must be done with them by then.
        const struct Abwarten {
            Durchgang& Lauf;
            ~Abwarten() { Lauf.Ausgezaehlt(); }
        } Abgewartet{*this};
        if (!Utf8 && !Vermutet && !Bytes.empty()) {
            Vermutet = true;
            // The text the first block holds, up to a zero byte.
            const void* const Null = std::memchr(Bytes.data(), '\0', Bytes.size());
            Vermutung.Pruefen(Bytes.substr(0, Null == nullptr ? Bytes.size()
                                                              : static_cast<std::size_t>(
                                                                    static_cast<const char*>(Null) - Bytes.data())),
                              true);
        }
        if (!Utf8) {
            // The count takes the block at once, up to a zero byte, beside
            // its parts' pairs; its table then stays in the cache for the
            // whole block.
            if (Zaehler)
                Zaehler->Zaehlen(Bytes, false, true);
            for (std::size_t i = 0; i < Bytes.size() && !Gestoppt(); i += Teilgroesse)
                Teil(Bytes.substr(i, Teilgroesse));
            return;
        }
        // A count on a thread of its own converts the block's bytes itself,
        // which no thread writes, beside the parts: a converted part it read
        // would come back into this processor's cache only when this thread
        // writes there again, which costs the conversion more than the count
        // costs that thread. Where this run stops at a fault, the count is
        // not shown.
        if (ZaehltSelbst)
            Zaehler->Utf8Zaehlen(Bytes, false, true);
        for (std::size_t i = 0; i < Bytes.size() && !Gestoppt(); i += Teilgroesse) {
            const std::uint64_t Vorher = Gelesen;
            Utf8Teil(Bytes.substr(i, Teilgroesse));
            // A zero byte in the block that was read is noted as well when
            // a fault before it stopped the run.
            if (Fehler && !Nullbyte)
                if (const void* Null = std::memchr(Bytes.data() + i, '\0', Bytes.size() - i))
                    Nullbyte = Vorher + static_cast<std::size_t>(static_cast<const char*>(Null) - (Bytes.data() + i));
        }
    }

    // The end of the input: a last line without a line end is finished, and
    // everything handed to the writing thread.
    void Beenden()
    {
        if (!Gestoppt()) {
            if (Utf8) {
                if (auto Umgewandelt = Leser.Beenden(); !Umgewandelt)
                    Fehler = Umgewandelt.Fehler();
                else
                    Ausgeben({}, true, true);
            } else if (char* z = Platz(Zeilenstrom::Hoechstlaenge(1))) {
                Belegt += static_cast<std::size_t>(Strom.Beenden(z) - z);
            }
            if (!Fehler)
                Zaehlen({}, true);
        }
        Ausgezaehlt();
        if (!Schreibfehler && Belegt != 0)
            Schreibfehler = !Faden.Abgeben(Belegt, AlsUtf8);
        Schreibfehler = !Faden.Beenden() || Schreibfehler;
    }

    bool Gestoppt() const { return Nullbyte || Fehler || Schreibfehler; }

    std::optional<std::uint64_t> Nullbyte;  // where a zero byte ended the text
    std::optional<Umwandlungsfehler> Fehler;
    bool Schreibfehler = false;

private:
    // Room for Groesse bytes in the writing thread's buffer, which is handed
    // over first when it has less; nothing once a write has failed.
    char* Platz(std::size_t Groesse)
    {
        if (Faden.Groesse() - Belegt < Groesse) {
            if (!Faden.Abgeben(Belegt, AlsUtf8)) {
                Schreibfehler = true;
                return nullptr;
            }
            Belegt = 0;
            AlsUtf8 = false;
        }
        return Faden.Puffer() + Belegt;
    }

    // Windows-1252 bytes straight from the input into the buffer; the one
    // pass finds a zero byte itself.
    void Teil(std::string_view Bytes)
    {
        char* const z = Platz(Zeilenstrom::Hoechstlaenge(Bytes.size()));
        if (z == nullptr)
            return;
        Belegt += static_cast<std::size_t>(Strom.Umwandeln(Bytes, z) - z);
        Nullbyte = Strom.Nullbyte();
        Gelesen += Bytes.size();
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
            if (Gesammelt.size() >= Sammelgroesse && Zaehler->Frei())
                SammlungAbgeben();
            return;
        }
        SammlungAbgeben();
        Zaehler->Zaehlen(Text, Schluss);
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
        SammlungAbgeben();
        Zaehler->Warten();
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
            Nullbyte = Gelesen + Bytes.size();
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
                Fehler = Umgewandelt ? Beendet.Fehler() : Umgewandelt.Fehler();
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
        char* const Anfang = Platz(Zeilenstrom::Hoechstlaenge(Bytes.size()));
        if (Anfang == nullptr)
            return true;
        const Zeilenstrom Vorher = Strom;
        char* const Ende = Strom.Umwandeln(Bytes, Anfang);
        if (!NurAscii(Bytes)) {
            Strom = Vorher;
            return false;
        }
        Gelesen += Bytes.size();
        Belegt += static_cast<std::size_t>(Ende - Anfang);
        if (!ZaehltSelbst)
            Zaehlen(Bytes, false, true);
        AlsUtf8 = AlsUtf8 || !Umwandler.AsciiBleibtAscii();
        // Its line ends were counted by the stream as it read them.
        Leser.Ueberspringen(Bytes, static_cast<std::size_t>(Strom.Zeilenenden() - Vorher.Zeilenenden()));
        return true;
    }

    // A part's text to the count and through the stream, finished when
    // Schluss; Ascii: the part's own bytes were its text.
    void Weitergeben(std::string_view Klartext, bool Schluss, bool Ascii)
    {
        if (!ZaehltSelbst)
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
        char* const Anfang = Platz(Zeilenstrom::Hoechstlaenge(Klartext.size()) + Zeilenstrom::Hoechstlaenge(1));
        if (Anfang == nullptr)
            return;
        char* Ende = Strom.Umwandeln(Klartext, Anfang);
        if (Schluss)
            Ende = Strom.Beenden(Ende);
        Belegt += static_cast<std::size_t>(Ende - Anfang);
        AlsUtf8 = AlsUtf8 || Rueckweg;
    }

    const Paarumwandler& Umwandler;
    Zeilenstrom Strom;
    bool Utf8;
    Ausgabefaden& Faden;
    std::size_t Belegt = 0;     // of the buffer being filled
    bool AlsUtf8 = false;       // that buffer holds Windows-1252 bytes for UTF-8 output
    Utf8Leser Leser;
    Puffer Teiltext;            // a part converted from UTF-8
    std::uint64_t Gelesen = 0;  // bytes of the input so far
    bool VorigesAscii = true;
    Utf8Vermutung Vermutung;
    bool Vermutet = false;
    // Last, so that it has ended before the texts it may read go.
    std::optional<Zaehlfaden> Zaehler;
    bool ZaehltSelbst = false;  // converts the UTF-8 blocks itself
    std::string_view Gesammelt;  // of the block's bytes, not yet handed to the count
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

Zeichentafel TafelBauen(const Optionen& o, const Warnung& Warnen)
{
    if (o.Schluessel && o.Modus == Alphabetmodus::Standardmatrix)
        Warnen("Hinweis: Die Standardmatrix braucht keinen Schlüssel; -s bleibt unbeachtet.");

    // Asked once, in the keyed modes only, like the prompt.
    std::string Schluessel =
        o.Schluessel ? SchluesselInCodepage(*o.Schluessel, o.Utf8) : std::string(StandardschluesselText);
    Zeichentafel Tafel;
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
    Durchgang Lauf(Umwandler, o.Richtung == Richtung::Decodieren, o.Utf8, Faden, Zaehlung);
    const auto Bearbeiten = [&Lauf](std::string_view Bytes) { Lauf.Block(Bytes); };
    while (!Lauf.Gestoppt() && Quelle.BytesLesen(Bearbeiten)) {
    }
    Lauf.Beenden();

    if (!Quelle.Ausgang())
        return Laufstopp(Quelle.Ausgang().Fehler());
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
