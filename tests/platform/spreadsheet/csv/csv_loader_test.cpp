// Delimited text as a workbook: separators, quoting, line ends, text kept exactly, and the refusals.
#include "platform/spreadsheet/csv/csv_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet {
namespace {

using Grid = std::map<std::pair<std::uint32_t, std::uint32_t>, std::string>;

// The cells of the one worksheet as (row, column) -> text; every cell must be text.
Grid Cells(const Workbook& workbook) {
    EXPECT_EQ(workbook.worksheets.size(), 1u);
    Grid grid;
    for (const Cell& cell : workbook.worksheets.at(0).cells) {
        EXPECT_EQ(cell.value.kind, CellKind::Text);
        EXPECT_TRUE(
            grid.emplace(std::make_pair(cell.row, cell.column), std::string(workbook.TextOf(cell.value)))
                .second);
    }
    return grid;
}

struct CsvCase {
    const char* name;
    std::string text;
    Grid cells;
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
};

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCases, FieldsBecomeTextCells) {
    const CsvCase& c = GetParam();
    const Workbook workbook = LoadCsvBytes(c.text);
    EXPECT_EQ(Cells(workbook), c.cells);
    EXPECT_EQ(workbook.worksheets.at(0).name, "Sheet1");
    EXPECT_EQ(workbook.worksheets.at(0).lastRow, c.lastRow);
    EXPECT_EQ(workbook.worksheets.at(0).lastColumn, c.lastColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvCases,
    ::testing::Values(
        CsvCase{"Comma",
                "Name,Phone\r\nAnna,0815\r\nBen,1234\r\n",
                {{{1, 1}, "Name"},
                 {{1, 2}, "Phone"},
                 {{2, 1}, "Anna"},
                 {{2, 2}, "0815"},
                 {{3, 1}, "Ben"},
                 {{3, 2}, "1234"}},
                3,
                2},
        CsvCase{"SemicolonWinsOverCommaInTheFirstLine",
                "Name;Phone\nM\xC3\xBCller, A.;1234\n",
                {{{1, 1}, "Name"}, {{1, 2}, "Phone"}, {{2, 1}, "M\xC3\xBCller, A."}, {{2, 2}, "1234"}},
                2,
                2},
        CsvCase{"TabAndBareCr",
                "Name\tPhone\rAnna\t0815",
                {{{1, 1}, "Name"}, {{1, 2}, "Phone"}, {{2, 1}, "Anna"}, {{2, 2}, "0815"}},
                2,
                2},
        CsvCase{"SeparatorsInsideQuotesDoNotCount",
                "\"a;b;c\",x\n1,2\n",
                {{{1, 1}, "a;b;c"}, {{1, 2}, "x"}, {{2, 1}, "1"}, {{2, 2}, "2"}},
                2,
                2},
        // A quote inside a field opens nothing, in the first line too: the separator is still found.
        CsvCase{"QuoteInsideANameOfTheFirstLine",
                "O\"Brien;0815\r\nAnna;1234\r\n",
                {{{1, 1}, "O\"Brien"}, {{1, 2}, "0815"}, {{2, 1}, "Anna"}, {{2, 2}, "1234"}},
                2,
                2},
        CsvCase{"DoubledQuotesInAQuotedFieldOfTheFirstLine",
                "\"say \"\"a;b\"\"\",x,y\n",
                {{{1, 1}, "say \"a;b\""}, {{1, 2}, "x"}, {{1, 3}, "y"}},
                1,
                3},
        CsvCase{"QuotedFieldsKeepLineEndsAndDoubledQuotes",
                "\"line\r\nbreak\",\"say \"\"hi\"\"\",\"\"\r\nz,\"a,b\"\r\n",
                {{{1, 1}, "line\r\nbreak"}, {{1, 2}, "say \"hi\""}, {{2, 1}, "z"}, {{2, 2}, "a,b"}},
                2,
                2},
        CsvCase{"QuoteInsideAFieldIsAnOrdinaryCharacter",
                "12\"34,5\"6\" \n",
                {{{1, 1}, "12\"34"}, {{1, 2}, "5\"6\" "}},
                1,
                2},
        CsvCase{"TextAfterAClosingQuoteIsKept", "\"08\"15,x\n", {{{1, 1}, "0815"}, {{1, 2}, "x"}}, 1, 2},
        CsvCase{"ByteOrderMarkDroppedBlanksKept",
                "\xEF\xBB\xBF Name , 1234 \n",
                {{{1, 1}, " Name "}, {{1, 2}, " 1234 "}},
                1,
                2},
        CsvCase{"EmptyFieldsAndBlankLinesHoldNoCell", ",,\n\n,0815,\n\n\n", {{{3, 2}, "0815"}}, 3, 2},
        CsvCase{"NoSeparatorOneColumn", "0815\n1234\n", {{{1, 1}, "0815"}, {{2, 1}, "1234"}}, 2, 1},
        CsvCase{"EmptyFile", "", {}, 0, 0}),
    testsupport::CaseName());

TEST(CsvLoaderTest, RefusesWhatIsNoTextOrTooLarge) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("a,b\0c\n", 6), "The file is not a workbook and not UTF-8 text"},
        {"Name,M\xFCller\n", "The file is not a workbook and not UTF-8 text"},  // Latin-1
        {"\xC0\xAF,x\n", "The file is not a workbook and not UTF-8 text"},      // overlong form
        {"\xED\xA0\x80,x\n", "The file is not a workbook and not UTF-8 text"},  // surrogate
        {"\xE2\x82", "The file is not a workbook and not UTF-8 text"},          // cut sequence
        {"a,\"open\nb,c\n", "The text file has a quoted field that never ends"},
        {std::string(kCsvMaxColumns, ',') + "x\n", "The text file has more than 16384 fields in a line"},
        {std::string(kCsvMaxRows, '\n') + "x\n", "The text file has more than 1048576 lines"},
    };
    for (const auto& [text, description] : cases) {
        try {
            LoadCsvBytes(text);
            ADD_FAILURE() << "loaded: " << description;
        } catch (const WorkbookLoadError& error) {
            EXPECT_EQ(std::string(error.what()), description);
        }
    }
    // The largest sheet still loads: the last column and the last row.
    EXPECT_EQ(LoadCsvBytes(std::string(kCsvMaxColumns - 1, ',') + "x\n").worksheets[0].lastColumn,
              kCsvMaxColumns);
    EXPECT_EQ(LoadCsvBytes(std::string(kCsvMaxRows - 1, '\n') + "x").worksheets[0].lastRow, kCsvMaxRows);
}

TEST(CsvLoaderTest, FieldCountIsBounded) {
    std::string text;
    text.reserve(2 * (kCsvMaxCells + 1));
    for (std::size_t i = 0; i <= kCsvMaxCells; ++i) {
        text += (i % 16 == 15) ? "x\n" : "x,";
    }
    try {
        LoadCsvBytes(text);
        ADD_FAILURE() << "loaded more fields than allowed";
    } catch (const WorkbookLoadError& error) {
        EXPECT_EQ(std::string(error.what()), "The text file has more than 8388608 fields");
    }
}

TEST(CsvLoaderTest, LooksLikeTextAcceptsUtf8AndRefusesBinary) {
    EXPECT_TRUE(LooksLikeText(""));
    EXPECT_TRUE(LooksLikeText("\xEF\xBB\xBF"));
    EXPECT_TRUE(
        LooksLikeText("Stra\xC3\x9F"
                      "e \xE2\x82\xAC \xF0\x9F\x93\x9E"));
    EXPECT_FALSE(LooksLikeText("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));  // a compound file's signature
    EXPECT_FALSE(LooksLikeText("\xF4\x90\x80\x80"));                  // above U+10FFFF
    EXPECT_FALSE(LooksLikeText(std::string_view("\0", 1)));
}

}  // namespace
}  // namespace phonecheck::spreadsheet
