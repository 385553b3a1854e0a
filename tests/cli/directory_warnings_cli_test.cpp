// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory's warnings as a script sees them: each slip in a Directory workbook named with the file
// and the cell, the list as the rules make it, --strict failing; and the right layouts quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "tests/platform/spreadsheet/ods/ods_builder.h"
#include "tests/platform/spreadsheet/xlsx/xlsx_builder.h"

namespace phonecheck {
namespace {

const std::string kWarning = "phonecheck-cli: warning: ";

// An .xlsx workbook of one sheet per (name, rows), the rows as the XML of their <row> elements.
std::string Xlsx(const std::vector<std::pair<std::string, std::string>>& sheets) {
    testsupport::xlsx::Package package;
    for (const auto& [name, rows] : sheets) {
        package.sheets.push_back({name, testsupport::xlsx::Worksheet(rows)});
    }
    return testsupport::xlsx::MakeXlsx(package);
}

// A row of column B holding the cell's XML (attributes and content of <c>).
std::string XlsxRow(int row, const std::string& cell) {
    const std::string r = std::to_string(row);
    return "<row r=\"" + r + "\"><c r=\"B" + r + "\"" + cell + "</c></row>";
}

class DirectoryWarningsTest : public CliTest {
  protected:
    std::string NearMiss(const std::string& file, const std::string& cell, const std::string& held,
                         const std::string& why, int number) {
        return kWarning + "Directory file " + file + ", cell " + cell + " holds " + held + ": " + why + " (" +
               std::to_string(number) + " is listed as an illegal phone)";
    }
    std::string OtherSheet(const std::string& file, const std::string& sheet, const std::string& held,
                           const std::string& first) {
        return kWarning + "Directory file " + file + ": column B of the worksheet '" + sheet + "' holds " +
               held + "; only the first worksheet, '" + first + "', is read";
    }
    std::string Uncomputed(const std::string& file, const std::string& cell, const std::string& more = "") {
        return kWarning + "Directory file " + file + ", cell " + cell +
               " holds a formula whose value was never computed" + more +
               "; open and save the workbook in a spreadsheet program";
    }
};

// The Cos.dat gives 815, 1234, 42, 9012, 1111 and 2222; the Tab file tests them all.
TEST_F(DirectoryWarningsTest, EachSlipIsNamedAndRightLayoutsStayQuiet) {
    const std::string fullList = "815\n1234\n42\n9012\n1111\n2222\n";
    // A listed number's four digits with words or signs around them.
    const std::string withWords = dir.Write("words.csv",
                                            "Name,Phone\r\nDesk,9012 (fax)\r\nOffice,1111 ext\r\n"
                                            "Reception,Ext 2222\r\nShared,42 / 1234 / 0815\r\nBoss,5555\r\n");
    // Room numbers and numbers that count: nothing to tell.
    const std::string rooms = dir.Write("rooms.csv",
                                        "Name,Phone\r\nDesk,1234\r\nRoom,12\r\nRoom,301\r\nHall,B 17\r\n"
                                        "Fax,0815\r\nOffice,0042\r\nBoss,9012\r\nA,1111\r\nB,2222\r\n");
    // A number too large for a cell of four digits, in E notation: no letters to explain.
    const std::string eNotation =
        dir.Write("enotation.xlsx", Xlsx({{"Sheet1", XlsxRow(1, " t=\"inlineStr\"><is><t>Phone</t></is>") +
                                                         XlsxRow(2, "><v>1.9012E+20</v>")}}));
    // Formulas that a script wrote without their values.
    const std::string formulaXlsx =
        dir.Write("formula.xlsx",
                  Xlsx({{"Sheet1", XlsxRow(2, "><v>1234</v>") + XlsxRow(3, "><f>A3+2222</f>") +
                                       XlsxRow(4, "><v>815</v>") + XlsxRow(5, "><f>B2*2</f><v></v>")}}));
    const std::string formulaOds =
        dir.Write("formula.ods",
                  testsupport::ods::MakeOds(testsupport::ods::Content(testsupport::ods::Table(
                      "Sheet1",
                      "<table:table-row><table:table-cell/><table:table-cell office:value-type=\"float\" "
                      "office:value=\"1234\"/></table:table-row>"
                      "<table:table-row><table:table-cell/><table:table-cell "
                      "table:formula=\"of:=[.B1]+1000\"/></table:table-row>"))));
    // Computed formulas, as a spreadsheet program saves them: quiet.
    const std::string computed =
        dir.Write("computed.xlsx", Xlsx({{"Sheet1", XlsxRow(1, "><f>1000+234</f><v>1234</v>") +
                                                        XlsxRow(2, " t=\"str\"><f>\"\"</f><v></v>")}}));
    // The numbers on another sheet than the first: a title sheet in front of them.
    const std::string titleSheet = dir.Write(
        "title.xlsx",
        Xlsx({{"Info", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Phone list 2024</t></is></c></row>"},
              {"Directory",
               XlsxRow(1, " t=\"inlineStr\"><is><t>Phone</t></is>") + XlsxRow(2, "><v>1234</v>") +
                   XlsxRow(3, " t=\"inlineStr\"><is><t>0815</t></is>") + XlsxRow(4, "><v>9012</v>") +
                   XlsxRow(5, "><v>1111</v>") + XlsxRow(6, "><v>7777</v>")}}));
    // dir_sheets: "First" holds 1111, 2222, 3333 and "Second" 9991, 9992.
    const std::string cosSecond = dir.Write("second.dat", "1111 2200\r\n9991 2201\r\n9992 2202\r\n");
    const std::string cosFewSecond = dir.Write("few.dat", "9991 2200\r\n4444 2201\r\n5555 2202\r\n");
    const std::string cosHalfSecond = dir.Write("half.dat", "9991 2200\r\n4444 2201\r\n");
    const std::string lettersRemark = "(the letters A to F count as digits)";
    const WarnedCase cases[] = {
        {"NumbersWithWordsAround",
         cos,
         withWords,
         tab,
         fullList,
         {NearMiss(withWords, "B2", "the text '9012 (fax)'",
                   "only cells of exactly four digits count, and this one holds 6 " + lettersRemark +
                       "; write 9012 alone",
                   9012),
          NearMiss(withWords, "B3", "the text '1111 ext'",
                   "only cells of exactly four digits count, and this one holds 5 " + lettersRemark +
                       "; write 1111 alone",
                   1111),
          NearMiss(withWords, "B4", "the text 'Ext 2222'",
                   "only cells of exactly four digits count, and this one holds 5 " + lettersRemark +
                       "; write 2222 alone",
                   2222),
          // A cell of several numbers is named for each listed one of them.
          NearMiss(withWords, "B5", "the text '42 / 1234 / 0815'",
                   "only cells of exactly four digits count, and this one holds 10; write 0815 alone", 815),
          NearMiss(withWords, "B5", "the text '42 / 1234 / 0815'",
                   "only cells of exactly four digits count, and this one holds 10; write 1234 alone",
                   1234)}},
        {"RoomNumbersBesideTheDirectory", cos, rooms, tab, "", {}},
        {"NumberInENotation",
         cos,
         eNotation,
         tab,
         fullList,
         {kWarning + "Column B of the Directory file " + eNotation +
              " holds no four-digit number; is it the right file?",
          NearMiss(eNotation, "B2", "1.9012E+20",
                   "only cells of exactly four digits count, and this one holds 8; write 9012 alone", 9012)}},
        {"FormulasNeverComputedXlsx",
         cos,
         formulaXlsx,
         tab,
         "815\n42\n9012\n1111\n2222\n",
         {Uncomputed(formulaXlsx, "B3", " (2 cells of column B do)"),
          NearMiss(
              formulaXlsx, "B4", "815",
              "only cells of four digits count; a spreadsheet drops the leading zero of 0815 in a number "
              "cell unless the cell is formatted as text",
              815)}},
        {"FormulaNeverComputedOds",
         cos,
         formulaOds,
         tab,
         "815\n42\n9012\n1111\n2222\n",
         {Uncomputed(formulaOds, "B2")}},
        {"ComputedFormulas", cos, computed, tab, "815\n42\n9012\n1111\n2222\n", {}},
        {"NumbersBehindATitleSheet",
         cos,
         titleSheet,
         tab,
         fullList,
         {kWarning + "Column B of the Directory file " + titleSheet +
              " holds no four-digit number; is it the right file?",
          OtherSheet(titleSheet, "Directory", "4 of the 6 numbers listed as illegal phones", "Info")}},
        {"NumbersOnTheSecondSheetXls",
         cosSecond,
         kWorkbooks + "dir_sheets.xls",
         tab,
         "9991\n9992\n",
         {OtherSheet(kWorkbooks + "dir_sheets.xls", "Second", "all 2 numbers listed as illegal phones",
                     "First")}},
        {"NumbersOnTheSecondSheetBiff5",
         cosSecond,
         kWorkbooks + "dir_sheets_biff5.xls",
         tab,
         "9991\n9992\n",
         {OtherSheet(kWorkbooks + "dir_sheets_biff5.xls", "Second", "all 2 numbers listed as illegal phones",
                     "First")}},
        {"NumbersOnTheSecondSheetXlsx",
         cosSecond,
         kWorkbooks + "dir_sheets.xlsx",
         tab,
         "9991\n9992\n",
         {OtherSheet(kWorkbooks + "dir_sheets.xlsx", "Second", "all 2 numbers listed as illegal phones",
                     "First")}},
        {"NumbersOnTheSecondSheetOds",
         cosSecond,
         kWorkbooks + "dir_sheets.ods",
         tab,
         "9991\n9992\n",
         {OtherSheet(kWorkbooks + "dir_sheets.ods", "Second", "all 2 numbers listed as illegal phones",
                     "First")}},
        {"HalfTheNumbersOnTheSecondSheet",
         cosHalfSecond,
         kWorkbooks + "dir_sheets.xlsx",
         tab,
         "9991\n4444\n",
         {OtherSheet(kWorkbooks + "dir_sheets.xlsx", "Second", "1 of the 2 numbers listed as illegal phones",
                     "First")}},
        // Another sheet that holds fewer than half of the listed numbers, or none, says nothing.
        {"FewListedNumbersOnAnotherSheet",
         cosFewSecond,
         kWorkbooks + "dir_sheets.xlsx",
         tab,
         "9991\n4444\n5555\n",
         {}},
        {"NoListedNumberOnAnotherSheet",
         cos,
         kWorkbooks + "dir_sheets.xls",
         tab,
         "815\n1234\n42\n9012\n",
         {}},
        {"OneSheetWorkbook", cos, kWorkbooks + "dir_basic.xls", tab, "815\n42\n9012\n1111\n2222\n", {}},
    };
    ExpectEachCase(cases);
}

// A workbook from a stream is read once: its other sheets are not looked at, and the check stands.
TEST_F(DirectoryWarningsTest, AWorkbookFromAStreamIsNotReadAgain) {
    dir.Write("second.dat", "1111 2200\r\n9991 2201\r\n9992 2202\r\n");
    const Outcome piped =
        RunInBash("cat '" + kWorkbooks + "dir_sheets.xls' | $cli --cos second.dat --directory - --tab " + tab,
                  dir.Path());
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, "9991\n9992\n");
    EXPECT_EQ(piped.err, "phonecheck-cli: 2 illegal phones\n");
}

}  // namespace
}  // namespace phonecheck
