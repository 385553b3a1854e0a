// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The loader of Office Open XML workbooks (.xlsx, also .xlsm): a zip package whose workbook part
// (xl/workbook.xml) lists the sheets, each a part of its own, with the shared strings and the styles in
// parts beside them. It turns such a package into the in-memory Workbook. Nothing in the file is ever
// executed and formulas are not recalculated: a formula cell holds the result the file stores. The two
// large parts of a directory, the shared strings and the first sheet, are read side by side on two
// threads; the workbook and any failure are those of reading the parts one after the other.
#pragma once

#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"
#include "platform/spreadsheet/zip/zip_package.h"

namespace phonecheck::spreadsheet {

// True when the package has a workbook part at xl/workbook.xml. Looks at nothing else.
bool IsXlsxPackage(const zip::ZipPackage& package);

// Decodes the workbook of an .xlsx package: every worksheet in the order of the workbook's sheet list
// (chart, dialog and macro sheets are left out) with the cells it holds (xlsx/worksheet_part.h), dates
// in the 1900 date system. Any package either gives a complete Workbook or throws WorkbookLoadError,
// whose description names no path:
//   "The file is not a workbook"                    the package has no workbook part
//   "The workbook is damaged: <what>"               a missing or malformed part, a truncated package
//   "The workbook is too large to load: <what>"     past the package's limits (zip_package.h) or the
//                                                   workbook's (sheet_builder.h)
Workbook LoadXlsxPackage(zip::ZipPackage& package);

// Decodes a whole .xlsx file given as its bytes, as LoadXlsxPackage does; also "The file is not a
// workbook" for bytes that are no zip archive, and "The workbook is damaged: its zip container cannot be
// read" for a damaged one.
Workbook LoadXlsxBytes(std::string_view bytes);

}  // namespace phonecheck::spreadsheet
