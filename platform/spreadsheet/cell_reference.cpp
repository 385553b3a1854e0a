/*
 * Turns A1-style text, with or without dollar signs, into row and column numbers that count from
 * 1. An area is split at its first colon and both halves go through the single-address parser, so
 * they obey the same rules. Text that does not fit to its last character gives nothing.
 */
#include "platform/spreadsheet/cell_reference.h"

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

std::optional<CellPosition> ParseCellAddress(const std::string& text) {
    std::size_t pos = 0;
    const auto skipDollar = [&] {
        if (pos < text.size() && text[pos] == '$') {
            ++pos;
        }
    };
    skipDollar();
    std::uint64_t column = 0;
    const std::size_t columnStart = pos;
    // A fifth letter stays unread, so the row finds no digit there and the address is refused
    // before column can overflow.
    while (pos < text.size() && ColumnLetterValue(text[pos]) != 0 && pos - columnStart < 4) {
        // Base 26 with digits 1 to 26 and no zero: "AB" gives 1 * 26 + 2 = 28.
        column = column * 26 + ColumnLetterValue(text[pos]);
        ++pos;
    }
    if (pos == columnStart) {
        return std::nullopt;
    }
    skipDollar();
    std::uint64_t row = 0;
    const std::size_t rowStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - rowStart < 8) {
        row = row * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    // Stopping short of the end means a ninth digit or trailing text, as in "A1x".
    if (pos == rowStart || pos != text.size() || row < 1 || row > kMaxRows || column > kMaxColumns) {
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
    const auto second = ParseCellAddress(text.substr(colon + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    // Corners may come in any order: "B3:A5" gives rows 3 to 5 and columns 1 to 2.
    return CellArea{{std::min(first->row, second->row), std::min(first->column, second->column)},
                    {std::max(first->row, second->row), std::max(first->column, second->column)}};
}

}  // namespace phonecheck::spreadsheet
