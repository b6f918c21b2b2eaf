// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateien/Dateiabbild.h"

#include "dateien/Dateifehler.h"
#include "dateien/Signale.h"
#include "dateien/Zwischendateien.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace Quadratschrift::Dateien {

namespace {

// The piece mapped now, and the message for it, for the signal handler.
std::atomic<const char*> AbbildAnfang{nullptr};
std::atomic<std::size_t> AbbildLaenge{0};
std::array<char, 4096> Abbildmeldung{};
std::atomic<std::size_t> AbbildmeldungLaenge{0};
std::string Meldungsvorsilbe;  // set once, before any piece is mapped

extern "C" void Busfehler(int Signal, siginfo_t* Info, void*)
{
    const char* Anfang = AbbildAnfang.load();
    const auto* Stelle = static_cast<const char*>(Info->si_addr);
    if (Anfang != nullptr && Stelle >= Anfang && Stelle < Anfang + AbbildLaenge.load()) {
        // Several threads may read the lost part at once: one tells it and
        // ends the program, the others wait for that.
        static std::atomic<bool> Gemeldet{false};
        if (Gemeldet.exchange(true))
            for (;;)
                ::pause();
        ZwischendateienEntfernen();
        const std::size_t n = AbbildmeldungLaenge.load();
        if (::write(STDERR_FILENO, Abbildmeldung.data(), n) < 0) {
            // Nothing is left to tell it to.
        }
        ::_exit(1);
    }
    SignalWeitergeben(Signal, Info);
}

} // namespace

Dateiabbild::Dateiabbild(int Kanal, std::uint64_t Stelle, std::size_t Laenge, std::string_view Anzeigename)
{
    if (Laenge == 0)
        return;
    void* Abbild = ::mmap(nullptr, Laenge, PROT_READ, MAP_PRIVATE | MAP_POPULATE, Kanal, static_cast<off_t>(Stelle));
    if (Abbild == MAP_FAILED)
        return;
    const std::string Meldung = Meldungsvorsilbe + Verkuerzt(Anzeigename).Meldung + ".\n";
    const std::size_t n = std::min(Meldung.size(), Abbildmeldung.size());
    std::memcpy(Abbildmeldung.data(), Meldung.data(), n);
    AbbildmeldungLaenge.store(n);
    Anfang = static_cast<const char*>(Abbild);
    this->Laenge = Laenge;
    AbbildLaenge.store(Laenge);
    AbbildAnfang.store(Anfang);
}

Dateiabbild::~Dateiabbild()
{
    if (Anfang == nullptr)
        return;
    AbbildAnfang.store(nullptr);
    ::munmap(const_cast<char*>(Anfang), Laenge);
}

void AbbildschutzEinrichten(std::string_view Vorsilbe)
{
    Meldungsvorsilbe = Vorsilbe;
    struct sigaction Aktion {};
    Aktion.sa_sigaction = Busfehler;
    Aktion.sa_flags = SA_SIGINFO;
    sigemptyset(&Aktion.sa_mask);
    ::sigaction(SIGBUS, &Aktion, nullptr);
}

} // namespace Quadratschrift::Dateien
