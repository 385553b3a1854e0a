// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .xls fixtures written by LibreOffice Calc (BIFF8) and Gnumeric (BIFF5) load with the values their
// README states, through the file entry of the loader.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/xls/xls_loader.h"
#include "tests/support/case_name.h"
#include "tests/support/workbook_compare.h"

namespace phonecheck::spreadsheet {
namespace {

using testsupport::BooleanCell;
using testsupport::DateCell;
using testsupport::Describe;
using testsupport::ErrorCell;
using testsupport::NumberCell;
using testsupport::SameValue;
using testsupport::TextCell;
using testsupport::Value;
using testsupport::ValueOf;

// Loads real .xls files from the fixtures directory and compares each worksheet with a table of
// expected names, extents, cell counts and values. Fixtures() builds that table and expands most
// entries into a BIFF8 and a BIFF5 file, so both formats are held to the same expectations. The
// test puts the loaded cells into a map by position, then compares in both directions: listed
// cells must be there with their value, and column B may hold nothing that is not listed. Cells of
// other columns that are not listed are covered by the cell count alone.
struct ExpectedSheet {
    std::string name;
    // Rows and columns count from 1, so an empty sheet has 0 for both. The extent covers all
    // columns: in DirLastCell the single cell E20 makes it 20 and 5 although column B ends at row
    // 5.
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
    std::size_t cellCount;  // every cell held, column A's names and labels included
    // Cells by reference ("B2"). Column B holds exactly the cells listed for it; other columns may hold
    // cells that are not listed.
    std::map<std::string, Value> cells;
};

struct FixtureCase {
    std::string name;
    // A complete file name by the time the test sees it; the shared entries in Fixtures() start
    // with the bare stem and get their ending there.
    std::string file;
    std::vector<ExpectedSheet> sheets;
    friend void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }
};

// Turns "B10" into {10, 2}, row first, the same order as the keys of the map of loaded cells. It
// takes one upper-case column letter, so a reference such as "AA1" does not work: stoul would be
// given "A1" and throw.
std::pair<std::uint32_t, std::uint32_t> Position(const std::string& reference) {
    return {static_cast<std::uint32_t>(std::stoul(reference.substr(1))),
            static_cast<std::uint32_t>(reference[0] - 'A' + 1)};
}

class XlsFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(XlsFixtureTest, GivesTheStatedValues) {
    const FixtureCase& c = GetParam();
    const Workbook workbook = LoadXlsFile(std::string(PHONECHECK_FIXTURES_DIR) + "/workbooks/" + c.file);
    // Stops the test on a mismatch, because the loop below indexes the loaded worksheets by the
    // position of the expected ones.
    ASSERT_EQ(workbook.worksheets.size(), c.sheets.size());
    for (std::size_t s = 0; s < c.sheets.size(); ++s) {
        const ExpectedSheet& expected = c.sheets[s];
        const Worksheet& sheet = workbook.worksheets[s];
        SCOPED_TRACE("sheet " + expected.name);
        EXPECT_EQ(sheet.name, expected.name);
        EXPECT_EQ(sheet.lastRow, expected.lastRow);
        EXPECT_EQ(sheet.lastColumn, expected.lastColumn);
        // Finds a cell lost or added outside column B, where unlisted cells are not reported one
        // by one.
        EXPECT_EQ(sheet.cells.size(), expected.cellCount);

        std::map<std::pair<std::uint32_t, std::uint32_t>, Value> held;
        for (const Cell& cell : sheet.cells) {
            // emplace leaves the first cell in place and returns false when the position is taken,
            // so a cell loaded twice is reported here rather than vanishing in the map.
            EXPECT_TRUE(
                held.emplace(std::make_pair(cell.row, cell.column), ValueOf(workbook, cell.value)).second)
                << "two cells at row " << cell.row << " column " << cell.column;
        }
        // First direction: each listed cell must have been loaded with the same value.
        for (const auto& [reference, value] : expected.cells) {
            const auto found = held.find(Position(reference));
            if (found == held.end()) {
                ADD_FAILURE() << reference << " is missing, expected " << Describe(value);
                // There is no loaded value to compare, and found must not be dereferenced at the
                // end of the map.
                continue;
            }
            EXPECT_TRUE(SameValue(found->second, value))
                << reference << " is " << Describe(found->second) << ", expected " << Describe(value);
        }
        // Second direction, for column B (2) alone. In DirBasic, A9 has a name and no number, so
        // B9 is not listed; a cell loaded at row 9, column 2 fails here even if the total count
        // happens to agree.
        for (const auto& [position, value] : held) {
            if (position.second == 2) {
                const std::string reference = "B" + std::to_string(position.first);
                EXPECT_TRUE(expected.cells.count(reference) == 1)
                    << reference << " should hold no cell but is " << Describe(value);
            }
        }
    }
}

// dir_rich_long: a rich text name, numbers side by side and formatted blanks in row 2, 400 names that
// alternate between 8-bit and 16-bit text in rows 3 to 402 (the shared string table runs over CONTINUE
// records), and a text of 10000 characters in A403.
ExpectedSheet RichLongSheet() {
    // The 810 cells are 2 in row 1, 7 in row 2 (F2 is absent), 800 in rows 3 to 402 and the one in
    // A403. The formatted blanks G2 and H2 count as cells with an empty Value and put the last
    // column at 8.
    ExpectedSheet sheet{"Directory",
                        403,
                        8,
                        810,
                        {{"A1", TextCell("Name")},
                         {"B1", TextCell("Phone")},
                         {"A2", TextCell("Anna Schmidt")},
                         {"B2", NumberCell(1234)},
                         {"C2", NumberCell(2)},
                         {"D2", NumberCell(3.5)},
                         {"E2", NumberCell(-7)},
                         {"G2", Value{}},
                         {"H2", Value{}}}};
    // Odd rows get a text whose characters all fit in 8 bits, even rows a Cyrillic one that needs
    // 16. Row 3 reads "Teilnehmer 3 Müller".
    for (int row = 3; row <= 402; ++row) {
        const std::string number = std::to_string(row);
        sheet.cells["A" + number] =
            TextCell(row % 2 != 0 ? "Teilnehmer " + number + " M\xC3\xBCller"
                                  : "\xD0\x90\xD0\xB1\xD0\xBE\xD0\xBD\xD0\xB5\xD0\xBD\xD1\x82 " + number +
                                        " \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2");
        // The number follows the row, 1003 in row 3 up to 1402 in row 402, so a value that lands
        // in the wrong row is noticed.
        sheet.cells["B" + number] = NumberCell(1000 + row);
    }
    // 1000 times ten digits make the 10000 characters.
    std::string digits;
    for (int i = 0; i < 1000; ++i) {
        digits += "0123456789";
    }
    sheet.cells["A403"] = TextCell(digits);
    return sheet;
}

// Each fixture is written twice, as BIFF8 (.xls) and BIFF5 (_biff5.xls), with the same content.
std::vector<FixtureCase> Fixtures() {
    // Each entry has a test name, a file stem and its sheets in workbook order. Where column A is
    // not listed, the count still includes it: DirFormulas lists 9 cells of 18. B8 there is an
    // empty text, which must be loaded as a text cell and not left out. A time of day is a
    // fraction of a day, so 12.5 / 24 stands for half past twelve.
    const std::vector<FixtureCase> contents = {
        {"DirBasic",
         "dir_basic",
         {{"Sheet1",
           10,
           2,
           19,
           {{"A1", TextCell("Name")},
            {"B1", TextCell("Phone")},
            {"A2", TextCell("Anna Schmidt")},
            {"B2", NumberCell(1234)},
            {"A3", TextCell("Bernd M\xC3\xBCller")},
            {"B3", TextCell("0123")},
            {"A4", TextCell("Clara J\xC3\xBCrgens")},
            {"B4", NumberCell(123)},
            {"A5", TextCell("D\xC3\xB6rte Wei\xC3\x9F")},
            {"B5", NumberCell(12345)},
            {"A6", TextCell("\xC3\x89mile Zo\xC3\xAB")},
            {"B6", TextCell("12-34")},
            {"A7", TextCell("Frank \xE2\x82\xACuro")},
            {"B7", NumberCell(12.34)},
            {"A8", TextCell("Gitte \xC3\x98lsen")},
            {"B8", NumberCell(-1234)},
            {"A9", TextCell("Hans (no phone)")},
            {"A10", TextCell("Ida True")},
            {"B10", BooleanCell(true)}}}}},
        {"DirFormulas",
         "dir_formulas",
         {{"Sheet1",
           9,
           2,
           18,
           {{"B1", TextCell("Phone")},
            {"B2", NumberCell(1234)},
            {"B3", TextCell("0815")},
            {"B4", BooleanCell(true)},
            {"B5", ErrorCell(ErrorCode::DivisionByZero)},
            {"B6", ErrorCell(ErrorCode::NotAvailable)},
            {"B7", NumberCell(1235)},
            {"B8", TextCell("")},
            {"B9", NumberCell(4711)}}}}},
        {"DirError",
         "dir_error",
         {{"Sheet1",
           6,
           2,
           12,
           {{"B1", TextCell("Phone")},
            {"B2", ErrorCell(ErrorCode::DivisionByZero)},
            {"B3", NumberCell(1234)},
            {"B4", NumberCell(5678)},
            {"B5", ErrorCell(ErrorCode::NotAvailable)},
            {"B6", NumberCell(9012)}}}}},
        {"DirSheets",
         "dir_sheets",
         {{"First",
           4,
           2,
           8,
           {{"B1", TextCell("Phone")},
            {"B2", NumberCell(1111)},
            {"B3", NumberCell(2222)},
            {"B4", NumberCell(3333)}}},
          {"Second",
           3,
           2,
           6,
           {{"B1", TextCell("Phone")}, {"B2", NumberCell(9991)}, {"B3", NumberCell(9992)}}}}},
        {"DirLastCell",
         "dir_lastcell",
         {{"Sheet1",
           20,
           5,
           11,
           {{"B1", TextCell("Phone")},
            {"B2", NumberCell(1001)},
            {"B3", NumberCell(1002)},
            {"B4", NumberCell(1003)},
            {"B5", NumberCell(1004)},
            {"E20", TextCell("E20")}}}}},
        {"DirEmpty", "dir_empty", {{"Sheet1", 0, 0, 0, {}}}},
        {"DirDatesCurrency",
         "dir_dates_currency",
         {{"Sheet1",
           5,
           2,
           10,
           {{"B1", TextCell("Phone")},
            {"B2", DateCell(45366)},
            {"B3", NumberCell(1234.5)},
            {"B4", DateCell(45366 + 12.5 / 24)},
            {"B5", NumberCell(4321)}}}}},
    };
    // Ends up with 16 cases: the two that exist in one format, then two for each of the seven
    // shared entries.
    std::vector<FixtureCase> cases;
    // Made with LibreOffice for the loader's tests (tests/fixtures/workbooks/README.md), BIFF8 only.
    cases.push_back({"DirDates1904Biff8",
                     "dir_dates_1904.xls",
                     {{"Sheet1",
                       4,
                       2,
                       8,
                       {{"B1", TextCell("Phone")},
                        {"B2", DateCell(45366)},
                        {"B3", DateCell(45366 + 12.5 / 24)},
                        {"B4", NumberCell(4321)}}}}});
    // This entry and the one before it bypass the loop below, so they carry their full file name
    // and the Biff8 ending of the test name themselves.
    cases.push_back({"DirRichLongBiff8", "dir_rich_long.xls", {RichLongSheet()}});
    // DirBasic with the stem dir_basic becomes DirBasicBiff8 reading dir_basic.xls and
    // DirBasicBiff5 reading dir_basic_biff5.xls. A new shared entry therefore needs both files in
    // the fixtures directory. The entry is copied for each format because both start from the
    // unchanged name and stem.
    for (const FixtureCase& content : contents) {
        FixtureCase biff8 = content;
        biff8.name += "Biff8";
        biff8.file += ".xls";
        cases.push_back(std::move(biff8));
        FixtureCase biff5 = content;
        biff5.name += "Biff5";
        biff5.file += "_biff5.xls";
        cases.push_back(std::move(biff5));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, XlsFixtureTest, ::testing::ValuesIn(Fixtures()), testsupport::CaseName());

}  // namespace
}  // namespace phonecheck::spreadsheet
