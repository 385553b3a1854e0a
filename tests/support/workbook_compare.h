// Test helper: comparing loaded workbooks and describing cell values, so that a test can check a
// workbook against another (the same content in another file format) or against a few expected cells.
#pragma once

#include <map>
#include <string>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::testsupport {

// Cell values for tests.
spreadsheet::CellValue NumberCell(double number);
spreadsheet::CellValue DateCell(double serial);
spreadsheet::CellValue TextCell(std::string text);
spreadsheet::CellValue BooleanCell(bool boolean);
spreadsheet::CellValue ErrorCell(spreadsheet::ErrorCode code);
inline spreadsheet::CellValue EmptyCell() {
    return {};
}

// "Number 12.5", "Text 'x'", "Error #N/A", ...
std::string Describe(const spreadsheet::CellValue& value);

// True when a and b are the same value; numbers and dates may differ by 1e-9 (the last digits of a
// number written as text).
bool SameValue(const spreadsheet::CellValue& a, const spreadsheet::CellValue& b);

// The differences between two workbooks, one per line ("" when there are none): sheet count, names,
// last cells, and cells by position regardless of their order.
std::string WorkbookDifferences(const spreadsheet::Workbook& expected, const spreadsheet::Workbook& actual);

// The cells of a sheet by reference ("B2"; columns A to Z).
std::map<std::string, spreadsheet::CellValue> CellsByReference(const spreadsheet::Worksheet& sheet);

}  // namespace phonecheck::testsupport
