// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/workbook_compare.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

namespace phonecheck::testsupport {

using spreadsheet::CellKind;

// Turns cells into self-contained values and reports how they differ as text, one line per
// difference. ValueOf copies a cell's text out of its workbook, so the values can be compared and
// described without it. The comparisons build maps keyed by position or reference, use SameValue
// to decide and Describe to word the outcome. An empty report therefore means no difference was
// found.
Value ValueOf(const spreadsheet::Workbook& workbook, const spreadsheet::CellValue& value) {
    Value result;
    result.kind = value.kind;
    result.number = value.number;
    result.boolean = value.boolean;
    result.errorCode = value.errorCode;
    if (value.kind == CellKind::Text) {
        result.text = std::string(workbook.TextOf(value));
    }
    return result;
}

Value NumberCell(double number) {
    Value value;
    value.kind = CellKind::Number;
    value.number = number;
    return value;
}

// A date keeps its serial in the same field as a number, and only the kind tells them apart.
Value DateCell(double serial) {
    Value value = NumberCell(serial);
    value.kind = CellKind::Date;
    return value;
}

Value TextCell(std::string text) {
    Value value;
    value.kind = CellKind::Text;
    value.text = std::move(text);
    return value;
}

Value BooleanCell(bool boolean) {
    Value value;
    value.kind = CellKind::Boolean;
    value.boolean = boolean;
    return value;
}

Value ErrorCell(spreadsheet::ErrorCode code) {
    Value value;
    value.kind = CellKind::Error;
    value.errorCode = code;
    return value;
}

std::string Describe(const Value& value) {
    std::ostringstream out;
    // Fifteen digits show 1234567.5 in full, where the default six would give 1.23457e+06, yet
    // hide rounding noise: 0.1 + 0.2 prints as 0.3.
    out.precision(15);
    switch (value.kind) {
        case CellKind::Empty:
            return "Empty";
        case CellKind::Number:
            out << "Number " << value.number;
            break;
        case CellKind::Date:
            out << "Date " << value.number;
            break;
        case CellKind::Text:
            out << "Text '" << value.text << "'";
            break;
        case CellKind::Boolean:
            out << (value.boolean ? "Boolean TRUE" : "Boolean FALSE");
            break;
        case CellKind::Error:
            // The code is printed in hexadecimal, so 42 reads "Error 0x2a".
            out << "Error 0x" << std::hex << static_cast<int>(value.errorCode);
            break;
        case CellKind::Uncomputed:
            return "Uncomputed";
    }
    return out.str();
}

// Kinds must match first, so Number 1 and Date 1 differ. After that only the field belonging to
// the kind counts, and leftovers in the others are ignored.
bool SameValue(const Value& a, const Value& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case CellKind::Number:
        case CellKind::Date:
            // The tolerance is absolute, not scaled to the size of the numbers. NaN equals nothing
            // here, not even another NaN.
            return std::abs(a.number - b.number) <= 1e-9;
        case CellKind::Text:
            return a.text == b.text;
        case CellKind::Boolean:
            return a.boolean == b.boolean;
        case CellKind::Error:
            return a.errorCode == b.errorCode;
        case CellKind::Empty:
        case CellKind::Uncomputed:
            return true;
    }
    return false;
}

std::string WorkbookDifferences(const spreadsheet::Workbook& expected, const spreadsheet::Workbook& actual) {
    std::ostringstream out;
    if (expected.worksheets.size() != actual.worksheets.size()) {
        out << "sheets: " << expected.worksheets.size() << " expected, " << actual.worksheets.size() << "\n";
        // Sheets are paired by index, so with unequal counts the comparison stops at this one
        // line.
        return out.str();
    }
    for (std::size_t s = 0; s < expected.worksheets.size(); ++s) {
        const spreadsheet::Worksheet& x = expected.worksheets[s];
        const spreadsheet::Worksheet& y = actual.worksheets[s];
        if (x.name != y.name) {
            out << "sheet " << s << ": name '" << x.name << "' expected, '" << y.name << "'\n";
        }
        if (x.lastRow != y.lastRow || x.lastColumn != y.lastColumn) {
            out << x.name << ": last cell " << x.lastRow << "," << x.lastColumn << " expected, " << y.lastRow
                << "," << y.lastColumn << "\n";
        }
        // Holds the expected cells by row and column. A filled entry is still waiting for its
        // counterpart, an emptied one has been met, and an absent one was never expected. If the
        // expected sheet holds a position twice, the later cell wins.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::optional<Value>> cells;
        for (const spreadsheet::Cell& cell : x.cells) {
            cells[{cell.row, cell.column}] = ValueOf(expected, cell.value);
        }
        for (const spreadsheet::Cell& cell : y.cells) {
            const auto found = cells.find({cell.row, cell.column});
            if (found == cells.end()) {
                out << x.name << " " << cell.row << "," << cell.column << ": unexpected "
                    << Describe(ValueOf(actual, cell.value)) << "\n";
                continue;
            }
            // An emptied entry means an earlier cell of the actual sheet already took this
            // position, so this one is a duplicate.
            if (!found->second) {
                out << x.name << " " << cell.row << "," << cell.column << ": held twice\n";
                continue;
            }
            const Value value = ValueOf(actual, cell.value);
            if (!SameValue(*found->second, value)) {
                out << x.name << " " << cell.row << "," << cell.column << ": " << Describe(*found->second)
                    << " expected, " << Describe(value) << "\n";
            }
            // Emptied after a mismatch too, so that a wrong cell is not reported again as missing
            // below.
            found->second.reset();
        }
        // Whatever is still filled had no counterpart. The map's order lists these by row, then by
        // column.
        for (const auto& [position, value] : cells) {
            if (value) {
                out << x.name << " " << position.first << "," << position.second << ": missing "
                    << Describe(*value) << "\n";
            }
        }
    }
    return out.str();
}

// Throws std::out_of_range when there is no sheet at that index. If two cells share a reference,
// the later one replaces the earlier.
std::map<std::string, Value> CellsByReference(const spreadsheet::Workbook& workbook, std::size_t sheet) {
    std::map<std::string, Value> cells;
    for (const spreadsheet::Cell& cell : workbook.worksheets.at(sheet).cells) {
        // Column 2 in row 3 becomes "B3". Beyond Z the column is written as a number, so column 27
        // in row 4 becomes "#27:4" and cannot clash with a lettered reference.
        const std::string column = cell.column >= 1 && cell.column <= 26
                                       ? std::string(1, static_cast<char>('A' + cell.column - 1))
                                       : "#" + std::to_string(cell.column) + ":";
        cells[column + std::to_string(cell.row)] = ValueOf(workbook, cell.value);
    }
    return cells;
}

// Checks both ways: first each expected cell against the sheet, then the sheet for cells nobody
// expected. References sort as text, so B10 is listed before B2. A workbook without sheets makes
// CellsByReference throw.
std::string CellDifferences(const spreadsheet::Workbook& workbook,
                            const std::map<std::string, Value>& expected) {
    const std::map<std::string, Value> cells = CellsByReference(workbook);
    std::ostringstream out;
    for (const auto& [reference, value] : expected) {
        const auto found = cells.find(reference);
        if (found == cells.end()) {
            out << reference << " missing, expected " << Describe(value) << "\n";
        } else if (!SameValue(found->second, value)) {
            out << reference << " is " << Describe(found->second) << ", expected " << Describe(value) << "\n";
        }
    }
    for (const auto& [reference, value] : cells) {
        if (expected.count(reference) == 0) {
            out << reference << " is " << Describe(value) << ", expected no cell\n";
        }
    }
    return out.str();
}

// Lines follow the order in which the sheet stores its cells, without sorting. A sheet with
// nothing in column B gives an empty string, unlike a workbook with no sheet.
std::string ColumnBOfFirstSheet(const spreadsheet::Workbook& workbook) {
    if (workbook.worksheets.empty()) {
        return "no worksheet";
    }
    std::string column;
    for (const spreadsheet::Cell& cell : workbook.worksheets[0].cells) {
        if (cell.column == 2) {
            column += "B" + std::to_string(cell.row) + " " + Describe(ValueOf(workbook, cell.value)) + "\n";
        }
    }
    return column;
}

}  // namespace phonecheck::testsupport
