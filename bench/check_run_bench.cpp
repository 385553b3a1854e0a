// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory read through the embedded spreadsheet application, and the whole check run (Cos.dat,
// Directory workbook, Tab file) over the command line's host, on the 65,536-row Directory workbook.
#include <benchmark/benchmark.h>

#include "bench/bench_inputs.h"
#include "bench/check_benchmarks.h"
#include "bench/heap_settings.h"
#include "bench/min_statistic.h"
#include "bench/ratio_reporter.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"

namespace phonecheck::bench {
namespace {

void BM_ReadDirectoryFile(benchmark::State& state) {
    TimeReadDirectoryFile(state, BenchWorkbookPath());
}

void BM_RunCheck(benchmark::State& state) {
    TimeRunCheck(state, BenchWorkbookPath());
}

BENCHMARK(BM_ReadDirectoryFile)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_RunCheck)->Apply(InMillisecondsWithMin);

}  // namespace
}  // namespace phonecheck::bench

int main(int argc, char** argv) {
    phonecheck::bench::KeepFreedMemory();
    const phonecheck::spreadsheet::SpreadsheetSession spreadsheetSession;
    return phonecheck::bench::RunBenchmarksWithRatios(argc, argv, {});
}
