// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/sheet_builder.h"

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet {

// Covers what the inline Put leaves over: cells that arrive out of order, and handing over the
// sheet. The first such cell indexes all cells so far, and from then on each Put comes through
// that index until Finish resets it.
void WorkbookBudget::ThrowTooManyCells() {
    ThrowTooLarge("it holds more than " + std::to_string(kMaxWorkbookCells) + " cells");
}

void SheetBuilder::Reserve(std::size_t count) {
    m_cells.reserve(std::min(count, kMaxWorkbookCells));
}

void SheetBuilder::PutOutOfOrder(std::uint64_t key, std::uint32_t row, std::uint32_t column,
                                 const CellValue& value) {
    if (!m_indexed) {
        m_indexOf.reserve(m_cells.size() + 1);
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            // Row 2, column 3 has the key 2 * 65536 + 3 = 131075.
            m_indexOf.emplace(Key(m_cells[i].row, m_cells[i].column), i);
        }
        m_indexed = true;
    }
    // A new key maps to m_cells.size(), the place push_back fills below.
    const auto [place, added] = m_indexOf.try_emplace(key, m_cells.size());
    if (added) {
        m_budget.TakeCell();
        m_cells.push_back(Cell{row, column, value});
        m_lastRow = std::max(m_lastRow, row);
        m_lastColumn = std::max(m_lastColumn, column);
    } else {
        // A replaced cell keeps its place and takes nothing from the budget.
        m_cells[place->second].value = value;
    }
}

Worksheet SheetBuilder::Finish() {
    Worksheet sheet;
    sheet.name = std::move(m_name);
    sheet.lastRow = m_lastRow;
    sheet.lastColumn = m_lastColumn;
    sheet.cells = std::move(m_cells);
    // A moved-from list has no guaranteed content, and Put relies on it being empty to accept a
    // first key.
    m_cells.clear();
    m_lastRow = 0;
    m_lastColumn = 0;
    m_indexOf.clear();
    m_indexed = false;
    return sheet;
}

}  // namespace phonecheck::spreadsheet
