// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// xls_read_once raw|loader|xml|workbook PATH: reads the workbook at PATH once and prints the CPU time and
// the page faults of that read alone ("<cpu seconds> <faults>"): raw, the bare libgsf stream read of an
// .xls; loader, LoadXlsFile; xml, the bare XML pass over an .xlsx's cell parts; workbook,
// LoadWorkbookFile (any format). A workbook that loads must be the whole benchmark workbook
// (bench_inputs.h), or the read fails with exit status 1. Run by the fresh-process benchmarks of
// xls_read_bench and xlsx_check_bench.
#include <sys/resource.h>

#include <ctime>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/bare_xml_pass.h"
#include "bench/bench_inputs.h"
#include "bench/fresh_process.h"
#include "bench/raw_stream_read.h"
#include "platform/spreadsheet/workbook_file.h"
#include "platform/spreadsheet/xls/xls_loader.h"

namespace {

struct Usage {
    double cpuSeconds;  // user and system time of the whole process
    double faults;
};

Usage UsageSoFar() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9,
            static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

// Throws when workbook is not the whole benchmark workbook: a read of the wrong thing must not be timed.
// It costs a few comparisons inside the timed read.
void CheckComplete(const phonecheck::spreadsheet::Workbook& workbook) {
    if (!phonecheck::bench::IsCompleteBenchWorkbook(workbook)) {
        throw std::runtime_error("the workbook did not load completely");
    }
}

}  // namespace

int main(int argc, char** argv) {
    using phonecheck::bench::ReadKind;
    using phonecheck::bench::ReadModeName;
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != ReadModeName(ReadKind::RawStream) && mode != ReadModeName(ReadKind::Loader) &&
        mode != ReadModeName(ReadKind::BareXmlPass) && mode != ReadModeName(ReadKind::WorkbookFile)) {
        std::cerr << "usage: xls_read_once raw|loader|xml|workbook PATH\n";
        return 2;
    }
    try {
        const Usage before = UsageSoFar();
        if (mode == ReadModeName(ReadKind::RawStream)) {
            const std::string stream = phonecheck::bench::RawWorkbookStreamOfFile(argv[2]);
        } else if (mode == ReadModeName(ReadKind::Loader)) {
            CheckComplete(phonecheck::spreadsheet::LoadXlsFile(argv[2]));
        } else if (mode == ReadModeName(ReadKind::BareXmlPass)) {
            static_cast<void>(phonecheck::bench::BareXmlPass(argv[2], phonecheck::bench::kXlsxCellParts));
        } else {
            CheckComplete(phonecheck::spreadsheet::LoadWorkbookFile(argv[2]));
        }
        const Usage after = UsageSoFar();
        std::cout << phonecheck::bench::FreshReadText(
            {after.cpuSeconds - before.cpuSeconds, after.faults - before.faults});
    } catch (const std::exception& failure) {
        std::cerr << "xls_read_once: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
