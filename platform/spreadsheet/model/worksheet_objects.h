// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worksheet objects of the embedded spreadsheet application: a worksheet (members Name, Index, Cells,
// Range(cell1 [, cell2]), Activate) and the worksheets collection of the open workbook (Item(index or
// name), Count).
#pragma once

#include <cstddef>

#include "platform/spreadsheet/model/automation_object.h"
#include "platform/spreadsheet/model/model_object.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// A new worksheet object (as an object variant) of the worksheet at index sheet (0-based) of the
// application's workbook. It answers while that worksheet exists (ModelObject::SheetAt).
automation::Variant NewWorksheetObject(const State& state, std::size_t sheet);

// A new worksheets collection object of the application's workbook. It answers while a workbook is open.
automation::Variant NewWorksheetsObject(const State& state);

// The worksheet of workbook that arguments[0] names: a text, its name regardless of ASCII case, or else its
// number, counted from 1. Throws ApplicationFailure "The workbook has no worksheet named 'x'" or "The
// workbook has no worksheet 7", and the failures of IntegerArgument.
automation::Variant WorksheetByIndexOrName(const State& state, const Workbook& workbook,
                                           const Arguments& arguments);

}  // namespace phonecheck::spreadsheet
