// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The loader of binary Excel workbooks (.xls): BIFF8 (Excel 97 and later, stream "Workbook") and BIFF5
// (Excel 5/95, stream "Book") inside a compound file. It turns the bytes of such a file into the
// in-memory Workbook that the embedded spreadsheet application works on. Nothing in the file is ever
// executed and formulas are not recalculated: a formula cell holds the result the file stores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// True when bytes start with the compound-file signature D0 CF 11 E0 A1 B1 1A E1, the container every
// .xls workbook since Excel 5 is stored in. Looks at nothing else.
bool IsCompoundFile(std::string_view bytes);

// Decodes a whole .xls file given as its bytes: every worksheet in workbook order (chart, macro and
// dialog sheets are left out) with the cells it holds. The bytes are untrusted; any input either gives a
// complete Workbook or throws WorkbookLoadError, whose description names no path:
//   "The file is not a workbook"                             not a compound file holding a workbook stream
//   "The workbook format is not supported (BIFF2-4)"         a workbook of Excel 2, 3 or 4
//   "The workbook format is not supported"                   an unknown BIFF version
//   "The workbook is encrypted with a password"              a protected workbook
//   "The workbook is damaged: <what>"                        a truncated or malformed file
//   "The workbook is too large to load: <what>"              more cells or text than a workbook may hold
Workbook LoadXlsBytes(std::string_view bytes);

// Decodes the compound file open as fd, of fileSize bytes, as LoadXlsBytes does, reading only the
// container's structure and the workbook stream (the file is never held whole in memory). Throws every
// failure of LoadXlsBytes, and WorkbookLoadError("The file cannot be read") when reading fails.
Workbook LoadXlsOfFile(int fd, std::uint64_t fileSize);

// Opens the regular file at path as ReadWholeFile does and decodes it with LoadXlsOfFile. Throws
// WorkbookLoadError("The file cannot be read") when the file does not exist, cannot be read or is not a
// regular file (a folder, a pipe, a device), "The file is larger than 1 GB" past ReadWholeFile's limit,
// and every failure of LoadXlsOfFile.
Workbook LoadXlsFile(const std::string& path);

}  // namespace phonecheck::spreadsheet
