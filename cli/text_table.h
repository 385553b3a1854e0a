// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A table for people on a terminal, as --history and --all write one: each column as wide as its widest
// cell, two spaces between columns, counts right-aligned and text left-aligned, no space at a line's end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace phonecheck::cli {

// rows, the header first, every row as many cells as rightAligned has columns; rightAligned says for
// each column whether its cells are aligned to the right (counts). Each line ends in "\n".
std::string AlignedTable(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<bool>& rightAligned);

// The same table of rowCount rows without holding them all: cellsOf(row, cells) puts the cells of row
// (from 0, the header first) into cells, which it finds empty. It is asked twice for each row, once to
// measure the columns and once to write them, and must give the same cells both times. For long tables
// (every recorded check), whose rows held at once would cost more memory than the text.
std::string AlignedTable(std::size_t rowCount, const std::vector<bool>& rightAligned,
                         const std::function<void(std::size_t, std::vector<std::string>&)>& cellsOf);

}  // namespace phonecheck::cli
