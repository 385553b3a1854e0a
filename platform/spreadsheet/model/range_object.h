// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The range object of the embedded spreadsheet application: a rectangle of cells on one worksheet, with
// its members Row, Column, Count, Address, Value, Item(row [, column]), Cells, SpecialCells(11) and
// Activate, and Range(cell1 [, cell2]), which makes one from addresses or other ranges.
#pragma once

#include <cstddef>

#include "platform/spreadsheet/model/automation_object.h"
#include "platform/spreadsheet/model/model_object.h"
#include "platform/spreadsheet/workbook/cell_reference.h"

namespace phonecheck::spreadsheet {

// Every cell of a worksheet.
inline constexpr CellArea kWholeSheet{{1, 1}, {kMaxRows, kMaxColumns}};

// A new range object (as an object variant) of area on the worksheet at index sheet (0-based) of the
// application's workbook. It answers while that worksheet exists (ModelObject::SheetAt).
automation::Variant NewRangeObject(const State& state, std::size_t sheet, const CellArea& area);

// Range(cell1 [, cell2]) on the worksheet at index sheet: each argument an address text ("A1", "A1:B7")
// or a range object of the same worksheet; given both, the range that spans them. Throws
// ApplicationStatus(DISP_E_PARAMNOTFOUND) without cell1, ApplicationStatus(DISP_E_TYPEMISMATCH) for an
// argument of another kind, ApplicationFailure "'x' is not a cell address" and "The cells of a range must
// lie on one worksheet".
automation::Variant RangeOn(const State& state, std::size_t sheet, const Arguments& arguments);

}  // namespace phonecheck::spreadsheet
