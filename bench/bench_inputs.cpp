// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bench_inputs.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "readers/code_table.h"

namespace phonecheck::bench {
namespace {

// Builds the Cos.dat and Tab file texts by arithmetic on the code, and works out the expected
// number of illegal phones from the same rules, so the files and the figure stay in step. The
// workbook is not built here: WorkbookListsNumber has to mirror its contents for the expected
// count to hold.
constexpr int kFieldsPerLine = 16;

// Code 2200 hex is 8704, and 8704 * 13 = 113152 gives 3152; 13 shares no factor with 10000, so
// neighbouring codes never share a number.
int NumberOfCode(int code) {
    return code * 13 % 10000;
}

bool IsMarkedNotTested(int codeIndex) {
    return codeIndex % 7 == 0;
}

bool WorkbookListsNumber(int number) {
    return number % 10 != 7;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the last bytes, so the test below also catches a write that fails only then.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

bool IsCompleteBenchWorkbook(const spreadsheet::Workbook& workbook) {
    return workbook.worksheets.size() == 1 && workbook.worksheets.front().lastRow == kWorkbookRows &&
           workbook.worksheets.front().cells.size() == kWorkbookCells;
}

const std::string& BenchWorkbookPath() {
    static const std::string path = PHONECHECK_BENCH_WORKBOOK;
    return path;
}

const std::string& BenchXlsxWorkbookPath() {
    static const std::string path = PHONECHECK_BENCH_XLSX_WORKBOOK;
    return path;
}

std::string CosFileText() {
    std::string text = "COS TABLE\r\n";
    char line[16];
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        std::snprintf(line, sizeof line, "%04d %04X\r\n", NumberOfCode(code), code);
        text += line;
    }
    return text;
}

std::string TabFileText() {
    std::string text = "TAB STATUS DUMP\r\n";
    const int codeCount = kLastCode - kFirstCode + 1;
    // Only whole lines are written: 4001 codes would take 251 lines, the last one filled up to 16
    // fields.
    for (int first = 0; first < codeCount; first += kFieldsPerLine) {
        text += std::string(7, ' ');
        for (int i = 0; i < kFieldsPerLine; ++i) {
            text += IsMarkedNotTested(first + i) ? "07" : "01";
            text += i < kFieldsPerLine - 1 ? "  " : "\r\n";
        }
    }
    return text;
}

int ExpectedIllegalCount() {
    int count = 0;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const int number = NumberOfCode(code);
        // With 2200 hex as the first code, 2205 (index 5) has number 3217 and counts, while 2223
        // (index 35) has 3607 but is marked.
        if (number != 0 && !IsMarkedNotTested(code - kFirstCode) && !WorkbookListsNumber(number)) {
            ++count;
        }
    }
    return count;
}

void WriteInputFiles(const std::string& folder) {
    WriteFile(folder + "/Cos.dat", CosFileText());
    WriteFile(folder + "/Tab.txt", TabFileText());
}

}  // namespace phonecheck::bench
