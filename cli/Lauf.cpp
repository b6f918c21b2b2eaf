// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Lauf.h"

#include "cli/Ausgabefaden.h"
#include "core/Klartext.h"
#include "cli/Mitrechner.h"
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
#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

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

// The most that Abschnitt::Lesen writes for Bytes bytes in parts of Teil
// bytes, Abschnitt::Beenden included: every part's request of room (two
// bytes for each, a character completed from the part before and the
// stream's slack) can be met.
constexpr std::size_t Hoechstbedarf(std::size_t Bytes, std::size_t Teil)
{
    return 2 * Bytes + 2 * Zeilenstrom::Hoechstlaenge(1) * (Bytes / Teil + 2);
}

// A stretch of a block, computed beside the others, takes the room of the
// most it writes and, for UTF-8 output, the room of that in UTF-8, into
// which its own thread converts it. Over stretches of a block that are
// together Bytes bytes, this gives at most Abschnittsbedarf(Bytes) and
// Abschnittsbedarf(0) for each stretch after the first.
constexpr std::size_t Abschnittsbedarf(std::size_t Bytes, std::size_t Teil, bool Utf8)
{
    return Hoechstbedarf(Bytes, Teil) + (Utf8 ? Utf8Hoechstlaenge(Hoechstbedarf(Bytes, Teil)) : 0);
}

// Each of the writing thread's three buffers takes the results of several
// parts before it is handed over; where threads compute beside the run's
// own, a mapped block's stretches at once.
constexpr std::size_t Puffergroesse = std::size_t{1} << 20;
constexpr std::size_t Hoechstabschnitte = Aufteilung::Hoechsthelfer + 1;
constexpr std::size_t Blockpuffergroesse(const Aufteilung& Teilung, bool Utf8)
{
    return Abschnittsbedarf(Teilung.Blockgroesse, Teilung.Teilgroesse, Utf8)
           + (Hoechstabschnitte - 1) * Abschnittsbedarf(0, Teilung.Teilgroesse, Utf8);
}

// What a stretch of the input writes its result into: the writing thread's
// buffers, handed over as they fill, or a fixed part of one.
struct Ablage {
    char* Anfang = nullptr;
    std::size_t Groesse = 0;
    std::size_t Belegt = 0;
    bool AlsUtf8 = false;            // it holds Windows-1252 bytes for UTF-8 output
    Ausgabefaden* Faden = nullptr;   // for the buffers; none for a fixed part
    char* Utf8Platz = nullptr;       // of a fixed part, for its bytes in UTF-8
};

// The count of a stretch's text: the text, whether it ends there, whether
// it is of the block's own bytes.
using Textzaehlung = std::function<void(std::string_view, bool, bool)>;

// A stretch of the input that begins where the text or a line begins, read
// part by part through a stream and a UTF-8 reader of its own. Its places
// are its own, counted from Anfang on; Zeilenbasis, the line ends before
// it, need only be known once its faults are reported.
class Abschnitt {
public:
    Abschnitt(const Paarumwandler& Umwandler, bool Wiederherstellen, bool Utf8, Utf8Leser::Bytereihenfolge Marke,
              std::size_t Teilgroesse)
        : Umwandler(Umwandler), Wiederherstellen(Wiederherstellen), Strom(Umwandler, Wiederherstellen), Utf8(Utf8),
          Leser(Marke), Teilgroesse(Teilgroesse)
    {
    }

    // Begins a stretch at a line's start, Anfang bytes into the input.
    void Neu(std::uint64_t Anfang_)
    {
        Strom = Zeilenstrom(Umwandler, Wiederherstellen);
        Leser = Utf8Leser(Utf8Leser::Bytereihenfolge::Behalten);
        Anfang = Anfang_;
        Gelesen = 0;
        VorigesAscii = true;
        Nullbyte_.reset();
        Fehler_.reset();
        Fehlerteil = 0;
        Randbelegt = 0;
        Schreibfehler = false;
    }

    // The stretch's next bytes, as far as it goes.
    // Its parts are those that one thread takes of the block: they end
    // where the block's parts end, Versatz being where the bytes stand in
    // the block; a stretch that begins inside a part takes the rest of
    // that part first. A UTF-8 fault then drops the same part of the
    // output wherever the block was cut (see Durchgang::InReihe).
    void Lesen(std::string_view Bytes, std::size_t Versatz = 0)
    {
        for (std::size_t i = 0; i < Bytes.size() && !Gestoppt();) {
            const std::size_t Stelle = Versatz + i;
            if (Stelle % Teilgroesse == 0)
                Randbelegt = Raum.Belegt;
            const std::string_view Stueck = Bytes.substr(i, Teilgroesse - Stelle % Teilgroesse);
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

    bool Gestoppt() const { return Nullbyte_ || Fehler_ || Schreibfehler; }

    // Hands the writing thread's buffer over as far as it is filled and
    // takes the next one; false when a write has failed.
    bool PufferAbgeben()
    {
        if (Raum.Belegt != 0 && !Raum.Faden->Abgeben(Raum.Belegt, Raum.AlsUtf8)) {
            Schreibfehler = true;
            return false;
        }
        Raum.Anfang = Raum.Faden->Puffer();
        Raum.Belegt = 0;
        Raum.AlsUtf8 = false;
        return true;
    }

    // A fixed part that holds Windows-1252 bytes for UTF-8 output is
    // converted into its room for UTF-8, which it is from then on: on the
    // stretch's own thread, so that the writing thread only writes.
    void AlsUtf8Ablegen()
    {
        if (!Raum.AlsUtf8 || Raum.Utf8Platz == nullptr)
            return;
        // In two steps, so that the place of the last part's start is known
        // in the UTF-8 bytes too.
        char* const Rand = Cp1252ZuUtf8(std::string_view(Raum.Anfang, Randbelegt), Raum.Utf8Platz);
        char* const Ende_ = Cp1252ZuUtf8(std::string_view(Raum.Anfang + Randbelegt, Raum.Belegt - Randbelegt), Rand);
        Randbelegt = static_cast<std::size_t>(Rand - Raum.Utf8Platz);
        Raum.Anfang = Raum.Utf8Platz;
        Raum.Belegt = static_cast<std::size_t>(Ende_ - Raum.Utf8Platz);
        Raum.AlsUtf8 = false;
    }

    // The input's bytes before the stretch's end, and its line ends.
    std::uint64_t Ende() const { return Anfang + Gelesen; }
    std::uint64_t Zeilenenden() const { return Zeilenbasis + Strom.Zeilenenden(); }

    // Where a zero byte ended the text, in the input; the fault, in its lines.
    std::optional<std::uint64_t> Nullbyte() const
    {
        return Nullbyte_ ? std::optional(Anfang + *Nullbyte_) : std::nullopt;
    }
    std::optional<Umwandlungsfehler> Fehler() const
    {
        std::optional<Umwandlungsfehler> f = Fehler_;
        if (f)
            f->Zeile += static_cast<std::size_t>(Zeilenbasis);
        return f;
    }
    // Where the part that held the fault began, in the input; whether the
    // fault is of the text (not a zero byte's end) and in the stretch's
    // first part.
    std::uint64_t FehlerteilAnfang() const { return Anfang + Fehlerteil; }
    bool FehlerImErstenTeil() const { return Fehler_ && Fehlerteil == 0; }
    // What the stretch wrote before the start of the last of its parts
    // that began where a part of the block begins.
    std::size_t Randbelegt = 0;

    Ablage Raum;
    Textzaehlung Zaehlen;  // none where the count takes the blocks itself
    std::uint64_t Zeilenbasis = 0;
    bool Schreibfehler = false;

private:
    // Room for Groesse bytes in the place of the result; the writing
    // thread's buffer is handed over first when it has less. Nothing once a
    // write has failed.
    char* Platz(std::size_t Groesse)
    {
        if (Raum.Groesse - Raum.Belegt < Groesse) {
            // A fixed part is as large as Hoechstbedarf says.
            assert(Raum.Faden != nullptr);
            if (!PufferAbgeben())
                return nullptr;
        }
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
    bool Wiederherstellen;
    Zeilenstrom Strom;
    bool Utf8;
    Utf8Leser Leser;
    std::size_t Teilgroesse;
    Puffer Teiltext;            // a part converted from UTF-8
    std::uint64_t Anfang = 0;   // in the input
    std::uint64_t Gelesen = 0;  // bytes of the stretch so far
    bool VorigesAscii = true;
    std::optional<std::uint64_t> Nullbyte_;
    std::optional<Umwandlungsfehler> Fehler_;
    std::uint64_t Fehlerteil = 0;
};

// One run over the input's bytes, block by block, into the writing thread's
// buffers. Where threads compute beside it, a block is cut after line ends
// into stretches, the first one continuing the run's stream and each other
// one beginning a stream of its own, computed at once into parts of one
// buffer; the last one's stream goes on in the next block.
class Durchgang {
public:
    Durchgang(const Paarumwandler& Umwandler, bool Wiederherstellen, bool Utf8, Ausgabefaden& Faden,
              Klartextzaehlung* Zaehlung, const Aufteilung& Teilung)
        : Utf8(Utf8), Teilgroesse(Teilung.Teilgroesse), Faden(Faden)
    {
        if (Zaehlung != nullptr)
            Zaehler.emplace(*Zaehlung);
        ZaehltSelbst = Utf8 && Zaehler && Zaehler->Nebenher();
        // A count that takes the texts of the parts reads them in order.
        const bool TeileZaehlen = Utf8 && Zaehler && !ZaehltSelbst;
        const std::size_t Mitrechnende = TeileZaehlen ? 0 : std::min(Teilung.Helfer, Hoechstabschnitte - 1);
        for (std::size_t i = 0; i <= Mitrechnende; ++i)
            Abschnitte.push_back(std::make_unique<Abschnitt>(
                Umwandler, Wiederherstellen, Utf8,
                i == 0 ? Utf8Leser::Bytereihenfolge::Uebergehen : Utf8Leser::Bytereihenfolge::Behalten, Teilgroesse));
        for (std::size_t i = 0; i < Mitrechnende; ++i)
            Helfer.push_back(std::make_unique<Mitrechner>());
        Laufender().Raum = Pufferablage();
        if (TeileZaehlen)
            Laufender().Zaehlen = [this](std::string_view Text, bool Schluss, bool AusDemBlock) {
                Zaehlen(Text, Schluss, AusDemBlock);
            };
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
        // The count takes the block at once, beside its stretches' pairs;
        // its table then stays in the cache for the whole block. A count on
        // a thread of its own converts the UTF-8 bytes itself, which no
        // thread writes: a converted part it read would come back into
        // this processor's cache only when this thread writes there again,
        // which costs the conversion more than the count costs that
        // thread. Where this run stops at a fault, the count is not shown.
        if (Zaehler && !Utf8)
            Zaehler->Zaehlen(Bytes, false, true);
        if (ZaehltSelbst)
            Zaehler->Utf8Zaehlen(Bytes, false, true);

        const std::uint64_t Blockanfang = Laufender().Ende();
        if (!Geteilt(Bytes)) {
            Laufender().Lesen(Bytes);
            Uebernehmen(Laufender());
        }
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
            Laufender().Beenden();
            Uebernehmen(Laufender());
            if (!Fehler)
                Zaehlen({}, true);
        }
        Ausgezaehlt();
        if (!Schreibfehler)
            Schreibfehler = !Laufender().PufferAbgeben();
        Schreibfehler = !Faden.Beenden() || Schreibfehler;
    }

    bool Gestoppt() const { return Nullbyte || Fehler || Schreibfehler; }

    std::optional<std::uint64_t> Nullbyte;  // where a zero byte ended the text
    std::optional<Umwandlungsfehler> Fehler;
    bool Schreibfehler = false;

private:
    Abschnitt& Laufender() { return *Abschnitte.front(); }
    // The run's stream fills no more of a buffer than without helpers: a
    // block's stretches are laid out with room for the most each may
    // write, but fill only what they write, and the pages left out are
    // never touched.
    Ablage Pufferablage() { return Ablage{Faden.Puffer(), std::min(Faden.Groesse(), Puffergroesse), 0, false, &Faden}; }

    // What stopped the stretch stops the run.
    void Uebernehmen(const Abschnitt& a)
    {
        Nullbyte = a.Nullbyte();
        Fehler = a.Fehler();
        FehlerteilAnfang = a.FehlerteilAnfang();
        Schreibfehler = Schreibfehler || a.Schreibfehler;
    }

    // Where a block's stretches begin, and where the last one ends.
    using Grenzliste = std::array<std::size_t, Hoechstabschnitte + 1>;

    // The block in stretches at once, when it is large enough to share
    // and its results fit one buffer; false leaves it to the run's stream.
    bool Geteilt(std::string_view Bytes)
    {
        // Only where no stretch hands its text to the count: there are no
        // helpers otherwise.
        assert(!Laufender().Zaehlen || Abschnitte.size() == 1);
        // A stretch of its own is at least a part.
        const std::size_t Anzahl = std::min(Abschnitte.size(), Bytes.size() / Teilgroesse);
        if (Anzahl < 2
            || Abschnittsbedarf(Bytes.size(), Teilgroesse, Utf8) + (Anzahl - 1) * Abschnittsbedarf(0, Teilgroesse, Utf8)
                   > Faden.Groesse())
            return false;
        Grenzliste Grenzen{};
        const std::size_t n = Schneiden(Bytes, Anzahl, Grenzen);
        if (n < 2)
            return false;
        // A buffer handed over before the stretches take the next.
        if (!Laufender().PufferAbgeben()) {
            Schreibfehler = true;
            return true;
        }
        Zugleich(Bytes, Grenzen, n);
        Schreibfehler = !InReihe(Grenzen, n) || Schreibfehler;
        // The last stretch's stream goes on; the rest wait for the next block.
        std::swap(Abschnitte[0], Abschnitte[n - 1]);
        Laufender().Raum = Pufferablage();
        return true;
    }

    // Cuts the block into no more than Anzahl stretches of about the same
    // size; each but the first begins after an LF, where no line, no CR LF
    // and no UTF-8 sequence goes on. Gives their number: fewer where a
    // long line leaves no LF to cut after.
    static std::size_t Schneiden(std::string_view Bytes, std::size_t Anzahl, Grenzliste& Grenzen)
    {
        std::size_t n = 1;
        for (std::size_t i = 1; i < Anzahl; ++i) {
            const std::size_t Ab = std::max(Grenzen[n - 1] + 1, Bytes.size() * i / Anzahl);
            const void* Lf = Ab < Bytes.size() ? std::memchr(Bytes.data() + Ab, '\n', Bytes.size() - Ab) : nullptr;
            if (Lf == nullptr)
                break;
            const auto Nach = static_cast<std::size_t>(static_cast<const char*>(Lf) - Bytes.data()) + 1;
            if (Nach == Bytes.size())
                break;
            Grenzen[n++] = Nach;
        }
        Grenzen[n] = Bytes.size();
        return n;
    }

    // The n stretches computed at once, the first by this thread with the
    // run's stream, each into its part of the buffer to fill. Every helper
    // is done with the block before it is left, also when this thread's
    // part throws.
    void Zugleich(std::string_view Bytes, const Grenzliste& Grenzen, std::size_t n)
    {
        const std::uint64_t Blockanfang = Laufender().Ende();
        char* Platz = Faden.Puffer();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t Bedarf = Hoechstbedarf(Grenzen[i + 1] - Grenzen[i], Teilgroesse);
            Abschnitte[i]->Raum = Ablage{Platz, Bedarf, 0, false, nullptr, Utf8 ? Platz + Bedarf : nullptr};
            Platz += Abschnittsbedarf(Grenzen[i + 1] - Grenzen[i], Teilgroesse, Utf8);
            if (i != 0)
                Abschnitte[i]->Neu(Blockanfang + Grenzen[i]);
        }
        std::size_t Begonnen = 0;
        try {
            for (std::size_t i = 1; i < n; ++i) {
                Abschnitt& a = *Abschnitte[i];
                const std::string_view Teil = Bytes.substr(Grenzen[i], Grenzen[i + 1] - Grenzen[i]);
                Helfer[i - 1]->Beginnen([&a, Teil, Versatz = Grenzen[i]] {
                    a.Lesen(Teil, Versatz);
                    a.AlsUtf8Ablegen();
                });
                Begonnen = i;
            }
            Laufender().Lesen(Bytes.substr(0, Grenzen[1]));
            Laufender().AlsUtf8Ablegen();
        } catch (...) {
            HelferAbwarten(Begonnen, false);
            throw;
        }
        HelferAbwarten(Begonnen, true);
    }

    // The first n stretches' results handed to the writing thread in their
    // order, up to the first that stopped, whose stop is the run's; each
    // one's lines counted on from the one before it. False when a write
    // failed.
    //
    // A UTF-8 fault drops the output of the part that holds it, and one
    // thread's part begins where a part of the block begins: where a
    // stretch's fault lies in its first part, and the stretch began inside
    // a part of the block, the output ends where that part began, in a
    // stretch before.
    bool InReihe(const Grenzliste& Grenzen, std::size_t n)
    {
        std::array<Ausgabefaden::Stueck, Hoechstabschnitte> Stuecke;
        std::size_t Genommen = 0;
        char* const Puffer = Faden.Puffer();
        for (std::size_t i = 0; i < n; ++i) {
            Abschnitt& a = *Abschnitte[i];
            if (i != 0)
                a.Zeilenbasis = Abschnitte[i - 1]->Zeilenenden();
            Stuecke[Genommen++] = {static_cast<std::size_t>(a.Raum.Anfang - Puffer), a.Raum.Belegt, a.Raum.AlsUtf8};
            if (!a.Gestoppt())
                continue;
            Uebernehmen(a);
            if (i != 0 && a.FehlerImErstenTeil() && Grenzen[i] % Teilgroesse != 0) {
                const std::size_t Teilanfang = Grenzen[i] / Teilgroesse * Teilgroesse;
                std::size_t j = i - 1;
                while (Grenzen[j] > Teilanfang)
                    --j;
                Genommen = j + 1;
                Stuecke[j].Laenge = Abschnitte[j]->Randbelegt;
            }
            break;
        }
        return Faden.Abgeben(std::span(Stuecke.data(), Genommen));
    }

    // Waits for the first Anzahl helpers; what the first of them threw is
    // thrown when Werfen.
    void HelferAbwarten(std::size_t Anzahl, bool Werfen)
    {
        std::exception_ptr Erste;
        for (std::size_t i = 0; i < Anzahl; ++i) {
            try {
                Helfer[i]->Abwarten();
            } catch (...) {
                if (!Erste)
                    Erste = std::current_exception();
            }
        }
        if (Erste && Werfen)
            std::rethrow_exception(Erste);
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

    bool Utf8;
    std::size_t Teilgroesse;
    Ausgabefaden& Faden;
    Utf8Vermutung Vermutung;
    bool Vermutet = false;
    std::uint64_t FehlerteilAnfang = 0;
    // The run's stream first; the others for the stretches of a block.
    std::vector<std::unique_ptr<Abschnitt>> Abschnitte;
    // Last but one, so that they have ended before the stretches they read go.
    std::vector<std::unique_ptr<Mitrechner>> Helfer;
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

Aufteilung Aufteilung::Standard(bool Zaehlend)
{
    Aufteilung Teilung;
    Teilung.Helfer = Mitrechnerzahl(Zaehlend);
    return Teilung;
}

Ergebnis<void, Laufstopp> TextBearbeiten(Dateien::Textquelle& Quelle, const Zielschreiber& Schreiben,
                                         const Zeichentafel& Tafel, const Optionen& o, std::string_view Quellname,
                                         Klartextzaehlung* Zaehlung, const std::optional<Aufteilung>& Teilung)
{
    const Blockfolge Bloecke{[&Quelle](const Dateien::Textquelle::Bytefolge& Bearbeiten) {
                                 return Quelle.BytesLesen(Bearbeiten);
                             },
                             [&Quelle] { return Quelle.Ausgang(); }};
    return BloeckeBearbeiten(Bloecke, Schreiben, Tafel, o, Quellname, Zaehlung,
                             Teilung.value_or(Aufteilung::Standard(Zaehlung != nullptr)));
}

Ergebnis<void, Laufstopp> BloeckeBearbeiten(const Blockfolge& Bloecke, const Zielschreiber& Schreiben,
                                            const Zeichentafel& Tafel, const Optionen& o, std::string_view Quellname,
                                            Klartextzaehlung* Zaehlung, const Aufteilung& Teilung)
{    const Paarumwandler Umwandler(Tafel, o.Modus, o.Richtung);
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
        Teilung.Helfer == 0 ? Puffergroesse : Blockpuffergroesse(Teilung, o.Utf8), std::move(AlsUtf8));
    Durchgang Lauf(Umwandler, o.Richtung == Richtung::Decodieren, o.Utf8, Faden, Zaehlung, Teilung);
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
