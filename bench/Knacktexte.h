// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// German texts written for the solver's benchmark, in Windows-1252: notes,
// news and letters of two sentences. None of them comes from the prose the
// German statistics were made from, and none was used to set the solver's
// temperature or its confidence.

#include <array>
#include <string_view>

namespace Knacktexte {

inline constexpr std::array<std::string_view, 10> Texte = {
    "Am Montag beginnt die Renovierung der Schule. Die Klassen ziehen f\xFC" "r drei Wochen in die Turnhalle um, und der Unterricht f\xE4" "ngt eine Stunde sp\xE4" "ter an als sonst.",
    "Der B\xE4" "cker an der Ecke hat seit gestern wieder ge\xF6" "ffnet. Seine Br\xF6" "tchen sind noch genauso gut wie fr\xFC" "her, nur der Kuchen ist etwas teurer geworden.",
    "Nach dem Gewitter lagen \xFC" "berall \xC4" "ste auf der Stra\xDF" "e. Die Feuerwehr war die ganze Nacht unterwegs und hat die Keller in der Altstadt leer gepumpt.",
    "Mein Bruder will im Herbst nach Kanada reisen, um dort ein Jahr lang auf einer Farm zu arbeiten. Unsere Eltern sind davon nicht begeistert.",
    "Die Bibliothek sucht freiwillige Helfer, die am Samstag beim Umzug der alten B\xFC" "cher in das neue Geb\xE4" "ude am Marktplatz mit anpacken k\xF6" "nnen.",
    "Wir haben lange \xFC" "berlegt, welches Auto wir kaufen sollen. Am Ende haben wir uns f\xFC" "r das kleinere entschieden, weil es weniger Benzin verbraucht.",
    "Heute Morgen stand ein Reh mitten auf dem Feldweg und schaute mich an. Erst als der Hund bellte, sprang es mit einem Satz in den Wald zur\xFC" "ck.",
    "Der Chor probt jeden Mittwoch im Gemeindehaus. Neue Stimmen sind herzlich willkommen, besonders M\xE4" "nner, denn die Ten\xF6" "re werden langsam knapp.",
    "Ich habe deinen Schirm im Zug vergessen und es tut mir sehr leid. Am Bahnhof sagte man mir, ich solle morgen noch einmal beim Fundb\xFC" "ro fragen.",
    "Zum Geburtstag w\xFC" "nscht sich die kleine Anna ein Fahrrad mit einer Klingel und einem Korb, damit sie ihre Puppe zum Spielplatz mitnehmen kann.",
};

} // namespace Knacktexte
