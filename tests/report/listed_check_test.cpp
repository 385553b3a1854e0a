// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the window keeps of the check its list shows: each line's facts through Sort, and the report of
// the check only once the check went through to its end.
#include "report/listed_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "common/errors.h"

namespace phonecheck {
namespace {

// Two of the four phones share the number 815 and differ in code, field and status, so their lines
// read the same in the list and only the facts kept beside them tell them apart. The trailing
// blank in the status "7 " has to survive up to Explain.
const IllegalPhone kFirst815{815, 0x2200, 2, 1, "00"};
const IllegalPhone kPhone42{42, 0x2202, 2, 3, "02"};
const IllegalPhone kSecond815{815, 0x2203, 2, 4, "03"};
const IllegalPhone kPhone1000{1000, 0x31A0, 252, 16, "7 "};

// The calls keep the order a check needs: Begin, then a phone at a time, then MarkFinished. The
// numbers are deliberately out of text order, so that SortLines has something to move.
ListedCheck FinishedCheck() {
    ListedCheck check;
    check.Begin(CheckInputs("/x/Cos.dat", "/x/Directory.xls", "/x/Tab.txt", StreamInputs::Refused),
                Source::T5401);
    for (const IllegalPhone& phone : {kFirst815, kPhone42, kSecond815, kPhone1000}) {
        check.AddPhone(phone);
    }
    check.MarkFinished();
    return check;
}

TEST(ListedCheckTest, LinesKeepTheirFactsThroughSort) {
    ListedCheck check = FinishedCheck();
    EXPECT_EQ(check.Lines(), (std::vector<std::string>{"815", "42", "815", "1000"}));
    EXPECT_EQ(check.Explain(0), "815: code 2200, Tab file line 2, field 1, status \"00\"");
    EXPECT_EQ(check.Explain(3), "1000: code 31A0, Tab file line 252, field 16, status \"7 \"");
    // A line number past the last line gives an empty text, not an error.
    EXPECT_EQ(check.Explain(4), "");

    // Lines are compared as text, character by character, so "1000" comes before "42" and "42"
    // before "815", unlike their order as numbers.
    check.SortLines();
    // Text order; the two lines of 815 stay in the order found, as phonecheck-cli --sort keeps them.
    EXPECT_EQ(check.Lines(), (std::vector<std::string>{"1000", "42", "815", "815"}));
    EXPECT_EQ(check.Explain(0), "1000: code 31A0, Tab file line 252, field 16, status \"7 \"");
    EXPECT_EQ(check.Explain(1), "42: code 2202, Tab file line 2, field 3, status \"02\"");
    EXPECT_EQ(check.Explain(2), "815: code 2200, Tab file line 2, field 1, status \"00\"");
    EXPECT_EQ(check.Explain(3), "815: code 2203, Tab file line 2, field 4, status \"03\"");

    // The report follows the order now shown in the list, not the order found: the phone added
    // last, 1000 with code 31A0, has become the first.
    const RunReport report = check.Report();
    ASSERT_EQ(report.phones.size(), 4U);
    EXPECT_EQ(report.phones[0].code, 0x31A0U);
    EXPECT_EQ(report.phones[2].code, 0x2200U);
    EXPECT_EQ(report.phones[3].code, 0x2203U);
}

// Past sixteen lines a sort no longer goes by insertion alone: the lines still keep their facts, and the
// two lines of a number listed under two codes (2200 and 2210) keep the order they were found in.
TEST(ListedCheckTest, LongListKeepsEachLinesFactsThroughSort) {
    // The number 815 stands at index 0 and index 16, giving it the codes 2200 and 2210. A sort
    // that does not keep equal elements in order could swap the two, and the texts alone would not
    // show it.
    const std::uint16_t numbers[] = {815,  9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000,
                                     1000, 9100, 9200, 9300, 9400, 9500, 9600, 815};
    ListedCheck check;
    check.Begin(CheckInputs("Cos.dat", "Directory.xls", "Tab.txt", StreamInputs::Refused), Source::StateMW);
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        // Codes 2200 to 2210: the sixteen fields of Tab file line 2, then the first of line 3.
        check.AddPhone(
            IllegalPhone{numbers[i], static_cast<std::uint16_t>(0x2200 + i), 2 + i / 16, i % 16 + 1, "00"});
    }
    check.MarkFinished();

    check.SortLines();
    // In text order 815 falls between 8000 and 9000: the first characters of "8000" and "815" are
    // equal, and then '0' comes before '1'.
    const std::vector<std::string> explained = {
        "1000: code 2209, Tab file line 2, field 10, status \"00\"",
        "2000: code 2208, Tab file line 2, field 9, status \"00\"",
        "3000: code 2207, Tab file line 2, field 8, status \"00\"",
        "4000: code 2206, Tab file line 2, field 7, status \"00\"",
        "5000: code 2205, Tab file line 2, field 6, status \"00\"",
        "6000: code 2204, Tab file line 2, field 5, status \"00\"",
        "7000: code 2203, Tab file line 2, field 4, status \"00\"",
        "8000: code 2202, Tab file line 2, field 3, status \"00\"",
        "815: code 2200, Tab file line 2, field 1, status \"00\"",
        "815: code 2210, Tab file line 3, field 1, status \"00\"",
        "9000: code 2201, Tab file line 2, field 2, status \"00\"",
        "9100: code 220A, Tab file line 2, field 11, status \"00\"",
        "9200: code 220B, Tab file line 2, field 12, status \"00\"",
        "9300: code 220C, Tab file line 2, field 13, status \"00\"",
        "9400: code 220D, Tab file line 2, field 14, status \"00\"",
        "9500: code 220E, Tab file line 2, field 15, status \"00\"",
        "9600: code 220F, Tab file line 2, field 16, status \"00\"",
    };
    ASSERT_EQ(check.LineCount(), explained.size());
    for (std::size_t line = 0; line < explained.size(); ++line) {
        EXPECT_EQ(check.Explain(line), explained[line]) << "line " << line;
        // Each explanation begins with the line's own text, so the part before the colon has to
        // equal the entry in Lines.
        EXPECT_EQ(check.Lines()[line], explained[line].substr(0, explained[line].find(':')))
            << "line " << line;
    }
    const RunReport report = check.Report();
    EXPECT_EQ(report.phones[8].code, 0x2200U);
    EXPECT_EQ(report.phones[9].code, 0x2210U);
}

// Noon UTC, the same day in every time zone from UTC-11 to UTC+11.
constexpr std::int64_t k12May2026 = 1778587200;
constexpr std::int64_t k10Dec2026 = 1796904000;
constexpr std::int64_t k1Jan2027 = 1798804800;

// What the history says of each line goes with its line through Sort: Explain adds it, IsNew marks the
// new lines, and the report gives each entry its first_seen. A new check forgets it.
TEST(ListedCheckTest, HistorysWordGoesWithItsLine) {
    ListedCheck check = FinishedCheck();
    check.SetSince(
        {{k12May2026, 6, false}, {k1Jan2027, 1, true}, {k10Dec2026, 1, false}, {k1Jan2027, 1, true}},
        k10Dec2026);
    EXPECT_EQ(check.Explain(0),
              "815: code 2200, Tab file line 2, field 1, status \"00\"; listed since 12 May "
              "2026 (6 checks)");
    EXPECT_EQ(check.Explain(1),
              "42: code 2202, Tab file line 2, field 3, status \"02\"; new since the check "
              "of 10 Dec 2026");
    EXPECT_EQ(check.Explain(2),
              "815: code 2203, Tab file line 2, field 4, status \"03\"; listed since 10 Dec "
              "2026 (1 check)");
    // Index 4 is past the last of the four lines, and IsNew answers false for it. The parentheses
    // around each vector keep the macro from taking the commas inside the braces as separators of
    // its arguments.
    EXPECT_EQ(
        (std::vector<bool>{check.IsNew(0), check.IsNew(1), check.IsNew(2), check.IsNew(3), check.IsNew(4)}),
        (std::vector<bool>{false, true, false, true, false}));

    check.SortLines();  // 1000, 42, 815 (2200), 815 (2203)
    EXPECT_EQ((std::vector<bool>{check.IsNew(0), check.IsNew(1), check.IsNew(2), check.IsNew(3)}),
              (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(check.Explain(3),
              "815: code 2203, Tab file line 2, field 4, status \"03\"; listed since 10 Dec "
              "2026 (1 check)");
    const RunReport report = check.Report();
    // The key is the number together with the code, so the two entries of 815 keep separate days.
    // New entries are included with their own first day, 1 Jan 2027, although their explanations
    // name the check before.
    EXPECT_EQ(report.firstSeen, (std::map<ReportEntryKey, std::int64_t>{{{815, 0x2200}, k12May2026},
                                                                        {{42, 0x2202}, k1Jan2027},
                                                                        {{815, 0x2203}, k10Dec2026},
                                                                        {{1000, 0x31A0}, k1Jan2027}}));

    // The same object is used again without being cleared by hand; Begin has to drop the old
    // lines, their history and the marks.
    check.Begin(CheckInputs("/x/Cos.dat", "/x/Directory.xls", "/x/Tab.txt", StreamInputs::Refused),
                Source::T5401);
    check.AddPhone(kPhone42);
    check.MarkFinished();
    EXPECT_EQ(check.Explain(0), "42: code 2202, Tab file line 2, field 3, status \"02\"");
    EXPECT_FALSE(check.IsNew(0));
    EXPECT_TRUE(check.Report().firstSeen.empty());
}

// Words that do not fit the list (one line too few) are not given to any line.
TEST(ListedCheckTest, HistorysWordForAnotherListIsIgnored) {
    ListedCheck check = FinishedCheck();
    check.SetSince({{k12May2026, 6, false}, {k1Jan2027, 1, true}, {k10Dec2026, 1, false}}, k10Dec2026);
    EXPECT_EQ(check.Explain(1), "42: code 2202, Tab file line 2, field 3, status \"02\"");
    EXPECT_FALSE(check.IsNew(1));
    EXPECT_TRUE(check.Report().firstSeen.empty());
}

TEST(ListedCheckTest, ReportNamesTheInputsSourceAndWarnings) {
    ListedCheck check = FinishedCheck();
    check.SetWarnings({"a warning"});
    const RunReport report = check.Report();
    EXPECT_FALSE(report.stale);
    EXPECT_EQ(report.source, Source::T5401);
    EXPECT_EQ(report.cosFile, "/x/Cos.dat");
    EXPECT_EQ(report.directoryFile, "/x/Directory.xls");
    EXPECT_EQ(report.tabFile, "/x/Tab.txt");
    EXPECT_EQ(report.warnings, std::vector<std::string>{"a warning"});

    // A new check forgets the warnings and lines of the one before.
    check.Begin(CheckInputs("/y/Cos.dat", "/y/Directory.xls", "/y/Tab.txt", StreamInputs::Refused),
                Source::StateMW);
    check.MarkFinished();
    // A finished check that found no phone still has a report, with an empty list. What counts is
    // that the check went through to its end, not that it listed something.
    const RunReport next = check.Report();
    EXPECT_TRUE(next.phones.empty());
    EXPECT_TRUE(next.warnings.empty());
    EXPECT_EQ(next.source, Source::StateMW);
    EXPECT_EQ(next.tabFile, "/y/Tab.txt");
}

TEST(ListedCheckTest, NoReportWithoutAFinishedCheck) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*make)(ListedCheck&);
        const char* detailStart;
    };
    const Case cases[] = {
        {"nothing listed yet", [](ListedCheck&) {}, "No check has been run yet."},
        {"lines of no check, counted",
         [](ListedCheck& check) {
             // AddLine without a Begin makes a list that belongs to no check, and MarkFinished
             // does not turn it into one.
             check.AddLine("815");
             check.MarkFinished();
         },
         "No check has been run yet."},
        {"a check that failed after it began listing",
         [](ListedCheck& check) {
             // Begin without MarkFinished stands for a check that broke off: the phone is listed,
             // but no report may be made of it.
             check.Begin(CheckInputs("Cos.dat", "Directory.xls", "Tab.txt", StreamInputs::Refused),
                         Source::StateMW);
             check.AddPhone(kFirst815);
         },
         "The last check failed before its end;"},
        {"a finished check, then lines of no check",
         [](ListedCheck& check) {
             // One foreign line is enough to take the report away again, even though the check
             // before it was finished.
             check = FinishedCheck();
             check.AddLine("99");
         },
         "No check has been run yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListedCheck check;
        c.make(check);
        try {
            check.Report();
            ADD_FAILURE() << "a report was made";
        } catch (const Error& failure) {
            // The message is the same for all the cases; the detail tells a list of no check from
            // a check that broke off. Only the beginning of the detail is compared.
            EXPECT_STREQ(failure.what(),
                         "Not saved: the list shows no finished check, so there is no report of it to save");
            EXPECT_TRUE(failure.Detail().starts_with(c.detailStart)) << failure.Detail();
        }
    }
}

}  // namespace
}  // namespace phonecheck
