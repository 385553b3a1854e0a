// A console reporter that, once every benchmark has run, also prints how the CPU time of one benchmark
// compares with another's ("BM_LoadXlsFile takes 2.10x the CPU time of BM_RawStreamOfFile"), for the
// pairs it is given. CPU time rather than wall-clock time, so that other work on a shared machine weighs
// less; with repetitions it compares the medians, otherwise the single runs.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace phonecheck::bench {

struct RatioPair {
    std::string measured;  // benchmark name, as reported without arguments
    std::string baseline;
    double goal = 0;  // the largest ratio that meets the goal; 0 for none
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter(std::vector<RatioPair> pairs, OutputOptions options)
        : ConsoleReporter(options), m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // Whether every pair whose both sides ran met its goal (true before Finalize).
    bool GoalsMet() const { return m_goalsMet; }

  private:
    std::vector<RatioPair> m_pairs;
    std::map<std::string, double> m_cpuTimeNs;
    bool m_goalsMet = true;
};

}  // namespace phonecheck::bench
