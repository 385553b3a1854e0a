#include "bench/ratio_reporter.h"

#include <cstdio>
#include <ostream>

namespace phonecheck::bench {
namespace {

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
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!run.error_occurred && (single || median)) {
            m_cpuTimeNs[run.run_name.function_name] =
                run.GetAdjustedRealTime() * NanosecondsPerUnit(run.time_unit);
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const RatioPair& pair : m_pairs) {
        const auto measured = m_cpuTimeNs.find(pair.measured);
        const auto baseline = m_cpuTimeNs.find(pair.baseline);
        if (measured == m_cpuTimeNs.end() || baseline == m_cpuTimeNs.end() || baseline->second <= 0) {
            continue;
        }
        const double ratio = measured->second / baseline->second;
        std::string verdict;
        if (pair.goal > 0) {
            const bool met = ratio <= pair.goal;
            m_goalsMet = m_goalsMet && met;
            char goal[64];
            std::snprintf(goal, sizeof goal, " (goal: at most %.1fx, %s)", pair.goal,
                          met ? "met" : "NOT met");
            verdict = goal;
        }
        char line[256];
        std::snprintf(line, sizeof line, "%s takes %.2fx the CPU time of %s", pair.measured.c_str(), ratio,
                      pair.baseline.c_str());
        GetOutputStream() << line << verdict << '\n';
    }
    GetOutputStream().flush();
}

}  // namespace phonecheck::bench
