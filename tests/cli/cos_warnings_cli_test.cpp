// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What phonecheck-cli tells about a Cos.dat file that holds a slip: a line with a number and a code in
// other columns than the reader reads, a code given different numbers, a code below the table, text after
// a NUL. Each slip is a warning that names the file and the line, the list stays as the rules make it, and
// --strict fails; the layouts users plausibly write (titles, comments, blank lines, the examples) stay quiet.
#include <gtest/gtest.h>

#include <string>

#include "readers/code_table.h"
#include "tests/cli/cli_fixture.h"

namespace phonecheck {
namespace {

using namespace std::string_literals;

// The fixture's Cos.dat (codes 2200-2205) with line 3, "0042 2202", replaced by line3 ("": left out), and
// after it the lines of tail.
std::string CosText(const std::string& line3, const std::string& tail = "") {
    return "0815 2200\r\n1234 2201\r\n" + (line3.empty() ? "" : line3 + "\r\n") +
           "9012 2203\r\n1111 2204\r\n2222 2205\r\n" + tail;
}

// Most files here change what happens to the code 2202, and the expected list shows the result: 42
// is there when its line still counts, gone when the line gives nothing or is cleared, and 2048
// when a later line replaces it. Warnings and list are checked together, so a slip that is told
// but read wrongly is caught too.
TEST_F(CliTest, CosDatSlipsAreToldAndItsRightLayoutsAreNot) {
    const std::string workbook = kWorkbooks + "dir_basic.xls";  // lists 1234 alone
    // The numbers follow the order of the codes, with leading zeros dropped (0815 becomes 815).
    // 1234, the number of code 2201, is missing because the workbook lists it.
    const std::string fullList = "815\n42\n9012\n1111\n2222\n";
    const std::string without42 = "815\n9012\n1111\n2222\n";
    const std::string warning = "phonecheck-cli: warning: Cos.dat file ";
    // The middle part shared by the warnings on misplaced columns. The ending differs: a corrected
    // line where number and code can be rewritten, as '042 2202' to '0042 2202', or else the rule
    // on digits that the line breaks.
    const std::string oneLineIn =
        ": a line gives a code its number only with the number in columns 1-4 and the code in columns 6-9, "
        "so this one gives none; ";

    // Eleven lines indented by a blank: ten named, then how many more.
    std::string indented;
    for (int code = 0x2206; code < 0x2206 + 11; ++code) {
        indented += " 0001 " + CodeText(static_cast<std::uint32_t>(code)) + "\r\n";
    }
    const std::string manyIndented = dir.Write("indented.dat", CosText("0042 2202", indented));
    std::vector<std::string> manyIndentedWarnings;
    for (int i = 0; i < 10; ++i) {
        const std::string code = CodeText(static_cast<std::uint32_t>(0x2206 + i));
        manyIndentedWarnings.push_back(warning + manyIndented + ", line " + std::to_string(7 + i) +
                                       " holds ' 0001 " + code + "'" + oneLineIn + "write it as '0001 " +
                                       code + "'");
    }
    manyIndentedWarnings.push_back(warning + manyIndented +
                                   ": 1 more line holds a number and a code outside "
                                   "columns 1-4 and 6-9");

    // Twelve codes given a second, different number: ten named, then how many more.
    std::string again;
    for (int code = 0x2206; code < 0x2206 + 12; ++code) {
        again += "0001 " + CodeText(static_cast<std::uint32_t>(code)) + "\r\n";
    }
    for (int code = 0x2206; code < 0x2206 + 12; ++code) {
        again += "0002 " + CodeText(static_cast<std::uint32_t>(code)) + "\r\n";
    }
    const std::string manyAgain = dir.Write("again.dat", CosText("0042 2202", again));
    std::vector<std::string> manyAgainWarnings;
    for (int i = 0; i < 10; ++i) {
        manyAgainWarnings.push_back(warning + manyAgain + ", lines " + std::to_string(7 + i) + " and " +
                                    std::to_string(19 + i) + " both give the code " +
                                    CodeText(static_cast<std::uint32_t>(0x2206 + i)) +
                                    " a number (0001, then 0002); 0002 stands");
    }
    manyAgainWarnings.push_back(warning + manyAgain +
                                ": 2 more codes are given different numbers on more than one line");
    // Codes 2210 and 2211 lie beyond the fixture's one Tab line.
    manyAgainWarnings.push_back(
        "phonecheck-cli: warning: Tab file " + tab +
        " ends at line 2 with the codes up to 220F; the Cos.dat file " + manyAgain +
        " gives 2 codes from 2210 on a number, and they are not checked; is the dump cut "
        "short?");

    // Each file needs a name of its own, since all are written before the first case runs and the
    // warnings are told apart by path.
    const auto file = [&](const char* name, const std::string& text) { return dir.Write(name, text); };
    const std::string indentedLine = file("indent.dat", CosText(" 0042 2202"));
    // One digit short moves the code to columns 5-8, so the line fails although it starts in
    // column 1. The advice fills the number up with zeros to 0042.
    const std::string threeDigits = file("three.dat", CosText("042 2202"));
    const std::string commaAndShortNumber = file("comma.dat", CosText("42,2202"));
    // A tab counts as one column, which puts 42 in columns 2-3 and the code in 5-8. The warning
    // quotes the line with its tabs unchanged.
    const std::string tabIndented = file("tab.dat", CosText("\t42\t2202"));
    const std::string fiveDigitNumber = file("fivedigits.dat", CosText("  10042 2202"));
    const std::string threeDigitCode = file("threecode.dat", CosText(" 0042 202"));
    // Number and code start in the right columns, so 2202 does get 0042 and the list stays full.
    // The warning is about the fifth character, which is left out.
    const std::string fiveCharacterCode = file("fivecode.dat", CosText("0042 22020"));
    const std::string afterAStop = file("stop.dat", CosText("0042 2202", "0001 31A1\r\n 0003 2206\r\n"));
    const std::string givenTwice = file("twice.dat", CosText("0042 2202", "2048 2202\r\n"));
    // 0000 stands for no number, so as the later line it takes 42 off the list. The next file has
    // the same two lines in the other order and keeps 42.
    const std::string cleared = file("cleared.dat", CosText("0042 2202", "0000 2202\r\n"));
    const std::string clearedThenGiven = file("regiven.dat", CosText("0000 2202", "0042 2202\r\n"));
    // The last number equals the first, yet 2048 between them still makes this a conflict. From
    // three lines on, one warning gives the count with the first and last line instead of a pair.
    const std::string threeTimes = file("threetimes.dat", CosText("0042 2202", "2048 2202\r\n0042 2202\r\n"));
    // Both 2202 and 2204 are repeated with the number they already have. Nothing changes, so no
    // warning is due.
    const std::string repeated = file("repeated.dat", CosText("0042 2202", "0042 2202\r\n1111 2204\r\n"));
    // The three digits are read as the code 0220, which is below 2200. 2202 is then left without a
    // number and 42 drops out.
    const std::string oneBelow = file("onebelow.dat", CosText("0042 220"));
    const std::string twoBelow = file("twobelow.dat", CosText("0042 220", "0001 22\r\n"));
    const std::string nulAndOneByte = file("nul.dat", CosText("0042 2202") + "\0x"s);
    // These lines come close to data without being it: years, counts, a range of codes, and '2024
    // FEB', whose month consists of hexadecimal digits. A check that took any number followed by
    // hexadecimal characters for a misplaced line would warn here. The comment after 2202 is set
    // off by a blank, unlike the fifth character in '0042 22020'.
    const std::string titled =
        file("titled.dat",
             "; Cos.dat - class of service table, exchange 1\r\n# 2024 edition 1\r\n"
             "Exchange 2 codes 2200-31A0\r\n  2024 FEB\r\n\r\n   \r\n\t\r\nNr   Code\r\n" +
                 CosText("0042 2202 ; reception") + "; 6 lines\r\n12 numbers, 6 codes\r\n");
    const std::string examples = PHONECHECK_EXAMPLES_DIR "/";

    // Each case gives its name, the Cos.dat file, the directory, the Tab file, the expected list
    // and the expected warnings. An empty last entry means that the file must stay quiet. The
    // examples bring their own directory and Tab file, so their list has nothing to do with the
    // fixture's numbers.
    const WarnedCase cases[] = {
        {"IndentedLine",
         indentedLine,
         workbook,
         tab,
         without42,
         {warning + indentedLine + ", line 3 holds ' 0042 2202'" + oneLineIn + "write it as '0042 2202'"}},
        {"NumberOfThreeDigits",
         threeDigits,
         workbook,
         tab,
         without42,
         {warning + threeDigits + ", line 3 holds '042 2202'" + oneLineIn + "write it as '0042 2202'"}},
        {"CommaAfterANumberOfTwoDigits",
         commaAndShortNumber,
         workbook,
         tab,
         without42,
         {warning + commaAndShortNumber + ", line 3 holds '42,2202'" + oneLineIn +
          "write it as '0042 2202'"}},
        {"TabsAroundTheNumber",
         tabIndented,
         workbook,
         tab,
         without42,
         {warning + tabIndented + ", line 3 holds '\t42\t2202'" + oneLineIn + "write it as '0042 2202'"}},
        {"NumberOfFiveDigits",
         fiveDigitNumber,
         workbook,
         tab,
         without42,
         {warning + fiveDigitNumber + ", line 3 holds '  10042 2202'" + oneLineIn +
          "a number has four digits"}},
        {"CodeOfThreeDigits",
         threeDigitCode,
         workbook,
         tab,
         without42,
         {warning + threeDigitCode + ", line 3 holds ' 0042 202'" + oneLineIn +
          "a code has four hexadecimal digits"}},
        {"CodeOfFiveCharacters",
         fiveCharacterCode,
         workbook,
         tab,
         fullList,
         {warning + fiveCharacterCode +
          ", line 3 holds '0042 22020': only columns 6-9 are read as its code, so it gives the code 2202 the "
          "number 0042; a code has four hexadecimal digits"}},
        {"TenLinesNamedThenHowManyMore", manyIndented, workbook, tab, fullList, manyIndentedWarnings},
        {"IndentedLineAfterACodeThatEndsTheReading",
         afterAStop,
         workbook,
         tab,
         fullList,
         {warning + afterAStop +
          ", line 7: the code 31A1 lies above 31A0 and ends the reading; the 1 line with a number after it "
          "is "
          "not read"}},
        {"CodeGivenTwice",
         givenTwice,
         workbook,
         tab,
         "815\n2048\n9012\n1111\n2222\n",
         {warning + givenTwice +
          ", lines 3 and 7 both give the code 2202 a number (0042, then 2048); 2048 stands"}},
        {"CodeClearedByALaterLine",
         cleared,
         workbook,
         tab,
         without42,
         {warning + cleared +
          ", lines 3 and 7 both give the code 2202 a number (0042, then 0000); 0000 stands, so the code has "
          "no "
          "number"}},
        {"CodeClearedThenGiven",
         clearedThenGiven,
         workbook,
         tab,
         fullList,
         {warning + clearedThenGiven +
          ", lines 3 and 7 both give the code 2202 a number (0000, then 0042); 0042 stands"}},
        {"CodeGivenThreeTimes",
         threeTimes,
         workbook,
         tab,
         fullList,
         {warning + threeTimes +
          ": 3 lines give the code 2202 different numbers, from line 3 (0042) to line 8 (0042); 0042 "
          "stands"}},
        {"TenCodesNamedThenHowManyMore", manyAgain, workbook, tab,
         fullList + "2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n",  // codes 2206-220F of the Tab line
         manyAgainWarnings},
        {"OneCodeBelowTheTable",
         oneBelow,
         workbook,
         tab,
         without42,
         {warning + oneBelow +
          ", line 3: the code 0220 lies below 2200, where no code has a number; is a code cut short?"}},
        {"TwoCodesBelowTheTable",
         twoBelow,
         workbook,
         tab,
         without42,
         {warning + twoBelow +
          ", line 3: the code 0220 lies below 2200, where no code has a number; 2 lines give such codes; is "
          "a "
          "code cut short?"}},
        {"NulFollowedByOneByte",
         nulAndOneByte,
         workbook,
         tab,
         fullList,
         {warning + nulAndOneByte + ": a NUL byte on line 7 ends the text; the 1 byte after it is not read"}},
        // Right files: a line repeated with its number, titles, comments, blank lines, a comment after a
        // data line, and the examples.
        {"SameLineTwice", repeated, workbook, tab, fullList, {}},
        {"TitlesCommentsAndBlankLines", titled, workbook, tab, fullList, {}},
        {"TheExamples",
         examples + "Cos.dat",
         examples + "Directory.csv",
         examples + "Tab.txt",
         "1024\n2111\n3302\n4403\n5501\n",
         {}},
    };
    ExpectEachCase(cases);
}

}  // namespace
}  // namespace phonecheck
