// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The comparison with an earlier report (--since): earlier reports as the program writes them, read back
// and compared with a run's entries; and the reports that are refused, each with its message and the
// detail that says where.
#include "report/since_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "common/errors.h"
#include "readers/code_table.h"
#include "readers/text_lines.h"
#include "report/report.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

// Keys as "number/code" (stale: "number"), separated by blanks: what a failure shows.
std::string KeysText(const std::vector<ReportEntryKey>& keys, bool stale) {
    std::string text;
    for (const ReportEntryKey& key : keys) {
        text +=
            (text.empty() ? "" : " ") + std::to_string(key.number) + (stale ? "" : "/" + CodeText(key.code));
    }
    return text;
}

// A run of the kind stale whose entries are keys, with the fields the comparison does not read filled.
RunReport RunWith(bool stale, const std::vector<ReportEntryKey>& keys) {
    RunReport run;
    run.stale = stale;
    run.cosFile = "Cos.dat";
    run.directoryFile = "Directory.xls";
    run.tabFile = stale ? "" : "Tab.txt";
    for (const ReportEntryKey& key : keys) {
        if (stale) {
            run.staleEntries.push_back(StaleEntry{key.number, 1});
        } else {
            run.phones.push_back(IllegalPhone{key.number, key.code, 3, 7, "00"});
        }
    }
    return run;
}

struct ComparisonCase {
    std::string name;
    bool stale;
    std::vector<ReportEntryKey> earlier;        // the earlier run's entries, in its order
    std::vector<ReportEntryKey> beforeEarlier;  // when not empty: the earlier run was itself compared
                                                // with a report of these, so its report has since and gone
    std::vector<ReportEntryKey> now;            // this run's entries, in the order written
    std::string marks;                          // each entry of now: "listed" or "new"
    std::vector<ReportEntryKey> gone;
};

// A failing case is named by its name, not its bytes.
void PrintTo(const ComparisonCase& c, std::ostream* out) {
    *out << c.name;
}

class SinceComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

// The earlier report is written as the program writes it (JsonReport) and read back.
TEST_P(SinceComparisonTest, MarksEachEntryAndFindsTheGoneOnes) {
    const ComparisonCase& c = GetParam();
    RunReport earlierRun = RunWith(c.stale, c.earlier);
    if (!c.beforeEarlier.empty()) {
        earlierRun.since = EarlierReport{"older.json", c.stale, c.beforeEarlier, {}};
    }
    const std::string earlierText = JsonReport(earlierRun);
    ASSERT_EQ(earlierText.find("\"gone\"") != std::string::npos, !c.beforeEarlier.empty()) << earlierText;

    const EarlierReport earlier = ParseEarlierReport("last.json", earlierText, c.stale);
    EXPECT_EQ(earlier.name, "last.json");
    EXPECT_EQ(KeysText(earlier.entries, c.stale), KeysText(c.earlier, c.stale));

    const SinceComparison comparison = CompareWithEarlier(c.now, earlier);
    std::string marks;
    for (const bool listed : comparison.listed) {
        marks += std::string(marks.empty() ? "" : " ") + (listed ? "listed" : "new");
    }
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(KeysText(comparison.gone, c.stale), KeysText(c.gone, c.stale));
    std::size_t newOnes = 0;
    for (std::size_t at = c.marks.find("new"); at != std::string::npos; at = c.marks.find("new", at + 1)) {
        ++newOnes;
    }
    EXPECT_EQ(comparison.NewCount(), newOnes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SinceComparisonTest,
    ::testing::Values(
        ComparisonCase{"NothingChanged",
                       false,
                       {{815, 0x2200}, {42, 0x2202}},
                       {},
                       {{815, 0x2200}, {42, 0x2202}},
                       "listed listed",
                       {}},
        ComparisonCase{"OneNewOneGone",
                       false,
                       {{815, 0x2200}, {42, 0x2202}},
                       {},
                       {{815, 0x2200}, {9012, 0x2203}},
                       "listed new",
                       {{42, 0x2202}}},
        // A number under two codes is two entries: the one whose code no longer lists it is gone, the
        // other stays listed.
        ComparisonCase{"NumberUnderTwoCodesOneGone",
                       false,
                       {{815, 0x2200}, {42, 0x2202}, {815, 0x2210}},
                       {},
                       {{42, 0x2202}, {815, 0x2210}},
                       "listed listed",
                       {{815, 0x2200}}},
        ComparisonCase{
            "NumberUnderAnotherCode", false, {{815, 0x2200}}, {}, {{815, 0x2201}}, "new", {{815, 0x2200}}},
        // This run's entries in text order (--sort); the gone ones stay in the earlier report's order.
        ComparisonCase{"GoneInTheEarlierOrder",
                       false,
                       {{9012, 0x2203}, {5, 0x2210}, {42, 0x2202}, {1000, 0x2205}, {815, 0x2200}},
                       {},
                       {{1000, 0x2205}, {123, 0x2206}, {5, 0x2210}},
                       "listed new listed",
                       {{9012, 0x2203}, {42, 0x2202}, {815, 0x2200}}},
        ComparisonCase{"EarlierListedNothing", false, {}, {}, {{815, 0x2200}}, "new", {}},
        ComparisonCase{"EverythingGone",
                       false,
                       {{815, 0x2200}, {42, 0x2202}},
                       {},
                       {},
                       "",
                       {{815, 0x2200}, {42, 0x2202}}},
        ComparisonCase{"StaleEntries",
                       true,
                       {{5555, 0}, {7777, 0}},
                       {},
                       {{7777, 0}, {9999, 0}},
                       "listed new",
                       {{5555, 0}}},
        // A report written with --since is read by its entries alone: what it named gone is not listed.
        ComparisonCase{"EarlierReportWasComparedItself",
                       false,
                       {{815, 0x2200}, {42, 0x2202}},
                       {{1111, 0x2204}, {815, 0x2200}},
                       {{815, 0x2200}, {1111, 0x2204}},
                       "listed new",
                       {{42, 0x2202}}},
        ComparisonCase{"StaleEarlierReportWasComparedItself",
                       true,
                       {{5555, 0}},
                       {{7777, 0}},
                       {{7777, 0}},
                       "new",
                       {{5555, 0}}}),
    testsupport::CaseName());

// A report that cannot be compared with: the message after "Cannot compare with the report last.json: ",
// and the detail.
struct BadReportCase {
    std::string name;
    std::string text;
    bool stale;
    std::string why;
    std::string detail;
};

void PrintTo(const BadReportCase& c, std::ostream* out) {
    *out << c.name;
}

class BadReportTest : public ::testing::TestWithParam<BadReportCase> {};

TEST_P(BadReportTest, IsRefusedSayingWhereAndWhy) {
    const BadReportCase& c = GetParam();
    try {
        const EarlierReport earlier = ParseEarlierReport("last.json", c.text, c.stale);
        ADD_FAILURE() << "accepted, " << earlier.entries.size() << " entries";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot compare with the report last.json: " + c.why);
        EXPECT_EQ(error.Detail(), c.detail);
    }
}

// A report of the check with entries (JSON text) and count, the rest as the program writes it.
std::string CheckReport(const std::string& entries, const std::string& count = "2") {
    return R"({"version": 1, "report": "illegal phones", "illegal_phones": [)" + entries + R"(], "count": )" +
           count + R"(, "warnings": []})";
}
const std::string kTwoEntries = R"({"number": 815, "code": "2200"}, {"number": 42, "code": "2202"})";
const std::string kNoReport = "it is no phonecheck-cli report";
const std::string kJsonOnly = "--since reads a report written with --format json";
// An entry whose field is value, after a right one.
std::string SecondEntry(const std::string& fields) {
    return CheckReport(R"({"number": 815, "code": "2200"}, {)" + fields + "}");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadReportTest,
    ::testing::Values(
        // Not JSON: the place the parser stopped at, counted in lines and bytes.
        BadReportCase{"MissingComma",
                      "{\n  \"version\": 1,\n  \"report\": \"illegal phones\"\n  \"illegal_phones\": []\n}",
                      false, "it is not JSON",
                      "last.json, line 4, column 18: syntax error while parsing object - unexpected string "
                      "literal; expected '}'"},
        BadReportCase{
            "Empty", "", false, "it is not JSON",
            "last.json, line 1, column 1: syntax error while parsing value - unexpected end of input; "
            "expected '[', '{', or a literal"},
        BadReportCase{
            "CutShort", "{\"version\": 1,\n\"illegal_phones\": [\n", false, "it is not JSON",
            "last.json, line 3, column 1: syntax error while parsing value - unexpected end of input; "
            "expected '[', '{', or a literal"},
        // A report of this program in another format is named as such, not in the parser's words.
        BadReportCase{"CsvReport", "number,code,tab_line,tab_field,status,since\r\n1024,2206,3,7,00,new\r\n",
                      false, kJsonOnly,
                      "last.json, line 1: \"number,code,tab_line,tab_field,status,s... begins a CSV report "
                      "(--format csv)"},
        BadReportCase{"StaleCsvReport", "number,entries\r\n5555,1\r\n#version,1\r\n", true, kJsonOnly,
                      "last.json, line 1: \"number,entries\" begins a CSV report (--format csv)"},
        BadReportCase{"CsvReportWithoutRows", "#version,1\r\n#count,0\r\n", false, kJsonOnly,
                      "last.json, line 1: \"#version,1\" begins a CSV report (--format csv)"},
        BadReportCase{"TextReport", "1024\n815\n42\n", false, kJsonOnly,
                      "last.json: a list of numbers, a report written with --format text"},
        BadReportCase{"SavedTextReport", "1024\r\n815\r\n", false, kJsonOnly,
                      "last.json: a list of numbers, a report written with --format text"},
        // Lines that only start like numbers are no text report: the parser says what it found.
        BadReportCase{"NumbersAndMore", "1024\n12345\n", false, "it is not JSON",
                      "last.json, line 2, column 5: syntax error while parsing value - unexpected number "
                      "literal; expected end of input"},
        BadReportCase{"NumberTooLarge", R"({"version": 1e400})", false, "it is not JSON",
                      "last.json: number overflow parsing '1e400'"},
        // The version first: a report of another version may have another layout.
        BadReportCase{"OtherVersion", R"({"version": 2, "layout": "unknown"})", false,
                      "it is a report of version 2; this phonecheck-cli reads version 1",
                      "last.json: \"version\" is 2"},
        BadReportCase{"StaleListingForTheCheck",
                      R"({"version": 1, "report": "stale entries", "stale_entries": [], "count": 0})", false,
                      "it lists stale entries, not illegal phones",
                      "last.json: \"report\" is \"stale entries\" (written with --stale)"},
        BadReportCase{"CheckForTheStaleListing", CheckReport(kTwoEntries), true,
                      "it lists illegal phones, not stale entries",
                      "last.json: \"report\" is \"illegal phones\" (written without --stale)"},
        // No report of ours: the field, and for an entry which entry of which list.
        BadReportCase{"NotAnObject", "[1, 2]", false, kNoReport, "last.json holds an array, not an object"},
        BadReportCase{"NoVersion", R"({"report": "illegal phones"})", false, kNoReport,
                      "last.json has no \"version\""},
        BadReportCase{"VersionAsText", R"({"version": "1"})", false, kNoReport,
                      "last.json: \"version\" is a string, not an integer"},
        BadReportCase{"UnknownKind", R"({"version": 1, "report": "phones"})", false, kNoReport,
                      "last.json: \"report\" is \"phones\", not \"illegal phones\" or \"stale entries\""},
        BadReportCase{"NoList", R"({"version": 1, "report": "illegal phones", "count": 0})", false, kNoReport,
                      "last.json has no \"illegal_phones\""},
        BadReportCase{"ListNotAnArray",
                      R"({"version": 1, "report": "illegal phones", "illegal_phones": {}, "count": 0})",
                      false, kNoReport, "last.json: \"illegal_phones\" is an object, not an array"},
        BadReportCase{"EntryNotAnObject", CheckReport(R"({"number": 815, "code": "2200"}, 42)"), false,
                      kNoReport, "last.json: entry 2 of \"illegal_phones\" is an integer, not an object"},
        BadReportCase{"EntryWithoutCode", SecondEntry(R"("number": 42, "tab_line": 3)"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\" has no \"code\""},
        BadReportCase{"EntryWithoutNumber", SecondEntry(R"("code": "2202")"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\" has no \"number\""},
        BadReportCase{"CodeNotHexadecimal", SecondEntry(R"("number": 42, "code": "22G2")"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is \"22G2\", not four hexadecimal "
                      "digits"},
        BadReportCase{"CodeOfThreeDigits", SecondEntry(R"("number": 42, "code": "220")"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is \"220\", not four hexadecimal "
                      "digits"},
        BadReportCase{"CodeAsNumber", SecondEntry(R"("number": 42, "code": 2202)"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is an integer, not a string"},
        BadReportCase{"NumberAbove9999", SecondEntry(R"("number": 10000, "code": "2202")"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"number\" is 10000, not a number from 0 to "
                      "9999"},
        BadReportCase{
            "NegativeNumber", SecondEntry(R"("number": -1, "code": "2202")"), false, kNoReport,
            "last.json: entry 2 of \"illegal_phones\": \"number\" is -1, not a number from 0 to 9999"},
        BadReportCase{"NumberAsText", SecondEntry(R"("number": "0042", "code": "2202")"), false, kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"number\" is a string, not an integer"},
        BadReportCase{
            "NumberWithAFraction", SecondEntry(R"("number": 42.0, "code": "2202")"), false, kNoReport,
            "last.json: entry 2 of \"illegal_phones\": \"number\" is a number with a fraction or an "
            "exponent, not an integer"},
        BadReportCase{"LongValueIsCut",
                      SecondEntry(R"("number": 42, "code": ")" + std::string(100, 'x') + "\""), false,
                      kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is \"" + std::string(39, 'x') +
                          "..., not four hexadecimal digits"},
        // A shown value of exactly the limit (40 bytes, its quotes included) is whole; a longer one is cut
        // at the start of a character, never inside one.
        BadReportCase{"ValueOfExactlyTheLimit",
                      SecondEntry(R"("number": 42, "code": ")" + std::string(38, 'x') + "\""), false,
                      kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is \"" + std::string(38, 'x') +
                          "\", not four hexadecimal digits"},
        BadReportCase{"ValueCutInsideATwoByteCharacter",
                      SecondEntry(R"("number": 42, "code": ")" + std::string(38, 'x') + "\u00e9yy\""), false,
                      kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is \"" + std::string(38, 'x') +
                          "..., not four hexadecimal digits"},
        BadReportCase{"ValueCutInsideAThreeByteCharacter",
                      SecondEntry(R"("number": 42, "code": ")" + std::string(37, 'x') + "\u20acyy\""), false,
                      kNoReport,
                      "last.json: entry 2 of \"illegal_phones\": \"code\" is \"" + std::string(37, 'x') +
                          "..., not four hexadecimal digits"},
        BadReportCase{"EntryTwice", CheckReport(kTwoEntries + R"(, {"number": 815, "code": "2200"})", "3"),
                      false, kNoReport, "last.json: entry 3 of \"illegal_phones\" repeats entry 1"},
        BadReportCase{"NoCount", R"({"version": 1, "report": "illegal phones", "illegal_phones": []})", false,
                      kNoReport, "last.json has no \"count\""},
        // A count that disagrees with the list either way, and a list of one in the singular.
        BadReportCase{"CountAboveTheListsLength", CheckReport(kTwoEntries, "3"), false, kNoReport,
                      "last.json: \"count\" is 3, but \"illegal_phones\" holds 2 entries"},
        BadReportCase{"CountBelowTheListsLength", CheckReport(kTwoEntries, "1"), false, kNoReport,
                      "last.json: \"count\" is 1, but \"illegal_phones\" holds 2 entries"},
        BadReportCase{"CountOfAListOfOne", CheckReport(R"({"number": 815, "code": "2200"})", "2"), false,
                      kNoReport, "last.json: \"count\" is 2, but \"illegal_phones\" holds 1 entry"},
        BadReportCase{
            "StaleEntryWithoutNumber",
            R"({"version": 1, "report": "stale entries", "stale_entries": [{"entries": 1}], "count": 1})",
            true, kNoReport, "last.json: entry 1 of \"stale_entries\" has no \"number\""}),
    testsupport::CaseName());

// What the parser accepts as the earlier report: a code in lower case is the same code, and fields the
// comparison does not read are not looked at.
TEST(EarlierReportTest, ReadsTheEntriesItsComparisonNeeds) {
    const EarlierReport earlier = ParseEarlierReport(
        "last.json",
        CheckReport(R"({"number": 0, "code": "22ff"}, {"number": 9999, "code": "31A0", "x": null})"), false);
    EXPECT_EQ(KeysText(earlier.entries, false), "0/22FF 9999/31A0");
    EXPECT_FALSE(earlier.stale);
}

// The source the earlier check was made with: a report of the other source draws a warning that names the
// report and both; the same source, or a report that names none (the stale listing), draws none.
TEST(EarlierReportTest, AReportOfTheOtherSourceIsTold) {
    const std::string t5401 = R"({"version": 1, "report": "illegal phones", "illegal_phones": [], "count": 0,
                                  "source": "t5401"})";
    const EarlierReport earlier = ParseEarlierReport("last.json", t5401, false);
    EXPECT_EQ(earlier.source, "t5401");
    EXPECT_EQ(SinceSourceWarning(earlier, "state"),
              "The report last.json given to --since was made with the source t5401, this check with state: "
              "an entry may be new or gone only because the source changed");
    EXPECT_EQ(SinceSourceWarning(earlier, "t5401"), std::nullopt);
    const EarlierReport unnamed = ParseEarlierReport("last.json", CheckReport(kTwoEntries), false);
    EXPECT_EQ(unnamed.source, "");
    EXPECT_EQ(SinceSourceWarning(unnamed, "state"), std::nullopt);
}

// The lines standard error shows: the counts always; with the entries, each kind named in its order, at
// most kShownSinceEntries of them, then how many more.
TEST(SinceSummaryTest, NamesTheNewAndTheGoneEntries) {
    const EarlierReport earlier{"last.json", false, {{815, 0x2200}, {42, 0x2202}}, "state"};
    const std::vector<ReportEntryKey> now = {{7777, 0x2206}, {815, 0x2200}, {1024, 0x22A0}};
    const SinceComparison comparison = CompareWithEarlier(now, earlier);
    EXPECT_EQ(SinceSummaryLines(earlier, now, comparison, false),
              std::vector<std::string>{"since last.json: 2 new, 1 gone"});
    EXPECT_EQ(SinceSummaryLines(earlier, now, comparison, true),
              (std::vector<std::string>{"since last.json: 2 new, 1 gone",
                                        "new: 7777 (code 2206), 1024 (code 22A0)", "gone: 42 (code 2202)"}));
    // Nothing changed: the count line alone.
    EXPECT_EQ(SinceSummaryLines(earlier, earlier.entries, CompareWithEarlier(earlier.entries, earlier), true),
              std::vector<std::string>{"since last.json: 0 new, 0 gone"});

    // Stale entries by their numbers; exactly the limit shown whole, one more told as a count.
    EarlierReport stale{"stale.json", true, {}, ""};
    std::vector<ReportEntryKey> twenty;
    std::string named;
    for (std::uint16_t number = 1; number <= kShownSinceEntries; ++number) {
        twenty.push_back({number, 0});
        named += (number == 1 ? "" : ", ") + std::to_string(number);
    }
    EXPECT_EQ(SinceSummaryLines(stale, twenty, CompareWithEarlier(twenty, stale), true),
              (std::vector<std::string>{"since stale.json: 20 new, 0 gone", "new: " + named}));
    std::vector<ReportEntryKey> twentyTwo = twenty;
    twentyTwo.insert(twentyTwo.end(), {{21, 0}, {22, 0}});
    stale.entries = twentyTwo;
    EXPECT_EQ(
        SinceSummaryLines(stale, {}, CompareWithEarlier({}, stale), true),
        (std::vector<std::string>{"since stale.json: 0 new, 22 gone", "gone: " + named + ", and 2 more"}));
}

// A file that cannot be read: the system's reason, or the size limit of the text inputs.
TEST(EarlierReportTest, AReportThatCannotBeReadSaysWhy) {
    const testsupport::TempDir dir;
    const std::string tooLarge = dir.Write("large.json", std::string(kMaxTextFileBytes + 1, ' '));
    const struct {
        std::string fileName;
        std::string detail;
    } cases[] = {
        {dir.PathOf("missing.json"), dir.PathOf("missing.json") + ": No such file or directory"},
        {dir.Path(), dir.Path() + ": Is a directory"},
        {tooLarge, "File too large: " + tooLarge + " (the limit is 16 MB)"},
    };
    for (const auto& c : cases) {
        try {
            ReadEarlierReport(c.fileName, StreamInputs::Refused, false);
            ADD_FAILURE() << c.fileName << " was read";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot compare with the report " + c.fileName + ": it cannot be read");
            EXPECT_EQ(error.Detail(), c.detail);
        }
    }
    const std::string right = dir.Write("last.json", CheckReport(kTwoEntries));
    EXPECT_EQ(KeysText(ReadEarlierReport(right, StreamInputs::Refused, false).entries, false),
              "815/2200 42/2202");
}

}  // namespace
}  // namespace phonecheck
