// SPDX-License-Identifier: GPL-3.0-or-later
// The key given without showing it: in a file, in the environment, or typed
// on a terminal without echo. Each gives what -s gives, and the arguments
// that every user sees in the list of processes hold no key.

#include "Programmlauf.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Schluesselwege = Programmlauf;

constexpr const char* Schluessel = "0x5EC12E7";
constexpr std::string_view Text = "TREFFEN UM ZWOELF AM ALTEN TURM\nHallo Welt\n";

// The arguments of a running process as ps shows them.
std::string Befehlszeile(pid_t Prozess)
{
    std::ifstream Datei("/proc/" + std::to_string(Prozess) + "/cmdline", std::ios::binary);
    return {std::istreambuf_iterator<char>(Datei), std::istreambuf_iterator<char>()};
}

TEST_F(Schluesselwege, DateiUndUmgebungWieMinusS)
{
    const auto Mit = Starten({"-a", "erweitert", "-s", Schluessel}, Text);
    ASSERT_EQ(Mit.Code, 0) << Mit.Fehler;

    // The first line only, whatever its line end and whatever follows.
    for (const std::string& Inhalt : {std::string(Schluessel), std::string(Schluessel) + "\n",
                                     std::string(Schluessel) + "\r\nzweite Zeile\n", "  " + std::string(Schluessel) + "\r"}) {
        Schreiben("schluessel.txt", Inhalt);
        const auto r = Starten({"-a", "erweitert", "--schluesseldatei", Pfad("schluessel.txt")}, Text);
        EXPECT_EQ(r.Code, 0) << r.Fehler;
        EXPECT_EQ(r.Aus, Mit.Aus) << Inhalt;
    }
    ASSERT_EQ(::setenv("QUADRATSCHRIFT_SCHLUESSEL", Schluessel, 1), 0);
    const auto Umgebung = Starten({"-a", "erweitert"}, Text);
    // The line wins over the environment; the standard matrix and the search
    // take no key from it.
    const auto Vorrang = Starten({"-a", "erweitert", "-s", "17"}, Text);
    const auto Matrix = Starten({}, Text);
    // Set but empty, as an unset shell variable gives it: no key.
    ASSERT_EQ(::setenv("QUADRATSCHRIFT_SCHLUESSEL", "", 1), 0);
    const auto Leer = Starten({"-a", "erweitert"}, Text);
    ::unsetenv("QUADRATSCHRIFT_SCHLUESSEL");
    EXPECT_EQ(Leer.Code, 2);
    EXPECT_NE(Leer.Fehler.find("braucht einen Schlüssel"), std::string::npos) << Leer.Fehler;
    EXPECT_EQ(Umgebung.Code, 0) << Umgebung.Fehler;
    EXPECT_EQ(Umgebung.Aus, Mit.Aus);
    EXPECT_EQ(Vorrang.Aus, Starten({"-a", "erweitert", "-s", "17"}, Text).Aus);
    EXPECT_EQ(Matrix.Code, 0) << Matrix.Fehler;
    EXPECT_EQ(Matrix.Aus, Starten({}, Text).Aus);

    // A text that is no key is named by where it came from, never shown.
    Schreiben("falsch.txt", "geheim\n");
    const auto Falsch = Starten({"-a", "erweitert", "--schluesseldatei", Pfad("falsch.txt")}, Text);
    EXPECT_EQ(Falsch.Code, 2);
    EXPECT_TRUE(Falsch.Fehler.starts_with(Vorsilbe + "Die erste Zeile der Datei " + Pfad("falsch.txt")
                                          + " ist kein Schlüssel: erlaubt sind"))
        << Falsch.Fehler;
    ASSERT_EQ(::setenv("QUADRATSCHRIFT_SCHLUESSEL", "geheim", 1), 0);
    const auto Umgebungsfehler = Starten({"-t", "-a", "standardalphabet"});
    ::unsetenv("QUADRATSCHRIFT_SCHLUESSEL");
    EXPECT_EQ(Umgebungsfehler.Code, 2);
    EXPECT_TRUE(Umgebungsfehler.Fehler.starts_with(Vorsilbe + "Der Wert von QUADRATSCHRIFT_SCHLUESSEL ist kein Schlüssel"))
        << Umgebungsfehler.Fehler;
    for (const auto* r : {&Falsch, &Umgebungsfehler})
        EXPECT_EQ(r->Fehler.find("geheim"), std::string::npos) << r->Fehler;

    // Empty, or longer than the prompt takes.
    Schreiben("leer.txt", "\nzweite Zeile\n");
    EXPECT_NE(Starten({"-t", "-a", "erweitert", "--schluesseldatei", Pfad("leer.txt")}).Fehler.find("ist kein Schlüssel"),
              std::string::npos);
    Schreiben("lang.txt", std::string(5000, ' ') + "1\n");
    EXPECT_NE(Starten({"-t", "-a", "erweitert", "--schluesseldatei", Pfad("lang.txt")}).Fehler.find("länger als 255"),
              std::string::npos);
}

// While the filter waits for its text, the list of processes shows no key.
TEST_F(Schluesselwege, KeinSchluesselInDerProzessliste)
{
    Schreiben("schluessel.txt", std::string(Schluessel) + "\n");
    ASSERT_EQ(::setenv("QUADRATSCHRIFT_SCHLUESSEL", Schluessel, 1), 0);
    const std::vector<std::vector<std::string>> Aufrufe = {
        {Programm(), "-a", "erweitert", "--schluesseldatei", Pfad("schluessel.txt"), "-", Pfad("aus.txt")},
        {Programm(), "-a", "erweitert", "-", Pfad("aus.txt")},
    };
    for (const auto& Aufruf : Aufrufe) {
        auto Hintergrund = ImHintergrund(Aufruf, "TREFFEN\n");
        ASSERT_TRUE(WartenAufOffeneDatei(Hintergrund, Ordner));
        const std::string Zeile = Befehlszeile(Hintergrund.Kind);
        EXPECT_NE(Zeile.find("erweitert"), std::string::npos) << Zeile;
        EXPECT_EQ(Zeile.find("5EC12E7"), std::string::npos) << Zeile;
        EXPECT_EQ(Abwarten(Hintergrund).Code, 0);
    }
    ::unsetenv("QUADRATSCHRIFT_SCHLUESSEL");
}

// A pseudo-terminal that the filter has as its controlling terminal, its
// standard input a pipe with the text and its output in files.
class Terminallauf {
public:
    Terminallauf(const std::vector<std::string>& Befehl, std::string_view Eingabe, const std::string& Aus,
                 const std::string& Fehler)
    {
        Haupt = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (Haupt < 0 || ::grantpt(Haupt) != 0 || ::unlockpt(Haupt) != 0)
            return;
        const std::string Neben = ::ptsname(Haupt);
        // Held open here too, so that the terminal doesn't hang up before
        // the filter has opened it.
        NebenHier = ::open(Neben.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        int Rohr[2];
        if (::pipe2(Rohr, O_CLOEXEC) != 0)
            return;
        std::vector<char*> Zeiger;
        Zeiger.reserve(Befehl.size() + 1);
        for (const auto& Teil : Befehl)
            Zeiger.push_back(const_cast<char*>(Teil.c_str()));
        Zeiger.push_back(nullptr);
        Kind = ::fork();
        if (Kind == 0) {
            // A session of its own, whose first terminal opened is its own.
            ::setsid();
            const int Terminal = ::open(Neben.c_str(), O_RDWR);
            const int Ausgabe = ::open(Aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int Meldungen = ::open(Fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (Terminal < 0 || Ausgabe < 0 || Meldungen < 0 || ::dup2(Rohr[0], 0) < 0 || ::dup2(Ausgabe, 1) < 0
                || ::dup2(Meldungen, 2) < 0)
                ::_exit(126);
            ::close(Terminal);
            ::execv(Zeiger[0], Zeiger.data());
            ::_exit(127);
        }
        ::close(Rohr[0]);
        [[maybe_unused]] const auto n = ::write(Rohr[1], Eingabe.data(), Eingabe.size());
        ::close(Rohr[1]);
    }
    ~Terminallauf()
    {
        if (Kind > 0)
            Ende();
        if (Haupt >= 0)
            ::close(Haupt);
        if (NebenHier >= 0)
            ::close(NebenHier);
    }
    Terminallauf(const Terminallauf&) = delete;
    Terminallauf& operator=(const Terminallauf&) = delete;

    // What the terminal shows, until it shows Bis or 20 seconds pass.
    std::string Lesen(std::string_view Bis)
    {
        while (Gezeigt.find(Bis) == std::string::npos) {
            pollfd Warten{Haupt, POLLIN, 0};
            if (::poll(&Warten, 1, 20'000) != 1)
                break;
            char Puffer[256];
            const ssize_t n = ::read(Haupt, Puffer, sizeof Puffer);
            if (n <= 0)
                break;
            Gezeigt.append(Puffer, static_cast<std::size_t>(n));
        }
        return Gezeigt;
    }
    // Typed on the keyboard.
    void Tippen(std::string_view Zeichen) const
    {
        [[maybe_unused]] const auto n = ::write(Haupt, Zeichen.data(), Zeichen.size());
    }
    bool Echo() const
    {
        termios Einstellung{};
        return ::tcgetattr(Haupt, &Einstellung) == 0 && (Einstellung.c_lflag & ECHO) != 0;
    }
    int Ende()
    {
        int Status = 0;
        if (::waitpid(std::exchange(Kind, -1), &Status, 0) < 0)
            return -1;
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    }

    pid_t Kind = -1;

private:
    int Haupt = -1;
    int NebenHier = -1;
    std::string Gezeigt;
};

TEST_F(Schluesselwege, AbfrageAmTerminalOhneEcho)
{
    const auto Mit = Starten({"-a", "erweitert", "-s", Schluessel}, Text);
    ASSERT_EQ(Mit.Code, 0) << Mit.Fehler;

    Terminallauf t({Programm(), "-a", "erweitert", "--schluessel-abfragen"}, Text, Pfad("aus.txt"), Pfad("fehler.txt"));
    ASSERT_GT(t.Kind, 0);
    ASSERT_NE(t.Lesen("Schlüssel: ").find("Schlüssel: "), std::string::npos);
    EXPECT_FALSE(t.Echo());
    EXPECT_EQ(Befehlszeile(t.Kind).find("5EC12E7"), std::string::npos);
    t.Tippen(std::string(Schluessel) + "\n");
    EXPECT_EQ(t.Ende(), 0) << Lesen("fehler.txt");
    // Only the line end after the prompt: the key was never shown.
    const std::string Gezeigt = t.Lesen("\n");
    EXPECT_EQ(Gezeigt.find("5EC12E7"), std::string::npos) << Gezeigt;
    EXPECT_TRUE(t.Echo());
    EXPECT_EQ(Lesen("aus.txt"), Mit.Aus);
    EXPECT_EQ(Lesen("fehler.txt"), "");
}

TEST_F(Schluesselwege, AbfrageAbgebrochenOderOhneTerminal)
{
    // Ctrl+C at the prompt ends the filter by SIGINT, and the terminal has
    // its echo back.
    {
        Terminallauf t({Programm(), "-a", "erweitert", "--schluessel-abfragen", "-", Pfad("aus.txt")}, Text,
                       Pfad("nichts.txt"), Pfad("fehler.txt"));
        ASSERT_GT(t.Kind, 0);
        t.Lesen("Schlüssel: ");
        t.Tippen("0x5E\x03");
        EXPECT_EQ(t.Ende(), 128 + SIGINT);
        EXPECT_TRUE(t.Echo());
        EXPECT_EQ(Inhalt(), (std::vector<std::string>{"fehler.txt", "nichts.txt"}));
    }
    // A typed text that is no key is a wrong call; it is not repeated.
    {
        Terminallauf t({Programm(), "-a", "erweitert", "--schluessel-abfragen"}, Text, Pfad("aus.txt"),
                       Pfad("fehler.txt"));
        ASSERT_GT(t.Kind, 0);
        t.Lesen("Schlüssel: ");
        t.Tippen("geheim\n");
        EXPECT_EQ(t.Ende(), 2);
        EXPECT_TRUE(Lesen("fehler.txt").starts_with(Vorsilbe + "Der eingegebene Text ist kein Schlüssel")) << Lesen("fehler.txt");
        EXPECT_EQ(Lesen("aus.txt"), "");
    }
    // No terminal: the filter says so and reads nothing.
    const auto r = Ausfuehren({"/usr/bin/setsid", "-w", Programm(), "-a", "erweitert", "--schluessel-abfragen"}, Text);
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Fehler.starts_with(Vorsilbe + "Kein Terminal für --schluessel-abfragen: ")) << r.Fehler;
    EXPECT_EQ(r.Aus, "");
}

} // namespace
