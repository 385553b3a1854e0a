// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Starting libgsf once per process, for the benchmarks that use it as their yardstick (the bare stream
// read of a .xls) or as a writer (the tallest .xlsx and .ods). The product itself does not use libgsf.
#pragma once

#include <gsf/gsf-utils.h>

#include <mutex>

namespace phonecheck::bench {

inline void StartGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

}  // namespace phonecheck::bench
