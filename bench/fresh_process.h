// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Timing one read in a process of its own (xls_read_once), the way phonecheck-cli meets the workbook:
// every block it allocates is touched for the first time, nothing is left over from an earlier read.
// The .xls benchmarks time the bare stream read and LoadXlsFile, the .xlsx ones the bare XML pass and
// LoadWorkbookFile.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace phonecheck::bench {

enum class ReadKind {
    RawStream,     // the bare libgsf read of the .xls workbook stream (raw_stream_read.h)
    Loader,        // LoadXlsFile
    BareXmlPass,   // the bare XML pass over an .xlsx workbook's cell parts (bare_xml_pass.h)
    WorkbookFile,  // LoadWorkbookFile: the format recognised by content, then its loader
};

struct FreshRead {
    double cpuSeconds = 0;  // the CPU time of the read alone (user and system), process start left out
    double faults = 0;      // the page faults of the read alone
};

// The word that names kind on xls_read_once's command line: raw, loader, xml, workbook.
const char* ReadModeName(ReadKind kind);

// Runs xls_read_once for kind on the workbook at path and gives what it measured. Throws
// std::runtime_error when the program cannot be started or does not report a measurement.
FreshRead ReadInFreshProcess(ReadKind kind, const std::string& path);

// A benchmark body: one ReadInFreshProcess(kind, path) per iteration, its CPU time as the iteration's
// time (for benchmarks registered with UseManualTime) and its page faults as the counter "faults".
void TimeFreshReads(benchmark::State& state, ReadKind kind, const std::string& path);

// What xls_read_once prints for one read: "<cpu seconds> <faults>".
std::string FreshReadText(const FreshRead& read);

}  // namespace phonecheck::bench
