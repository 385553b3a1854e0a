/*
 * Gathers a sheet's cells in a flat list, overwriting the earlier cell when a position comes
 * again. Put simply appends while positions rise, and looks them up in a hash index from the first
 * one that does not. Finish hands the list over and works out its extent, while the text total
 * runs on across sheets.
 */
#include "platform/spreadsheet/xls/sheet_cells.h"

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/xls/load_errors.h"

namespace phonecheck::spreadsheet::xls {

SheetCells::SheetCells(std::uint64_t& textBytes, std::size_t substreamBytes) : m_textBytes(textBytes) {
    m_cells.reserve(std::min(substreamBytes / kMinCellRecordBytes, kMaxReservedCells));
}

void SheetCells::Put(std::uint16_t row, std::uint16_t column, CellValue value) {
    if (column >= kColumnCount) {
        ThrowDamaged("a cell lies beyond the last column");
    }
    m_textBytes += value.text.size();
    if (m_textBytes > kMaxWorkbookTextBytes) {
        throw WorkbookLoadError(kTooLarge);
    }
    // Row 2, column 3 gives 2 * 256 + 3 = 515; columns below 256 keep keys unique and in row
    // order.
    const std::uint32_t key = static_cast<std::uint32_t>(row) * kColumnCount + column;
    if (m_cells.empty() || key > m_lastKey) {
        m_lastKey = key;
    } else {
        if (!m_indexed) {
            BuildIndex();
        }
        const auto earlier = m_indexOf.find(key);
        if (earlier != m_indexOf.end()) {
            m_cells[earlier->second].value = std::move(value);
            return;
        }
    }
    // Once the index exists, cells past m_lastKey must enter it too, or a later repeat would be
    // appended as a duplicate.
    if (m_indexed) {
        m_indexOf.emplace(key, m_cells.size());
    }
    m_cells.push_back(
        Cell{static_cast<std::uint32_t>(row) + 1, static_cast<std::uint32_t>(column) + 1, std::move(value)});
}

void SheetCells::BuildIndex() {
    m_indexOf.reserve(m_cells.size());
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        m_indexOf.emplace((m_cells[i].row - 1) * kColumnCount + (m_cells[i].column - 1), i);
    }
    m_indexed = true;
}

Worksheet SheetCells::Finish(std::string name) {
    Worksheet sheet;
    sheet.name = std::move(name);
    for (const Cell& cell : m_cells) {
        sheet.lastRow = std::max(sheet.lastRow, cell.row);
        sheet.lastColumn = std::max(sheet.lastColumn, cell.column);
    }
    sheet.cells = std::move(m_cells);
    // The move leaves the vector unspecified; emptying it also makes Put disregard the old
    // m_lastKey.
    m_cells.clear();
    m_indexOf.clear();
    m_indexed = false;
    return sheet;
}

}  // namespace phonecheck::spreadsheet::xls
