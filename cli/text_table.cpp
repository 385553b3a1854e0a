// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/text_table.h"

#include <algorithm>

namespace phonecheck::cli {

std::string AlignedTable(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<bool>& rightAligned) {
    const std::size_t columns = rightAligned.size();
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < columns && i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::size_t lineBytes = 2 * columns;
    for (const std::size_t width : widths) {
        lineBytes += width;
    }
    std::string text;
    text.reserve(rows.size() * lineBytes);
    std::string line;
    for (const auto& row : rows) {
        line.clear();
        for (std::size_t i = 0; i < columns; ++i) {
            const std::string& cell = i < row.size() ? row[i] : std::string();
            const std::string pad(widths[i] - cell.size(), ' ');
            line += (i == 0 ? "" : "  ") + (rightAligned[i] ? pad + cell : cell + pad);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

}  // namespace phonecheck::cli
