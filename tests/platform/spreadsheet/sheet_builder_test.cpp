// Collecting a sheet's cells: order, replacement, the last cell, and the workbook's limits.
#include "platform/spreadsheet/sheet_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace phonecheck::spreadsheet {
namespace {

CellValue Number(double number) {
    CellValue value;
    value.kind = CellKind::Number;
    value.number = number;
    return value;
}

// Gives the description of the WorkbookLoadError that f throws, or "" when it returns normally.
// Any other exception passes through and fails the test.
std::string Failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const WorkbookLoadError& e) {
        return e.what();
    }
    return "";
}

TEST(SheetBuilderTest, KeepsOneCellPerPositionInAnyOrder) {
    WorkbookBudget budget;
    SheetBuilder builder("Sheet", budget);
    builder.Put(1, 1, Number(1));
    builder.Put(1, 3, Number(2));
    builder.Put(7, 2, Number(3));
    builder.Put(1, 3, Number(4));  // out of order: replaces
    builder.Put(2, 16384, CellValue{});
    builder.Put(1048576, 1, Number(5));
    builder.Put(7, 2, Number(6));
    const Worksheet sheet = builder.Finish();
    EXPECT_EQ(sheet.name, "Sheet");
    EXPECT_EQ(sheet.lastRow, 1048576u);
    EXPECT_EQ(sheet.lastColumn, 16384u);
    // Turned into text so that one comparison covers position, value and order. A replaced cell
    // keeps the place of its first Put, as 1,3=4 and 7,2=6 show, and the list is not sorted by
    // row. The empty value at column 16384 is kept as well and sets lastColumn.
    std::vector<std::string> cells;
    for (const Cell& cell : sheet.cells) {
        cells.push_back(
            std::to_string(cell.row) + "," + std::to_string(cell.column) + "=" +
            (cell.value.kind == CellKind::Empty ? "empty" : std::to_string(int(cell.value.number))));
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"1,1=1", "1,3=4", "7,2=6", "2,16384=empty", "1048576,1=5"}));

    SheetBuilder empty("Empty", budget);
    const Worksheet none = empty.Finish();
    EXPECT_EQ(none.lastRow, 0u);
    EXPECT_EQ(none.lastColumn, 0u);
    EXPECT_TRUE(none.cells.empty());
}

TEST(SheetBuilderTest, LimitsCellsAndTextOfTheWholeWorkbook) {
    WorkbookBudget cells;
    // Uses up the cell allowance exactly; the next cell, even without text, must be refused.
    for (std::size_t i = 0; i < kMaxWorkbookCells; ++i) {
        cells.TakeCell(0);
    }
    EXPECT_FALSE(cells.CellsFit(1));
    EXPECT_EQ(Failure([&] { cells.TakeCell(0); }),
              "The workbook is too large to load: it holds more than 8388608 cells");

    WorkbookBudget text;
    // Leaves room for ten bytes and takes no cells. The first Put fills that room; the second
    // fails although it replaces the same cell, so the replaced text is not given back first.
    text.TakeText(kMaxCellTextBytes - 10);
    EXPECT_TRUE(text.CellsFit(kMaxWorkbookCells));
    SheetBuilder builder("Sheet", text);
    CellValue value;
    value.kind = CellKind::Text;
    value.text = std::string(10, 'x');
    builder.Put(1, 1, value);
    EXPECT_EQ(Failure([&] { builder.Put(1, 1, value); }),
              "The workbook is too large to load: it holds more than 256 MiB of text");
}

}  // namespace
}  // namespace phonecheck::spreadsheet
