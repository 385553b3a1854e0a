// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory read and the whole check run as benchmark bodies over any workbook file, so that the
// .xls benchmarks (check_run_bench) and the .xlsx ones (xlsx_check_bench) time the very same work. Both
// need a spreadsheet::SpreadsheetSession, as phonecheck-cli has one.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace phonecheck::bench {

// Times ReadDirectoryFile(path); skips with an error when the read does not give the workbook's
// kWorkbookDirectoryCount entries (bench_inputs.h).
void TimeReadDirectoryFile(benchmark::State& state, const std::string& path);

// Times RunCheck over the command line's host with the Cos.dat and Tab file of bench_inputs.h and the
// workbook at path; skips with an error when the check does not find ExpectedIllegalCount() illegal
// phones.
void TimeRunCheck(benchmark::State& state, const std::string& path);

}  // namespace phonecheck::bench
