// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The styles part of an .xlsx package (xl/styles.xml), read only as far as the loader needs it: which
// cell formats show a number as a date or time. A cell names its format by index (its "s" attribute)
// into the list of cell formats (cellXfs); each format names a number format by id, either a built-in one
// or one the part defines (numFmts) with its format code.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/spreadsheet/bytes/byte_source.h"

namespace phonecheck::spreadsheet::xlsx {

// The most cell formats and number formats the part may define.
inline constexpr std::size_t kMaxFormats = 1u << 20;

// For each cell format, by index, whether it shows dates and times (number_format.h): a number format
// the part defines by its code, else a built-in id by IsBuiltInDateFormat. Throws WorkbookLoadError "The
// workbook is damaged: ..." for malformed XML or an invalid format id, "The workbook is too large to
// load: ..." past kMaxFormats formats, and the failures of reading the part.
std::vector<bool> ReadDateStyles(ByteSource& part);

}  // namespace phonecheck::spreadsheet::xlsx
