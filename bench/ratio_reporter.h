// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A console reporter that, once every benchmark has run, also prints how the time of one benchmark
// compares with another's ("BM_LoadXlsFile takes 13.0x BM_RawStreamOfFile"), for the pairs it is given.
// With repetitions it compares the "min" aggregates (min_statistic.h), otherwise the single runs.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace phonecheck::bench {

// Which column a pair compares.
enum class Column {
    Cpu,   // the CPU time, on which other work on a shared machine weighs less
    Time,  // the time column: wall-clock time, or the time a benchmark measured itself (UseManualTime)
};

struct RatioPair {
    std::string measured;  // benchmark name, as reported without arguments
    std::string baseline;
    Column column = Column::Cpu;
    double goal = 0;  // the largest ratio that meets the goal; 0 for none
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter(std::vector<RatioPair> pairs, OutputOptions options)
        : ConsoleReporter(options), m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

  private:
    struct Times {
        double cpuNs = 0;
        double timeNs = 0;
    };

    std::vector<RatioPair> m_pairs;
    std::map<std::string, Times> m_times;
};

// The main of a benchmark executable: takes Google Benchmark's flags from the command line, runs the
// benchmarks they select with a RatioReporter for pairs (colours only on a terminal) and gives the exit
// status, 1 for a flag it does not know.
int RunBenchmarksWithRatios(int argc, char** argv, std::vector<RatioPair> pairs);

}  // namespace phonecheck::bench
