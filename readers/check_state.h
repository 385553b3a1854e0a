// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// CheckState: what one check reads, as a value. The Cos.dat reader fills its CodeTable and the Directory
// reader its Directory, with what each noticed beside them; the Tab file scan, the warnings and the
// reports read it. A program keeps one for each check it shows (the window for its whole life, so that a
// check cancelled or failed half way leaves the state its rules say), and two checks stand side by side
// without meeting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/file_change.h"
#include "readers/code_table.h"
#include "readers/cos_file.h"
#include "readers/directory_near_misses.h"

namespace phonecheck {

// What the last reading of the Directory noticed beside its numbers, for the check's warnings.
struct DirectoryReadingNotes {
    // The cells of column B that hold a formula whose value was never computed (the application hands
    // out VT_NULL for them): they give no number, as empty cells give none. The first one's row (0 when
    // there is none) and how many there are.
    std::int32_t firstUncomputedRow = 0;
    std::size_t uncomputedCells = 0;
    // How many worksheets the workbook has; only the first is read (directory_sheets.h looks at the
    // others when a check lists numbers).
    std::int32_t worksheets = 1;
    // The file as it was read; nothing for a stream (standard input, a pipe).
    std::optional<FileState> file;
};

struct CheckState {
    // The number of every code from 2200 to 31A0, rebuilt from the Cos.dat file (LoadCosFile).
    CodeTableEntries CodeTable{};
    // What the Cos.dat reading passed over (lines after a stop, codes below the table, misplaced lines,
    // codes given again, text after a NUL).
    CosFileReading cosReading;
    // The numbers the Directory workbook lists, sorted ascending (ReadDirectoryFile). Entries are numbered
    // from 1: position p is Directory[p - 1]. Positions 1 to DirectoryCount hold the list (DirectoryCount
    // <= Directory.size()); whatever stands beyond is never read.
    std::vector<std::uint16_t> Directory;
    std::int32_t DirectoryCount = 0;
    // The cells of column B that may hold a number in another form, rebuilt with Directory.
    NearMissCells DirectoryNearMisses;
    // What the Directory reading noticed beside its numbers, rebuilt with Directory.
    DirectoryReadingNotes DirectoryNotes;
};

}  // namespace phonecheck
