// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Counting the page faults a benchmark causes, shown as its counter "faults" (per iteration): the memory
// a read touches for the first time, which costs far more than the decoding on some machines (see
// heap_mode.h).
#pragma once

#include <benchmark/benchmark.h>

namespace phonecheck::bench {

// Started with the benchmark's loop; Report puts the page faults since then, per iteration, into state.
class PageFaultCounter {
  public:
    PageFaultCounter();
    void Report(benchmark::State& state) const;

  private:
    long m_start;
};

}  // namespace phonecheck::bench
