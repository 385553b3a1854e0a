// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Tab file scan under both sources, with CodeTable and Directory set up by hand, and what it notes
// about the file's layout.
#include "run/tab_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "common/errors.h"
#include "readers/check_state.h"
#include "readers/code_table.h"
#include "run/tab_layout.h"
#include "tests/support/case_name.h"

namespace phonecheck {
namespace {

// Checks ScanTabFile and TabLabelOf against Tab files built in memory, where each expected number
// follows from a position: entry k is code 2200 + k in hexadecimal and number 1000 + k, unless a
// test changes the table. Tables fills the check state, DataLine and the helpers built on it make
// the text, and Scan turns a ConvertError into a value beside the lines the sink had already
// received. The plain tests pin which phones are listed under StateMW and T5401; the parameterised
// ones pin what the summary says about the file's layout. This sink keeps the lines in the order
// they arrive.
class RecordingSink : public ResultSink {
  public:
    void AppendResult(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

using Fields = std::array<std::string, 16>;

// A data line: columns 1-7 and the columns between fields hold filler, field i stands at 8 + 4i.
std::string DataLine(const Fields& fields, char filler = '.') {
    // The seven leading columns put field i at index 7 + 4i, counted from 0: field 0 at index 7,
    // field 15 at index 67.
    std::string line(7, filler);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += fields[i];
        // The last field gets no padding, so a two-character field 15 gives a line of 7 + 15 * 4 +
        // 2 = 69 characters, and a one-character field 15 gives 68.
        if (i + 1 < fields.size()) {
            // A field may have at most 4 characters; with a longer one this unsigned subtraction
            // would wrap to a huge length. The filler completes a short field: with '0' as filler,
            // "x" is read back as "x0" and an empty field as "00".
            line += std::string(4 - fields[i].size(), filler);
        }
    }
    return line;
}

// Gives a uniform line in which a test then changes just the fields it is about. "07" is the
// background that StateMW skips, "80" the one that T5401 skips.
Fields AllFields(const std::string& field) {
    Fields fields;
    fields.fill(field);
    return fields;
}

// A check whose CodeTable gives code 2200 + k the number 1000 + k for k < 4001, with the Directory given.
CheckState Tables(const std::vector<std::uint16_t>& directory) {
    CheckState state;
    for (std::size_t k = 0; k < state.CodeTable.size(); ++k) {
        // The last entry is 1000 + 4000 = 5000, so the cast to 16 bits loses nothing.
        state.CodeTable[k] = static_cast<std::uint16_t>(1000 + k);
    }
    state.Directory = directory;
    // The count is kept apart from the vector, so a test can lower it afterwards and leave entries
    // behind it.
    state.DirectoryCount = static_cast<std::int32_t>(directory.size());
    return state;
}

// Holds both ways a scan can end: error is empty after a complete scan, while lines is filled in
// either case.
struct ScanOutcome {
    std::vector<std::string> lines;
    std::optional<std::string> error;
    std::string detail;         // where the scan failed
    std::size_t dataLines = 0;  // what the scan gave when it did not fail
};

// Catches ConvertError alone; an exception of another type leaves this function and fails the
// calling test.
ScanOutcome Scan(const TextLines& lines, Source source, const CheckState& state) {
    RecordingSink sink;
    ScanOutcome outcome;
    try {
        // When the scan throws, this assignment does not happen and dataLines stays 0, so a test
        // may rely on the count only when error is empty.
        outcome.dataLines = ScanTabFile(lines, source, state, sink).dataLines;
    } catch (const ConvertError& e) {
        outcome.error = e.what();
        outcome.detail = e.Detail();
    }
    // Copied after the try block, so that the numbers listed before a failure are kept too.
    outcome.lines = sink.lines;
    return outcome;
}

using Lines = std::vector<std::string>;

// The filler '0' shows where a field is read: the one-character "x" becomes "x0" and the empty
// field "00", and both are listed as 1009 and 1010. A scan that read one column off would take
// filler into the "07" fields and list them as well.
TEST(ScanTabFileTest, DataLineLayout) {
    CheckState state = Tables({});
    const Fields fields = {"07", "7 ", " 7", "00", "FF", "07", "ab", "07",
                           "  ", "x",  "",   "07", "07", "07", "07", "07"};
    const std::string line = DataLine(fields, '0');
    ASSERT_EQ(line.size(), 69u);
    EXPECT_EQ(Scan({line}, Source::StateMW, state).lines,
              (Lines{"1001", "1002", "1003", "1004", "1006", "1008", "1009", "1010"}));
}

// The comparison is with the text "07", not with its value: "7 ", " 7" and "o7" are listed
// although they resemble it. The letter o in "o7" guards against a comparison that looks at the
// second character alone.
TEST(ScanTabFileTest, StateMWSkipsExactly07) {
    CheckState state = Tables({});
    const Fields fields = {"07", "7 ", " 7", "00", "FF", "70", "0 ", "06",
                           "08", "o7", "07", "07", "07", "07", "07", "07"};
    EXPECT_EQ(Scan({DataLine(fields)}, Source::StateMW, state).lines,
              (Lines{"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008", "1009"}));
}

// Bit 7 is the value 80 in hexadecimal. 7F, the largest status without it, is listed, and 80, the
// smallest with it, is skipped; A0, c3 and FF have it too. Upper and lower case digits give the
// same result, and 07 has no special meaning under this source.
TEST(ScanTabFileTest, T5401SkipsBit7) {
    CheckState state = Tables({});
    const Fields fields = {"7F", "0a", "80", "FF", "ff", "00", "08", "A0",
                           "7f", "c3", "07", "80", "80", "80", "80", "80"};
    EXPECT_EQ(Scan({DataLine(fields)}, Source::T5401, state).lines,
              (Lines{"1000", "1001", "1005", "1006", "1008", "1010"}));
}

TEST(ScanTabFileTest, T5401FailsOnANonHexFieldKeepingWhatWasListed) {
    CheckState state = Tables({});
    Fields fields = AllFields("00");
    fields[3] = "  ";
    const ScanOutcome outcome =
        Scan({"TAB", DataLine(AllFields("00")), "", DataLine(fields)}, Source::T5401, state);
    EXPECT_EQ(outcome.error, "'$  ' is not a valid integer value");
    EXPECT_EQ(outcome.detail, "line 4, field 4 (code 2213): the status '  ' is not a hexadecimal number");
    EXPECT_EQ(outcome.lines.size(), 19u);

    // One valid digit is not enough: the whole field must convert, so "0G" fails rather than being
    // read as 0.
    fields[3] = "0G";
    EXPECT_EQ(Scan({DataLine(fields)}, Source::T5401, state).error, "'$0G' is not a valid integer value");
}

TEST(ScanTabFileTest, ShortLinesAreNotDataLines) {
    CheckState state = Tables({});
    Fields fields = AllFields("07");
    fields[0] = "00";
    const std::string data = DataLine(fields);
    // The first 67 characters end just before field 15, so this line has 15 whole fields and still
    // is no data line.
    const std::string line67 = data.substr(0, 67);
    const std::string line68 = data.substr(0, 68);
    ASSERT_EQ(line68.size(), 68u);
    // Only the two copies of data and line68 take up codes. Field 0 of the first gives 1000, the
    // line of 68 characters gives 1016 for field 0 and 1031 for its cut field 15, and the last
    // line gives 1032.
    const Lines file = {"TAB DUMP", "", line67, data, "-----", line68, std::string(67, '0'), data};
    // Data lines 0, 1 and 2 carry codes 2200, 2210 and 2220; the 68-character line has a one-character
    // field 15 ("0"), which is never "07" and so is tested.
    EXPECT_EQ(Scan(file, Source::StateMW, state).lines, (Lines{"1000", "1016", "1031", "1032"}));
}

// The single "8" is converted as the number 8, which lacks bit 7, so the code is listed.
// Completing it to "80" would skip it instead.
TEST(ScanTabFileTest, OneCharacterField15UnderT5401IsTested) {
    CheckState state = Tables({});
    std::string line = DataLine(AllFields("80")).substr(0, 67) + "8";
    ASSERT_EQ(line.size(), 68u);
    EXPECT_EQ(Scan({line}, Source::T5401, state).lines, (Lines{"1015"}));
}

// A zero entry in CodeTable means that the code has no number. Field 1 holds "00", which both
// sources would list, yet nothing appears for it.
TEST(ScanTabFileTest, CodesWithoutNumberAreNeverListed) {
    CheckState state = Tables({});
    state.CodeTable[1] = 0;
    state.CodeTable[2] = 0;
    Fields fields = AllFields("80");
    fields[1] = "00";
    fields[2] = "zz";  // still converted, and fails, although the code has no number
    const ScanOutcome outcome = Scan({DataLine(fields)}, Source::T5401, state);
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_EQ(outcome.error, "'$zz' is not a valid integer value");

    // The same holds under StateMW, where field 1 is the only one that is not "07".
    Fields tested = AllFields("07");
    tested[1] = "00";
    EXPECT_TRUE(Scan({DataLine(tested)}, Source::StateMW, state).lines.empty());
}

// A tested number is listed only if the Directory lacks it. Of the six tested, 1002, 1004 and 1010
// are found, 1004 although it stands there twice; 1003 falls in a gap, and 1000 and 1011 lie
// outside both ends, where a search is most easily wrong by one.
TEST(ScanTabFileTest, DirectoryDecides) {
    CheckState state = Tables({1002, 1004, 1004, 1010});
    Fields fields = AllFields("07");
    for (std::size_t i : {0, 2, 3, 4, 10, 11}) {
        fields[i] = "00";  // 1000 below the smallest entry, 1011 above the largest
    }
    EXPECT_EQ(Scan({DataLine(fields)}, Source::StateMW, state).lines, (Lines{"1000", "1003", "1011"}));
}

// 1000 and 1001 lie within the count and are found. 1005 is in the vector at position 2, beyond
// the count, so it must be listed as missing from the Directory.
TEST(ScanTabFileTest, OnlyDirectoryPositionsUpToTheCountAreSearched) {
    CheckState state = Tables({1000, 1001, 1005});
    state.DirectoryCount = 2;  // 1005 is left over from an earlier reading
    Fields fields = AllFields("07");
    fields[0] = fields[1] = fields[5] = "00";
    EXPECT_EQ(Scan({DataLine(fields)}, Source::StateMW, state).lines, (Lines{"1005"}));
}

// The output is neither sorted nor freed of duplicates. The second line repeats the tested fields
// 0, 1 and 3 as entries 16, 17 and 19, which gives 42, 815 and 1019 after the 1000, 1001 and 815
// of the first.
TEST(ScanTabFileTest, NumberUnderTwoCodesIsListedTwiceInCodeOrder) {
    CheckState state = Tables({});
    state.CodeTable[3] = 815;
    state.CodeTable[17] = 815;
    state.CodeTable[16] = 42;
    Fields fields = AllFields("07");
    fields[3] = fields[0] = fields[1] = "00";
    EXPECT_EQ(Scan({DataLine(fields), DataLine(fields)}, Source::StateMW, state).lines,
              (Lines{"1000", "1001", "815", "42", "815", "1019"}));
}

// With nothing to search, each of the 16 tested codes counts as missing from the Directory. 7F
// serves for T5401 because its bit 7 is clear.
TEST(ScanTabFileTest, EmptyDirectoryListsEveryTestedCode) {
    CheckState state = Tables({});
    EXPECT_EQ(Scan({DataLine(AllFields("00"))}, Source::StateMW, state).lines.size(), 16u);
    EXPECT_EQ(Scan({DataLine(AllFields("7F"))}, Source::T5401, state).lines.size(), 16u);
}

// A file without data lines is not an error, even under T5401: the 67 zeros are one character too
// short for a data line, so none of them is converted.
TEST(ScanTabFileTest, NoDataLineListsNothing) {
    CheckState state = Tables({});
    EXPECT_TRUE(Scan({}, Source::StateMW, state).lines.empty());
    const ScanOutcome outcome = Scan({"header", "", std::string(67, '0')}, Source::T5401, state);
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_EQ(outcome.dataLines, 0u);
}

// The count depends on length, not on results: the line of "07" fields lists nothing but counts,
// and so does the one of exactly 68 characters.
TEST(ScanTabFileTest, GivesTheNumberOfDataLines) {
    CheckState state = Tables({});
    EXPECT_EQ(Scan({"header", DataLine(AllFields("07")), "", std::string(68, '0')}, Source::StateMW, state)
                  .dataLines,
              2u);
}

TEST(ScanTabFileTest, CodesAboveTheTableAreNeverListed) {
    CheckState state = Tables({});
    // Data lines 0-249 cover codes 2200-319F, field 0 of line 250 is code 31A0 (entry 4000).
    Lines file(250, DataLine(AllFields("07")));
    // The table has 4001 entries, and 250 lines use up 250 * 16 = 4000 of them. So field 0 of this
    // line is the last entry, number 5000, and its other 15 fields and the whole next line lie
    // beyond the table.
    file.push_back(DataLine(AllFields("00")));
    file.push_back(DataLine(AllFields("00")));
    EXPECT_EQ(Scan(file, Source::StateMW, state).lines, (Lines{"5000"}));

    // Under T5401 the fields beyond the table are still converted.
    Lines t5401(250, DataLine(AllFields("80")));
    t5401.push_back(DataLine(AllFields("00")));
    Fields bad = AllFields("00");
    bad[7] = "?!";
    t5401.push_back(DataLine(bad));
    const ScanOutcome outcome = Scan(t5401, Source::T5401, state);
    EXPECT_EQ(outcome.lines, (Lines{"5000"}));
    EXPECT_EQ(outcome.error, "'$?!' is not a valid integer value");
    EXPECT_EQ(outcome.detail, "line 252, field 8 (code 31B7): the status '?!' is not a hexadecimal number");
}

// Each phone comes with where the scan found it: its code, the line as the file counts it (headings and
// short lines included), the field from 1 and the status as written; a sink that keeps only numbers
// gets the same numbers.
TEST(ScanTabFileTest, PhonesComeWithCodeLineFieldAndStatus) {
    // Overrides both calls to show which one the scan uses: a sink that takes whole phones gets no
    // lines as well, so lines must stay empty.
    class DetailSink : public ResultSink {
      public:
        void AppendResult(const std::string& line) override { lines.push_back(line); }
        void AppendIllegalPhone(const IllegalPhone& phone) override { phones.push_back(phone); }
        std::vector<std::string> lines;
        std::vector<IllegalPhone> phones;
    };
    CheckState state = Tables({});
    Fields second = AllFields("07");
    second[2] = "A1";
    second[15] = "5";  // a line of 68 characters: field 16 is one character
    const TextLines lines = {"HEADING", DataLine(AllFields("07")), "", DataLine(second)};
    DetailSink details;
    ScanTabFile(lines, Source::StateMW, state, details);
    ASSERT_EQ(details.phones.size(), 2u);
    EXPECT_TRUE(details.lines.empty());
    const IllegalPhone& first = details.phones[0];
    // The second data line starts at entry 16, and its index 2 is entry 18. That gives number
    // 1018, code 2212 and, counted from 1, field 3; the line is 4 because the heading and the
    // empty line count here.
    EXPECT_EQ(first.number, 1000 + 16 + 2);
    EXPECT_EQ(first.code, 0x2212u);
    EXPECT_EQ(first.line, 4u);
    EXPECT_EQ(first.field, 3u);
    EXPECT_EQ(first.status, "A1");
    EXPECT_EQ(details.phones[1].code, 0x221Fu);
    EXPECT_EQ(details.phones[1].field, 16u);
    EXPECT_EQ(details.phones[1].status, "5");

    // RecordingSink does not override AppendIllegalPhone, so it shows that the numbers reach
    // AppendResult as text by default.
    RecordingSink numbers;
    ScanTabFile(lines, Source::StateMW, state, numbers);
    EXPECT_EQ(numbers.lines, (std::vector<std::string>{"1018", "1031"}));
}

// A data line labelled in columns 1-4, as the exchange writes it: "2210   81  81  02 ...".
std::string LabelledLine(const std::string& label, const std::string& field = "00") {
    // Spaces as filler leave columns 1-7 blank apart from the label. The label is written over
    // them, so the length stays 69; it must fit in 7 characters, or it would run into field 0.
    std::string line = DataLine(AllFields(field), ' ');
    return line.replace(0, label.size(), label);
}

// The field counts from 0 here, while the expected TabOddStatus values count from 1. Only as many
// characters are replaced as status has: " " put into a field "00" leaves " 0".
std::string WithField(std::string line, std::size_t field, const std::string& status) {
    return line.replace(7 + 4 * field, status.size(), status);
}

// At 72 characters, this ruler and the footer below are long enough to pass as data lines, but
// none of their 16 fields is a hexadecimal number. In the footer, field 0 reads "TA", field 1 "E "
// and the rest are blank.
const std::string kRuler(72, '-');
const std::string kFooter = "END OF TABLE" + std::string(60, ' ');
// A heading of 61 characters between two pages: 3 of its 14 whole fields are hexadecimal.
const std::string kPageHeading = "PAGE 2     EXCHANGE 1 STATUS TABLE 12.05.2024 06:00 CONTINUED";
// The 16 fields cut out of this sentence start with "xt" and "s ". Only "da" from "data" and "ab"
// from "Tab" are hexadecimal, which leaves the 14 odd fields expected below.
const std::string kText =
    "This text is long enough to be taken for a data line of a Tab file by its length alone.";

// Beside the phones, the scan reports what in the file's layout disagrees with the codes the scan gives
// its lines: labels, lines that move the codes after them, status fields that are no hexadecimal
// numbers; the first of each and how many. CodeTable gives the codes 0 to numberedCodes - 1 a number.
struct LayoutCase {
    // The defaults stand for a file with nothing to report, so a case spells out only its own
    // findings, and the test still fails on any finding it does not name.
    const char* name;
    TextLines lines;
    std::optional<TabLabelMismatch> firstMislabelled = {};
    std::size_t mislabelledLines = 0;
    std::optional<TabMovingLine> firstShortDataLine = {};
    std::size_t shortDataLines = 0;
    std::optional<TabMovingLine> firstLineWithoutStatus = {};
    std::size_t linesWithoutStatus = 0;
    std::optional<TabOddStatus> firstOddStatus = {};
    std::size_t oddStatusFields = 0;
    bool mostStatusesOdd = false;
    std::size_t numberedCodes = kCodeTableSize;
    // Lets GoogleTest print the case by its name instead of dumping the bytes of the struct.
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

// A check whose first numberedCodes codes have numbers (Tables), the others none.
CheckState NumberedCodes(std::size_t numberedCodes) {
    // The number of codes may not exceed the table size, as the fill starts that many entries in.
    // With 5, entries 0 to 4 keep their numbers, codes 2200 to 2204.
    CheckState state = Tables({});
    std::fill(state.CodeTable.begin() + static_cast<std::ptrdiff_t>(numberedCodes), state.CodeTable.end(), 0);
    return state;
}

class TabScanLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The scan runs under StateMW because that source accepts any text as a status. Under T5401 a
// field such as "7 " would throw before there was a summary to compare.
TEST_P(TabScanLayoutTest, FindsTheFirstAndCounts) {
    const LayoutCase& c = GetParam();
    CheckState state = NumberedCodes(c.numberedCodes);
    RecordingSink sink;
    const TabScanSummary summary = ScanTabFile(c.lines, Source::StateMW, state, sink);
    EXPECT_EQ(summary.firstMislabelled, c.firstMislabelled);
    EXPECT_EQ(summary.mislabelledLines, c.mislabelledLines);
    EXPECT_EQ(summary.firstShortDataLine, c.firstShortDataLine);
    EXPECT_EQ(summary.shortDataLines, c.shortDataLines);
    EXPECT_EQ(summary.firstLineWithoutStatus, c.firstLineWithoutStatus);
    EXPECT_EQ(summary.linesWithoutStatus, c.linesWithoutStatus);
    EXPECT_EQ(summary.firstOddStatus, c.firstOddStatus);
    EXPECT_EQ(summary.oddStatusFields, c.oddStatusFields);
    EXPECT_EQ(summary.mostStatusesOdd, c.mostStatusesOdd);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, TabScanLayoutTest,
    ::testing::Values(
        LayoutCase{
            .name = "LabelsAsTheirPositions",
            .lines = {"HEADING", LabelledLine("2200"), "", LabelledLine("2210"), LabelledLine("2220")}},
        LayoutCase{.name = "LowerCaseLabel",
                   .lines = {LabelledLine("2200"), LabelledLine("2210"), LabelledLine("222f")},
                   .firstMislabelled = TabLabelMismatch{3, 0x222F, 0x2220},
                   .mislabelledLines = 1},
        LayoutCase{.name = "LineMissing",
                   .lines = {"HEADING", LabelledLine("2200"), LabelledLine("2220"), LabelledLine("2230")},
                   .firstMislabelled = TabLabelMismatch{3, 0x2220, 0x2210},
                   .mislabelledLines = 2},
        LayoutCase{
            .name = "LineAdded",
            .lines = {LabelledLine("2200"), LabelledLine("2210"), LabelledLine("2210"), LabelledLine("2220")},
            .firstMislabelled = TabLabelMismatch{3, 0x2210, 0x2220},
            .mislabelledLines = 2},
        LayoutCase{.name = "FirstLineMissing",
                   .lines = {LabelledLine("2210"), LabelledLine("2220")},
                   .firstMislabelled = TabLabelMismatch{1, 0x2210, 0x2200},
                   .mislabelledLines = 2},
        LayoutCase{.name = "OnlyLineLabelledWithAnotherCode",
                   .lines = {"HEADING", LabelledLine("2210")},
                   .firstMislabelled = TabLabelMismatch{2, 0x2210, 0x2200},
                   .mislabelledLines = 1},
        LayoutCase{.name = "OneCodeAmongNamesIsNoSequence",
                   .lines = {LabelledLine("2210"), LabelledLine("Anna")}},
        LayoutCase{.name = "SixDigitLabels",
                   .lines = {LabelledLine("002200"), LabelledLine("002210"), LabelledLine("002220")}},
        LayoutCase{.name = "SixDigitLabelsWithALineMissing",
                   .lines = {LabelledLine("002200"), LabelledLine("002210"), LabelledLine("002230")},
                   .firstMislabelled = TabLabelMismatch{3, 0x2230, 0x2220},
                   .mislabelledLines = 1},
        LayoutCase{.name = "LabelsWithAColonOrAPrefix",
                   .lines = {LabelledLine("2200:"), LabelledLine("0x2210"), LabelledLine("$2220"),
                             LabelledLine(" 2240:")},
                   .firstMislabelled = TabLabelMismatch{4, 0x2240, 0x2230},
                   .mislabelledLines = 1},
        LayoutCase{.name = "LineNumbers",
                   .lines = {LabelledLine("0001"), LabelledLine("0002"), LabelledLine("0003")}},
        LayoutCase{.name = "DecimalCodes",
                   .lines = {LabelledLine("8704"), LabelledLine("8720"), LabelledLine("8736")}},
        LayoutCase{.name = "OffsetsFromTheFirstCode",
                   .lines = {LabelledLine("0000"), LabelledLine("0010"), LabelledLine("0020")}},
        LayoutCase{.name = "NamesThatAreHexadecimalWords",
                   .lines = {LabelledLine("FACE"), LabelledLine("CAFE"), LabelledLine("BEEF")}},
        LayoutCase{.name = "LinesWithoutALabelAreNotJudged",
                   .lines = {LabelledLine("2200"), LabelledLine("TAB "), LabelledLine("    "),
                             LabelledLine("22 0"), LabelledLine("2240")}}),
    testsupport::CaseName());

// A TabMovingLine holds the file line and its length. Cut lines of 60 to 67 characters count only
// between full data lines, and a ruler or blank line only when a data line follows, since
// otherwise no code moves. A label that is off merely by such lines is not reported again: after
// the line of 66 characters, 2220 stands where the scan gives 2210, yet nothing is mislabelled.
// With 2230 there instead, a line is still missing, so the mismatch is reported too.
INSTANTIATE_TEST_SUITE_P(
    MovingLines, TabScanLayoutTest,
    ::testing::Values(
        LayoutCase{.name = "DataLineCutShortIsNamedNotTheLineAfterIt",
                   .lines = {LabelledLine("2200"), LabelledLine("2210").substr(0, 66), LabelledLine("2220"),
                             LabelledLine("2230")},
                   .firstShortDataLine = TabMovingLine{2, 66},
                   .shortDataLines = 1},
        LayoutCase{.name = "DataLinesCutShortWithoutLabels",
                   .lines = {DataLine(AllFields("00")), DataLine(AllFields("01")).substr(0, 60), "",
                             DataLine(AllFields("02")), DataLine(AllFields("03")).substr(0, 67),
                             DataLine(AllFields("04"))},
                   .firstShortDataLine = TabMovingLine{2, 60},
                   .shortDataLines = 2},
        LayoutCase{.name = "ALabelMismatchAfterACutLineIsStillNamed",
                   .lines = {LabelledLine("2200"), LabelledLine("2210").substr(0, 64), LabelledLine("2230")},
                   .firstMislabelled = TabLabelMismatch{3, 0x2230, 0x2210},
                   .mislabelledLines = 1,
                   .firstShortDataLine = TabMovingLine{2, 64},
                   .shortDataLines = 1},
        LayoutCase{.name = "ShortLinesThatAreNoDataLines",
                   .lines = {LabelledLine("2200").substr(0, 62), LabelledLine("2200"), std::string(60, '-'),
                             LabelledLine("2200").substr(0, 59), std::string(64, ' '), kPageHeading,
                             LabelledLine("2210"), LabelledLine("2220").substr(0, 67)}},
        LayoutCase{.name = "LineWithoutStatusBetweenDataLines",
                   .lines = {LabelledLine("2200"), kRuler, LabelledLine("2210"), std::string(68, ' '),
                             LabelledLine("2220")},
                   .firstLineWithoutStatus = TabMovingLine{2, 72},
                   .linesWithoutStatus = 2},
        LayoutCase{.name = "RulerAboveTheTable",
                   .lines = {"TAB DUMP", kRuler, DataLine(AllFields("00"))},
                   .firstLineWithoutStatus = TabMovingLine{2, 72},
                   .linesWithoutStatus = 1},
        LayoutCase{.name = "RulerAndFooterAfterTheTable",
                   .lines = {LabelledLine("2200"), LabelledLine("2210"), kRuler, kFooter, "", "END"}}),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Statuses, TabScanLayoutTest,
    ::testing::Values(LayoutCase{.name = "StatusesThatAreNoHexadecimalNumbers",
                                 .lines = {LabelledLine("2200"),
                                           WithField(WithField(LabelledLine("2210"), 2, "7 "), 9, "x1"),
                                           WithField(LabelledLine("2220"), 15, " ")},
                                 .firstOddStatus = TabOddStatus{2, 3, 0x2212, "7 "},
                                 .oddStatusFields = 3},
                      LayoutCase{.name = "OneCharacterField16IsAFieldLikeAnyOther",
                                 .lines = {LabelledLine("2200").substr(0, 68),
                                           WithField(LabelledLine("2210"), 15, "a").substr(0, 68),
                                           WithField(LabelledLine("2220"), 15, "-").substr(0, 68)},
                                 .firstOddStatus = TabOddStatus{3, 16, 0x222F, "-"},
                                 .oddStatusFields = 1},
                      LayoutCase{.name = "OnlyCodesWithANumberCount",
                                 .lines = {WithField(WithField(LabelledLine("2200"), 6, "zz"), 4, "--"),
                                           WithField(LabelledLine("2210"), 0, "??")},
                                 .firstOddStatus = TabOddStatus{1, 5, 0x2204, "--"},
                                 .oddStatusFields = 1,
                                 .numberedCodes = 5},
                      LayoutCase{.name = "TextThatIsNoTabFile",
                                 .lines = {"# Notes", "", kText},
                                 .firstOddStatus = TabOddStatus{3, 1, 0x2200, "xt"},
                                 .oddStatusFields = 14,
                                 .mostStatusesOdd = true,
                                 .numberedCodes = 0},
                      LayoutCase{.name = "NoLineHoldsAStatus",
                                 .lines = {kRuler, kFooter},
                                 .firstOddStatus = TabOddStatus{1, 1, 0x2200, "--"},
                                 .oddStatusFields = 32,
                                 .mostStatusesOdd = true,
                                 .numberedCodes = 0}),
    testsupport::CaseName());

// Codes with a number beyond the last data line with status fields: where the file ends, the first such
// code and how many. CodeTable gives the codes 0 to numberedCodes - 1 a number, and those of extra.
struct CoverageCase {
    // The cases are written by position, so the order of these members matters. An empty
    // codesNotReached means that the scan has nothing to report.
    const char* name;
    TextLines lines;
    std::size_t numberedCodes;
    std::vector<std::size_t> extra;
    std::optional<TabCodesNotReached> codesNotReached;
    friend void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }
};

class TabScanCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(TabScanCoverageTest, NamesTheCodesNotReached) {
    const CoverageCase& c = GetParam();
    CheckState state = NumberedCodes(c.numberedCodes);
    // The extra codes come on top of the numbered ones and may leave gaps between them. Their
    // number is irrelevant as long as it is not zero.
    for (const std::size_t k : c.extra) {
        state.CodeTable[k] = 1;
    }
    RecordingSink sink;
    EXPECT_EQ(ScanTabFile(c.lines, Source::StateMW, state, sink).codesNotReached, c.codesNotReached);
}

const Lines kTwoLines = {"TAB DUMP", DataLine(AllFields("00")), DataLine(AllFields("00"))};
// Takes its first argument by value, so the shared kTwoLines stays as it is for the other cases.
Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// TabCodesNotReached holds the last line with statuses, its last code, the first numbered code
// after it and how many there are. In CodesFarBeyond, entry 5 is reached, while 100, code 2264,
// and 4000 are not, which makes 2. The ruler and footer do not extend the reach, so 48 - 32 = 16
// codes remain. 252 lines cover 4032 entries, more than the table has. A file without any line of
// statuses reports nothing here.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabScanCoverageTest,
    ::testing::Values(
        CoverageCase{"EveryNumberedCodeReached", kTwoLines, 32, {}, {}},
        CoverageCase{"OneCodeBeyond", kTwoLines, 33, {}, TabCodesNotReached{3, 0x221F, 0x2220, 1}},
        CoverageCase{
            "CodesFarBeyond", kTwoLines, 0, {5, 100, 4000}, TabCodesNotReached{3, 0x221F, 0x2264, 2}},
        CoverageCase{"RulerAndFooterReachNoCode",
                     With(kTwoLines, {kRuler, kFooter}),
                     48,
                     {},
                     TabCodesNotReached{3, 0x221F, 0x2220, 16}},
        CoverageCase{
            "WholeTableAndLinesBeyondIt", Lines(252, DataLine(AllFields("00"))), kCodeTableSize, {}, {}},
        CoverageCase{"NoDataLine", {"TAB DUMP"}, kCodeTableSize, {}, {}},
        CoverageCase{"TextThatIsNoTabFile", {kText}, kCodeTableSize, {}, {}}),
    testsupport::CaseName());

// The label in columns 1-7.
TEST(TabLabelTest, ReadsTheCodeOfColumns1To7) {
    // Spaces around the label, leading zeros, one colon after it and a prefix "0x" or "$" are
    // accepted, in either letter case.
    EXPECT_EQ(TabLabelOf("2200   00"), 0x2200u);
    EXPECT_EQ(TabLabelOf("2200:  00"), 0x2200u);
    EXPECT_EQ(TabLabelOf("002200 00"), 0x2200u);
    EXPECT_EQ(TabLabelOf("0x2200 00"), 0x2200u);
    EXPECT_EQ(TabLabelOf("  $abcd00"), 0xABCDu);
    // Seven digits fill the columns, and the "00" after them belongs to field 0, so it must not
    // join the label.
    EXPECT_EQ(TabLabelOf("FFFFFFF00"), 0xFFFFFFFu);
    // A line shorter than seven columns may still have a label.
    EXPECT_EQ(TabLabelOf("2200"), 0x2200u);
    EXPECT_EQ(TabLabelOf("       00"), std::nullopt);
    // What is left between the outer spaces must be one unbroken number: a gap, a second colon or
    // a prefix without digits gives no label, rather than a label read from the part that fits.
    EXPECT_EQ(TabLabelOf("22 00  00"), std::nullopt);
    EXPECT_EQ(TabLabelOf("2200:: 00"), std::nullopt);
    EXPECT_EQ(TabLabelOf("0x     00"), std::nullopt);
    EXPECT_EQ(TabLabelOf("Line 1 00"), std::nullopt);
    EXPECT_EQ(TabLabelOf("END OF TABLE"), std::nullopt);
    EXPECT_EQ(TabLabelOf(""), std::nullopt);
}

}  // namespace
}  // namespace phonecheck
