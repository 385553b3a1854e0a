// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The rule by which a cell of column B gives the Directory a number, and the calls that fetch columns A
// and B of a sheet, written once for the Directory reader and for the look at the workbook's other
// worksheets (directory_sheets.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/automation/variant.h"

namespace phonecheck {

// The number a cell of column B gives the directory, when the text of its value holds exactly four
// hexadecimal digits, read as decimal; nothing when it holds fewer or more. Throws VariantError for a
// value that cannot be turned into text (an error value, a null) and ConvertError for four digits that
// hold a hexadecimal letter ("12AB").
std::optional<std::uint16_t> DirectoryNumberOf(const automation::Variant& cell);

inline constexpr std::int32_t kLastCellKind = 11;  // SpecialCells: the last used cell of the sheet
inline constexpr std::size_t kColumnB = 2;

// The range from A1 to column B of lastRow, asked of owner (the application, for its active worksheet,
// or a worksheet): owner's Cells, their Item(lastRow, 2) as the corner, then owner's Range("A1", corner).
// The failures of the calls (automation_errors.h).
automation::Variant ColumnsAToB(const automation::Variant& owner, std::int32_t lastRow);

}  // namespace phonecheck
