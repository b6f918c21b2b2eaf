// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Dateifehler.h"

#include <array>
#include <cerrno>
#include <cstdint>

namespace Quadratschrift::Dateien {

namespace {

// Puts the cause behind a message. 0 stands for no known cause and leaves the message as it is;
// without that test Ursachentext would fall to its default and print "unbekannter Systemfehler 0".
std::string MitUrsache(std::string Meldung, int Ursache)
{
    if (Ursache != 0)
        Meldung += ": " + Ursachentext(Ursache);
    return Meldung;
}

// The length of the UTF-8 sequence at the start of Rest, 0 where it is none
// (overlong forms, surrogates and values past U+10FFFF are none either).
std::size_t Utf8Laenge(std::string_view Rest)
{
    // Reads a byte as unsigned, since a plain char from 0x80 up may be negative and would fail the
    // range tests. It checks no bounds: Rest must not be empty, and later bytes may be read only
    // once the length is known to suffice.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(Rest[i]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    unsigned char Min = 0x80;
    unsigned char Max = 0xBF;
    // C0 and C1 could only begin overlong forms, 80 to BF only continue a sequence, and F5 and
    // above would pass U+10FFFF, so none of them is a lead byte here.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // The second byte alone decides the special cases. After E0 anything below A0 is overlong
        // (E0 80 80 would be U+0000), and after ED anything above 9F is a surrogate (ED A0 80
        // would be U+D800).
        Min = c == 0xE0 ? 0xA0 : 0x80;
        Max = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // The same for four bytes: after F0 anything below 90 is overlong, and after F4 anything
        // above 8F is too large (F4 90 80 80 would be U+110000).
        Min = c == 0xF0 ? 0x90 : 0x80;
        Max = c == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // The size is tested first, so a sequence cut off at the end of the name is refused before
    // b(1) reads past it.
    if (Rest.size() < n || b(1) < Min || b(1) > Max)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    // U+0080 to U+009F are control characters too.
    if (n == 2 && c == 0xC2 && b(1) <= 0x9F)
        return 0;
    return n;
}

} // namespace

// The name goes through Anzeigbar, the cause through MitUrsache: for EACCES the message ends in
// "kann nicht geöffnet werden: keine Berechtigung".
Dateifehler NichtGeoeffnet(std::string_view Anzeigename, int Ursache)
{
    return {Dateifehler::Art::Oeffnen,
            MitUrsache("Datei " + Anzeigbar(Anzeigename) + " kann nicht geöffnet werden", Ursache)};
}

Dateifehler NichtErstellt(std::string_view Anzeigename, int Ursache)
{
    return {Dateifehler::Art::Erstellen,
            MitUrsache("Datei " + Anzeigbar(Anzeigename) + " kann nicht erstellt werden", Ursache)};
}

// Shares its kind with NichtGeoeffnet, so a caller can tell the two apart only by the message.
Dateifehler Verkuerzt(std::string_view Anzeigename)
{
    return {Dateifehler::Art::Oeffnen, "Datei " + Anzeigbar(Anzeigename) + " wurde während des Lesens verkürzt"};
}

// EPIPE gets a kind of its own, so that callers can tell a reader that has gone from a failed
// write; its message then carries no cause.
Dateifehler Schreibfehler(int Ursache)
{
    if (Ursache == EPIPE)
        return Rohrbruch();
    return {Dateifehler::Art::Schreiben, MitUrsache("Stream-Schreibfehler", Ursache)};
}

Dateifehler Kapazitaetsfehler() { return {Dateifehler::Art::Kapazitaet, "Text überschreitet Memo-Kapazität"}; }

// Where a program survives a closed pipe, the text still wasn't written.
Dateifehler Rohrbruch() { return {Dateifehler::Art::KanalGeschlossen, "Stream-Schreibfehler"}; }

// Works on its own copy of the error and keeps the kind, so a second call would put the name in
// front again.
Dateifehler MitDateiname(Dateifehler Fehler, std::string_view Anzeigename)
{
    if (Fehler.Fehlerart == Dateifehler::Art::Schreiben || Fehler.Fehlerart == Dateifehler::Art::KanalGeschlossen)
        Fehler.Meldung.insert(0, "Datei " + Anzeigbar(Anzeigename) + ": ");
    return Fehler;
}

// Errno values are positive, so KeineGewoehnlicheDatei (-1) can share the switch with them. A code
// without a case of its own still gives a text, with its number in it.
std::string Ursachentext(int Ursache)
{
    switch (Ursache) {
    case KeineGewoehnlicheDatei: return "keine gewöhnliche Datei";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENOENT: return "Datei oder Ordner nicht gefunden";
    case EISDIR: return "ist ein Ordner";
    case ENOTDIR: return "ein Teil des Namens ist kein Ordner";
    case ENOSPC: return "kein Platz mehr auf dem Gerät";
    case EDQUOT: return "Speicherkontingent überschritten";
    case EFBIG: return "Datei zu groß (Grenze der Dateigröße)";
    case EIO: return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case EROFS: return "Dateisystem nur lesbar";
    case ELOOP: return "zu viele Ebenen von Verknüpfungen";
    case ENAMETOOLONG: return "Dateiname zu lang";
    case EBUSY: return "Datei ist belegt";
    case ETXTBSY: return "Programmdatei ist in Gebrauch";
    case EXDEV: return "auf einem anderen Dateisystem";
    case ENXIO:
    case ENODEV: return "kein solches Gerät";
    case EBADF: return "Kanal ist geschlossen";
    case ENOMEM: return "nicht genug Arbeitsspeicher";
    case EINVAL: return "ungültiges Argument";
    case EEXIST: return "Datei ist schon vorhanden";
    // On Linux ENOTSUP has the same value, as EWOULDBLOCK has that of EAGAIN; a case for either
    // would be a duplicate and not compile.
    case EOPNOTSUPP: return "vom Dateisystem nicht unterstützt";
    case EAGAIN: return "vorübergehend nicht verfügbar";
    case ESTALE: return "veraltete Dateizugriffsnummer";
    case EINTR: return "durch ein Signal unterbrochen";
    case ENOLCK: return "keine Sperren mehr verfügbar";
    case EDEADLK: return "Sperren würden einander blockieren";
    case ENOSYS: return "vom System nicht unterstützt";
    case EMLINK: return "zu viele Verknüpfungen";
    case ENOTEMPTY: return "Ordner ist nicht leer";
    case ESPIPE: return "Stelle im Kanal nicht wählbar";
    case EFAULT: return "ungültige Adresse";
    case ENODATA: return "keine Daten vorhanden";
    case ERANGE: return "Wert außerhalb des Bereichs";
    case E2BIG: return "Argumente zu lang";
    case EOVERFLOW: return "Wert zu groß für den Datentyp";
    case ETIMEDOUT: return "Zeit überschritten";
    case ENOTTY: return "ungeeignete Anfrage an das Gerät";
    case EUCLEAN: return "Dateisystem muss geprüft werden";
    case EBADMSG: return "beschädigte Daten";
    case EREMOTEIO: return "Ein-/Ausgabefehler der Gegenstelle";
    case ENOMEDIUM: return "kein Datenträger eingelegt";
    case EMEDIUMTYPE: return "falscher Datenträger";
    case ENOBUFS: return "kein Pufferplatz mehr";
    case ENOTCONN: return "nicht verbunden";
    case ECONNRESET: return "Verbindung zurückgesetzt";
    case ECONNREFUSED: return "Verbindung abgelehnt";
    case ESHUTDOWN: return "Verbindung schon beendet";
    case ENOLINK: return "Verbindung getrennt";
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH: return "Gegenstelle nicht erreichbar";
    case ENOTSOCK: return "kein Socket";
    case ECANCELED: return "abgebrochen";
    case ENOKEY:
    case EKEYEXPIRED:
    case EKEYREVOKED:
    case EKEYREJECTED: return "kein gültiger Schlüssel für das Dateisystem";
    case EILSEQ: return "ungültige Zeichenfolge";
    case ETIME: return "Zeitgeber abgelaufen";
    case ENOTBLK: return "kein Blockgerät";
    case EPROTO: return "Protokollfehler";
    case ESRCH: return "kein solcher Prozess";
    case ECHILD: return "kein Kindprozess";
    case ENOEXEC: return "kein ausführbares Format";
    case EDOM: return "Argument außerhalb des Definitionsbereichs";
    case EBADFD: return "Kanal in ungültigem Zustand";
    case ENOSR:
    case ENOSTR: return "keine Datenstrom-Mittel";
    case ECOMM: return "Übertragungsfehler beim Senden";
    case EALREADY:
    case EINPROGRESS: return "Vorgang läuft schon";
    default: return "unbekannter Systemfehler " + std::to_string(Ursache);
    }
}

// Goes through the name from the front, taking one whole UTF-8 sequence or one single byte each
// round. Plain ASCII and valid sequences are copied, the rest is escaped. A backslash is doubled,
// so that a name holding a backslash and an "n" looks different from one holding a line break.
std::string Anzeigbar(std::string_view Name)
{
    static constexpr std::string_view Ziffern = "0123456789abcdef";
    std::string Ergebnis;
    // Enough for a name without escapes; an escaped byte takes up to four characters, and the
    // string then grows by itself.
    Ergebnis.reserve(Name.size());
    while (!Name.empty()) {
        const auto c = static_cast<unsigned char>(Name.front());
        if (c >= 0x80) {
            // A length of 0 escapes just this byte, and the next round starts at the one after it.
            // The control character U+009B (C2 9B) thus comes out as "\xc2\x9b".
            if (const std::size_t n = Utf8Laenge(Name); n > 0) {
                Ergebnis.append(Name.substr(0, n));
                Name.remove_prefix(n);
                // The whole sequence is already taken off; going on to the end of the loop would
                // drop one byte more.
                continue;
            }
            // Always two hex digits: 0xE4 gives 14 and 4, so "\xe4".
            Ergebnis += "\\x";
            Ergebnis += Ziffern[c >> 4];
            Ergebnis += Ziffern[c & 15];
        } else if (c == '\n')
            Ergebnis += "\\n";
        else if (c == '\t')
            Ergebnis += "\\t";
        else if (c == '\r')
            Ergebnis += "\\r";
        else if (c == '\\')
            Ergebnis += "\\\\";
        else if (c < 0x20 || c == 0x7F) {
            // Always three octal digits, so a digit that follows in the name can't be taken for
            // part of the escape. 0x1B is 27 and gives 0, 3, 3, so "\033"; 0x7F gives "\177".
            Ergebnis += '\\';
            Ergebnis += static_cast<char>('0' + (c >> 6));
            Ergebnis += static_cast<char>('0' + ((c >> 3) & 7));
            Ergebnis += static_cast<char>('0' + (c & 7));
        } else
            Ergebnis += static_cast<char>(c);
        Name.remove_prefix(1);
    }
    return Ergebnis;
}

} // namespace Quadratschrift::Dateien
