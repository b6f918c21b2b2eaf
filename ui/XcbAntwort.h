// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <memory>

namespace Quadratschrift::Oberflaeche {

// A reply of libxcb, which its receiver frees with free(): held, so that no
// way out of a function leaks it.
template <class Antwort>
using XcbAntwort = std::unique_ptr<Antwort, decltype(&std::free)>;

template <class Antwort>
XcbAntwort<Antwort> XcbNehmen(Antwort* Zeiger)
{
    return XcbAntwort<Antwort>(Zeiger, &std::free);
}

} // namespace Quadratschrift::Oberflaeche
