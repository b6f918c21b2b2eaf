// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Mitrechner.h"

#include "core/Codepage.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Quadratschrift {
class Klartextzaehlung;
}

namespace Quadratschrift::Kommandozeile {

// The count of what a run leaves as it was, beside the computing: it reads
// the same bytes as the pair loop, so on a thread of its own it costs the
// run nothing but a processor that would wait otherwise; its thread starts
// with the second text handed over, so that an input of one block has none.
// With one processor only it counts on the caller's thread as the text is
// handed over. The texts are counted in the order they were handed over, as
// the run's stream reads them.
class Zaehlfaden {
public:
    explicit Zaehlfaden(Klartextzaehlung& Zaehlung);

    // Counts Text after what was handed over before, up to a zero byte in
    // it when BisNullbyte; the text ends after it when Schluss, or when
    // BisNullbyte finds a zero byte. Text must stay as it is until the next
    // call or Warten.
    void Zaehlen(std::string_view Text, bool Schluss, bool BisNullbyte = false);
    // The same for UTF-8 bytes of the file, which it converts itself
    // first, each after the ones before, so that the run's thread shares no
    // memory it writes with the count's; worth it only where the count has
    // a thread of its own (Nebenher). A fault in them ends the count there.
    void Utf8Zaehlen(std::string_view Bytes, bool Schluss, bool BisNullbyte = false);
    bool Nebenher() const { return Mehrere; }
    // Waits until everything handed over is counted.
    void Warten();
    // Whether everything handed over is counted: then Zaehlen won't wait.
    bool Frei();

private:
    void Ausfuehren(std::string_view Text, bool Schluss, bool BisNullbyte, bool AusUtf8);
    void Auftragen(std::string_view Text, bool Schluss, bool BisNullbyte, bool AusUtf8);

    Klartextzaehlung& Zaehlung_;
    // For the UTF-8 bytes: their faults are the run's to find and report,
    // and a run that stopped at one shows no count.
    Utf8Leser Leser{Utf8Leser::Bytereihenfolge::Uebergehen, Weg::Schnell, Utf8Leser::Stellen::Ohne};
    std::unique_ptr<char[]> Umgewandelt;
    bool Mehrere;           // there is a processor for the thread
    bool Begonnen = false;  // a text was handed over
    // The counting thread, where there is a processor for it; last, so
    // that it has ended before what it counts with goes.
    std::optional<Mitrechner> Faden;
};

} // namespace Quadratschrift::Kommandozeile
