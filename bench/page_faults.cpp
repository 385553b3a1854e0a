// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/page_faults.h"

#include <sys/resource.h>

namespace phonecheck::bench {
namespace {

// Adds the minor and major page faults of the whole process so far; a counter stores that total
// when built, and Report subtracts it from the new total, leaving the faults caused in between.
long FaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

}  // namespace

PageFaultCounter::PageFaultCounter() : m_start(FaultsSoFar()) {}

void PageFaultCounter::Report(benchmark::State& state) const {
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(FaultsSoFar() - m_start), benchmark::Counter::kAvgIterations);
}

}  // namespace phonecheck::bench
