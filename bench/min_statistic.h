// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The "min" statistic for repeated benchmarks: on a machine shared with other work, the fastest
// repetition is the steadiest figure of what the code itself costs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace phonecheck::bench {

inline double Fastest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// For BENCHMARK(...)->Apply: milliseconds, and the "min" statistic added to the usual ones.
inline void InMillisecondsWithMin(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
}

}  // namespace phonecheck::bench
