#include "platform/spreadsheet/xls/sheet_cells.h"

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/xls/load_errors.h"

namespace phonecheck::spreadsheet::xls {

void SheetCells::Put(std::uint16_t row, std::uint16_t column, CellValue value) {
    if (column >= kColumnCount) {
        ThrowDamaged("a cell lies beyond the last column");
    }
    m_textBytes += value.text.size();
    if (m_textBytes > kMaxWorkbookTextBytes) {
        throw WorkbookLoadError(kTooLarge);
    }
    const std::uint32_t key = static_cast<std::uint32_t>(row) * kColumnCount + column;
    const auto [place, added] = m_indexOf.try_emplace(key, m_cells.size());
    if (added) {
        m_cells.push_back(Cell{static_cast<std::uint32_t>(row) + 1, static_cast<std::uint32_t>(column) + 1,
                               std::move(value)});
    } else {
        m_cells[place->second].value = std::move(value);
    }
}

Worksheet SheetCells::Finish(std::string name) {
    Worksheet sheet;
    sheet.name = std::move(name);
    for (const Cell& cell : m_cells) {
        sheet.lastRow = std::max(sheet.lastRow, cell.row);
        sheet.lastColumn = std::max(sheet.lastColumn, cell.column);
    }
    sheet.cells = std::move(m_cells);
    m_cells.clear();
    m_indexOf.clear();
    return sheet;
}

}  // namespace phonecheck::spreadsheet::xls
