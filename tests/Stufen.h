// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tiers of the fast paths for the tests' tables: each table runs on
// every tier, a tier the processor lacks is skipped with the reason, and
// the tiers above the plain one are held against it.

#include "core/Prozessor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Quadratschrift {

inline void PrintTo(Weg w, std::ostream* os) { *os << Wegname(w); }

// A test's name for its tier.
inline std::string Stufenname(const testing::TestParamInfo<Weg>& Info) { return std::string(Wegname(Info.param)); }

// A suite over every tier: on a tier the processor lacks, its tests are skipped.
class StufenTest : public testing::TestWithParam<Weg> {
protected:
    void SetUp() override
    {
        if (!Hat(GetParam()))
            GTEST_SKIP() << "the processor lacks " << Wegname(GetParam()) << " (it has up to "
                         << Wegname(Stufe(Weg::Schnell)) << ")";
    }
};

} // namespace Quadratschrift

// Runs a suite derived from StufenTest on every tier.
#define QUADRATSCHRIFT_AUF_JEDER_STUFE(Name, Suite) \
    INSTANTIATE_TEST_SUITE_P(Name, Suite, testing::ValuesIn(::Quadratschrift::Stufen), ::Quadratschrift::Stufenname)
