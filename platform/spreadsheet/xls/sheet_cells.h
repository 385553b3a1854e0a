// Collecting the cells of one worksheet while its records are decoded: one cell per position (a later
// record for a position replaces the earlier one), the bottom-right corner of the cells held, and a
// limit on the text the whole workbook may load, so that a small file cannot demand a huge allocation.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet::xls {

// The most bytes of cell text (UTF-8) that one workbook may load.
inline constexpr std::uint64_t kMaxWorkbookTextBytes = 256u * 1024 * 1024;
// BIFF5 and BIFF8 worksheets have 256 columns.
inline constexpr std::uint32_t kColumnCount = 256;

class SheetCells {
  public:
    // textBytes counts the cell text loaded so far by the whole workbook; it is shared by every sheet.
    explicit SheetCells(std::uint64_t& textBytes) : m_textBytes(textBytes) {}

    // Puts value at the 0-based row and column of a cell record. Throws
    // "The workbook is damaged: a cell lies beyond the last column" for a column past 256, and
    // "The workbook is too large to load" when the workbook's text would pass kMaxWorkbookTextBytes.
    void Put(std::uint16_t row, std::uint16_t column, CellValue value);

    // Gives the finished worksheet; the collector is empty afterwards.
    Worksheet Finish(std::string name);

  private:
    std::uint64_t& m_textBytes;
    std::vector<Cell> m_cells;
    std::unordered_map<std::uint32_t, std::size_t> m_indexOf;  // row * 256 + column -> m_cells index
};

}  // namespace phonecheck::spreadsheet::xls
