// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Tab file's warnings over the command line: each slip in a Tab file named with the file and the
// line, the list as the rules make it and --strict failing; and the layouts of right Tab files, which stay
// quiet.
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

namespace phonecheck {
namespace {

class TabWarningsCliTest : public CliTest {
  protected:
    // A Tab file of a heading and the given lines, CR LF after each.
    std::string TabFile(const std::string& name, const std::vector<std::string>& lines) {
        std::string text = "EXCHANGE 1  STATUS TABLE\r\n\r\n";
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        return dir.Write(name, text);
    }
    // A data line whose statuses are all "00", with label in columns 1-7.
    std::string Labelled(const std::string& label) {
        // The label overwrites the start of the line and does not push the rest along, so the
        // length and the status columns stay put. A label of more than seven characters would run
        // into the first status.
        return DataLine(std::string(32, '0')).replace(0, label.size(), label);
    }
    // The Cos.dat file of the fixture with the numbers 3333 and more for codes beyond the first data line.
    std::string CosWithCodes(const std::string& name, const std::vector<std::string>& codes) {
        std::string text = ReadFileBytes(cos);
        for (const std::string& code : codes) {
            // The same number is given to each added code, so a listed 3333 shows that one of them
            // was checked, and two checked codes list it twice.
            text += "3333 " + code + "\r\n";
        }
        return dir.Write(name, text);
    }

    const std::string workbook = kWorkbooks + "dir_basic.xls";
    // The fixture's own numbers all have codes on the first data line, so this list holds even
    // when later lines move or are absent.
    const std::string fullList = "815\n42\n9012\n1111\n2222\n";
    const std::string warning = "phonecheck-cli: warning: ";
};

// Writes the faulty and the right Tab files first, then runs each against the list and the
// warnings expected of it. The list is compared in the faulty cases too, since a warning comes
// beside the result and does not replace it.
TEST_F(TabWarningsCliTest, EachSlipIsNamedAndRightLayoutsStayQuiet) {
    // As long as a data line (72 characters), so length alone cannot tell it from one; what
    // differs is that it has no status field. The footer is padded to 72 for the same reason.
    const std::string ruler(72, '-');
    const std::string footer = "END OF TABLE" + std::string(60, ' ');
    const std::string cutShort =
        TabFile("cut.txt", {Labelled("2200"), Labelled("2210").substr(0, 66), Labelled("2220")});
    const std::string cutShortUnlabelled = TabFile(
        "cut_unlabelled.txt",
        {Labelled(""), Labelled("").substr(0, 62), Labelled(""), Labelled("").substr(0, 67), Labelled("")});
    const std::string sixDigitsMissing =
        TabFile("six_missing.txt", {Labelled("002200"), Labelled("002220"), Labelled("002230")});
    const std::string rulerBetween =
        TabFile("ruler_between.txt", {Labelled("2200"), ruler, Labelled("2210")});
    std::string oddStatusLine = Labelled("2200");
    // Each replacement swaps two characters for two, which keeps the line's length. Offset 11 is
    // field 2, code 2200 + 1 = 2201; the other odd field only raises the count to 2.
    oddStatusLine.replace(11, 2, "1?").replace(19, 2, "x ");
    const std::string oddStatus = TabFile("odd.txt", {oddStatusLine});
    const std::string oneLine = TabFile("one_line.txt", {Labelled("2200")});
    const std::string oneLineAndFooter = TabFile("one_line_footer.txt", {Labelled("2200"), ruler, footer});
    const std::string twoLinesAndFooter =
        TabFile("two_lines_footer.txt", {Labelled("2200"), Labelled("2210"), ruler, footer});
    // With one data line the table stops at 220F, so all three codes lie beyond it and 3333 is not
    // listed.
    const std::string cosBeyond = CosWithCodes("beyond.dat", {"2210", "2230", "31A0"});
    // The two sides of the boundary: 220F is the last code checked and lists 3333 once, 2210 is
    // the first one past the end and draws the warning.
    const std::string cosOneBeyond = CosWithCodes("one_beyond.dat", {"220F", "2210"});
    // The last codes of the first and second data lines; a two-line table covers both, so 3333 is
    // listed twice without a warning.
    const std::string cosWithin = CosWithCodes("within.dat", {"220F", "221F"});
    const std::string cosPastFooter = CosWithCodes("past_footer.dat", {"2230"});

    // An empty last member means that no warning is expected. Some rows write their Tab file while
    // this array is built, before any case runs, so each file needs a name of its own or it would
    // replace an earlier one.
    const WarnedCase cases[] = {
        {"DataLineCutShort",
         cos,
         workbook,
         cutShort,
         fullList,
         {warning + "Tab file " + cutShort +
          ", line 4 has 66 characters, so it is no data line and the codes after it move"}},
        {"DataLineCutShortWithoutLabels",
         cos,
         workbook,
         cutShortUnlabelled,
         fullList,
         {warning + "Tab file " + cutShortUnlabelled +
          ", line 4 has 62 characters, so it is no data line and the codes after it move (2 such lines)"}},
        {"SixDigitLabelsWithADataLineMissing",
         cos,
         workbook,
         sixDigitsMissing,
         fullList,
         {warning + "Tab file " + sixDigitsMissing +
          ", line 4 is labelled 2220 but holds the codes from 2210 on; is a data line missing or added above "
          "it? (2 data lines disagree with their labels)"}},
        {"RulerBetweenDataLines",
         cos,
         workbook,
         rulerBetween,
         fullList,
         {warning + "Tab file " + rulerBetween +
          ", line 4 has 72 characters but no status field, so it counts as a data line and the codes after "
          "it "
          "move"}},
        {"OddStatusOfACodeWithANumber",
         cos,
         workbook,
         oddStatus,
         fullList,
         {warning + "Tab file " + oddStatus +
          ", line 3, field 2 (code 2201): the status '1?' of a code with a number holds a character that is "
          "no "
          "hexadecimal digit (2 such status fields); is the dump damaged?"}},
        {"DumpCutShort",
         cosBeyond,
         workbook,
         oneLine,
         fullList,
         {warning + "Tab file " + oneLine + " ends at line 3 with the codes up to 220F; the Cos.dat file " +
          cosBeyond +
          " gives 3 codes from 2210 on a number, and they are not checked; is the dump cut short?"}},
        {"DumpCutShortByOneCode",
         cosOneBeyond,
         workbook,
         oneLine,
         fullList + "3333\n",
         {warning + "Tab file " + oneLine + " ends at line 3 with the codes up to 220F; the Cos.dat file " +
          cosOneBeyond + " gives the code 2210 a number, and it is not checked; is the dump cut short?"}},
        {"DumpCutShortWithAFooter",
         cosPastFooter,
         workbook,
         oneLineAndFooter,
         fullList,
         {warning + "Tab file " + oneLineAndFooter +
          " ends at line 3 with the codes up to 220F; the Cos.dat file " + cosPastFooter +
          " gives the code 2230 a number, and it is not checked; is the dump cut short?"}},
        // Right files: labels in any plausible form, or none, and a ruler and a footer after the table.
        {"SixDigitLabels",
         cos,
         workbook,
         TabFile("six.txt", {Labelled("002200"), Labelled("002210"), Labelled("002220")}),
         fullList,
         {}},
        {"LabelsThatAreLineNumbers",
         cos,
         workbook,
         TabFile("numbers.txt", {Labelled("0001"), Labelled("0002"), Labelled("0003")}),
         fullList,
         {}},
        {"LabelsThatAreDecimalCodes",
         cos,
         workbook,
         TabFile("decimal.txt", {Labelled("8704"), Labelled("8720"), Labelled("8736")}),
         fullList,
         {}},
        {"LabelsWithAColon",
         cos,
         workbook,
         TabFile("colon.txt", {Labelled("2200:"), Labelled("2210:"), Labelled("2220:")}),
         fullList,
         {}},
        {"LabelsWithAPrefix",
         cos,
         workbook,
         TabFile("prefix.txt", {Labelled("0x2200"), Labelled("0x2210"), Labelled("0x2220")}),
         fullList,
         {}},
        {"BlankLabels",
         cos,
         workbook,
         TabFile("blank.txt", {Labelled(""), Labelled(""), Labelled("")}),
         fullList,
         {}},
        {"RulerAndFooterAfterTheTable",
         cos,
         workbook,
         TabFile("footer.txt", {Labelled("2200"), Labelled("2210"), ruler, footer, "", "END"}),
         fullList,
         {}},
        {"CosFileWithinTheTabFile", cosWithin, workbook, twoLinesAndFooter, fullList + "3333\n3333\n", {}},
    };
    ExpectEachCase(cases);
}

}  // namespace
}  // namespace phonecheck
