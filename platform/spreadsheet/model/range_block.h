// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The block of values Range.Value hands over for a range of more than one cell. It makes no variant in
// advance: it keeps the workbook alive and, for every place of the range, which cell stands there (four
// bytes a place), and makes a place's variant when the place is read. The Directory reader reads one
// column of a two-column block, so half the values are never made, and no text is copied twice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/large_block.h"
#include "platform/automation/variant.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// The variant of a cell's value: numbers as doubles, texts, booleans, error values (VT_ERROR 800A07D0 +
// error number), dates (VT_DATE), VT_EMPTY for an empty cell, VT_NULL for a formula whose value was never
// computed.
automation::Variant ValueOf(const Workbook& workbook, const CellValue& value);

class RangeBlock final : public automation::ArrayElementSource {
  public:
    // The cells of area in worksheet sheet (0-based) of workbook, which must hold that sheet.
    RangeBlock(std::shared_ptr<const Workbook> workbook, std::size_t sheet, const CellArea& area);

    std::size_t Rows() const { return m_rows; }
    std::size_t Columns() const { return m_columns; }
    automation::Variant ValueAt(std::size_t row, std::size_t column) const override;

  private:
    std::shared_ptr<const Workbook> m_workbook;
    const Worksheet& m_sheet;
    std::size_t m_rows;
    std::size_t m_columns;
    // Per place, rows first: the cell's index + 1, 0 for none. Filled whole when the block is made, so
    // in a large block of its own from 256 KiB on (a two-column range of 32,768 rows).
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t, 256 * 1024>> m_cellAt;
};

}  // namespace phonecheck::spreadsheet
