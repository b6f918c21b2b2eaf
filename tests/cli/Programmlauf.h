// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

// What each of the program's messages begins with.
inline const std::string Vorsilbe = "quadratschrift-cli: ";

// A text of at least Bytes bytes, in lines of capitals.
std::string Grosser(std::size_t Bytes);

// Starts quadratschrift-cli as a user would, with its own working folder.
struct Lauf {
    int Code = -1;  // exit code, or 128 + signal
    std::string Aus;
    std::string Fehler;
};

enum class Standardausgabe {
    Auffangen,          // into a file the test reads
    GeschlossenesRohr,  // a pipe whose reader is gone
    VollesGeraet,       // /dev/full
};

class Programmlauf : public ::testing::Test {
public:
    // The binary, in a place that every user may read and run.
    static std::string Programm();

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with the arguments and the bytes on standard input.
    Lauf Starten(const std::vector<std::string>& Argumente, std::string_view Eingabe = {},
                 Standardausgabe Wohin = Standardausgabe::Auffangen);
    // Runs any command line, the first element a full path.
    Lauf Ausfuehren(const std::vector<std::string>& Befehl, std::string_view Eingabe = {},
                    Standardausgabe Wohin = Standardausgabe::Auffangen);

    // A run whose standard input is a pipe that the test keeps open, so
    // that the program waits for more: started with the bytes of Anfang,
    // then waited for. Its output is caught as Starten catches it.
    struct Hintergrundlauf {
        pid_t Kind = -1;
        int Eingabe = -1;  // the pipe's writing end
    };
    Hintergrundlauf ImHintergrund(const std::vector<std::string>& Befehl, std::string_view Anfang);
    // Waits until the program holds a file under Wo open (its output, once
    // it has opened it); false when it ends or 20 seconds pass first.
    static bool WartenAufOffeneDatei(const Hintergrundlauf& Hintergrund, const std::filesystem::path& Wo);
    // Closes the input when asked, then waits for the end, 20 seconds at most.
    Lauf Abwarten(Hintergrundlauf& Hintergrund, bool EingabeSchliessen = true);

    // A path in the test's working folder, which everyone may write.
    std::string Pfad(std::string_view Name) const { return (Ordner / Name).string(); }
    void Schreiben(std::string_view Name, std::string_view Bytes) const;
    std::string Lesen(std::string_view Name) const;
    // The names in the working folder, or in a folder in it, sorted.
    std::vector<std::string> Inhalt(std::string_view Unterordner = {}) const;

    std::filesystem::path Ordner;

private:
    std::filesystem::path Auffang;  // where stdin, stdout and stderr of a run live
};
