// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/check_benchmarks.h"

#include "bench/bench_inputs.h"
#include "bench/page_faults.h"
#include "cli/cli_host.h"
#include "readers/directory_file.h"
#include "run/check_run.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::bench {

// Both bodies do one complete operation per iteration and compare its result with a known count
// inside the loop, so a wrong result ends in an error and not in a time. The CheckState is made
// once and serves every iteration, and the page fault counter starts just before the loop and
// reports after it.
void TimeReadDirectoryFile(benchmark::State& state, const std::string& path) {
    const PageFaultCounter faults;
    CheckState check;
    for (auto _ : state) {
        ReadDirectoryFile(path, StreamInputs::Refused, check);
        if (check.DirectoryCount != kWorkbookDirectoryCount) {
            state.SkipWithError(("the Directory read found " + std::to_string(check.DirectoryCount) +
                                 " entries, not " + std::to_string(kWorkbookDirectoryCount))
                                    .c_str());
            break;
        }
    }
    faults.Report(state);
}

void TimeRunCheck(benchmark::State& state, const std::string& path) {
    const testsupport::TempDir folder;
    // The input files and the expected count are made before the counter and the loop start, so
    // neither weighs on the figures.
    WriteInputFiles(folder.Path());
    cli::CliOptions options;
    options.cosFile = folder.PathOf("Cos.dat");
    options.directoryFile = path;
    options.tabFile = folder.PathOf("Tab.txt");
    const std::string expected = std::to_string(ExpectedIllegalCount());
    const PageFaultCounter faults;
    CheckState check;
    for (auto _ : state) {
        cli::CliHost host(options, InputOptions{});
        RunCheck(host, check);
        if (host.CountText() != expected) {
            state.SkipWithError(
                ("the check found " + host.CountText() + " illegal phones, not " + expected).c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    faults.Report(state);
}

}  // namespace phonecheck::bench
