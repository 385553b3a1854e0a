// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading one worksheet substream: the cell records between its BOF and EOF, turned into the cells of
// a Worksheet. Substreams nested in it (embedded charts) are stepped over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/workbook/workbook.h"
#include "platform/spreadsheet/xls/record_strings.h"
#include "platform/spreadsheet/xls/workbook_globals.h"

namespace phonecheck::spreadsheet::xls {

// Reads the worksheet whose substream starts at begin and must end (with its EOF record) before end.
// Gives the sheet named after entry, or nothing for a dialog sheet (stored like a worksheet); the text of
// its cells goes to texts, its cells count against the workbook's budget. Throws
// "The workbook is damaged: ..." for a substream that does not start with a worksheet BOF, is cut off,
// holds a malformed cell record or a record whose length its kind does not allow (naming the record and
// its offset), or holds anything but zero bytes between its EOF and end; and "The workbook is too large
// to load: ..." past the workbook's limits.
std::optional<Worksheet> ReadWorksheet(std::string_view stream, std::size_t begin, std::size_t end,
                                       const SheetEntry& entry, const WorkbookGlobals& globals,
                                       const RecordStrings& strings, TextStore& texts,
                                       WorkbookBudget& budget);

}  // namespace phonecheck::spreadsheet::xls
