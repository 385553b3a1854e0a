// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading the content part of an OpenDocument spreadsheet (content.xml) in one streaming pass: its
// tables (<table:table> under <office:spreadsheet>), each a worksheet, in document order.
//
// Rows and cells carry repeat counts (table:number-rows-repeated, table:number-columns-repeated): a run
// of equal rows or cells is written once. Sheets usually end with a run of empty rows or cells whose
// count fills the grid (a million rows). Empty runs are never expanded: they only move the position on,
// and a run past the last row or column is cut at the grid's edge. A run that holds values is expanded
// cell by cell, as long as it stays inside the grid (1,048,576 rows by 16,384 columns) and the copies
// that repeats make in the whole workbook stay within kMaxRepeatedCells, which is checked before a run
// is expanded: runs of equal values are short in real sheets, while a file of a few hundred bytes could
// otherwise demand the workbook's whole cell limit.
#pragma once

#include <cstdint>

#include "platform/spreadsheet/bytes/byte_source.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet::ods {

// The most cells that repeat counts may add to a workbook beyond the cells written once.
inline constexpr std::uint64_t kMaxRepeatedCells = 1'048'576;

// Reads every table of the content part, each with the cells that hold a value (cell_value.h): cells
// without a value are not held, whatever their formatting, and covered cells (hidden by a merged cell)
// are read like any other. A table without name is called "Sheet<n>". Throws WorkbookLoadError
//   "The file is not a workbook"                     the document is no spreadsheet (a text document)
//   "The workbook is damaged: ..."                   malformed XML, an invalid repeat count or value
//   "The workbook is too large to load: ..."         a value past the grid, repeats past kMaxRepeatedCells,
//                                                    or past the workbook's limits (sheet_builder.h)
// and the failures of reading the part.
Workbook ReadContentPart(ByteSource& part);

}  // namespace phonecheck::spreadsheet::ods
