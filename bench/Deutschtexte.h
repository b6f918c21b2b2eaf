// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// German texts written for the key search's benchmark and tests, in
// Windows-1252: letters, notes and reports of one or two sentences, with
// dates, times and marks as such texts have them. None of them comes from
// the prose the German statistics were made from.

#include <array>
#include <string_view>

namespace Deutschtexte {

inline constexpr std::array<std::string_view, 12> Texte = {
    "Gestern Abend kam der Brief von Tante Gerda an. Sie schreibt, dass sie im Mai f\xFCr zwei Wochen zu uns kommen m\xF6" "chte, wenn es recht ist.",
    "Der Zug nach Hamburg f\xE4hrt um 7.45 Uhr ab Gleis 3. Bitte sei p\xFCnktlich, denn die n\xE4" "chste Verbindung geht erst am Nachmittag.",
    "Im Garten bl\xFChen schon die ersten Tulpen, und die Kinder haben heute zum ersten Mal wieder drau\xDF" "en gespielt, bis es dunkel wurde.",
    "Die Sitzung des Vereins findet am Donnerstag im kleinen Saal statt. Wir sprechen \xFC" "ber den Haushalt und die Feier zum Jubil\xE4um.",
    "Lieber Paul, vielen Dank f\xFCr das sch\xF6ne Buch! Ich habe es in einer Nacht gelesen und konnte kaum aufh\xF6ren, so spannend war es.",
    "Nach dem langen Winter war der See endlich wieder offen. Der alte Fischer zog sein Boot ans Ufer und flickte geduldig die Netze.",
    "Bitte vergiss nicht, Milch, Brot und Eier zu kaufen. Der Schl\xFCssel liegt wie immer unter dem Blumentopf neben der Haust\xFCr.",
    "Die Wanderung f\xFChrte uns \xFC" "ber drei P\xE4sse. Oben lag noch Schnee, und am Abend sa\xDF" "en wir m\xFC" "de, aber gl\xFC" "cklich in der H\xFCtte.",
    "Unser Treffen ist am 12. Juni um 18 Uhr vor dem Rathaus. Wer sp\xE4ter kommt, findet uns danach im Gasthaus zur Linde.",
    "Seit Wochen regnet es fast jeden Tag. Die Bauern sorgen sich um die Ernte, und der Fluss ist schon \xFC" "ber die Wiesen getreten.",
    "Meine Gro\xDFmutter erz\xE4hlte oft von ihrer Kindheit auf dem Land, von den Pferden, dem Heu und den langen Abenden am Ofen.",
    "Das Museum zeigt in diesem Sommer Bilder aus drei Jahrhunderten. Der Eintritt ist f\xFCr Sch\xFCler frei, sonntags auch f\xFCr alle anderen.",
};

} // namespace Deutschtexte
