#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

    // A path in the test's working folder, which everyone may write.
    std::string Pfad(std::string_view Name) const { return (Ordner / Name).string(); }
    void Schreiben(std::string_view Name, std::string_view Bytes) const;
    std::string Lesen(std::string_view Name) const;
    // The names in the working folder, sorted.
    std::vector<std::string> Inhalt() const;

    std::filesystem::path Ordner;

private:
    std::filesystem::path Auffang;  // where stdin, stdout and stderr of a run live
};
