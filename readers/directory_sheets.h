// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory's other worksheets. The reader reads column B of the first worksheet alone; when a check
// lists numbers and the workbook has more sheets (a title sheet "Info" in front of the sheet
// "Directory"), the numbers it lists may stand in column B of another sheet. This look, made only then,
// finds that sheet, so that the check can say where the numbers stand. It changes nothing the check
// computed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/file_change.h"

namespace phonecheck {

// A worksheet other than the first whose column B holds numbers the check listed.
struct ListedOnOtherSheet {
    std::string sheet;       // its name
    std::string firstSheet;  // the name of the first worksheet, the one read
    std::size_t held = 0;    // how many of the listed numbers its column B holds (each counted once)
    std::size_t listed = 0;  // how many numbers are listed (each counted once)
};

// Opens the workbook at fileName again through the application registered as "Excel.Application" and
// reads column B of each worksheet after the first, down to its last used row, by the rule the reader
// counts a cell by (cells that would fail the reader are passed over). Gives the sheet whose column B
// holds the most of the numbers listed[number] marks, when it holds at least half of them; nothing
// otherwise, and nothing without a second sheet or a listed number, for a stream (read is nothing: standard
// input, a pipe), which cannot be read twice, or for a file that is no longer in the state read (it
// changed after its reading: its sheets now are not those the check read). Calls, in order: Visible := false;
// WorkBooks; WorkBooks.Open(path); WorkBooks(file name); WorkSheets; Count; then for each sheet k
// WorkSheets(k); Name; and for k from 2 Cells; SpecialCells(11); Row; Cells; Item(last row, 2);
// Range("A1", that cell); Value; at the end Quit. Throws the automation failures of those calls
// (late_bound.h), after releasing every object, and FileChangedError (file_change.h) when the file
// changed while it was opened.
std::optional<ListedOnOtherSheet> FindListedOnOtherSheet(const std::string& fileName,
                                                         const std::optional<FileState>& read,
                                                         const std::vector<bool>& listed);

}  // namespace phonecheck
