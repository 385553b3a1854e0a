// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Telling date and time number formats from all others: a number cell whose format shows a date or a
// time is loaded as CellKind::Date. Shared by the .xls and .xlsx loaders: both refer to formats by an
// index, where the built-in indexes have fixed meanings and the others are format codes the file stores
// (FORMAT records, numFmt elements).
#pragma once

#include <cstdint>
#include <string_view>

namespace phonecheck::spreadsheet {

// True for the built-in format indexes that show a date or time: 14-22, 45-47, and the East Asian
// locale formats 27-36 and 50-58.
bool IsBuiltInDateFormat(std::uint16_t formatIndex);

// True when the format string shows a date or a time: it holds one of the tokens d, m, y, h or s (either
// case) outside quoted text, escaped characters (\x, and the characters after _ and *), and brackets.
// The keyword General is no token. A bracket counts only when it holds an elapsed-time token such as [h],
// [mm] or [ss]; colours, conditions and locale tags ([Red], [>100], [$EUR], [$-409]) do not. So
// "DD.MM.YYYY", "hh:mm" and "[h]:mm:ss" are dates, while "0.00", "#,##0 [$EUR]", "[Red]0" and "General"
// are not.
bool IsDateFormatCode(std::string_view code);

}  // namespace phonecheck::spreadsheet
