// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory reader: has the spreadsheet application registered as "Excel.Application" open the
// Directory workbook and hand over columns A and B of its first worksheet, down to the last used row,
// in one block; every column B value whose text holds exactly four hexadecimal digits becomes a
// Directory entry, and the list is sorted ascending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/stream_inputs.h"
#include "readers/check_state.h"

namespace phonecheck {

// Rebuilds state's Directory and DirectoryCount from the workbook at fileName, then sorts them; with them
// its DirectoryNearMisses and DirectoryNotes. streams says what fileName may stand for (stream_inputs.h): the
// same as the spreadsheet session that registered the application opens workbooks with. Talks to the
// application only through late-bound automation calls, in this order: Visible := false; WorkBooks;
// WorkBooks.Open(path); WorkBooks(file name); WorkSheets(1); Cells; SpecialCells(11 = last cell);
// Activate; ActiveCell; Row; Cells; Item(last row, 2); Range("A1", that cell); Value; sort; then the
// workbook's WorkSheets and their Count (into DirectoryNotes); Quit. The rest of state is not touched.
// A cell's text is its text value, or the variant converted to text in the user's locale; it qualifies
// when HexDigitsOnly of it has exactly 4 characters, and those are converted as decimal. A null (a formula
// never computed) gives no number and is noted in DirectoryNotes.
// Throws, after releasing every object and the block (and without Quit):
//   the automation failures of CreateOleObject / Invoke (see platform/automation/late_bound.h);
//   VariantError "Invalid variant type conversion" for an error value in column B;
//   ConvertError for four qualifying characters that hold a hexadecimal letter ("'12AB' is not ...").
//   FileChangedError (common/file_change.h) when the file (a regular file named by fileName) is not as it
//   was before Open by the time Open has returned or failed: its size, modification time or identity.
// The last two have a detail that names the file, the cell and what it held ("Directory file D.xls, cell
// B17 holds #N/A", "... cell B3 holds the text '12AB'").
// Directory and DirectoryCount are unusable after a failure; the next reading rebuilds them.
void ReadDirectoryFile(const std::string& fileName, StreamInputs streams, CheckState& state);

// Sorts state's Directory positions 1 to DirectoryCount ascending, in place, in time linear in the count (a
// counting sort); positions beyond DirectoryCount are left as they are.
void SortDirectory(CheckState& state);

}  // namespace phonecheck
