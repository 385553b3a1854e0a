// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/range_object.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/spreadsheet/model/range_block.h"

namespace phonecheck::spreadsheet {
namespace {

using automation::Variant;

// Implements a rectangle of cells as an automation object that stores only a sheet index and two
// corners, and looks up the sheet through the shared state when a member runs. RangeOn parses
// addresses or unwraps existing ranges into such a rectangle, and NewRangeObject wraps it; Item,
// Cells and SpecialCells return further ranges the same way. Value converts a single cell directly
// and hands a larger area to a RangeBlock. Activate is the one member that writes the shared
// state.
constexpr std::int32_t kLastCellKind = 11;
// The largest block of values handed over in one piece (16 million cells).
constexpr std::uint64_t kMaxValueCells = std::uint64_t{1} << 24;

// Column letters have no zero digit, hence the column - 1 in both steps. For 28: 27 % 26 = 1 gives
// B, 27 / 26 = 1 gives A in front, so "AB"; 26 gives "Z" and stops. Column 0 gives an empty text.
std::string ColumnLetters(std::uint32_t column) {
    std::string letters;
    while (column > 0) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return letters;
}

class RangeObject final : public ModelObject {
  public:
    RangeObject(State state, std::size_t sheet, const CellArea& area);

    std::size_t Sheet() const { return m_sheet; }
    const CellArea& Area() const { return m_area; }

  private:
    static const Member kMembers[];

    // A range answers only while its worksheet exists.
    void CheckAvailable() const override { SheetAt(m_sheet); }

    Variant Row(const MemberCall& call) const;
    Variant Column(const MemberCall& call) const;
    Variant Count(const MemberCall& call) const;
    Variant Address(const MemberCall& call) const;
    Variant Value(const MemberCall& call) const;
    Variant Item(const MemberCall& call) const;
    Variant Cells(const MemberCall& call) const;
    Variant SpecialCells(const MemberCall& call) const;
    Variant Activate(const MemberCall& call);

    // Both corners belong to the range, hence the + 1: A1:B7 has 7 rows and 2 columns. The 64-bit
    // result keeps the product of the two counts from wrapping in Value.
    std::uint64_t RowCount() const { return m_area.bottomRight.row - m_area.topLeft.row + 1; }
    std::uint64_t ColumnCount() const { return m_area.bottomRight.column - m_area.topLeft.column + 1; }
    // "$A$1", or "$A$1:$B$7" for more than one cell.
    std::string AddressText() const;
    bool Contains(const Cell& cell) const { return m_area.Contains(cell.row, cell.column); }

    // An index rather than a reference, so a range does not keep an old workbook alive and is
    // resolved against whichever one is open.
    std::size_t m_sheet;
    CellArea m_area;
};

// The order fixes the dispatch identifiers, from 1 for Row to 9 for Activate; inserting or moving
// an entry renumbers those after it.
const Member RangeObject::kMembers[] = {
    {"Row", MemberHandler<&RangeObject::Row>},
    {"Column", MemberHandler<&RangeObject::Column>},
    {"Count", MemberHandler<&RangeObject::Count>},
    {"Address", MemberHandler<&RangeObject::Address>},
    {"Value", MemberHandler<&RangeObject::Value>},
    {"Item", MemberHandler<&RangeObject::Item>},
    {"Cells", MemberHandler<&RangeObject::Cells>},
    {"SpecialCells", MemberHandler<&RangeObject::SpecialCells>},
    {"Activate", MemberHandler<&RangeObject::Activate>},
};

RangeObject::RangeObject(State state, std::size_t sheet, const CellArea& area)
    : ModelObject(std::move(state), kMembers), m_sheet(sheet), m_area(area) {}

Variant RangeObject::Row(const MemberCall& /*call*/) const {
    return Variant::FromInt32(static_cast<std::int32_t>(m_area.topLeft.row));
}

Variant RangeObject::Column(const MemberCall& /*call*/) const {
    return Variant::FromInt32(static_cast<std::int32_t>(m_area.topLeft.column));
}

// A double, because the cell count of a large range can exceed a 32-bit integer.
Variant RangeObject::Count(const MemberCall& /*call*/) const {
    return Variant::FromDouble(static_cast<double>(RowCount()) * static_cast<double>(ColumnCount()));
}

Variant RangeObject::Address(const MemberCall& /*call*/) const {
    return Variant::FromText(AddressText());
}

std::string RangeObject::AddressText() const {
    const auto cell = [](const CellPosition& p) {
        return "$" + ColumnLetters(p.column) + "$" + std::to_string(p.row);
    };
    return m_area.topLeft == m_area.bottomRight ? cell(m_area.topLeft)
                                                : cell(m_area.topLeft) + ":" + cell(m_area.bottomRight);
}

Variant RangeObject::Value(const MemberCall& /*call*/) const {
    const Workbook& workbook = OpenWorkbook();
    const Worksheet& sheet = SheetAt(m_sheet);
    if (RowCount() == 1 && ColumnCount() == 1) {
        // A lone cell is found by a linear search, which avoids building a block and an array; no
        // match means an empty cell.
        for (const Cell& cell : sheet.cells) {
            if (Contains(cell)) {
                return ValueOf(workbook, cell.value);
            }
        }
        return Variant();
    }
    // Tested before the block is built, as its index takes four bytes a place: the largest
    // accepted range, 2^24 cells, already needs 64 MiB.
    if (RowCount() * ColumnCount() > kMaxValueCells) {
        throw ApplicationFailure("The range " + AddressText() + " is too large to hand over its values");
    }
    // The block shares ownership of the workbook, so the returned array stays readable after
    // another workbook is opened or this range is released.
    auto values = std::make_shared<const RangeBlock>(Running().workbook, m_sheet, m_area);
    // Rows() and Columns() are still valid beside std::move, which only casts; the pointer is
    // taken later, inside the SafeArray construction.
    return Variant::FromArray(
        std::make_shared<automation::SafeArray>(values->Rows(), values->Columns(), std::move(values)));
}

Variant RangeObject::Item(const MemberCall& call) const {
    std::int64_t row = IntegerArgument(call.arguments, 0);
    std::int64_t column = 1;
    if (IsGiven(call.arguments, 1)) {
        column = IntegerArgument(call.arguments, 1);
    } else {
        // One index counts the cells of the range row by row.
        const auto columns = static_cast<std::int64_t>(ColumnCount());
        // The column must be computed first, because the next line overwrites row. In A1:B7,
        // Item(3) gives column 2 % 2 + 1 = 1 and row 2 / 2 + 1 = 2, which is A2.
        column = (row - 1) % columns + 1;
        row = (row - 1) / columns + 1;
    }
    // Positions are relative to the top left corner and may leave the range: Item(8, 1) of A1:B7
    // is A8. Signed 64-bit arithmetic lets zero, negative or very large arguments reach the bounds
    // check unwrapped, and that check makes the narrowing casts below lossless.
    const std::int64_t absoluteRow = m_area.topLeft.row + row - 1;
    const std::int64_t absoluteColumn = m_area.topLeft.column + column - 1;
    if (absoluteRow < 1 || absoluteRow > kMaxRows || absoluteColumn < 1 || absoluteColumn > kMaxColumns) {
        throw ApplicationFailure("The cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                 ") lies outside the worksheet");
    }
    const CellPosition cell{static_cast<std::uint32_t>(absoluteRow),
                            static_cast<std::uint32_t>(absoluteColumn)};
    return NewRangeObject(SharedState(), m_sheet, CellArea{cell, cell});
}

Variant RangeObject::Cells(const MemberCall& /*call*/) const {
    return NewRangeObject(SharedState(), m_sheet, m_area);
}

Variant RangeObject::SpecialCells(const MemberCall& call) const {
    const Worksheet& sheet = SheetAt(m_sheet);
    if (IntegerArgument(call.arguments, 0) != kLastCellKind) {
        throw ApplicationFailure("SpecialCells supports only the last cell (11)");
    }
    // Taken from the whole sheet, whatever this range covers. A last row or column of 0 is raised
    // to 1, so the result is a valid cell, A1 when both are 0.
    const CellPosition last{std::max<std::uint32_t>(sheet.lastRow, 1),
                            std::max<std::uint32_t>(sheet.lastColumn, 1)};
    return NewRangeObject(SharedState(), m_sheet, CellArea{last, last});
}

Variant RangeObject::Activate(const MemberCall& /*call*/) {
    // The state is shared, so the change is visible to the other objects of this application. Only
    // the top left cell becomes active, even for a larger range.
    ApplicationState& state = Running();
    state.activeSheet = m_sheet;
    state.activeCell = m_area.topLeft;
    return Variant::FromBool(true);
}

}  // namespace

Variant NewRangeObject(const State& state, std::size_t sheet, const CellArea& area) {
    return Variant::FromObject(std::make_shared<RangeObject>(state, sheet, area));
}

Variant RangeOn(const State& state, std::size_t sheet, const Arguments& arguments) {
    const auto areaOf = [&](std::size_t index) -> CellArea {
        const Variant& argument = arguments.at(index);
        if (argument.Type() == automation::VT_BSTR) {
            const auto area = ParseCellArea(argument.Text());
            if (!area) {
                throw ApplicationFailure("'" + argument.Text() + "' is not a cell address");
            }
            return *area;
        }
        if (argument.Type() == automation::VT_DISPATCH) {
            // The cast yields null for an object of another class as well as for an empty object
            // pointer, so both end as a type mismatch.
            const auto* range = dynamic_cast<const RangeObject*>(argument.Object().get());
            if (range == nullptr) {
                throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
            }
            // Only the corners are kept below, so a range from another sheet would otherwise
            // silently select cells of this one.
            if (range->Sheet() != sheet) {
                throw ApplicationFailure("The cells of a range must lie on one worksheet");
            }
            return range->Area();
        }
        throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
    };
    if (!IsGiven(arguments, 0)) {
        throw ApplicationStatus(automation::DISP_E_PARAMNOTFOUND);
    }
    CellArea area = areaOf(0);
    if (IsGiven(arguments, 1)) {
        const CellArea second = areaOf(1);
        // Takes the smallest rectangle around both areas, so their order does not matter: A5:B6
        // with D1 gives rows 1 to 6 and columns 1 to 4, A1:D6.
        area = CellArea{{std::min(area.topLeft.row, second.topLeft.row),
                         std::min(area.topLeft.column, second.topLeft.column)},
                        {std::max(area.bottomRight.row, second.bottomRight.row),
                         std::max(area.bottomRight.column, second.bottomRight.column)}};
    }
    return NewRangeObject(state, sheet, area);
}

}  // namespace phonecheck::spreadsheet
