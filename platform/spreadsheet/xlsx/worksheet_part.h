// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading a worksheet part of an .xlsx package (xl/worksheets/sheet1.xml) in one streaming pass: the
// cells of its <sheetData>, row by row, into a Worksheet. Only the cells are kept; the XML is never held
// whole, so a sheet of 1,048,576 rows takes the memory of its cells alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/bytes/byte_source.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet::xlsx {

// A sheet read while its workbook's shared strings are still being read beside it (xlsx_loader.cpp):
// the shared strings it refers to are not checked yet, but the largest index is kept for a check once
// they are read; the sheet's own texts go to a store of its own and are named with kOwnTextMark set, to
// be renumbered when they are put after the shared strings.
struct PendingSharedStrings {
    static constexpr std::uint32_t kOwnTextMark = std::uint32_t{1} << 31;
    bool any = false;                // whether the sheet refers to a shared string at all
    std::uint64_t largestIndex = 0;  // the largest index it refers to
};

// What the cells of every sheet refer to.
struct SheetContext {
    TextStore& texts;                     // the workbook's texts; new cell texts are added to it
    std::uint32_t sharedStringCount = 0;  // the shared strings are texts 0 to sharedStringCount - 1
    const std::vector<bool>& dateStyles;  // by cell format index: shows dates (styles_part.h)
    bool dates1904 = false;
    PendingSharedStrings* pending = nullptr;  // set when the shared strings are not read yet
};

// Reads the sheet's cells. A cell is placed by its reference (r="B2"); a cell without one follows the
// cell before it in its row, and a row without a number follows the row before it. Its value, by its
// type (t):
//   "s"          the shared string its <v> indexes              -> Text
//   "inlineStr"  the string item <is>                           -> Text
//   "str"        a formula's text result <v> (also empty)       -> Text
//   "b"          <v> 1 or 0                                     -> Boolean
//   "e"          <v> #NULL!, #DIV/0!, #VALUE!, #REF!, #NAME?, #NUM! or #N/A -> Error; any other error
//                text (kinds the binary format has no code for) -> Error #VALUE!
//   "d"          an ISO 8601 date and time                      -> Date
//   "n" or none  a number; a Date when its cell format (s) shows dates, its serial moved to the 1900
//                date system when the workbook counts from 1904
// A formula (<f>) is never evaluated: its cached result is the cell's value; a formula without a cached
// result (no <v>, or an empty one) is held as Uncomputed. A cell with only formatting is held as Empty.
// Throws WorkbookLoadError "The workbook is damaged: ..." for malformed XML, an invalid reference or row
// number, a cell past the last row or column, an unknown type, or a value that does not fit the type; the
// failures of SheetBuilder::Put; and the failures of reading the part.
Worksheet ReadWorksheetPart(ByteSource& part, std::string name, const SheetContext& context,
                            WorkbookBudget& budget);

}  // namespace phonecheck::spreadsheet::xlsx
