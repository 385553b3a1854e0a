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

namespace phonecheck::spreadsheet {
namespace {

CellValue Num(double number) {
    CellValue value;
    value.kind = CellKind::Number;
    value.number = number;
    return value;
}
CellValue DateSerial(double serial) {
    CellValue value = Num(serial);
    value.kind = CellKind::Date;
    return value;
}
CellValue Txt(std::string text) {
    CellValue value;
    value.kind = CellKind::Text;
    value.text = std::move(text);
    return value;
}
CellValue Bool(bool boolean) {
    CellValue value;
    value.kind = CellKind::Boolean;
    value.boolean = boolean;
    return value;
}
CellValue Err(ErrorCode code) {
    CellValue value;
    value.kind = CellKind::Error;
    value.errorCode = code;
    return value;
}

struct ExpectedSheet {
    std::string name;
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
    std::size_t cellCount;  // every cell held, column A's names and labels included
    // Cells by reference ("B2"). Column B holds exactly the cells listed for it; other columns may hold
    // cells that are not listed.
    std::map<std::string, CellValue> cells;
};

struct FixtureCase {
    std::string name;
    std::string file;
    std::vector<ExpectedSheet> sheets;
    friend void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }
};

std::pair<std::uint32_t, std::uint32_t> Position(const std::string& reference) {
    return {static_cast<std::uint32_t>(std::stoul(reference.substr(1))),
            static_cast<std::uint32_t>(reference[0] - 'A' + 1)};
}

std::string Describe(const CellValue& value) {
    switch (value.kind) {
        case CellKind::Empty:
            return "Empty";
        case CellKind::Number:
            return "Number " + std::to_string(value.number);
        case CellKind::Date:
            return "Date " + std::to_string(value.number);
        case CellKind::Text:
            return "Text '" + value.text + "'";
        case CellKind::Boolean:
            return value.boolean ? "Boolean TRUE" : "Boolean FALSE";
        case CellKind::Error:
            return "Error " + std::to_string(static_cast<int>(value.errorCode));
    }
    return "?";
}

bool SameValue(const CellValue& a, const CellValue& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case CellKind::Number:
        case CellKind::Date:
            return std::abs(a.number - b.number) < 1e-6;
        case CellKind::Text:
            return a.text == b.text;
        case CellKind::Boolean:
            return a.boolean == b.boolean;
        case CellKind::Error:
            return a.errorCode == b.errorCode;
        case CellKind::Empty:
            return true;
    }
    return false;
}

class XlsFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(XlsFixtureTest, GivesTheStatedValues) {
    const FixtureCase& c = GetParam();
    const Workbook workbook = LoadXlsFile(std::string(PHONECHECK_FIXTURES_DIR) + "/workbooks/" + c.file);
    ASSERT_EQ(workbook.worksheets.size(), c.sheets.size());
    for (std::size_t s = 0; s < c.sheets.size(); ++s) {
        const ExpectedSheet& expected = c.sheets[s];
        const Worksheet& sheet = workbook.worksheets[s];
        SCOPED_TRACE("sheet " + expected.name);
        EXPECT_EQ(sheet.name, expected.name);
        EXPECT_EQ(sheet.lastRow, expected.lastRow);
        EXPECT_EQ(sheet.lastColumn, expected.lastColumn);
        EXPECT_EQ(sheet.cells.size(), expected.cellCount);

        std::map<std::pair<std::uint32_t, std::uint32_t>, const CellValue*> held;
        for (const Cell& cell : sheet.cells) {
            EXPECT_TRUE(held.emplace(std::make_pair(cell.row, cell.column), &cell.value).second)
                << "two cells at row " << cell.row << " column " << cell.column;
        }
        for (const auto& [reference, value] : expected.cells) {
            const auto found = held.find(Position(reference));
            if (found == held.end()) {
                ADD_FAILURE() << reference << " is missing, expected " << Describe(value);
                continue;
            }
            EXPECT_TRUE(SameValue(*found->second, value))
                << reference << " is " << Describe(*found->second) << ", expected " << Describe(value);
        }
        for (const auto& [position, value] : held) {
            if (position.second == 2) {
                const std::string reference = "B" + std::to_string(position.first);
                EXPECT_TRUE(expected.cells.count(reference) == 1)
                    << reference << " should hold no cell but is " << Describe(*value);
            }
        }
    }
}

// dir_rich_long: a rich text name, numbers side by side and formatted blanks in row 2, 400 names that
// alternate between 8-bit and 16-bit text in rows 3 to 402 (the shared string table runs over CONTINUE
// records), and a text of 10000 characters in A403.
ExpectedSheet RichLongSheet() {
    ExpectedSheet sheet{"Directory",
                        403,
                        8,
                        810,
                        {{"A1", Txt("Name")},
                         {"B1", Txt("Phone")},
                         {"A2", Txt("Anna Schmidt")},
                         {"B2", Num(1234)},
                         {"C2", Num(2)},
                         {"D2", Num(3.5)},
                         {"E2", Num(-7)},
                         {"G2", CellValue{}},
                         {"H2", CellValue{}}}};
    for (int row = 3; row <= 402; ++row) {
        const std::string number = std::to_string(row);
        sheet.cells["A" + number] =
            Txt(row % 2 != 0 ? "Teilnehmer " + number + " M\xC3\xBCller"
                             : "\xD0\x90\xD0\xB1\xD0\xBE\xD0\xBD\xD0\xB5\xD0\xBD\xD1\x82 " + number +
                                   " \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2");
        sheet.cells["B" + number] = Num(1000 + row);
    }
    std::string digits;
    for (int i = 0; i < 1000; ++i) {
        digits += "0123456789";
    }
    sheet.cells["A403"] = Txt(digits);
    return sheet;
}

// Each fixture is written twice, as BIFF8 (.xls) and BIFF5 (_biff5.xls), with the same content.
std::vector<FixtureCase> Fixtures() {
    const std::vector<FixtureCase> contents = {
        {"DirBasic",
         "dir_basic",
         {{"Sheet1",
           10,
           2,
           19,
           {{"A1", Txt("Name")},
            {"B1", Txt("Phone")},
            {"A2", Txt("Anna Schmidt")},
            {"B2", Num(1234)},
            {"A3", Txt("Bernd M\xC3\xBCller")},
            {"B3", Txt("0123")},
            {"A4", Txt("Clara J\xC3\xBCrgens")},
            {"B4", Num(123)},
            {"A5", Txt("D\xC3\xB6rte Wei\xC3\x9F")},
            {"B5", Num(12345)},
            {"A6", Txt("\xC3\x89mile Zo\xC3\xAB")},
            {"B6", Txt("12-34")},
            {"A7", Txt("Frank \xE2\x82\xACuro")},
            {"B7", Num(12.34)},
            {"A8", Txt("Gitte \xC3\x98lsen")},
            {"B8", Num(-1234)},
            {"A9", Txt("Hans (no phone)")},
            {"A10", Txt("Ida True")},
            {"B10", Bool(true)}}}}},
        {"DirFormulas",
         "dir_formulas",
         {{"Sheet1",
           9,
           2,
           18,
           {{"B1", Txt("Phone")},
            {"B2", Num(1234)},
            {"B3", Txt("0815")},
            {"B4", Bool(true)},
            {"B5", Err(ErrorCode::DivisionByZero)},
            {"B6", Err(ErrorCode::NotAvailable)},
            {"B7", Num(1235)},
            {"B8", Txt("")},
            {"B9", Num(4711)}}}}},
        {"DirError",
         "dir_error",
         {{"Sheet1",
           6,
           2,
           12,
           {{"B1", Txt("Phone")},
            {"B2", Err(ErrorCode::DivisionByZero)},
            {"B3", Num(1234)},
            {"B4", Num(5678)},
            {"B5", Err(ErrorCode::NotAvailable)},
            {"B6", Num(9012)}}}}},
        {"DirSheets",
         "dir_sheets",
         {{"First", 4, 2, 8, {{"B1", Txt("Phone")}, {"B2", Num(1111)}, {"B3", Num(2222)}, {"B4", Num(3333)}}},
          {"Second", 3, 2, 6, {{"B1", Txt("Phone")}, {"B2", Num(9991)}, {"B3", Num(9992)}}}}},
        {"DirLastCell",
         "dir_lastcell",
         {{"Sheet1",
           20,
           5,
           11,
           {{"B1", Txt("Phone")},
            {"B2", Num(1001)},
            {"B3", Num(1002)},
            {"B4", Num(1003)},
            {"B5", Num(1004)},
            {"E20", Txt("E20")}}}}},
        {"DirEmpty", "dir_empty", {{"Sheet1", 0, 0, 0, {}}}},
        {"DirDatesCurrency",
         "dir_dates_currency",
         {{"Sheet1",
           5,
           2,
           10,
           {{"B1", Txt("Phone")},
            {"B2", DateSerial(45366)},
            {"B3", Num(1234.5)},
            {"B4", DateSerial(45366 + 12.5 / 24)},
            {"B5", Num(4321)}}}}},
    };
    std::vector<FixtureCase> cases;
    // Made with LibreOffice for the loader's tests (tests/fixtures/workbooks/README.md), BIFF8 only.
    cases.push_back({"DirDates1904Biff8",
                     "dir_dates_1904.xls",
                     {{"Sheet1",
                       4,
                       2,
                       8,
                       {{"B1", Txt("Phone")},
                        {"B2", DateSerial(45366)},
                        {"B3", DateSerial(45366 + 12.5 / 24)},
                        {"B4", Num(4321)}}}}});
    cases.push_back({"DirRichLongBiff8", "dir_rich_long.xls", {RichLongSheet()}});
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
