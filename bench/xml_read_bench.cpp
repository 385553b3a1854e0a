// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .xlsx and .ods loaders on the tallest sheet their formats hold (1,048,576 rows, tall_xml_workbooks.h)
// against one bare pass of libxml2's reader over the same unpacked XML. The loaders read each part once,
// streaming: the goal is at most twice the bare pass, and the memory of the cells alone (the counter
// "workbook_mb", memory in use with the loaded workbook alive), never the XML's.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/bare_xml_pass.h"
#include "bench/heap_settings.h"
#include "bench/min_statistic.h"
#include "bench/page_faults.h"
#include "bench/ratio_reporter.h"
#include "bench/tall_xml_workbooks.h"
#include "platform/spreadsheet/workbook_file.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::bench {
namespace {

constexpr double kLoaderGoal = 2.0;

struct TallFiles {
    testsupport::TempDir folder;
    std::string xlsx = folder.PathOf("tall.xlsx");
    std::string ods = folder.PathOf("tall.ods");
    std::uint64_t xlsxXmlBytes = WriteTallXlsx(xlsx);
    std::uint64_t odsXmlBytes = WriteTallOds(ods);
};

const TallFiles& Files() {
    static const TallFiles files;
    return files;
}

// The heap memory in use: small blocks and blocks mapped on their own.
double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double Mebibytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

void Load(benchmark::State& state, const std::string& path, std::uint64_t xmlBytes) {
    const PageFaultCounter faults;
    double workbookBytes = 0;
    for (auto _ : state) {
        const double before = HeapInUse();
        const spreadsheet::Workbook workbook = spreadsheet::LoadWorkbookFile(path);
        workbookBytes = HeapInUse() - before;
        if (workbook.worksheets.size() != 1 || workbook.worksheets[0].lastRow != kTallRows ||
            workbook.worksheets[0].cells.size() != kTallCells) {
            state.SkipWithError("the workbook did not load completely");
            break;
        }
    }
    faults.Report(state);
    state.counters["xml_mb"] = Mebibytes(static_cast<double>(xmlBytes));
    state.counters["workbook_mb"] = Mebibytes(workbookBytes);
}

void BM_BareXmlPassXlsx(benchmark::State& state) {
    const PageFaultCounter faults;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareXmlPass(Files().xlsx, kXlsxCellParts));
    }
    faults.Report(state);
    state.counters["xml_mb"] = Mebibytes(static_cast<double>(Files().xlsxXmlBytes));
}

void BM_LoadXlsxFile(benchmark::State& state) {
    Load(state, Files().xlsx, Files().xlsxXmlBytes);
}

void BM_BareXmlPassOds(benchmark::State& state) {
    const PageFaultCounter faults;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareXmlPass(Files().ods, {"content.xml"}));
    }
    faults.Report(state);
    state.counters["xml_mb"] = Mebibytes(static_cast<double>(Files().odsXmlBytes));
}

void BM_LoadOdsFile(benchmark::State& state) {
    Load(state, Files().ods, Files().odsXmlBytes);
}

BENCHMARK(BM_BareXmlPassXlsx)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_LoadXlsxFile)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_BareXmlPassOds)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_LoadOdsFile)->Apply(InMillisecondsWithMin);

}  // namespace
}  // namespace phonecheck::bench

int main(int argc, char** argv) {
    phonecheck::bench::KeepFreedMemory();
    using phonecheck::bench::Column;
    using phonecheck::bench::kLoaderGoal;
    return phonecheck::bench::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_LoadXlsxFile", "BM_BareXmlPassXlsx", Column::Cpu, kLoaderGoal},
         {"BM_LoadOdsFile", "BM_BareXmlPassOds", Column::Cpu, kLoaderGoal}});
}
