// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/text_table.h"

#include <algorithm>

namespace phonecheck::cli {

// Lays out rows as text in two passes: the first asks for each row's cells to find the column
// widths, the second asks again and writes them padded. This overload only wraps rows held in
// memory in a callback for the one below, which does the work and keeps a single row's cells at a
// time.
std::string AlignedTable(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<bool>& rightAligned) {
    return AlignedTable(rows.size(), rightAligned,
                        [&](std::size_t row, std::vector<std::string>& cells) { cells = rows[row]; });
}

std::string AlignedTable(std::size_t rowCount, const std::vector<bool>& rightAligned,
                         const std::function<void(std::size_t, std::vector<std::string>&)>& cellsOf) {
    const std::size_t columns = rightAligned.size();
    std::vector<std::size_t> widths(columns, 0);
    std::vector<std::string> cells;
    cells.reserve(columns);
    for (std::size_t row = 0; row < rowCount; ++row) {
        cells.clear();
        cellsOf(row, cells);
        for (std::size_t i = 0; i < columns && i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], cells[i].size());
        }
    }
    // Two bytes a column cover the gaps and the newline: three columns need 4 + 1 = 5 of the 6.
    std::size_t lineBytes = 2 * columns;
    for (const std::size_t width : widths) {
        lineBytes += width;
    }
    std::string text;
    text.reserve(rowCount * lineBytes);
    for (std::size_t row = 0; row < rowCount; ++row) {
        cells.clear();
        cellsOf(row, cells);
        // A short row gets empty cells, so cells[i] exists for every column; cells beyond the
        // columns are neither measured nor written.
        cells.resize(std::max(cells.size(), columns));
        const std::size_t lineStart = text.size();
        for (std::size_t i = 0; i < columns; ++i) {
            const std::string& cell = cells[i];
            if (i > 0) {
                text.append(2, ' ');
            }
            // The min keeps the unsigned subtraction from wrapping below zero if a cell is longer
            // than the width measured.
            const std::size_t pad = widths[i] - std::min(widths[i], cell.size());
            if (rightAligned[i]) {
                text.append(pad, ' ');
            }
            text += cell;
            if (!rightAligned[i]) {
                text.append(pad, ' ');
            }
        }
        // No blanks at a line's end: a last column left-aligned is not padded out.
        const std::size_t lastKept = text.find_last_not_of(' ');
        // In a row of blanks the search finds an earlier line's newline, or nothing in the first
        // row; cutting at lineStart then keeps the earlier lines whole.
        text.resize(lastKept == std::string::npos || lastKept < lineStart ? lineStart : lastKept + 1);
        text += '\n';
    }
    return text;
}

}  // namespace phonecheck::cli
