// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/range_block.h"

#include <utility>

#include "platform/automation/cell_error_values.h"

namespace phonecheck::spreadsheet {

using automation::Variant;

// Converts stored cell values to automation variants and serves a rectangle of them on demand. The
// constructor makes one pass over the sheet's stored cells to build an index by place, and ValueAt
// uses that index to find a cell and convert it here. Places without a stored cell read as empty.
Variant ValueOf(const Workbook& workbook, const CellValue& value) {
    switch (value.kind) {
        case CellKind::Empty:
            return Variant();
        case CellKind::Number:
            return Variant::FromDouble(value.number);
        case CellKind::Text:
            return Variant::FromText(std::string(workbook.TextOf(value)));
        case CellKind::Boolean:
            return Variant::FromBool(value.boolean);
        case CellKind::Error:
            return Variant::FromError(
                automation::CellErrorAutomationValue(static_cast<std::uint8_t>(value.errorCode)));
        case CellKind::Date:
            return Variant::FromDate(value.number);
        case CellKind::Uncomputed:
            return Variant::Null();
    }
    return Variant();
}

// Initialisers run in member declaration order: m_sheet refers into the workbook m_workbook
// already holds, and m_cellAt needs both dimensions.
RangeBlock::RangeBlock(std::shared_ptr<const Workbook> workbook, std::size_t sheet, const CellArea& area)
    : m_workbook(std::move(workbook)),
      m_sheet(m_workbook->worksheets.at(sheet)),
      m_rows(area.bottomRight.row - area.topLeft.row + 1),
      m_columns(area.bottomRight.column - area.topLeft.column + 1),
      m_cellAt(m_rows * m_columns, 0) {
    for (std::size_t i = 0; i < m_sheet.cells.size(); ++i) {
        const Cell& cell = m_sheet.cells[i];
        if (area.Contains(cell.row, cell.column)) {
            m_cellAt[(cell.row - area.topLeft.row) * m_columns + (cell.column - area.topLeft.column)] =
                static_cast<std::uint32_t>(i + 1);
        }
    }
}

// Row and column are 1-based and not checked here. In a two-column block, (2, 1) reads slot (2 -
// 1) * 2 + 0 = 2.
Variant RangeBlock::ValueAt(std::size_t row, std::size_t column) const {
    const std::uint32_t cell = m_cellAt[(row - 1) * m_columns + (column - 1)];
    return cell == 0 ? Variant() : ValueOf(*m_workbook, m_sheet.cells[cell - 1].value);
}

}  // namespace phonecheck::spreadsheet
