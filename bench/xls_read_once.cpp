// xls_read_once raw|loader PATH: reads the workbook at PATH once, by the bare libgsf stream read (raw)
// or through LoadXlsFile (loader), and prints the CPU time and the page faults of that read alone
// ("<cpu seconds> <faults>"). Run by the fresh-process benchmarks of xls_read_bench.
#include <sys/resource.h>

#include <ctime>
#include <exception>
#include <iostream>
#include <string>

#include "bench/fresh_process.h"
#include "bench/raw_stream_read.h"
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

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "raw" && mode != "loader") {
        std::cerr << "usage: xls_read_once raw|loader PATH\n";
        return 2;
    }
    try {
        const Usage before = UsageSoFar();
        if (mode == "raw") {
            const std::string stream = phonecheck::bench::RawWorkbookStreamOfFile(argv[2]);
        } else {
            const phonecheck::spreadsheet::Workbook workbook = phonecheck::spreadsheet::LoadXlsFile(argv[2]);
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
