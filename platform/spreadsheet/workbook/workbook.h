// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The in-memory workbook that the embedded spreadsheet application works on: worksheets in workbook
// order, each with the cells it holds and their values. Workbook loaders (one per file format) fill it;
// the application's object model reads it. Values are what the file stores: formulas appear as their
// cached results and are never recalculated; a formula that the file stores no result for (a program
// that writes workbooks without a spreadsheet's calculation writes such cells) is held as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/large_block.h"
#include "platform/automation/cell_error_values.h"
#include "platform/spreadsheet/workbook/text_store.h"

namespace phonecheck::spreadsheet {

enum class CellKind : std::uint8_t {
    Empty,    // a cell that is held (it has formatting) but has no value
    Number,   // number: a plain number
    Text,     // text: UTF-8
    Boolean,  // boolean
    Error,    // errorCode: the worksheet error value (see ErrorCode)
    Date,     // number: a date/time serial in the 1900 date system (days since 1899-12-30, fraction = time),
              // for a number whose cell format is a date or time format
    Uncomputed,  // a formula whose result the file does not store: its value was never computed
};

// Worksheet error values, with the codes the binary file format uses for them: each the code of its text
// in the table of error values (cell_error_values.h), which a text missing from it does not compile.
enum class ErrorCode : std::uint8_t {
    Null = automation::FindCellErrorByText("#NULL!")->code,
    DivisionByZero = automation::FindCellErrorByText("#DIV/0!")->code,
    Value = automation::FindCellErrorByText("#VALUE!")->code,
    Ref = automation::FindCellErrorByText("#REF!")->code,
    Name = automation::FindCellErrorByText("#NAME?")->code,
    Num = automation::FindCellErrorByText("#NUM!")->code,
    NotAvailable = automation::FindCellErrorByText("#N/A")->code,
};
static_assert(std::size(automation::kCellErrorValues) == 7, "every error value has its ErrorCode");

// A cell's value. The text of a Text cell is held once by its workbook (TextStore) and named here by
// its index, so that the many cells of a sheet stay small and cells with the same shared string do not
// each hold a copy. Every loader builds its values with the named constructors below, one a kind, so
// that a value of a kind looks the same whichever format it came from: the fields its kind does not use
// keep their defaults.
struct CellValue {
    CellKind kind = CellKind::Empty;
    bool boolean = false;
    ErrorCode errorCode = ErrorCode::Null;
    std::uint32_t text = 0;  // Text: the index of the text in the workbook's TextStore
    double number = 0;       // Number and Date

    // A cell held for its formatting only.
    static constexpr CellValue Empty() { return {}; }
    // A plain number.
    static constexpr CellValue Number(double value) { return {.kind = CellKind::Number, .number = value}; }
    // A date or time as a serial of the 1900 date system (see CellKind::Date).
    static constexpr CellValue Date(double serial) { return {.kind = CellKind::Date, .number = serial}; }
    // A text, by its index in the workbook's TextStore.
    static constexpr CellValue Text(std::uint32_t textIndex) {
        return {.kind = CellKind::Text, .text = textIndex};
    }
    static constexpr CellValue Boolean(bool truth) { return {.kind = CellKind::Boolean, .boolean = truth}; }
    static constexpr CellValue Error(ErrorCode code) { return {.kind = CellKind::Error, .errorCode = code}; }
    // A formula whose result the file does not store.
    static constexpr CellValue Uncomputed() { return {.kind = CellKind::Uncomputed}; }
};

struct Cell {
    std::uint32_t row = 0;     // 1-based
    std::uint32_t column = 0;  // 1-based: A is 1
    CellValue value;
};
static_assert(sizeof(Cell) <= 24, "a sheet can hold millions of cells");

// The cells of a sheet: megabytes for a tall one, so in a large block of its own (large_block.h).
using CellList = std::vector<Cell, LargeBlockAllocator<Cell>>;

struct Worksheet {
    std::string name;  // UTF-8
    CellList cells;    // at most one cell per position, in no particular order
    // The bottom-right corner of the cells held (the largest row and the largest column of any cell,
    // Empty cells included); 0 and 0 when the sheet holds no cell.
    std::uint32_t lastRow = 0;
    std::uint32_t lastColumn = 0;
};

struct Workbook {
    std::vector<Worksheet> worksheets;  // worksheets only (no chart or macro sheets), in workbook order
    TextStore texts;                    // the text of every Text cell of every sheet

    // The text of a Text cell's value.
    std::string_view TextOf(const CellValue& value) const { return texts.Text(value.text); }
};

}  // namespace phonecheck::spreadsheet
