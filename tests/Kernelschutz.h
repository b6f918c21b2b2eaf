// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The kernel's guards of shared folders, fs.protected_symlinks and
// fs.protected_regular, switched on for as long as a Kernelschutz lives and
// back to what they were when it ends. They hold for the whole machine, so a
// test keeps one only around the run that needs it; and one at a time, on the
// whole machine (a lock file), so that no test sets back what another one
// still needs, nor takes another's "on" for what was there before. A program
// that switches them without that lock may still switch them off in the
// middle of a run: Eingeschaltet, asked after the run, says whether the run
// counts.

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class Kernelschutz {
public:
    // Null, with the reason, where the settings can't be switched.
    static std::unique_ptr<Kernelschutz> Einschalten(std::string& Grund)
    {
        auto Schutz = std::unique_ptr<Kernelschutz>(new Kernelschutz);
        Schutz->Sperre = ::open("/tmp/quadratschrift-kernelschutz.sperre", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (Schutz->Sperre < 0 || ::flock(Schutz->Sperre, LOCK_EX) != 0) {
            Grund = "can't take the lock of the kernel's settings";
            return nullptr;
        }
        for (const char* Name : {"/proc/sys/fs/protected_symlinks", "/proc/sys/fs/protected_regular"}) {
            std::string Vorher;
            if (!(std::ifstream(Name) >> Vorher)) {
                Grund = std::string("can't read ") + Name;
                return nullptr;
            }
            if (!Setzen(Name, "1")) {
                Grund = std::string("can't switch ") + Name + " (needs root outside a container that forbids it)";
                return nullptr;  // the destructor sets back what was switched
            }
            Schutz->Bisher.emplace_back(Name, Vorher);
        }
        return Schutz;
    }
    // Whether both are on still.
    bool Eingeschaltet() const
    {
        for (const auto& Eintrag : Bisher) {
            std::string Jetzt;
            if (!(std::ifstream(Eintrag.first) >> Jetzt) || Jetzt != "1")
                return false;
        }
        return Bisher.size() == 2;
    }

    ~Kernelschutz()
    {
        for (const auto& [Name, Wert] : Bisher)
            Setzen(Name, Wert);
        if (Sperre >= 0)
            ::close(Sperre);
    }
    Kernelschutz(const Kernelschutz&) = delete;
    Kernelschutz& operator=(const Kernelschutz&) = delete;

private:
    Kernelschutz() = default;
    static bool Setzen(const std::string& Name, const std::string& Wert)
    {
        std::ofstream Datei(Name);
        Datei << Wert << '\n';
        Datei.flush();
        return Datei.good();
    }
    std::vector<std::pair<std::string, std::string>> Bisher;
    int Sperre = -1;
};
