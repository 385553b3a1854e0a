// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The text of the worksheet error values as the XML workbook formats write it ("#DIV/0!", "#N/A", ...),
// read into the ErrorCode a cell holds, by the table of error values (cell_error_values.h).
#pragma once

#include <optional>
#include <string_view>

#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// The error value written as text: #NULL!, #DIV/0!, #VALUE!, #REF!, #NAME?, #NUM! or #N/A, exactly so
// (upper case, no spaces). Nothing for any other text; what a loader makes of that is up to its format.
std::optional<ErrorCode> ErrorCodeFromText(std::string_view text);

}  // namespace phonecheck::spreadsheet
