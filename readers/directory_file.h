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

#include "common/file_change.h"

namespace phonecheck {

// What the last reading of the Directory noticed beside its numbers, for the check's warnings. Rebuilt
// with Directory by ReadDirectoryFile.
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
extern DirectoryReadingNotes DirectoryNotes;

// Rebuilds Directory and DirectoryCount from the workbook at fileName, then sorts them. Talks to the
// application only through late-bound automation calls, in this order: Visible := false; WorkBooks;
// WorkBooks.Open(path); WorkBooks(file name); WorkSheets(1); Cells; SpecialCells(11 = last cell);
// Activate; ActiveCell; Row; Cells; Item(last row, 2); Range("A1", that cell); Value; sort; then the
// workbook's WorkSheets and their Count (into DirectoryNotes); Quit.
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
void ReadDirectoryFile(const std::string& fileName);

// Sorts Directory positions 1 to DirectoryCount ascending, in place, in time linear in the count (a
// counting sort); positions beyond DirectoryCount are left as they are.
void SortDirectory();

}  // namespace phonecheck
