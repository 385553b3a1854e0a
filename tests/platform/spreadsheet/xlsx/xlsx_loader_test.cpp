// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .xlsx loader: the fixtures written by LibreOffice load as their .xls twins do; every cell kind, the
// first-sheet rule, dates in both date systems and the last cell, on packages built by hand; and damaged,
// cut, oversized and hostile packages refused with a description.
#include "platform/spreadsheet/xlsx/xlsx_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/xls/xls_loader.h"
#include "tests/platform/spreadsheet/xlsx/xlsx_builder.h"
#include "tests/platform/spreadsheet/zip/zip_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/workbook_compare.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using namespace testsupport;
using testsupport::xlsx::MakeXlsx;
using testsupport::xlsx::Package;
using testsupport::xlsx::SharedStrings;
using testsupport::xlsx::Worksheet;
using testsupport::xlsx::XlsxParts;

// Checks LoadXlsxBytes in two ways: stored .xlsx fixtures are compared with what LoadXlsBytes
// makes of their .xls twins, and packages put together in memory are compared with values written
// out here. The table of CellsCase entries covers single sheets that share one string table and
// one style table, while the later tests cover sheet order, text numbering, the 1904 date system
// and the row limit. The comparison helpers answer with an empty string when nothing differs, so a
// failing check prints the differences. FixtureBytes fetches a fixture by its file name.
std::string FixtureBytes(const std::string& name) {
    return testsupport::WorkbookFixtureBytes(name);
}

// The description of the WorkbookLoadError that loading bytes throws, or "" when it loads.
std::string LoadFailure(std::string_view bytes) {
    // The lambda drops the loaded workbook, since a caller of this function wants the error text
    // alone.
    return testsupport::LoadFailureOf([&] { LoadXlsxBytes(bytes); });
}

// Each name stands for two files with the same base name, one per format, so a new entry needs
// both. The .xls loader's result serves as the expectation, so a change to either loader can make
// this test fail.
TEST(XlsxFixturesTest, LoadAsTheirXlsTwins) {
    for (const std::string name :
         {"dir_basic", "dir_dates_currency", "dir_empty", "dir_error", "dir_formulas", "dir_lastcell",
          "dir_sheets", "dir_dates_1904", "dir_rich_long"}) {
        const Workbook expected = LoadXlsBytes(FixtureBytes(name + ".xls"));
        const Workbook actual = LoadXlsxBytes(FixtureBytes(name + ".xlsx"));
        // EXPECT rather than ASSERT lets the remaining fixtures run after a difference, and the
        // name tells which one differed.
        EXPECT_EQ(WorkbookDifferences(expected, actual), "") << name;
    }
}

// Shared strings: plain, rich text runs, a phonetic guide, preserved spaces, escapes.
const std::string kSharedStrings = SharedStrings({
    "<t>plain</t>",
    "<r><t xml:space=\"preserve\">Anna </t></r><r><rPr><b/><sz val=\"10\"/></rPr><t>Schmidt</t></r>",
    "<t>\xE6\xBC\xA2\xE5\xAD\x97</t><rPh sb=\"0\" eb=\"2\"><t>\xE3\x81\x8B\xE3\x82\x93</t></rPh><phoneticPr "
    "fontId=\"1\"/>",
    "<t xml:space=\"preserve\">  12 34  </t>",
    "<t>line_x000D__x000a_two _x005F_x0041_ _xD83D__xDE00_ _x0041 _xD800_</t>",
});

// Cell formats: 0 General, 1 built-in date 14, 2 a date code, 3 a currency code, 4 built-in time 47,
// 5 built-in text 49.
const std::string kStyles =
    std::string("<styleSheet xmlns=\"") + xlsx::kMainNamespace +
    "\"><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy\\ hh:mm\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00\\ [$&#x20AC;-407]\"/></numFmts>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"47\"/><xf numFmtId=\"49\"/>"
    "</cellXfs></styleSheet>";

// One sheet and what it must load to. The rows go into Worksheet and may use indexes into
// kSharedStrings (t="s") and kStyles (s). The last row and column count from 1 and include cells
// that hold only a style: Y20 with nothing but s="1" gives row 20 and column 25, although B2 comes
// later in the XML.
struct CellsCase {
    std::string name;
    std::string rows;
    // Keys are plain references up to column Z; beyond it they read #column:row, so the cell after
    // Z5 is #27:5 and XFD1048576 is #16384:1048576.
    std::map<std::string, Value> cells;  // every cell the sheet holds
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
    // GoogleTest finds this function by argument-dependent lookup and prints the parameter with
    // it; without it, a failure would show the raw bytes of the struct.
    friend void PrintTo(const CellsCase& c, std::ostream* os) { *os << c.name; }
};

class XlsxCellsTest : public ::testing::TestWithParam<CellsCase> {};

// The stored type decides, not the format alone: 0815 in a cell with the text format (s="5") is
// the number 815, while the inline string 0815 keeps its zero. A style index past the six formats,
// s="99", leaves a plain number. When a reference occurs twice, the later cell wins, so B2 stored
// as 1 and then 2 reads 2.
TEST_P(XlsxCellsTest, GivesTheCellsStored) {
    const CellsCase& c = GetParam();
    // Every case gets the same strings and styles, even one that uses neither, so an index means
    // the same in all of them. The fields are set by position: sheets, shared strings, styles,
    // workbookPr, bookViews.
    const Workbook workbook =
        LoadXlsxBytes(MakeXlsx(Package{{{"Sheet1", Worksheet(c.rows)}}, kSharedStrings, kStyles, "", ""}));
    // A wrong count has to end the test here, because the next line would otherwise index a vector
    // that may be empty.
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    // The namespace is spelled out because the using-declaration above brings in the builder
    // function Worksheet, which hides the type of the same name.
    const spreadsheet::Worksheet& sheet = workbook.worksheets[0];
    EXPECT_EQ(CellDifferences(workbook, c.cells), "");
    // The dimension element says A1 in each case, so both values would come out as 1 if the loader
    // believed it.
    EXPECT_EQ(sheet.lastRow, c.lastRow);
    EXPECT_EQ(sheet.lastColumn, c.lastColumn);
}

// In SharedStrings, _x005F_ yields an underscore and the result is not decoded again, so
// _x005F_x0041_ becomes the text _x0041_; D83D and DE00 join into one character, and the lone D800
// becomes U+FFFD. A formula with a missing or empty value is uncomputed, except that type str with
// an empty value gives the empty text. Error names without a code of their own, such as #SPILL!,
// load as Value. A row or cell without a number follows the one before it. 1900-03-01 is 61
// because the 1900 system counts a 29 February 1900.
INSTANTIATE_TEST_SUITE_P(
    Kinds, XlsxCellsTest,
    ::testing::Values(
        CellsCase{"SharedStrings",
                  "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                  "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v> 3 </v></c><c r=\"E1\" "
                  "t=\"s\"><v>4</v></c></row>",
                  {{"A1", TextCell("plain")},
                   {"B1", TextCell("Anna Schmidt")},
                   {"C1", TextCell("\xE6\xBC\xA2\xE5\xAD\x97")},
                   {"D1", TextCell("  12 34  ")},
                   {"E1", TextCell("line\r\ntwo _x0041_ \xF0\x9F\x98\x80 _x0041 \xEF\xBF\xBD")}},
                  1,
                  5},
        CellsCase{
            "InlineStrings",
            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>0815</t></is></c>"
            "<c r=\"B2\" t=\"inlineStr\"><is><r><t>12</t></r><r><rPr><i/></rPr><t>34</t></r></is></c>"
            "<c r=\"C2\" t=\"inlineStr\"><is><t/></is></c><c r=\"D2\" t=\"inlineStr\"/></row>",
            {{"A2", TextCell("0815")}, {"B2", TextCell("1234")}, {"C2", TextCell("")}, {"D2", EmptyCell()}},
            2,
            4},
        CellsCase{"Numbers",
                  "<row r=\"1\"><c r=\"A1\"><v>1234</v></c><c r=\"B1\" t=\"n\"><v>-12.5</v></c>"
                  "<c r=\"C1\"><v>1.5E3</v></c><c r=\"D1\" s=\"3\"><v>1234.5</v></c><c r=\"E1\" "
                  "s=\"5\"><v>0815</v></c>"
                  "<c r=\"F1\" s=\"0\"><v>45366</v></c><c r=\"G1\" s=\"99\"><v>7</v></c></row>",
                  {{"A1", NumberCell(1234)},
                   {"B1", NumberCell(-12.5)},
                   {"C1", NumberCell(1500)},
                   {"D1", NumberCell(1234.5)},
                   {"E1", NumberCell(815)},
                   {"F1", NumberCell(45366)},
                   {"G1", NumberCell(7)}},
                  1,
                  7},
        CellsCase{"BooleansAndErrors",
                  "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c></row>"
                  "<row r=\"2\"><c r=\"A2\" t=\"e\"><v>#NULL!</v></c><c r=\"B2\" t=\"e\"><v>#DIV/0!</v></c>"
                  "<c r=\"C2\" t=\"e\"><v>#VALUE!</v></c><c r=\"D2\" t=\"e\"><v>#REF!</v></c>"
                  "<c r=\"E2\" t=\"e\"><v>#NAME?</v></c><c r=\"F2\" t=\"e\"><v>#NUM!</v></c>"
                  "<c r=\"G2\" t=\"e\"><v>#N/A</v></c><c r=\"H2\" t=\"e\"><v>#SPILL!</v></c>"
                  "<c r=\"I2\" t=\"e\"><v>#GETTING_DATA</v></c></row>",
                  {{"A1", BooleanCell(true)},
                   {"B1", BooleanCell(false)},
                   {"A2", ErrorCell(ErrorCode::Null)},
                   {"B2", ErrorCell(ErrorCode::DivisionByZero)},
                   {"C2", ErrorCell(ErrorCode::Value)},
                   {"D2", ErrorCell(ErrorCode::Ref)},
                   {"E2", ErrorCell(ErrorCode::Name)},
                   {"F2", ErrorCell(ErrorCode::Num)},
                   {"G2", ErrorCell(ErrorCode::NotAvailable)},
                   {"H2", ErrorCell(ErrorCode::Value)},
                   {"I2", ErrorCell(ErrorCode::Value)}},
                  2,
                  9},
        CellsCase{
            "FormulaResults",
            "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>\"0\"&amp;\"815\"</f><v>0815</v></c>"
            "<c r=\"B1\"><f>1000+234</f><v>1234</v></c><c r=\"C1\" t=\"b\"><f>1=1</f><v>1</v></c>"
            "<c r=\"D1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"E1\" t=\"str\"><f>\"\"</f><v></v></c>"
            "<c r=\"F1\"><f>A1</f></c><c r=\"G1\" s=\"1\"><f>TODAY()</f><v>45366</v></c>"
            "<c r=\"H1\"><f>A1*2</f><v></v></c><c r=\"I1\" s=\"1\"/></row>",
            {{"A1", TextCell("0815")},
             {"B1", NumberCell(1234)},
             {"C1", BooleanCell(true)},
             {"D1", ErrorCell(ErrorCode::DivisionByZero)},
             {"E1", TextCell("")},
             {"F1", UncomputedCell()},  // a formula without its result: never computed
             {"G1", DateCell(45366)},
             {"H1", UncomputedCell()},
             {"I1", EmptyCell()}},  // formatting only
            1,
            9},
        CellsCase{
            "DatesAndTimes",
            "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45366</v></c><c r=\"B1\" s=\"2\"><v>45366.5208333333</v></c>"
            "<c r=\"C1\" s=\"4\"><v>0.5</v></c><c r=\"D1\" t=\"d\"><v>2024-03-15T12:00:00</v></c>"
            "<c r=\"E1\" t=\"d\" s=\"3\"><v>1900-03-01</v></c></row>",
            {{"A1", DateCell(45366)},
             {"B1", DateCell(45366.5208333333)},
             {"C1", DateCell(0.5)},
             {"D1", DateCell(45366.5)},
             {"E1", DateCell(61)}},
            1,
            5},
        CellsCase{
            "EmptyAndStyledCells",
            "<row r=\"1\" s=\"1\" customFormat=\"1\"><c r=\"A1\" s=\"1\"/></row>"
            "<row r=\"3\"><c r=\"C3\" s=\"3\"></c><c r=\"D3\" t=\"s\"/><c r=\"E3\" t=\"n\"><v/></c></row>",
            {{"A1", EmptyCell()}, {"C3", EmptyCell()}, {"D3", EmptyCell()}, {"E3", EmptyCell()}},
            3,
            5},
        CellsCase{"CellsAndRowsWithoutNumbers",
                  "<row><c><v>1</v></c><c><v>2</v></c></row><row r=\"4\"><c "
                  "r=\"C4\"><v>3</v></c><c><v>4</v></c></row>"
                  "<row><c><v>5</v></c><c r=\"z5\"><v>6</v></c><c><v>7</v></c></row>",
                  {{"A1", NumberCell(1)},
                   {"B1", NumberCell(2)},
                   {"C4", NumberCell(3)},
                   {"D4", NumberCell(4)},
                   {"A5", NumberCell(5)},
                   {"Z5", NumberCell(6)},
                   {"#27:5", NumberCell(7)}},
                  5,
                  27},
        // The last row of the format, given by its number: a cell without a reference stands in it.
        CellsCase{"RowNumberedTheLast",
                  "<row r=\"1048576\"><c t=\"inlineStr\"><is><t>0815</t></is></c>"
                  "<c r=\"XFD1048576\"><v>7</v></c></row>",
                  {{"A1048576", TextCell("0815")}, {"#16384:1048576", NumberCell(7)}},
                  1048576,
                  16384},
        CellsCase{"LastCellOfCellsHeldNotTheDimension",
                  "<row r=\"20\"><c r=\"Y20\" s=\"1\"/></row><row r=\"2\"><c r=\"B2\"><v>1</v></c>"
                  "<c r=\"B2\"><v>2</v></c></row>",
                  {{"Y20", EmptyCell()}, {"B2", NumberCell(2)}},
                  20,
                  25}),
    testsupport::CaseName());

// The chart sheet stands first in the workbook but is no worksheet, so it is left out and Zweite
// gets index 0.
TEST(XlsxWorkbookTest, FirstWorksheetInWorkbookOrder) {
    Package package;
    package.sheets = {
        {"Chart", "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>",
         "chartsheet"},
        {"Zweite", Worksheet("<row r=\"1\"><c r=\"B1\"><v>2</v></c></row>")},
        {"Erste", Worksheet("<row r=\"1\"><c r=\"B1\"><v>1</v></c></row>")},
    };
    // The last sheet is the one the user looked at last: that does not make it the first.
    package.bookViews = "<bookViews><workbookView activeTab=\"2\" firstSheet=\"2\"/></bookViews>";
    // activeTab counts from 0 over all three sheets, so 2 points at Erste; a loader that followed
    // it would put the value 1 at index 0.
    const Workbook workbook = LoadXlsxBytes(MakeXlsx(package));
    ASSERT_EQ(workbook.worksheets.size(), 2u);
    EXPECT_EQ(workbook.worksheets[0].name, "Zweite");
    // The value is checked along with the name, so that a name joined to another sheet's part
    // would show: Zweite lies in sheet2.xml and holds 2.
    EXPECT_EQ(CellsByReference(workbook, 0).at("B1").number, 2);
    EXPECT_EQ(workbook.worksheets[1].name, "Erste");
}

// The shared strings and the first sheet are read side by side: the first sheet's own texts (inline
// strings, formula results) still follow the shared strings, numbered as in a reading in turn, and the
// texts of the later sheets follow them.
TEST(XlsxWorkbookTest, TextsAreNumberedInTheOrderOfTheParts) {
    // Sheet1 uses shared string 1 before shared string 0, so numbering the texts by first use
    // would give another order than the table's.
    Package package;
    package.sheets = {
        {"Sheet1",
         Worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>own</t></is></c>"
                   "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"str\"><f>A1</f><v>result</v></c>"
                   "</row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>")},
        {"Sheet2", Worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>later</t></is></c>"
                             "<c r=\"B1\" t=\"s\"><v>1</v></c></row>")},
    };
    package.sharedStrings = SharedStrings({"<t>alpha</t>", "<t>beta</t>"});
    const Workbook workbook = LoadXlsxBytes(MakeXlsx(package));
    // Two shared strings, two texts of Sheet1's own and one of Sheet2 make five; beta is used by
    // two cells but counted once.
    ASSERT_EQ(workbook.texts.size(), 5u);
    const std::vector<std::string> expected = {"alpha", "beta", "own", "result", "later"};
    // Numbers 0 and 1 equal the indexes stored in the cells. Sheet1's own texts start at 2 in cell
    // order, own from A1 and then result from C1, which leaves 4 for Sheet2.
    for (std::uint32_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(workbook.texts.Text(i), expected[i]) << i;
    }
    // The order of the texts does not show that the cells point at the right ones. Were Sheet1's
    // own texts still numbered from 0, A1 would read alpha instead of own.
    const std::map<std::string, Value> first = CellsByReference(workbook, 0);
    EXPECT_TRUE(SameValue(first.at("A1"), TextCell("own"))) << Describe(first.at("A1"));
    EXPECT_TRUE(SameValue(first.at("B1"), TextCell("beta"))) << Describe(first.at("B1"));
    EXPECT_TRUE(SameValue(first.at("C1"), TextCell("result"))) << Describe(first.at("C1"));
    EXPECT_TRUE(SameValue(first.at("A2"), TextCell("alpha"))) << Describe(first.at("A2"));
    const std::map<std::string, Value> second = CellsByReference(workbook, 1);
    EXPECT_TRUE(SameValue(second.at("A1"), TextCell("later"))) << Describe(second.at("A1"));
    EXPECT_TRUE(SameValue(second.at("B1"), TextCell("beta"))) << Describe(second.at("B1"));
}

// Day 0 of the 1904 system lies 1462 days after that of the 1900 system, so the stored 43904
// becomes 43904 + 1462 = 45366, which is 15 March 2024.
TEST(XlsxWorkbookTest, DatesOfThe1904SystemMoveToThe1900System) {
    // Both spellings of a true XML boolean must switch the date system.
    for (const std::string setting : {"date1904=\"1\"", "date1904=\"true\""}) {
        // The empty shared strings field leaves that part and its relationship out, so this also
        // loads a package without a string table.
        Package package{
            {{"Sheet1",
              Worksheet("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43904</v></c><c r=\"B1\"><v>43904</v></c>"
                        "<c r=\"C1\" s=\"2\"><v>43904.5208333333</v></c>"
                        "<c r=\"D1\" t=\"d\"><v>2024-03-15</v></c></row>")}},
            "",
            kStyles,
            setting,
            ""};
        const std::map<std::string, Value> cells = CellsByReference(LoadXlsxBytes(MakeXlsx(package)));
        EXPECT_TRUE(SameValue(cells.at("A1"), DateCell(45366))) << Describe(cells.at("A1"));
        EXPECT_TRUE(SameValue(cells.at("B1"), NumberCell(43904)))
            << Describe(cells.at("B1"));  // no date: as it is
        // Only whole days are added, so the fraction that holds the time of day stays:
        // 43904.5208333333 becomes 45366.5208333333.
        EXPECT_TRUE(SameValue(cells.at("C1"), DateCell(45366.5208333333))) << Describe(cells.at("C1"));
        // The text names the day itself, so it gives 45366 in either date system and must not be
        // moved by 1462 days.
        EXPECT_TRUE(SameValue(cells.at("D1"), DateCell(45366)))
            << Describe(cells.at("D1"));  // a date as text
    }
}

// A sheet of 1,048,576 rows loads to its last row; a row beyond it is refused.
TEST(XlsxWorkbookTest, ReadsASheetToItsLastRow) {
    // Makes a package whose sheet has emptyRows empty rows followed by lastRow. The repeated row
    // is handed over once with its count, so the whole sheet is not built as a string here.
    auto bigSheet = [](std::uint64_t emptyRows, const std::string& lastRow) {
        const std::string empty = Worksheet("");
        // Cutting before the end tag keeps everything up to the opening sheetData tag. This relies
        // on Worksheet writing both tags even for no rows: with a self-closing element, find would
        // give npos and the prefix would be the whole document.
        const std::string prefix = empty.substr(0, empty.find("</sheetData>"));
        const std::string suffix = lastRow + "</sheetData></worksheet>";
        testsupport::zip::Member sheet("xl/worksheets/sheet1.xml", testsupport::zip::DeflateRepeated(
                                                                       prefix, "<row/>", emptyRows, suffix));
        // The content is compressed already, so the member is marked as a raw deflate stream.
        sheet.rawDeflate = true;
        // This is the size before compression, and 6 is the length of the empty row element:
        // 1048575 rows give 6291450 bytes plus prefix and suffix, which fits in 32 bits. A
        // different row element needs a different factor.
        sheet.statedSize = static_cast<std::uint32_t>(prefix.size() + emptyRows * 6 + suffix.size());
        std::vector<testsupport::zip::Member> members;
        // An ordinary package with an empty sheet supplies the other parts, and the big member
        // replaces the sheet by name. The name must equal the one XlsxParts gives the first sheet,
        // or the empty sheet stays in place.
        for (const auto& [name, xml] : XlsxParts(Package{{{"Sheet1", empty}}, "", "", "", ""})) {
            members.push_back(name == "xl/worksheets/sheet1.xml" ? sheet
                                                                 : testsupport::zip::Member(name, xml));
        }
        return testsupport::zip::MakeZip(members);
    };
    // 1048575 empty rows and one with a cell make 1048576, the last row of the format. None of
    // them carries a number, so the loader has to count them.
    const Workbook workbook = LoadXlsxBytes(bigSheet(1048575, "<row><c><v>7</v></c></row>"));
    const spreadsheet::Worksheet& sheet = workbook.worksheets.at(0);
    // Empty rows add no cells, so the single cell is all the sheet holds.
    ASSERT_EQ(sheet.cells.size(), 1u);
    EXPECT_EQ(sheet.cells[0].row, 1048576u);
    EXPECT_EQ(sheet.lastRow, 1048576u);
    // One more empty row puts the cell in row 1048577. The expected text contains the part's path,
    // so it depends on the builder's naming as well as on the loader's wording.
    EXPECT_EQ(LoadFailure(bigSheet(1048576, "<row><c><v>7</v></c></row>")),
              "The workbook is damaged: xl/worksheets/sheet1.xml holds a row past the last row");
}

}  // namespace
}  // namespace phonecheck::spreadsheet
