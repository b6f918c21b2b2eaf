// SPDX-License-Identifier: GPL-3.0-or-later
// The filter's help and its manual page name the same options: each option
// entry of --help ("  -a, --alphabet MODUS") against each entry of the
// manual page's sections that list options (the line after .TP): OPTIONEN,
// and the sections of the search commands and the solver.

#include "Programmlauf.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using Optionsliste = std::set<std::string>;

// Every option named in the text: a dash or two, then a letter.
void OptionenSammeln(const std::string& Text, Optionsliste& Namen)
{
    static const std::regex Option(R"((^|[^\w-])(--?[A-Za-z][A-Za-z0-9-]*))");
    for (auto i = std::sregex_iterator(Text.begin(), Text.end(), Option); i != std::sregex_iterator(); ++i)
        Namen.insert((*i)[2].str());
}

Optionsliste AusDerHilfe(const std::string& Hilfe)
{
    Optionsliste Namen;
    std::istringstream Zeilen(Hilfe);
    // "  -a, --alphabet", "  --version", or a short option alone ("  -j N").
    static const std::regex Eintrag(R"(^  ((-[A-Za-z0-9], )?--[a-z0-9][a-z0-9-]*|-[A-Za-z0-9] ))");
    for (std::string Zeile; std::getline(Zeilen, Zeile);) {
        std::smatch Treffer;
        if (std::regex_search(Zeile, Treffer, Eintrag))
            OptionenSammeln(Treffer[0].str(), Namen);
    }
    return Namen;
}

Optionsliste AusDemHandbuch(const std::string& Seite)
{
    Optionsliste Namen;
    std::istringstream Zeilen(Seite);
    bool Optionen = false;
    bool NachTP = false;
    for (std::string Zeile; std::getline(Zeilen, Zeile);) {
        if (Zeile.starts_with(".SH")) {
            Optionen = Zeile.find("OPTIONEN") != std::string::npos || Zeile.find("SCHLÜSSELSUCHE") != std::string::npos
                       || Zeile.find("KNACKEN") != std::string::npos;
            continue;
        }
        if (!Optionen)
            continue;
        if (NachTP) {
            // troff's minus signs are "\-"; fonts switch with "\fI" and "\fR".
            std::string Klar = std::regex_replace(Zeile, std::regex(R"(\\-)"), "-");
            Klar = std::regex_replace(Klar, std::regex(R"(\\f[A-Z])"), " ");
            OptionenSammeln(Klar, Namen);
        }
        NachTP = Zeile == ".TP";
    }
    return Namen;
}

std::string Liste(const Optionsliste& Namen)
{
    std::string Text;
    for (const auto& Name : Namen)
        Text += Name + " ";
    return Text;
}

} // namespace

TEST_F(Programmlauf, HilfeUndHandbuchNennenDieselbenOptionen)
{
    const auto Hilfe = Starten({"--help"});
    ASSERT_EQ(Hilfe.Code, 0);
    std::ifstream Datei(QUADRATSCHRIFT_HANDBUCH);
    ASSERT_TRUE(Datei) << QUADRATSCHRIFT_HANDBUCH;
    std::stringstream Seite;
    Seite << Datei.rdbuf();

    const Optionsliste InDerHilfe = AusDerHilfe(Hilfe.Aus);
    const Optionsliste ImHandbuch = AusDemHandbuch(Seite.str());
    // The parsing found the entries at all.
    for (const char* Bekannt : {"-a", "--alphabet", "-h", "--help", "--version"}) {
        EXPECT_TRUE(InDerHilfe.count(Bekannt)) << Bekannt << " in --help: " << Liste(InDerHilfe);
        EXPECT_TRUE(ImHandbuch.count(Bekannt)) << Bekannt << " im Handbuch: " << Liste(ImHandbuch);
    }
    Optionsliste NurHilfe, NurHandbuch;
    std::set_difference(InDerHilfe.begin(), InDerHilfe.end(), ImHandbuch.begin(), ImHandbuch.end(),
                        std::inserter(NurHilfe, NurHilfe.end()));
    std::set_difference(ImHandbuch.begin(), ImHandbuch.end(), InDerHilfe.begin(), InDerHilfe.end(),
                        std::inserter(NurHandbuch, NurHandbuch.end()));
    EXPECT_TRUE(NurHilfe.empty()) << "nur in --help: " << Liste(NurHilfe);
    EXPECT_TRUE(NurHandbuch.empty()) << "nur im Handbuch: " << Liste(NurHandbuch);
}
