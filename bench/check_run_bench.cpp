// The Directory read through the embedded spreadsheet application, and the whole check run (Cos.dat,
// Directory workbook, Tab file) over the command line's host, on the 65,536-row Directory workbook.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_inputs.h"
#include "bench/heap_settings.h"
#include "bench/min_statistic.h"
#include "bench/page_faults.h"
#include "bench/scratch_folder.h"
#include "cli/cli_host.h"
#include "platform/automation/class_registry.h"
#include "platform/spreadsheet/application.h"
#include "readers/directory.h"
#include "readers/directory_file.h"
#include "run/check_run.h"

namespace phonecheck::bench {
namespace {

void BM_ReadDirectoryFile(benchmark::State& state) {
    const PageFaultCounter faults;
    for (auto _ : state) {
        ReadDirectoryFile(BenchWorkbookPath());
        if (DirectoryCount != kWorkbookDirectoryCount) {
            state.SkipWithError("the Directory read did not find every entry");
            break;
        }
    }
    faults.Report(state);
}

void BM_RunCheck(benchmark::State& state) {
    const ScratchFolder folder;
    WriteInputFiles(folder.Path());
    cli::CliOptions options;
    options.cosFile = folder.PathOf("Cos.dat");
    options.directoryFile = BenchWorkbookPath();
    options.tabFile = folder.PathOf("Tab.txt");
    const std::string expected = std::to_string(ExpectedIllegalCount());
    const PageFaultCounter faults;
    for (auto _ : state) {
        cli::CliHost host(options);
        RunCheck(host);
        if (host.CountText() != expected) {
            state.SkipWithError(
                ("the check found " + host.CountText() + " illegal phones, not " + expected).c_str());
            break;
        }
    }
    faults.Report(state);
}

BENCHMARK(BM_ReadDirectoryFile)->Apply(InMillisecondsWithMin);
BENCHMARK(BM_RunCheck)->Apply(InMillisecondsWithMin);

// Keeps the automation apartment started while the benchmarks run.
class Apartment {
  public:
    Apartment() { automation::CoInitialize(); }
    ~Apartment() { automation::CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

}  // namespace
}  // namespace phonecheck::bench

int main(int argc, char** argv) {
    phonecheck::bench::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const phonecheck::bench::Apartment apartment;
    phonecheck::spreadsheet::RegisterSpreadsheetApplication();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
