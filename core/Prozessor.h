// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place that decides which processor's fast paths are built: those
// of x86-64, where SSE2 is always there and SSSE3 is asked for at run time.
// Everywhere else the plain code runs alone.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUADRATSCHRIFT_X86_64 1
#else
#define QUADRATSCHRIFT_X86_64 0
#endif

namespace Quadratschrift {

// Which way a function with a fast path takes: the fast one where the
// processor has it, or the plain one beside it, which gives the same result
// and which the tests hold the fast one against.
enum class Weg { Schnell, Schlicht };

} // namespace Quadratschrift
