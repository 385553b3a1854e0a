// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The loader of OpenDocument spreadsheets (.ods): a zip package whose "mimetype" part names the
// spreadsheet type and whose content part (content.xml) holds the tables. It turns such a package into
// the in-memory Workbook. Nothing in the file is ever executed and formulas are not recalculated: a
// formula cell holds the result the file stores.
#pragma once

#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"
#include "platform/spreadsheet/zip/zip_package.h"

namespace phonecheck::spreadsheet {

// True when the package's "mimetype" part is that of a spreadsheet (or of a spreadsheet template), or
// when it has no "mimetype" part but a content part.
bool IsOdsPackage(zip::ZipPackage& package);

// Decodes the workbook of an .ods package: every table in document order with the cells that hold a
// value (ods/content_part.h, ods/cell_value.h). Any package either gives a complete Workbook or throws
// WorkbookLoadError, whose description names no path:
//   "The file is not a workbook"                    no spreadsheet package, or a document of another kind
//   "The workbook is encrypted with a password"     a protected document
//   "The workbook is damaged: <what>"               a missing or malformed content part, a cut package
//   "The workbook is too large to load: <what>"     past the package's limits (zip_package.h), the grid
//                                                   or the workbook's limits (sheet_builder.h)
Workbook LoadOdsPackage(zip::ZipPackage& package);

// Decodes a whole .ods file given as its bytes, as LoadOdsPackage does; also "The file is not a
// workbook" for bytes that are no zip archive, and "The workbook is damaged: its zip container cannot be
// read" for a damaged one.
Workbook LoadOdsBytes(std::string_view bytes);

}  // namespace phonecheck::spreadsheet
