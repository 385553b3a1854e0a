// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The rules every Workbook a loader gives must keep (workbook.h, sheet_builder.h), checked by the loader
// fuzz targets on each workbook that loads: cells inside the grid, one cell per position, the last row
// and column those of the cells held, and no more cells than the workbook's limit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "fuzz/fuzz_check.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::fuzz {

inline void CheckWorkbookRules(const spreadsheet::Workbook& workbook) {
    std::size_t cells = 0;
    for (const spreadsheet::Worksheet& sheet : workbook.worksheets) {
        std::uint32_t lastRow = 0;
        std::uint32_t lastColumn = 0;
        std::unordered_set<std::uint64_t> positions;
        for (const spreadsheet::Cell& cell : sheet.cells) {
            Check(cell.row >= 1 && cell.row <= spreadsheet::kMaxRows, "a cell's row lies in the grid");
            Check(cell.column >= 1 && cell.column <= spreadsheet::kMaxColumns,
                  "a cell's column lies in the grid");
            Check(positions.insert((static_cast<std::uint64_t>(cell.row) << 16) | cell.column).second,
                  "one cell per position");
            const bool numeric = cell.value.kind == spreadsheet::CellKind::Number ||
                                 cell.value.kind == spreadsheet::CellKind::Date;
            Check(!numeric || std::isfinite(cell.value.number), "numbers are finite");
            lastRow = std::max(lastRow, cell.row);
            lastColumn = std::max(lastColumn, cell.column);
        }
        Check(sheet.lastRow == lastRow && sheet.lastColumn == lastColumn,
              "the last cell is that of the cells");
        cells += sheet.cells.size();
    }
    Check(cells <= spreadsheet::kMaxWorkbookCells, "the workbook keeps its cell limit");
}

}  // namespace phonecheck::fuzz
