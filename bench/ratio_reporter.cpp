// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/ratio_reporter.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace phonecheck::bench {
namespace {

// Prints the usual console report and, after it, one line per pair comparing two benchmarks.
// ReportRuns notes the times as results arrive, and Finalize looks up both names of each pair and
// divides. Times are stored in nanoseconds, so benchmarks reported in different units can be
// compared.
double NanosecondsPerUnit(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kNanosecond:
            break;
    }
    return 1;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Single repetitions of a repeated benchmark are passed over; without a "min" aggregate it
        // leaves no time here.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        if (!run.error_occurred && (single || fastest)) {
            const double perUnit = NanosecondsPerUnit(run.time_unit);
            // The adjusted times are in the run's own unit: 2.5 ms is stored as 2.5 * 1e6 ns. The
            // key leaves out arguments, so a later run of the same function replaces an earlier
            // one.
            m_times[run.run_name.function_name] = {run.GetAdjustedCPUTime() * perUnit,
                                                   run.GetAdjustedRealTime() * perUnit};
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const RatioPair& pair : m_pairs) {
        const auto measured = m_times.find(pair.measured);
        const auto baseline = m_times.find(pair.baseline);
        // A benchmark that was filtered out or failed has no entry, and its pair is left out
        // without a message.
        if (measured == m_times.end() || baseline == m_times.end()) {
            continue;
        }
        const bool cpu = pair.column == Column::Cpu;
        const double base = cpu ? baseline->second.cpuNs : baseline->second.timeNs;
        if (base <= 0) {
            continue;
        }
        // 26 ms against a baseline of 2 ms gives 13.00x.
        const double ratio = (cpu ? measured->second.cpuNs : measured->second.timeNs) / base;
        char line[256];
        std::snprintf(line, sizeof line, "%s takes %.2fx %s (%s)", pair.measured.c_str(), ratio,
                      pair.baseline.c_str(), cpu ? "CPU" : "Time");
        GetOutputStream() << line;
        if (pair.goal > 0) {
            // The unrounded ratio is judged: 2.004 prints as 2.00x yet misses a goal of 2.0. The
            // buffer can be reused because its first text is already written out.
            std::snprintf(line, sizeof line, "; goal: at most %.1fx, %s", pair.goal,
                          ratio <= pair.goal ? "met" : "NOT met");
            GetOutputStream() << line;
        }
        GetOutputStream() << '\n';
    }
    GetOutputStream().flush();
}

int RunBenchmarksWithRatios(int argc, char** argv, std::vector<RatioPair> pairs) {
    // Initialize removes the flags it knows from argv, so what remains for the next check is
    // unknown.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const auto options = ::isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular;
    RatioReporter reporter(std::move(pairs), options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace phonecheck::bench
