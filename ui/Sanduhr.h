// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace Quadratschrift::Oberflaeche {

// The busy cursor for as long as a command works on a text, which may take
// seconds for one of many megabytes; back to normal however the command ends,
// before its error report is shown.
class TSanduhr {
public:
    TSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSanduhr() { QApplication::restoreOverrideCursor(); }
    TSanduhr(const TSanduhr&) = delete;
    TSanduhr& operator=(const TSanduhr&) = delete;
};

} // namespace Quadratschrift::Oberflaeche
