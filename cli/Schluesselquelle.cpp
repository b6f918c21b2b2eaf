// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Schluesselquelle.h"

#include "cli/Optionen.h"

#include "dateien/Dateifehler.h"
#include "dateien/Systemaufrufe.h"
#include "dateien/Textquelle.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace Quadratschrift::Kommandozeile {

namespace {

// More than the longest key the prompt takes (255 characters of up to four
// bytes, after leading spaces): a first line cut here is too long anyway.
constexpr std::uint64_t Dateigrenze = 4096;

Ergebnis<std::string, Lauffehler> AusDatei(const std::string& Pfad)
{
    auto Geoeffnet = Dateien::Textquelle::Oeffnen(Pfad, Dateien::Anzeigbar(Pfad));
    if (!Geoeffnet)
        return Lauffehler{Geoeffnet.Fehler().Meldung + "."};
    Geoeffnet->Hoechstens(Dateigrenze);
    std::string Text;
    while (Text.find('\n') == std::string::npos && Geoeffnet->Lesen(Text)) {
    }
    if (!Geoeffnet->Ausgang())
        return Lauffehler{Geoeffnet->Ausgang().Fehler().Meldung + "."};
    Text.resize(std::min(Text.find('\n'), Text.size()));
    return Text;
}

// The terminal's settings while the key is typed, given back also when a
// signal ends the program then: it would be left without echo.
termios Vorher{};
int Terminal = -1;
constexpr int Beendende[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction Vorherige[std::size(Beendende)]{};

void Zurueckgeben()
{
    ::tcsetattr(Terminal, TCSAFLUSH, &Vorher);
    static constexpr char Zeilenende = '\n';
    [[maybe_unused]] const auto n = ::write(Terminal, &Zeilenende, 1);
}

void BeiSignal(int Signal)
{
    Zurueckgeben();
    // The handler from before takes the signal once this one returns.
    for (std::size_t i = 0; i < std::size(Beendende); ++i)
        if (Beendende[i] == Signal)
            ::sigaction(Signal, &Vorherige[i], nullptr);
    ::raise(Signal);
}

Ergebnis<std::string, Lauffehler> VomTerminal()
{
    const Dateien::Deskriptor Geraet(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!Geraet.Gueltig())
        return Lauffehler{"Kein Terminal für --schluessel-abfragen: " + Dateien::Ursachentext(errno) + "."};
    Terminal = *Geraet;
    if (::tcgetattr(Terminal, &Vorher) != 0)
        return Lauffehler{"Kein Terminal für --schluessel-abfragen: " + Dateien::Ursachentext(errno) + "."};

    struct sigaction Handler {};
    Handler.sa_handler = BeiSignal;
    sigemptyset(&Handler.sa_mask);
    for (std::size_t i = 0; i < std::size(Beendende); ++i) {
        ::sigaction(Beendende[i], nullptr, &Vorherige[i]);
        if (Vorherige[i].sa_handler != SIG_IGN)  // an ignored signal stays ignored
            ::sigaction(Beendende[i], &Handler, nullptr);
    }
    // Stopped with echo off, the shell would get the terminal without it.
    struct sigaction Anhalten {};
    Anhalten.sa_handler = SIG_IGN;
    struct sigaction AnhaltenVorher {};
    ::sigaction(SIGTSTP, &Anhalten, &AnhaltenVorher);

    termios Verdeckt = Vorher;
    Verdeckt.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    std::string Text;
    int Ursache = 0;
    // The prompt only once nothing typed shows any more.
    if (::tcsetattr(Terminal, TCSAFLUSH, &Verdeckt) != 0) {
        Ursache = errno;
    } else {
        Dateien::AllesSchreiben(Terminal, "Schlüssel: ");
        char Zeichen = 0;
        for (;;) {
            const ssize_t n = ::read(Terminal, &Zeichen, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                Ursache = errno;
            if (n <= 0 || Zeichen == '\n')
                break;
            if (Text.size() < Dateigrenze)
                Text += Zeichen;
        }
        Zurueckgeben();
    }
    ::sigaction(SIGTSTP, &AnhaltenVorher, nullptr);
    for (std::size_t i = 0; i < std::size(Beendende); ++i)
        ::sigaction(Beendende[i], &Vorherige[i], nullptr);
    Terminal = -1;
    if (Ursache != 0)
        return Lauffehler{"Der Schlüssel kann nicht vom Terminal gelesen werden: " + Dateien::Ursachentext(Ursache) + "."};
    return Text;
}

} // namespace

Ergebnis<void, Schluesselfehler> SchluesselHolen(Optionen& o)
{
    std::string Benennung;
    if (o.Herkunft == Schluesselherkunft::Datei) {
        auto Gelesen = AusDatei(o.Schluesseldatei);
        if (!Gelesen)
            return Schluesselfehler(Gelesen.Fehler());
        o.Schluessel = std::move(*Gelesen);
        Benennung = "Die erste Zeile der Datei " + Dateien::Anzeigbar(o.Schluesseldatei);
    } else if (o.Herkunft == Schluesselherkunft::Terminal) {
        auto Gelesen = VomTerminal();
        if (!Gelesen)
            return Schluesselfehler(Gelesen.Fehler());
        o.Schluessel = std::move(*Gelesen);
        Benennung = "Der eingegebene Text";
    } else {
        return {};
    }
    if (auto Geprueft = SchluesselPruefen(*o.Schluessel, o.Utf8, Benennung); !Geprueft)
        return Schluesselfehler(Geprueft.Fehler());
    return {};
}

} // namespace Quadratschrift::Kommandozeile
