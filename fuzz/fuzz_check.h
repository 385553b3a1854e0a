// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The one way a fuzz target reports a broken rule of the code it feeds: the rule is printed and the
// process aborts, which libFuzzer records as a crash with the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace phonecheck::fuzz {

// Aborts with "rule broken: <rule>" on standard error when holds is false.
inline void Check(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "rule broken: %s\n", rule);
        std::abort();
    }
}

}  // namespace phonecheck::fuzz
