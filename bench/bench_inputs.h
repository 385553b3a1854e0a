// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The inputs the benchmarks run on: the tall Directory workbook kept in bench/data/ and a Cos.dat and a
// Tab file written to match it. The workbook lists every four-digit number whose last digit is not 7
// (bench/data/make_bench_directory.py); the Cos.dat file gives every code a number, so the codes whose
// number ends in 7 are the illegal phones, less those the Tab file marks "07" (not tested under
// "State (MW)").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::bench {

// The Directory entries the workbook yields: rows 2 to 65,536 each hold one qualifying number (row 1
// holds the headings).
inline constexpr std::int32_t kWorkbookDirectoryCount = 65535;
// The rows of the workbook's only sheet, and its cells (columns A and B of every row).
inline constexpr std::uint32_t kWorkbookRows = 65536;
inline constexpr std::size_t kWorkbookCells = 2 * kWorkbookRows;

// True when workbook is the whole benchmark workbook: one sheet of kWorkbookRows rows and kWorkbookCells
// cells. A benchmark that read anything else must report an error instead of a time.
bool IsCompleteBenchWorkbook(const spreadsheet::Workbook& workbook);

// The path of the Directory workbook, chosen when the benchmarks were configured (PHONECHECK_BENCH_WORKBOOK).
const std::string& BenchWorkbookPath();

// The path of the same workbook as .xlsx (PHONECHECK_BENCH_XLSX_WORKBOOK), converted by LibreOffice from
// the same source as the .xls, so it yields the same Directory and the same illegal phones.
const std::string& BenchXlsxWorkbookPath();

// A Cos.dat file (CR LF lines, a title line first) giving code c, for every code from 2200 to 31A0, the
// number (c * 13) mod 10000.
std::string CosFileText();

// A Tab file (a heading line, then one data line per sixteen codes) whose field for code 2200 + i is
// "07" when i is a multiple of 7 and "01" otherwise.
std::string TabFileText();

// How many illegal phones a check of CosFileText, the workbook and TabFileText finds under "State (MW)".
int ExpectedIllegalCount();

// Writes CosFileText to folder/Cos.dat and TabFileText to folder/Tab.txt. Throws std::runtime_error when
// a file cannot be written.
void WriteInputFiles(const std::string& folder);

}  // namespace phonecheck::bench
