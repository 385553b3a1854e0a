// Reading the content part of an OpenDocument spreadsheet (content.xml) in one streaming pass: its
// tables (<table:table> under <office:spreadsheet>), each a worksheet, in document order.
//
// Rows and cells carry repeat counts (table:number-rows-repeated, table:number-columns-repeated): a run
// of equal rows or cells is written once. Sheets usually end with a run of empty rows or cells whose
// count fills the grid (a million rows). Empty runs are never expanded: they only move the position on,
// and a run past the last row or column is cut at the grid's edge. A run that holds values is expanded
// cell by cell, as long as it stays inside the grid (1,048,576 rows by 16,384 columns) and within the
// workbook's cell limit, which is checked before the run is expanded.
#pragma once

#include "platform/spreadsheet/package/byte_source.h"
#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet::ods {

// Reads every table of the content part, each with the cells that hold a value (cell_value.h): cells
// without a value are not held, whatever their formatting, and covered cells (hidden by a merged cell)
// are read like any other. A table without name is called "Sheet<n>". Throws WorkbookLoadError
//   "The file is not a workbook"                     the document is no spreadsheet (a text document)
//   "The workbook is damaged: ..."                   malformed XML, an invalid repeat count or value
//   "The workbook is too large to load: ..."         a value past the grid, or past the workbook's limits
// and the failures of reading the part.
Workbook ReadContentPart(package::ByteSource& part);

}  // namespace phonecheck::spreadsheet::ods
