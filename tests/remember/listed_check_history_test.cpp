// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's checks in the history: a finished list is recorded as the exchange of its Cos.dat file and
// each line learns since when it has been listed; a list of no finished check is not recorded, and a
// history that cannot be kept leaves the lines as they were with one warning.
#include "remember/listed_check_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/history_queries.h"
#include "report/report.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::TempDir;

constexpr std::int64_t kFirstCheck = 1796904000;  // 10 Dec 2026, noon UTC
// Seven days of 86400 seconds later, so the two checks fall on different days and their day texts
// cannot be confused.
constexpr std::int64_t kSecondCheck = kFirstCheck + 7 * 86400;

const IllegalPhone kPhone815{815, 0x2200, 2, 1, "00"};
const IllegalPhone kPhone42{42, 0x2202, 2, 3, "02"};

// GoogleTest builds a new fixture for each test, so each starts with its own folder, in which no
// history file exists yet.
class ListedCheckHistoryTest : public testing::Test {
  protected:
    // A finished list of phones, its Cos.dat the test's own.
    ListedCheck Listed(const std::vector<IllegalPhone>& phones) const {
        ListedCheck listed;
        // The Cos.dat file has to exist, because its path identifies the exchange when the check
        // is recorded. The two /x paths are just names here; recording works without such files.
        listed.Begin(CheckInputs(m_cos, "/x/Directory.xls", "/x/Tab.txt", StreamInputs::Refused),
                     Source::StateMW);
        for (const IllegalPhone& phone : phones) {
            listed.AddPhone(phone);
        }
        // This comes after the last phone. A list that was begun but not marked finished is passed
        // over by RecordListedCheck.
        listed.MarkFinished();
        return listed;
    }
    std::vector<CheckSummary> Recorded() const {
        return ListChecks(HistoryFile::Open(m_history), std::nullopt);
    }

    // m_dir has to be declared before m_cos and m_history: members are initialised in order of
    // declaration, and both initialisers use the folder.
    TempDir m_dir;
    std::string m_cos = m_dir.Write("Cos.dat", "0815 2200\r\n");
    std::string m_history = m_dir.PathOf("history.sqlite3");
};

TEST_F(ListedCheckHistoryTest, SecondCheckKnowsWhatIsNew) {
    ListedCheck first = Listed({kPhone815});
    EXPECT_EQ(RecordListedCheck(first, kFirstCheck, "phonecheck test", m_history), std::nullopt);
    // The day is built with LocalDayText instead of being written out, so the expected text
    // follows the local time zone of the machine.
    EXPECT_EQ(first.Explain(0), "815: code 2200, Tab file line 2, field 1, status \"00\"; listed since " +
                                    LocalDayText(kFirstCheck) + " (1 check)");
    // With no earlier check to compare with, nothing counts as new: the phone is listed since this
    // very check, with a count of 1.
    EXPECT_FALSE(first.IsNew(0));

    ListedCheck second = Listed({kPhone42, kPhone815});
    EXPECT_EQ(RecordListedCheck(second, kSecondCheck, "phonecheck test", m_history), std::nullopt);
    EXPECT_EQ(second.Explain(0),
              "42: code 2202, Tab file line 2, field 3, status \"02\"; new since the check of " +
                  LocalDayText(kFirstCheck));
    EXPECT_TRUE(second.IsNew(0));
    EXPECT_EQ(second.Explain(1), "815: code 2200, Tab file line 2, field 1, status \"00\"; listed since " +
                                     LocalDayText(kFirstCheck) + " (2 checks)");
    EXPECT_EQ(second.Report().firstSeen.at(ReportEntryKey{815, 0x2200}), kFirstCheck);

    const std::vector<CheckSummary> checks = Recorded();
    // The newest check comes first: index 0 is the second check, with two phones, of which 42 is
    // the one new entry.
    ASSERT_EQ(checks.size(), 2U);
    EXPECT_EQ(checks[0].exchange, std::filesystem::absolute(m_cos).string());
    EXPECT_EQ(checks[0].checkedAt, kSecondCheck);
    EXPECT_EQ(checks[0].illegalPhones, 2U);
    EXPECT_EQ(checks[0].newEntries, 1U);
}

TEST_F(ListedCheckHistoryTest, ListOfNoFinishedCheckIsNotRecorded) {
    ListedCheck failed;
    failed.Begin(CheckInputs(m_cos, "/x/Directory.xls", "/x/Tab.txt", StreamInputs::Refused),
                 Source::StateMW);
    failed.AddPhone(kPhone815);  // and then the check failed: never finished
    // The result is std::nullopt here just as after a successful recording, so it proves nothing
    // by itself. The missing history file at the end shows that nothing was written.
    EXPECT_EQ(RecordListedCheck(failed, kFirstCheck, "phonecheck test", m_history), std::nullopt);
    EXPECT_EQ(failed.Explain(0), "815: code 2200, Tab file line 2, field 1, status \"00\"");
    EXPECT_FALSE(std::filesystem::exists(m_history));
}

TEST_F(ListedCheckHistoryTest, HistoryThatCannotBeKeptIsOneWarning) {
    struct Case {
        const char* name;
        std::string cos;
        std::string history;
        std::string why;
    };
    const std::string folder = m_dir.PathOf("a folder");
    std::filesystem::create_directory(folder);
    const Case cases[] = {
        {"the history is a folder", m_cos, folder, folder},
        {"the Cos.dat file is gone", m_dir.PathOf("gone.dat"), m_history,
         "its Cos.dat file " + m_dir.PathOf("gone.dat") + " is no named file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListedCheck listed;
        listed.Begin(CheckInputs(c.cos, "/x/Directory.xls", "/x/Tab.txt", StreamInputs::Refused),
                     Source::StateMW);
        listed.AddPhone(kPhone815);
        listed.MarkFinished();
        const std::optional<std::string> warning =
            RecordListedCheck(listed, kFirstCheck, "phonecheck test", c.history);
        // The lines below dereference the warning, so the test has to stop here if there is none.
        ASSERT_TRUE(warning.has_value());
        // Searching backwards from position 0 can match at the start only, so this checks that the
        // warning begins with the text. The cause may stand anywhere after it.
        EXPECT_EQ(warning->rfind("the check was not recorded in the history: ", 0), 0U) << *warning;
        EXPECT_NE(warning->find(c.why), std::string::npos) << *warning;
        EXPECT_EQ(listed.Explain(0), "815: code 2200, Tab file line 2, field 1, status \"00\"");
        EXPECT_TRUE(listed.Report().firstSeen.empty());
    }
}

}  // namespace
}  // namespace phonecheck
