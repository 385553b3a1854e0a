// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .xls loader against the bare libgsf read of the workbook stream, on the 65,536-row Directory
// workbook. The goal: reading through the loader takes at most three times the bare stream read. The
// container step and the record decoding are also timed alone, to show where the loader's time goes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_inputs.h"
#include "bench/fresh_process.h"
#include "bench/heap_settings.h"
#include "bench/min_statistic.h"
#include "bench/page_faults.h"
#include "bench/ratio_reporter.h"
#include "bench/raw_stream_read.h"
#include "common/whole_file.h"
#include "platform/spreadsheet/xls/biff_decoder.h"
#include "platform/spreadsheet/xls/compound_file.h"
#include "platform/spreadsheet/xls/xls_loader.h"

namespace phonecheck::bench {
namespace {

constexpr double kLoaderGoal = 3.0;

// Skips the benchmark when the sheet read is not the whole workbook: timing a loader that reads the
// wrong thing would be meaningless.
bool LoadedCompletely(benchmark::State& state, const spreadsheet::Workbook& workbook) {
    if (workbook.worksheets.size() != 1 || workbook.worksheets.front().lastRow != kWorkbookRows ||
        workbook.worksheets.front().cells.size() != kWorkbookCells) {
        state.SkipWithError("the workbook did not load completely");
        return false;
    }
    return true;
}

void BM_RawStreamOfFile(benchmark::State& state) {
    // The yardstick must read the very stream the loader decodes.
    if (RawWorkbookStreamOfFile(BenchWorkbookPath()) !=
        spreadsheet::xls::ViewOf(spreadsheet::xls::ReadWorkbookStream(
            ReadWholeFile(BenchWorkbookPath(), StreamInputs::Refused)))) {
        state.SkipWithError("the bare read and the loader's container step disagree");
        return;
    }
    const PageFaultCounter faults;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RawWorkbookStreamOfFile(BenchWorkbookPath()));
    }
    faults.Report(state);
}

void BM_LoadXlsFile(benchmark::State& state) {
    const PageFaultCounter faults;
    for (auto _ : state) {
        const spreadsheet::Workbook workbook = spreadsheet::LoadXlsFile(BenchWorkbookPath());
        if (!LoadedCompletely(state, workbook)) {
            break;
        }
    }
    faults.Report(state);
}

void BM_RawStreamOfBytes(benchmark::State& state) {
    const std::string bytes = ReadWholeFile(BenchWorkbookPath(), StreamInputs::Refused);
    const PageFaultCounter faults;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RawWorkbookStreamOfBytes(bytes));
    }
    faults.Report(state);
}

void BM_LoadXlsBytes(benchmark::State& state) {
    const std::string bytes = ReadWholeFile(BenchWorkbookPath(), StreamInputs::Refused);
    const PageFaultCounter faults;
    for (auto _ : state) {
        const spreadsheet::Workbook workbook = spreadsheet::LoadXlsBytes(bytes);
        if (!LoadedCompletely(state, workbook)) {
            break;
        }
    }
    faults.Report(state);
}

// The loader's own container step alone (its checks, then libgsf): bytes in, workbook stream out.
void BM_LoaderContainerStep(benchmark::State& state) {
    const std::string bytes = ReadWholeFile(BenchWorkbookPath(), StreamInputs::Refused);
    const PageFaultCounter faults;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spreadsheet::xls::ReadWorkbookStream(bytes));
    }
    faults.Report(state);
}

// The record decoding alone: workbook stream in, Workbook out.
void BM_DecodeBiffStream(benchmark::State& state) {
    const std::string stream(spreadsheet::xls::ViewOf(
        spreadsheet::xls::ReadWorkbookStream(ReadWholeFile(BenchWorkbookPath(), StreamInputs::Refused))));
    const PageFaultCounter faults;
    for (auto _ : state) {
        const spreadsheet::Workbook workbook = spreadsheet::xls::DecodeBiffStream(stream);
        if (!LoadedCompletely(state, workbook)) {
            break;
        }
    }
    faults.Report(state);
}

// One read in a process of its own: the time column is the CPU time of the read there (user and
// system), which includes touching every block it allocates for the first time.
void ReadFresh(benchmark::State& state, ReadKind kind) {
    double faults = 0;
    for (auto _ : state) {
        const FreshRead read = ReadInFreshProcess(kind, BenchWorkbookPath());
        state.SetIterationTime(read.cpuSeconds);
        faults += read.faults;
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

void BM_RawStreamFreshProcess(benchmark::State& state) {
    ReadFresh(state, ReadKind::RawStream);
}

void BM_LoadXlsFreshProcess(benchmark::State& state) {
    ReadFresh(state, ReadKind::Loader);
}

BENCHMARK(BM_RawStreamOfFile)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_LoadXlsFile)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_RawStreamOfBytes)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_LoadXlsBytes)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_LoaderContainerStep)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_DecodeBiffStream)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_RawStreamFreshProcess)->Apply(InMillisecondsWithMin)->UseManualTime();
BENCHMARK(BM_LoadXlsFreshProcess)->Apply(InMillisecondsWithMin)->UseManualTime();

}  // namespace
}  // namespace phonecheck::bench

int main(int argc, char** argv) {
    phonecheck::bench::KeepFreedMemory();
    using phonecheck::bench::Column;
    using phonecheck::bench::kLoaderGoal;
    return phonecheck::bench::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_LoadXlsFile", "BM_RawStreamOfFile", Column::Cpu, kLoaderGoal},
         // From memory the raw read is one copy of the stream: shown, but not what the goal compares.
         {"BM_LoadXlsBytes", "BM_RawStreamOfBytes", Column::Cpu, 0},
         {"BM_LoaderContainerStep", "BM_RawStreamOfBytes", Column::Cpu, 0},
         {"BM_LoadXlsFreshProcess", "BM_RawStreamFreshProcess", Column::Time, kLoaderGoal}});
}
