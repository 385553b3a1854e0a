// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The embedded spreadsheet application: an automation object model (application, workbooks, workbook,
// worksheets, worksheet, range) over an in-memory workbook, registered under the automation name
// "Excel.Application" so that the Directory reader can drive it like any spreadsheet application.
//
// Members (names matched without regard to case):
//   Application: Visible (get/put), WorkBooks([name or index]), ActiveWorkbook, ActiveSheet, ActiveCell,
//                Cells, Range(cell1 [, cell2]), Quit, Name
//   Workbooks:   Open(path), Item(name or index), Count
//   Workbook:    Name, FullName, WorkSheets([index or name])
//   Worksheets:  Item(index or name), Count
//   Worksheet:   Name, Index, Cells, Range(cell1 [, cell2]), Activate
//   Range:       Row, Column, Count, Address, Value, Item(row [, column]), Cells, SpecialCells(11),
//                Activate
// Visible is the one member that takes a value; a value put to any other member is refused (Member
// not found). Opening a workbook makes its first worksheet the active one, whatever sheet was active
// when it was saved. Values are the cells' stored values (formulas are never recalculated): numbers as
// doubles, texts, booleans, error values (VT_ERROR 800A07D0 + error number), dates (VT_DATE), empty cells,
// VT_NULL for a formula that the file stores no result for (it is not computed here either). A
// failure is reported with a description ("'x.xls' cannot be opened. The file does not exist").
#pragma once

#include <memory>
#include <string>

#include "common/input_options.h"
#include "platform/automation/dispatch.h"

namespace phonecheck::spreadsheet {

inline constexpr const char* kApplicationProgId = "Excel.Application";

// A new application object, not visible, with no workbook open, that opens workbooks with inputs.
automation::DispatchPtr CreateSpreadsheetApplication(const InputOptions& inputs = {});

// Registers CreateSpreadsheetApplication(inputs) under kApplicationProgId (in-process server).
void RegisterSpreadsheetApplication(const InputOptions& inputs = {});

}  // namespace phonecheck::spreadsheet
