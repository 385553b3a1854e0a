// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The 65,536-row Directory workbook as .xlsx (bench/data/bench_directory.xlsx, the .xls benchmarks'
// workbook converted by LibreOffice from the same source): the bare XML pass over its cell parts, its
// load, the Directory read through the embedded spreadsheet application and the whole check run, so that
// the .xlsx figures stand beside those of xls_read_bench and check_run_bench. Every benchmark checks
// what it read: the same sheet, the same 65,535 Directory entries and the same illegal phones as the .xls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bare_xml_pass.h"
#include "bench/bench_inputs.h"
#include "bench/check_benchmarks.h"
#include "bench/fresh_process.h"
#include "bench/heap_settings.h"
#include "bench/min_statistic.h"
#include "bench/page_faults.h"
#include "bench/ratio_reporter.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"
#include "platform/spreadsheet/workbook_file.h"

namespace phonecheck::bench {
namespace {

// The goal of the XML loaders against the bare pass (xml_read_bench).
constexpr double kLoaderGoal = 2.0;

void BM_BareXmlPassXlsx(benchmark::State& state) {
    const PageFaultCounter faults;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareXmlPass(BenchXlsxWorkbookPath(), kXlsxCellParts));
    }
    faults.Report(state);
}

void BM_LoadXlsxFile(benchmark::State& state) {
    const PageFaultCounter faults;
    for (auto _ : state) {
        const spreadsheet::Workbook workbook = spreadsheet::LoadWorkbookFile(BenchXlsxWorkbookPath());
        if (!IsCompleteBenchWorkbook(workbook)) {
            state.SkipWithError("the workbook did not load completely");
            break;
        }
    }
    faults.Report(state);
}

void BM_ReadDirectoryFileXlsx(benchmark::State& state) {
    TimeReadDirectoryFile(state, BenchXlsxWorkbookPath());
}

void BM_RunCheckXlsx(benchmark::State& state) {
    TimeRunCheck(state, BenchXlsxWorkbookPath());
}

void BM_BareXmlPassXlsxFreshProcess(benchmark::State& state) {
    TimeFreshReads(state, ReadKind::BareXmlPass, BenchXlsxWorkbookPath());
}

void BM_LoadXlsxFreshProcess(benchmark::State& state) {
    TimeFreshReads(state, ReadKind::WorkbookFile, BenchXlsxWorkbookPath());
}

BENCHMARK(BM_BareXmlPassXlsx)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_LoadXlsxFile)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_ReadDirectoryFileXlsx)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_RunCheckXlsx)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_BareXmlPassXlsxFreshProcess)->Apply(InMillisecondsWithMin)->UseManualTime();
BENCHMARK(BM_LoadXlsxFreshProcess)->Apply(InMillisecondsWithMin)->UseManualTime();

}  // namespace
}  // namespace phonecheck::bench

int main(int argc, char** argv) {
    phonecheck::bench::KeepFreedMemory();
    const phonecheck::spreadsheet::SpreadsheetSession spreadsheetSession;
    using phonecheck::bench::Column;
    using phonecheck::bench::kLoaderGoal;
    return phonecheck::bench::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_LoadXlsxFile", "BM_BareXmlPassXlsx", Column::Cpu, kLoaderGoal},
         {"BM_LoadXlsxFreshProcess", "BM_BareXmlPassXlsxFreshProcess", Column::Time, kLoaderGoal}});
}
