// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Cell addresses of the spreadsheet application: "B7", "$B$7", and rectangles "A1:B7".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace phonecheck::spreadsheet {

inline constexpr std::uint32_t kMaxRows = 1048576;
inline constexpr std::uint32_t kMaxColumns = 16384;

struct CellPosition {
    std::uint32_t row = 1;     // 1-based
    std::uint32_t column = 1;  // 1-based
    bool operator==(const CellPosition&) const = default;
};

struct CellArea {
    CellPosition topLeft;
    CellPosition bottomRight;

    // True when the 1-based row and column lie inside the area, its edges included.
    bool Contains(std::uint32_t row, std::uint32_t column) const {
        return row >= topLeft.row && row <= bottomRight.row && column >= topLeft.column &&
               column <= bottomRight.column;
    }
};

// Parses "B7" or "$B$7" (ASCII letters of either case, whatever the locale); nothing when it is no
// address within the sheet limits.
std::optional<CellPosition> ParseCellAddress(std::string_view text);
// Parses "B7" or "A1:B7" (corners in any order); nothing when it is neither.
std::optional<CellArea> ParseCellArea(const std::string& text);

}  // namespace phonecheck::spreadsheet
