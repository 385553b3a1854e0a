// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/cell_reference.h"

#include <algorithm>

namespace phonecheck::spreadsheet {
namespace {

// Column letters are plain ASCII in every locale (the C library's isalpha and toupper would also take
// the letters of an 8-bit locale, and the Turkish upper case of "i").
std::uint64_t ColumnLetterValue(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint64_t>(c - 'A' + 1);
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint64_t>(c - 'a' + 1);
    }
    return 0;
}

}  // namespace

// Goes through the text once: an optional "$", letters, an optional "$", digits, and then the end.
// "$AB12" gives column 1 * 26 + 2 = 28 and row 12.
std::optional<CellPosition> ParseCellAddress(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p < end && *p == '$') {
        ++p;
    }
    std::uint64_t column = 0;
    const char* const columnStart = p;
    // The last column, XFD (16384), has three letters. A fourth is still taken so that the limit
    // test below refuses it: even AAAA is 18279. A fifth stays unread and fails as a row digit.
    for (std::uint64_t letter = 0; p < end && p - columnStart < 4 && (letter = ColumnLetterValue(*p)) != 0;
         ++p) {
        column = column * 26 + letter;
    }
    if (p == columnStart) {
        return std::nullopt;
    }
    if (p < end && *p == '$') {
        ++p;
    }
    std::uint64_t row = 0;
    const char* const rowStart = p;
    // Eight digits go well past kMaxRows without overflowing; a ninth leaves p short of end, which
    // refuses the address.
    for (; p < end && *p >= '0' && *p <= '9' && p - rowStart < 8; ++p) {
        row = row * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p == rowStart || p != end || row < 1 || row > kMaxRows || column > kMaxColumns) {
        return std::nullopt;
    }
    return CellPosition{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)};
}

std::optional<CellArea> ParseCellArea(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        const auto cell = ParseCellAddress(text);
        if (!cell) {
            return std::nullopt;
        }
        return CellArea{*cell, *cell};
    }
    const auto first = ParseCellAddress(text.substr(0, colon));
    // Only the first colon splits, so a second one lands in this half and makes ParseCellAddress
    // refuse it.
    const auto second = ParseCellAddress(text.substr(colon + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    // Rows and columns are ordered separately, so "B7:A1" and "A7:B1" both become A1 to B7.
    // CellArea::Contains relies on this order.
    return CellArea{{std::min(first->row, second->row), std::min(first->column, second->column)},
                    {std::max(first->row, second->row), std::max(first->column, second->column)}};
}

}  // namespace phonecheck::spreadsheet
