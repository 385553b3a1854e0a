// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The workbook objects of the embedded spreadsheet application: the workbooks collection (members
// Open(path), Item(name or index), Count), through which a workbook file is opened, and the open workbook
// (Name, FullName, WorkSheets([index or name])). The application holds one workbook at a time: opening
// another replaces it.
#pragma once

#include "platform/spreadsheet/model/automation_object.h"
#include "platform/spreadsheet/model/model_object.h"

namespace phonecheck::spreadsheet {

// A new workbooks collection object (as an object variant). It answers while the application runs.
automation::Variant NewWorkbooksObject(const State& state);

// The open workbook that arguments[0] names: a text, its file name regardless of ASCII case, or else the
// number 1. Throws ApplicationFailure "No workbook is open", "No open workbook is named 'x'" or "There is
// no open workbook 2", and the failures of IntegerArgument.
automation::Variant WorkbookByIndexOrName(const State& state, const Arguments& arguments);

}  // namespace phonecheck::spreadsheet
