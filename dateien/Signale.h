#pragma once

#include <csignal>

namespace Quadratschrift::Dateien {

// For the filter. Every catchable signal that ends the program first removes a
// temporary file that has a name, then ends the program by that same signal;
// a signal that the caller ignored stays ignored. SIGXFSZ is ignored, so that
// a file-size limit is a write error like a full disk.
void SignaleEinrichten();

// Ends the program quietly, as a closed pipe ends it.
[[noreturn]] void AmRohrbruchEnden();

// Holds back the signals that end the program for as long as it lasts: an
// overwrite of old content that stops half-way would leave neither text.
class Signalsperre {
public:
    Signalsperre();
    ~Signalsperre();
    Signalsperre(const Signalsperre&) = delete;
    Signalsperre& operator=(const Signalsperre&) = delete;

private:
    sigset_t Vorher{};
};

} // namespace Quadratschrift::Dateien
