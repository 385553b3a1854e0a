// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The warnings of a complete check: what makes its result doubtful though nothing failed. The wrong file
// chosen (a Cos.dat that gives no code a number, a Directory without a number that counts, a Tab file
// without a data line), and what a reader passed over or stopped short of inside a right file (text after
// a NUL, Cos.dat lines after the code that ended the reading, Cos.dat lines that hold a number and a code in
// other columns, Cos.dat codes given different numbers, Tab lines that move the codes after them or whose
// labels disagree with their position, statuses of codes with a number that are no hexadecimal numbers,
// codes with a number that the Tab file does not reach, listed numbers that stand in the Directory in a
// form that does not count, formulas in the Directory whose value was never computed). Each warning
// names its file and the place; none changes the result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "readers/check_state.h"
#include "readers/cos_file.h"
#include "readers/directory_sheets.h"
#include "readers/text_lines.h"
#include "run/tab_scan.h"

namespace phonecheck {

// The files of one check, and what its Tab file scan and the look at the Directory's other sheets reported
// beside the check's state.
struct CheckReadings {
    std::string cosFile;
    std::string directoryFile;
    std::string tabFile;
    std::optional<NulByteStop> tabNulStop;
    TabScanSummary tab;
    // The worksheet after the first whose column B holds most of the listed numbers, when it holds at
    // least half of them (looked for only when the check lists numbers and the workbook has more sheets).
    std::optional<ListedOnOtherSheet> listedOnOtherSheet = {};
};

// At most this many Cos.dat lines are named for a number and a code outside columns 1-4 and 6-9
// (kCosMisplacedLinesKept), and at most this many codes given different numbers; a last warning of each
// kind says how many more there are.
inline constexpr std::size_t kCosLinesNamed = kCosMisplacedLinesKept;

// At most this many Directory cells are named for listed numbers in another form; a last warning says
// how many more there are.
inline constexpr std::size_t kNearMissCellsNamed = 10;

// Every warning of a complete check, in the order of the files: the Cos.dat file's, the Directory's (its
// near misses only for the numbers readings.tab.listed marks, then the sheet that holds them), the Tab
// file's. Empty when none holds.
std::vector<std::string> RunWarnings(const CheckState& state, const CheckReadings& readings);

// The warnings of RunWarnings that concern the Cos.dat file and the Directory's own content, for a
// listing that reads no Tab file (and so lists no illegal phone to compare near misses with).
std::vector<std::string> CosAndDirectoryWarnings(const CheckState& state, const std::string& cosFile,
                                                 const std::string& directoryFile);

}  // namespace phonecheck
