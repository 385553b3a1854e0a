// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Collecting the cells of the worksheets a loader reads into Worksheets, under limits that hold for the
// whole workbook, so that a small file (compressed XML, repeated rows, short records) cannot demand
// unbounded memory. Every loader builds its sheets here: the .xls loader (xls/worksheet_records.cpp, sheets
// of 65,536 rows by 256 columns) and the .xlsx, .ods and delimited-text loaders (the grid of
// cell_reference.h, 1,048,576 rows by 16,384 columns).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/load_progress.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// At most 8,388,608 cells (each 24 bytes in memory: 192 MiB), for example eight full columns of a sheet
// of 1,048,576 rows, in one workbook; their text is bounded by the workbook's TextStore.
inline constexpr std::size_t kMaxWorkbookCells = 8'388'608;
inline constexpr std::uint64_t kMaxCellTextBytes = TextStore::kMaxTextBytes;

// What the worksheets of one workbook may still take; shared by every sheet of it.
class WorkbookBudget {
  public:
    // Takes one cell. Throws "The workbook is too large to load: it holds more than 8388608 cells" past
    // kMaxWorkbookCells.
    void TakeCell() {
        if (m_cells >= kMaxWorkbookCells) [[unlikely]] {
            ThrowTooManyCells();
        }
        ++m_cells;
    }
    // True when count more cells would still fit.
    bool CellsFit(std::uint64_t count) const { return count <= kMaxWorkbookCells - m_cells; }

    // Throws the failure of TakeCell past kMaxWorkbookCells, for a reader that finds cells that will not
    // fit (CellsFit) before it takes them.
    [[noreturn]] static void ThrowTooManyCells();

  private:
    std::size_t m_cells = 0;
};

class SheetBuilder {
  public:
    // Builds the sheet called name; budget must outlive the builder.
    SheetBuilder(std::string name, WorkbookBudget& budget) : m_name(std::move(name)), m_budget(budget) {}

    // Puts value at the 1-based row and column, which the caller has checked against kMaxRows and
    // kMaxColumns (a Text value names a text of the workbook's TextStore). A later value for a position
    // replaces the earlier one. Cells usually come row by row, left to right; any other order works too,
    // at the cost of an index of the positions. Throws the failures of WorkbookBudget::TakeCell.
    void Put(std::uint32_t row, std::uint32_t column, const CellValue& value) {
        const std::uint64_t key = Key(row, column);
        if (!m_indexed && (m_cells.empty() || key > m_lastKey)) {
            m_budget.TakeCell();
            m_cells.push_back(Cell{row, column, value});
            m_lastKey = key;
            if (row != m_lastRow) {
                m_lastRow = row;  // rows only grow while cells come in order
                NoteRowLoaded(row);
            }
            m_lastColumn = column > m_lastColumn ? column : m_lastColumn;
            return;
        }
        PutOutOfOrder(key, row, column, value);
    }

    // Room for count cells ahead, for a reader that can tell how many a sheet will about hold: room that
    // no cell fills is never touched, so it costs address space only, and it saves the copies of a list
    // grown step by step. At most kMaxWorkbookCells.
    void Reserve(std::size_t count);

    // Gives the finished worksheet, its last row and column the bottom-right corner of its cells. The
    // builder is left empty.
    Worksheet Finish();

    // The budget the cells are taken from.
    const WorkbookBudget& Budget() const { return m_budget; }

  private:
    // Put for a cell that does not come after every earlier one, through the index of positions.
    void PutOutOfOrder(std::uint64_t key, std::uint32_t row, std::uint32_t column, const CellValue& value);

    static std::uint64_t Key(std::uint32_t row, std::uint32_t column) {
        return (static_cast<std::uint64_t>(row) << 16) | column;
    }

    std::string m_name;
    WorkbookBudget& m_budget;
    CellList m_cells;
    std::uint64_t m_lastKey = 0;  // of the cell put last while cells came in order
    std::uint32_t m_lastRow = 0;  // the bottom-right corner of the cells put so far
    std::uint32_t m_lastColumn = 0;
    bool m_indexed = false;  // m_indexOf covers every cell once cells came out of order
    std::unordered_map<std::uint64_t, std::size_t> m_indexOf;
};

}  // namespace phonecheck::spreadsheet
