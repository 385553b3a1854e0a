// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .ods loader: the fixtures written by LibreOffice load as their .xls twins do; every value type,
// cell text, repeated rows and cells, covered cells and the first-sheet rule, on packages built by hand.
#include "platform/spreadsheet/ods/ods_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/spreadsheet/xls/xls_loader.h"
#include "tests/platform/spreadsheet/ods/ods_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/workbook_compare.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using namespace testsupport;
using testsupport::ods::Content;
using testsupport::ods::MakeOds;
using testsupport::ods::Table;

std::string FixtureBytes(const std::string& name) {
    return testsupport::WorkbookFixtureBytes(name);
}

// The workbook without its Empty cells (formatted blanks), its last cells those of the cells left.
Workbook WithoutEmptyCells(Workbook workbook) {
    for (Worksheet& sheet : workbook.worksheets) {
        std::erase_if(sheet.cells, [](const Cell& cell) { return cell.value.kind == CellKind::Empty; });
        // The stored last row and column still count the blanks just removed, so they are worked
        // out anew. Rows and columns count from 1, so 0 remains for a sheet left without cells.
        sheet.lastRow = 0;
        sheet.lastColumn = 0;
        // The two maxima are taken separately, since they need not meet in one cell: values in A3
        // and E1 give row 3 and column 5.
        for (const Cell& cell : sheet.cells) {
            sheet.lastRow = std::max(sheet.lastRow, cell.row);
            sheet.lastColumn = std::max(sheet.lastColumn, cell.column);
        }
    }
    return workbook;
}

// The fixtures' .ods files load as their .xls twins do, with the differences the fixtures' README states:
// formula errors, which the .ods holds only as marked text, are read as the error values; formatted
// blank cells, which the .xls holds as empty cells, are not held (dir_rich_long's G2:H2), so that the
// last column is that of the last value.
TEST(OdsFixturesTest, LoadAsTheirXlsTwins) {
    for (const std::string name :
         {"dir_basic", "dir_dates_currency", "dir_empty", "dir_error", "dir_formulas", "dir_lastcell",
          "dir_sheets", "dir_dates_1904", "dir_rich_long"}) {
        // Only the .xls side is stripped. An Empty cell held by the .ods loader stays in for the
        // comparison to see, instead of being dropped on both sides.
        const Workbook expected = WithoutEmptyCells(LoadXlsBytes(FixtureBytes(name + ".xls")));
        const Workbook actual = LoadOdsBytes(FixtureBytes(name + ".ods"));
        EXPECT_EQ(WorkbookDifferences(expected, actual), "") << name;
    }
    // These columns come from unstripped workbooks, because stripping levels the difference: 5 is
    // column E, the last with a value, while 8 is column H, where the blank cells end.
    EXPECT_EQ(LoadOdsBytes(FixtureBytes("dir_rich_long.ods")).worksheets.at(0).lastColumn, 5u);
    EXPECT_EQ(LoadXlsBytes(FixtureBytes("dir_rich_long.xls")).worksheets.at(0).lastColumn, 8u);
}

// Attributes, such as a repeat count, go into the opening tag after a single space. The order of
// the cells in the string decides their columns, so a gap has to be written as a cell too.
std::string Row(const std::string& cells, const std::string& attributes = "") {
    return "<table:table-row" + (attributes.empty() ? "" : " " + attributes) + ">" + cells +
           "</table:table-row>";
}
// Without content the element closes itself, so an empty attribute string alone gives a bare cell
// with neither type nor text. From here on the function hides the type Cell in this namespace, so
// code that names the type, such as WithoutEmptyCells, must stand above it.
std::string Cell(const std::string& attributes, const std::string& content = "") {
    return "<table:table-cell " + attributes +
           (content.empty() ? "/>" : ">" + content + "</table:table-cell>");
}
// The same string serves as stored value and as shown paragraph: 1.5E3 is displayed that way while
// the number expected is 1500. Cells whose text differs from their value are built with Cell
// directly.
std::string Float(const std::string& value, const std::string& more = "") {
    return Cell(
        "office:value-type=\"float\" office:value=\"" + value + "\"" + (more.empty() ? "" : " " + more),
        "<text:p>" + value + "</text:p>");
}
// Takes whole paragraph elements, not plain text, so that a case can give several paragraphs,
// inline elements or, with an empty argument, no paragraph at all.
std::string Text(const std::string& paragraphs, const std::string& more = "") {
    return Cell(
        "office:value-type=\"string\" calcext:value-type=\"string\"" + (more.empty() ? "" : " " + more),
        paragraphs);
}
// The ordinary value type says string, with an empty string value, and only the calcext type says
// error. The error code stands just in the paragraph, so the loader must read it there; taking the
// string value would give an empty text.
std::string Error(const std::string& shown) {
    return Cell(
        "table:formula=\"of:=1/0\" office:value-type=\"string\" office:string-value=\"\" "
        "calcext:value-type=\"error\"",
        "<text:p>" + shown + "</text:p>");
}

// One sheet given as row XML, with the whole result expected of it. The last row and column are
// stated apart from the map, so that blank or repeated cells which hold nothing can be shown not
// to move them.
struct CellsCase {
    std::string name;
    std::string rows;
    std::map<std::string, Value> cells;  // every cell the sheet holds
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
    // GoogleTest finds this by argument-dependent lookup and prints the name for the parameter, in
    // place of the object's raw bytes.
    friend void PrintTo(const CellsCase& c, std::ostream* os) { *os << c.name; }
};

class OdsCellsTest : public ::testing::TestWithParam<CellsCase> {};

TEST_P(OdsCellsTest, GivesTheCellsStored) {
    const CellsCase& c = GetParam();
    const Workbook workbook = LoadOdsBytes(MakeOds(Content(Table("Sheet1", c.rows))));
    // Asserted, not merely expected, because the next line indexes the first sheet, which is
    // undefined behaviour on an empty vector.
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    const Worksheet& sheet = workbook.worksheets[0];
    EXPECT_EQ(CellDifferences(workbook, c.cells), "");
    EXPECT_EQ(sheet.lastRow, c.lastRow);
    EXPECT_EQ(sheet.lastColumn, c.lastColumn);
}

// Some expectations worked out: 2024-03-15 is serial 45366, to which 12:30 adds 12.5/24, and PT36H
// is 1.5 days. In Texts, F1 has its white space collapsed and trimmed, whereas in G1 the spaces
// written as text:s stay. In FormulaResultsAndErrors, M1 shows 2468 but stores no value, so it
// counts as uncomputed. The blank rows of EmptyCellsAreNotHeld reach row 7 + 1048569 = 1048576,
// yet the last row is 7. In RepeatedValuesAreExpanded, 16383 blanks put the 9 in column 16384. A
// covered cell is held if it has a value, as B2 does.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OdsCellsTest,
    ::testing::Values(
        CellsCase{"Numbers",
                  Row(Float("1234") + Float("-12.5") + Float("1.5E3") +
                      Cell("office:value-type=\"percentage\" office:value=\"0.5\"", "<text:p>50%</text:p>") +
                      Cell("office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"1234.5\"",
                           "<text:p>1.234,50 EUR</text:p>")),
                  {{"A1", NumberCell(1234)},
                   {"B1", NumberCell(-12.5)},
                   {"C1", NumberCell(1500)},
                   {"D1", NumberCell(0.5)},
                   {"E1", NumberCell(1234.5)}},
                  1,
                  5},
        CellsCase{"DatesAndTimes",
                  Row(Cell("office:value-type=\"date\" office:date-value=\"2024-03-15\"",
                           "<text:p>15.03.24</text:p>") +
                      Cell("office:value-type=\"date\" office:date-value=\"2024-03-15T12:30:00\"") +
                      Cell("office:value-type=\"time\" office:time-value=\"PT12H30M00S\"") +
                      Cell("office:value-type=\"time\" office:time-value=\"PT36H\"") +
                      Cell("office:value-type=\"date\" office:date-value=\"1904-01-01\"")),
                  {{"A1", DateCell(45366)},
                   {"B1", DateCell(45366 + 12.5 / 24)},
                   {"C1", DateCell(12.5 / 24)},
                   {"D1", DateCell(1.5)},
                   {"E1", DateCell(1462)}},
                  1,
                  5},
        CellsCase{
            "Booleans",
            Row(Cell("office:value-type=\"boolean\" office:boolean-value=\"true\"", "<text:p>TRUE</text:p>") +
                Cell("office:value-type=\"boolean\" office:boolean-value=\"false\"")),
            {{"A1", BooleanCell(true)}, {"B1", BooleanCell(false)}},
            1,
            2},
        CellsCase{"Texts",
                  Row(Text("<text:p>0815</text:p>") +
                      Text("<text:p>shown</text:p>", "office:string-value=\"stored\"") +
                      Text("<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p>") +
                      Text("<text:p>Anna <text:span text:style-name=\"T1\">Schmidt</text:span></text:p>"
                           "<text:p><text:a xlink:href=\"http://x\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\">link</text:a></text:p>") +
                      Text("<office:annotation><dc:creator>me</dc:creator><text:p>a comment</text:p>"
                           "</office:annotation><text:p>12<text:note><text:note-body><text:p>note</text:p>"
                           "</text:note-body></text:note>34</text:p>") +
                      Text("<text:p>\n   white \n\t space   </text:p>") +
                      Text("<text:p><text:s/>x <text:s/></text:p>") + Text("<text:p/>") + Text("")),
                  {{"A1", TextCell("0815")},
                   {"B1", TextCell("stored")},
                   {"C1", TextCell("a   b\tc\nd")},
                   {"D1", TextCell("Anna Schmidt\nlink")},
                   {"E1", TextCell("1234")},
                   {"F1", TextCell("white space")},
                   {"G1", TextCell(" x  ")},
                   {"H1", TextCell("")},
                   {"I1", TextCell("")}},
                  1,
                  9},
        CellsCase{
            "FormulaResultsAndErrors",
            Row(Float("1234", "table:formula=\"of:=1000+234\"") +
                Cell("table:formula=\"of:=&quot;&quot;\"", "<text:p/>") + Error("#NULL!") + Error("#DIV/0!") +
                Error("#VALUE!") + Error("#REF!") + Error("#NAME?") + Error("#NUM!") + Error("#N/A") +
                Error("Err:502") + Text("<text:p>#DIV/0!</text:p>") +
                // Formulas whose result the file does not store: never computed.
                Cell("table:formula=\"of:=[.A1]*2\"") +
                Cell("table:formula=\"of:=[.A1]*2\" office:value-type=\"float\"", "<text:p>2468</text:p>") +
                Cell("table:formula=\"of:=TODAY()\" office:value-type=\"date\"") +
                Cell("table:formula=\"of:=1=1\" office:value-type=\"boolean\"")),
            {{"A1", NumberCell(1234)},
             {"B1", TextCell("")},
             {"C1", ErrorCell(ErrorCode::Null)},
             {"D1", ErrorCell(ErrorCode::DivisionByZero)},
             {"E1", ErrorCell(ErrorCode::Value)},
             {"F1", ErrorCell(ErrorCode::Ref)},
             {"G1", ErrorCell(ErrorCode::Name)},
             {"H1", ErrorCell(ErrorCode::Num)},
             {"I1", ErrorCell(ErrorCode::NotAvailable)},
             {"J1", ErrorCell(ErrorCode::Value)},
             {"K1", TextCell("#DIV/0!")},
             {"L1", UncomputedCell()},
             {"M1", UncomputedCell()},
             {"N1", UncomputedCell()},
             {"O1", UncomputedCell()}},
            1,
            15},
        // Cells without a value take their place but are not held, whatever their formatting; a cell
        // with text but no type holds the text.
        CellsCase{
            "EmptyCellsAreNotHeld",
            Row(Cell("table:style-name=\"ce1\"") + Cell("", "<text:p/>") +
                Cell("", "<text:p>loose</text:p>") +
                Cell("table:number-columns-repeated=\"3\" table:style-name=\"ce2\"") + Float("4")) +
                Row(Cell("table:style-name=\"ce1\" table:number-columns-repeated=\"16384\""),
                    "table:number-rows-repeated=\"5\"") +
                Row(Float("7")) +
                Row(Cell("table:number-columns-repeated=\"1024\""), "table:number-rows-repeated=\"1048569\""),
            {{"C1", TextCell("loose")}, {"G1", NumberCell(4)}, {"A7", NumberCell(7)}},
            7,
            7},
        CellsCase{
            "RepeatedValuesAreExpanded",
            Row(Float("5", "table:number-columns-repeated=\"3\"") + Cell("") + Text("<text:p>x</text:p>"),
                "table:number-rows-repeated=\"2\"") +
                Row(Cell("table:number-columns-repeated=\"16383\"") + Float("9")),
            {{"A1", NumberCell(5)},
             {"B1", NumberCell(5)},
             {"C1", NumberCell(5)},
             {"E1", TextCell("x")},
             {"A2", NumberCell(5)},
             {"B2", NumberCell(5)},
             {"C2", NumberCell(5)},
             {"E2", TextCell("x")},
             {"#16384:3", NumberCell(9)}},
            3,
            16384},
        CellsCase{
            "CoveredCellsAndRowGroups",
            "<table:table-header-rows>" +
                Row(Text("<text:p>merged</text:p>", "table:number-columns-spanned=\"2\"") +
                    "<table:covered-table-cell/>" + Float("3")) +
                "</table:table-header-rows><table:table-row-group>" +
                Row(Float("1", "table:number-columns-spanned=\"2\"") +
                    "<table:covered-table-cell office:value-type=\"float\" office:value=\"2\"/>") +
                "</table:table-row-group>",
            {{"A1", TextCell("merged")}, {"C1", NumberCell(3)}, {"A2", NumberCell(1)}, {"B2", NumberCell(2)}},
            2,
            3}),
    testsupport::CaseName());

// Repeated values are expanded up to the limit on the copies repeats make: 64 rows of 16,384 equal
// values are 1,048,575 copies of the one written, just within it.
TEST(OdsWorkbookTest, ExpandsRepeatsUpToTheirLimit) {
    // Both repeat counts apply to one written cell, so they multiply; a 65th row would add 16384
    // more copies and pass the limit.
    const Workbook workbook = LoadOdsBytes(MakeOds(Content(Table(
        "Sheet1",
        Row(Cell("table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"3\""),
            "table:number-rows-repeated=\"64\"")))));
    const Worksheet& sheet = workbook.worksheets.at(0);
    EXPECT_EQ(sheet.cells.size(), 1048576u);
    EXPECT_EQ(sheet.lastRow, 64u);
    EXPECT_EQ(sheet.lastColumn, 16384u);
    // The last element also shows the order: the bottom right cell of the repeated block is stored
    // at the end.
    EXPECT_EQ(sheet.cells.back().row, 64u);
    EXPECT_EQ(sheet.cells.back().column, 16384u);
    EXPECT_EQ(sheet.cells.back().value.number, 3);
}

// OpenDocument writes dates as dates, not as serials: a document counting from 1904 (its null date)
// gives the same serials in the 1900 date system as any other.
TEST(OdsWorkbookTest, DatesDoNotDependOnTheNullDate) {
    // Content writes calculation settings of its own before the body, so this document holds two
    // such elements, and the null date stands in the second.
    const std::string nullDate =
        "<table:calculation-settings><table:null-date "
        "table:date-value=\"1904-01-01\"/></table:calculation-settings>";
    // 43904 is 45366 - 1462, the serial of the same day when counting from 1904. As a plain number
    // it must come back unchanged; a loader that shifted numbers for the null date would give
    // 45366.
    const Workbook workbook = LoadOdsBytes(MakeOds(Content(
        nullDate + Table("Sheet1", Row(Cell("office:value-type=\"date\" office:date-value=\"2024-03-15\"") +
                                       Float("43904"))))));
    const std::map<std::string, Value> cells = CellsByReference(workbook);
    EXPECT_TRUE(SameValue(cells.at("A1"), DateCell(45366))) << Describe(cells.at("A1"));
    EXPECT_TRUE(SameValue(cells.at("B1"), NumberCell(43904))) << Describe(cells.at("B1"));
}

TEST(OdsWorkbookTest, TablesInDocumentOrder) {
    // The middle table has no name and gets Sheet2 from its position, counting from 1. Zweite with
    // 2 stands before Erste with 1, so a loader that sorted the tables by name would fail here.
    const Workbook workbook = LoadOdsBytes(
        MakeOds(Content(Table("Zweite", Row(Float("2"))) + "<table:table><table:table-row>" + Float("3") +
                        "</table:table-row></table:table>" + Table("Erste", Row(Float("1"))))));
    // The indexes below need three sheets, so the test stops here if the count differs.
    ASSERT_EQ(workbook.worksheets.size(), 3u);
    EXPECT_EQ(workbook.worksheets[0].name, "Zweite");
    EXPECT_EQ(workbook.worksheets[0].cells.at(0).value.number, 2);
    EXPECT_EQ(workbook.worksheets[1].name, "Sheet2");
    EXPECT_EQ(workbook.worksheets[2].name, "Erste");
}

}  // namespace
}  // namespace phonecheck::spreadsheet
