// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test helper: comparing loaded workbooks and describing cell values, so that a test can check a
// workbook against another (the same content in another file format) or against a few expected cells.
#pragma once

#include <map>
#include <string>

#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::testsupport {

// A cell's value with its text at hand (a loaded cell names its text in its workbook's TextStore).
struct Value {
    spreadsheet::CellKind kind = spreadsheet::CellKind::Empty;
    double number = 0;
    bool boolean = false;
    spreadsheet::ErrorCode errorCode = spreadsheet::ErrorCode::Null;
    std::string text;
};

// The value of a cell of workbook.
Value ValueOf(const spreadsheet::Workbook& workbook, const spreadsheet::CellValue& value);

// Cell values for tests.
Value NumberCell(double number);
Value DateCell(double serial);
Value TextCell(std::string text);
Value BooleanCell(bool boolean);
Value ErrorCell(spreadsheet::ErrorCode code);
inline Value EmptyCell() {
    return {};
}
inline Value UncomputedCell() {
    Value value;
    value.kind = spreadsheet::CellKind::Uncomputed;
    return value;
}

// "Number 12.5", "Text 'x'", "Error #N/A", ...
std::string Describe(const Value& value);

// True when a and b are the same value; numbers and dates may differ by 1e-9 (the last digits of a
// number written as text).
bool SameValue(const Value& a, const Value& b);

// The differences between two workbooks, one per line ("" when there are none): sheet count, names,
// last cells, and cells by position regardless of their order.
std::string WorkbookDifferences(const spreadsheet::Workbook& expected, const spreadsheet::Workbook& actual);

// The differences between the cells of the workbook's first sheet and expected, which lists every cell
// it should hold by reference, one per line ("" when there are none).
std::string CellDifferences(const spreadsheet::Workbook& workbook,
                            const std::map<std::string, Value>& expected);

// The cells of the workbook's sheet (by index) by reference ("B2"; columns A to Z).
std::map<std::string, Value> CellsByReference(const spreadsheet::Workbook& workbook, std::size_t sheet = 0);

// Column B of the first worksheet, one line a cell ("B2 Number 1234"): what a check takes from a
// workbook; "no worksheet" when it has none.
std::string ColumnBOfFirstSheet(const spreadsheet::Workbook& workbook);

}  // namespace phonecheck::testsupport
