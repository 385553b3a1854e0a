// Timing one read in a process of its own (xls_read_once), the way phonecheck-cli meets the workbook:
// every block it allocates is touched for the first time, nothing is left over from an earlier read.
#pragma once

#include <string>

namespace phonecheck::bench {

enum class ReadKind {
    RawStream,  // the bare libgsf read of the workbook stream (raw_stream_read.h)
    Loader,     // LoadXlsFile
};

struct FreshRead {
    double cpuSeconds = 0;  // the CPU time of the read alone (user and system), process start left out
    double faults = 0;      // the page faults of the read alone
};

// Runs xls_read_once for kind on the workbook at path and gives what it measured. Throws
// std::runtime_error when the program cannot be started or does not report a measurement.
FreshRead ReadInFreshProcess(ReadKind kind, const std::string& path);

// What xls_read_once prints for one read: "<cpu seconds> <faults>".
std::string FreshReadText(const FreshRead& read);

}  // namespace phonecheck::bench
