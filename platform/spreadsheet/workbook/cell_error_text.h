// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The text of the worksheet error values as the XML workbook formats write it ("#DIV/0!", "#N/A", ...),
// read into the ErrorCode a cell holds, by the table of error values (cell_error_values.h), and what an
// error cell of those formats holds when its text names none of them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// The error value written as text: #NULL!, #DIV/0!, #VALUE!, #REF!, #NAME?, #NUM! or #N/A, exactly so
// (upper case, no spaces). Nothing for any other text; what a loader makes of that is up to its format.
std::optional<ErrorCode> ErrorCodeFromText(std::string_view text);

// The error value of a cell that an XML workbook format marks as an error and writes as text: the one
// ErrorCodeFromText finds, and #VALUE! for any other text (an error that has no code of its own, such as
// "Err:502" or "#GETTING_DATA"), so that the cell stays an error.
ErrorCode ErrorCodeOfErrorCell(std::string_view text);

}  // namespace phonecheck::spreadsheet
