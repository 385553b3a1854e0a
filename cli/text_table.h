// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A table for people on a terminal, as --history and --all write one: each column as wide as its widest
// cell, two spaces between columns, counts right-aligned and text left-aligned, no space at a line's end.
#pragma once

#include <string>
#include <vector>

namespace phonecheck::cli {

// rows, the header first, every row as many cells as rightAligned has columns; rightAligned says for
// each column whether its cells are aligned to the right (counts). Each line ends in "\n".
std::string AlignedTable(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<bool>& rightAligned);

}  // namespace phonecheck::cli
