// Collecting the cells of one worksheet while its records are decoded: one cell per position (a later
// record for a position replaces the earlier one), the bottom-right corner of the cells held, and a
// limit on the text the whole workbook may load, so that a small file cannot demand a huge allocation.
#pragma once

#include <cstddef>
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
// The smallest cell record (BLANK): a 4-byte record header, row, column and format.
inline constexpr std::size_t kMinCellRecordBytes = 10;
// The most cells reserved for ahead of time (a full 65,536-row sheet of 16 columns).
inline constexpr std::size_t kMaxReservedCells = std::size_t{1} << 20;

class SheetCells {
  public:
    // textBytes counts the cell text loaded so far by the whole workbook; it is shared by every sheet.
    // substreamBytes, the size of the sheet's records, sets the room reserved for its cells: a cell
    // record takes at least kMinCellRecordBytes, so a sheet rarely holds more (only MULRK and MULBLANK
    // pack cells closer, and the list simply grows for them), and at most kMaxReservedCells. Reserved
    // room that no cell fills is never touched, so it costs address space only; this saves the copies
    // and the first touches of a list grown step by step, which weigh on a sheet of many rows.
    SheetCells(std::uint64_t& textBytes, std::size_t substreamBytes);

    // Puts value at the 0-based row and column of a cell record. Throws
    // "The workbook is damaged: a cell lies beyond the last column" for a column past 256, and
    // "The workbook is too large to load" when the workbook's text would pass kMaxWorkbookTextBytes.
    void Put(std::uint16_t row, std::uint16_t column, CellValue value);

    // Gives the finished worksheet; the collector is empty afterwards.
    Worksheet Finish(std::string name);

  private:
    // Spreadsheet programs write a sheet's cells row by row, left to right: a cell that comes after
    // every earlier one cannot replace any of them, so the index of positions is only built once a
    // record goes back (and kept from then on).
    void BuildIndex();

    std::uint64_t& m_textBytes;
    std::vector<Cell> m_cells;
    std::uint32_t m_lastKey = 0;  // the largest position put so far, when m_cells is not empty
    bool m_indexed = false;
    std::unordered_map<std::uint32_t, std::size_t> m_indexOf;  // row * 256 + column -> m_cells index
};

}  // namespace phonecheck::spreadsheet::xls
