// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Collecting a sheet's cells: order, replacement, the last cell, and the workbook's limits.
#include "platform/spreadsheet/workbook/sheet_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace phonecheck::spreadsheet {
namespace {

// Checks the builder that gathers one sheet's cells, the budget that counts cells, and the store
// that hands out texts by index. Cells go in through Put and come out as a Worksheet from Finish;
// both builders of the first test draw on the same budget. The limit tests fill a budget or store
// to its bound, go one step past it and compare the message that Failure catches.
CellValue Number(double number) {
    CellValue value;
    value.kind = CellKind::Number;
    value.number = number;
    return value;
}

// Gives the message of the WorkbookLoadError that f throws, or an empty string when f throws
// nothing, so a limit that is not enforced shows up as a text mismatch. An exception of another
// type passes through and fails the test.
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
    // An empty cell still counts: this one alone sets the last column to 16384, and the next Put
    // sets the last row.
    builder.Put(2, 16384, CellValue{});
    builder.Put(1048576, 1, Number(5));
    builder.Put(7, 2, Number(6));
    const Worksheet sheet = builder.Finish();
    EXPECT_EQ(sheet.name, "Sheet");
    EXPECT_EQ(sheet.lastRow, 1048576u);
    EXPECT_EQ(sheet.lastColumn, 16384u);
    std::vector<std::string> cells;
    for (const Cell& cell : sheet.cells) {
        cells.push_back(
            std::to_string(cell.row) + "," + std::to_string(cell.column) + "=" +
            (cell.value.kind == CellKind::Empty ? "empty" : std::to_string(int(cell.value.number))));
    }
    // A replaced cell keeps the place of its first Put: 1,3 stays second although its value 4 came
    // later.
    EXPECT_EQ(cells, (std::vector<std::string>{"1,1=1", "1,3=4", "7,2=6", "2,16384=empty", "1048576,1=5"}));

    SheetBuilder empty("Empty", budget);
    const Worksheet none = empty.Finish();
    EXPECT_EQ(none.lastRow, 0u);
    EXPECT_EQ(none.lastColumn, 0u);
    EXPECT_TRUE(none.cells.empty());
}

TEST(SheetBuilderTest, LimitsTheCellsOfTheWholeWorkbook) {
    WorkbookBudget cells;
    for (std::size_t i = 0; i < kMaxWorkbookCells; ++i) {
        cells.TakeCell();
    }
    EXPECT_FALSE(cells.CellsFit(1));
    EXPECT_EQ(Failure([&] { cells.TakeCell(); }),
              "The workbook is too large to load: it holds more than 8388608 cells");
}

TEST(TextStoreTest, GivesEachTextByItsIndex) {
    TextStore texts;
    EXPECT_EQ(texts.Add("0815"), 0u);
    EXPECT_EQ(texts.Add(""), 1u);
    texts.Building() += "M\xC3\xBCller";
    EXPECT_EQ(texts.Finish(), 2u);
    // The explicit length 3 keeps the NUL; built from the bare literal, the string would end after
    // the a.
    EXPECT_EQ(texts.Add(std::string("a\0b", 3)), 3u);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts.Text(0), "0815");
    EXPECT_EQ(texts.Text(1), "");
    EXPECT_EQ(texts.Text(2), "M\xC3\xBCller");
    EXPECT_EQ(texts.Text(3), std::string_view("a\0b", 3));
}

TEST(TextStoreTest, RefusesTextAndTextsBeyondItsLimits) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    TextStore bytes(kMiB, 100);
    bytes.Add(std::string(kMiB - 10, 'x'));
    bytes.Add(std::string(10, 'y'));  // exactly at the limit
    EXPECT_EQ(Failure([&] { bytes.Add("z"); }),
              "The workbook is too large to load: it holds more than 1 MiB of text");
    bytes.Building() += "z";  // built in place, refused when it ends
    EXPECT_EQ(Failure([&] { bytes.Finish(); }),
              "The workbook is too large to load: it holds more than 1 MiB of text");

    TextStore count(kMiB, 3);
    // Empty texts use no bytes, so the limit on the number of texts is the one reached here.
    for (int i = 0; i < 3; ++i) {
        count.Add("");
    }
    EXPECT_EQ(Failure([&] { count.Add(""); }),
              "The workbook is too large to load: it holds more than 3 texts");
}

}  // namespace
}  // namespace phonecheck::spreadsheet
