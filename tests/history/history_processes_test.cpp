// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The history shared by programs that run at once, and by a program that dies while it records: two
// processes recording checks of one exchange into one new file keep every check and one unbroken series;
// a process killed at a random moment leaves a sound file that holds every check it had committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "history/history_error.h"
#include "history/history_file.h"
#include "history/history_queries.h"
#include "history/record_check.h"
#include "tests/history/history_test_support.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::CheckOf;

constexpr std::int64_t kT0 = 1'778'544'000;

// The check a recorder makes as its round-th: a number every check lists, one that comes and goes, one
// of the recorder's own, and some more so that a recording writes several pages.
CheckToRecord RoundCheck(int recorder, int round, std::size_t more) {
    std::vector<EntryKey> keys = {{100, 7},
                                  {static_cast<std::uint16_t>(200 + round % 3), 7},
                                  {static_cast<std::uint16_t>(300 + recorder), 7}};
    for (std::size_t i = 0; i < more; ++i) {
        keys.push_back({static_cast<std::uint16_t>(1000 + i), static_cast<std::uint32_t>(round % 2)});
    }
    return CheckOf("North", kT0 + round, keys);
}

// In a child: opens path and records rounds checks (endlessly when rounds < 0), writing the id of each
// committed check to report as a line. Ends the child: 0 when all went well.
[[noreturn]] void RecordInChild(const std::string& path, int recorder, int rounds, std::size_t more,
                                int report, int startSignal) {
    char go = 0;
    if (startSignal >= 0 && ::read(startSignal, &go, 1) < 0) {
        ::_exit(3);
    }
    try {
        const HistoryFile file = HistoryFile::Open(path);
        for (int round = 0; rounds < 0 || round < rounds; ++round) {
            const std::string line =
                std::to_string(RecordCheck(file, RoundCheck(recorder, round, more))) + "\n";
            if (::write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                ::_exit(4);
            }
        }
    } catch (const HistoryError& failure) {
        std::fprintf(stderr, "recorder %d: %s\n", recorder, failure.what());
        ::_exit(1);
    }
    ::_exit(0);
}

// The ids a child reported, read until it ends.
std::set<std::int64_t> ReportedIds(int report) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(report, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    std::set<std::int64_t> ids;
    for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        ids.insert(std::stoll(text.substr(start, end - start)));
    }
    return ids;
}

std::set<std::int64_t> RecordedIds(const HistoryFile& file) {
    std::set<std::int64_t> ids;
    for (const CheckSummary& check : ListChecks(file, std::nullopt)) {
        ids.insert(check.id);
    }
    return ids;
}

// Both children create the file, bring it to the current schema and record, at the same moment.
TEST(HistoryProcessesTest, TwoProcessesRecordingAtOnceKeepEveryCheckAndOneSeries) {
    const testsupport::TempDir dir;
    const std::string path = dir.PathOf("history.sqlite3");
    constexpr int kChecksEach = 50;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    std::vector<int> reports;
    for (int recorder = 0; recorder < 2; ++recorder) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            ::close(start[1]);
            RecordInChild(path, recorder, kChecksEach, 20, report[1], start[0]);
        }
        ::close(report[1]);
        children.push_back(child);
        reports.push_back(report[0]);
    }
    ::close(start[0]);
    ::close(start[1]);  // both children start now
    std::set<std::int64_t> reported;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::set<std::int64_t> ids = ReportedIds(reports[i]);
        ::close(reports[i]);
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(kChecksEach));
        reported.insert(ids.begin(), ids.end());
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "recorder " << i << ", status " << status;
    }
    const HistoryFile file = HistoryFile::Open(path);
    EXPECT_EQ(reported.size(), 2u * kChecksEach);
    EXPECT_EQ(RecordedIds(file), reported);
    EXPECT_EQ(testsupport::SeriesDifference(file), "");
    // The number every check lists has been listed since the first check, by all 100 of them.
    EXPECT_EQ(LastCheckOf(file, "North")->entries.front().second.checks, 2u * kChecksEach);
    EXPECT_EQ(testsupport::RawDatabase(path).IntegrityCheck(), "ok");
}

// Rounds of a child recording without end, killed after a random time (the first rounds while it creates
// the file). After each: the file opens, is sound, and holds every check the child reported committed.
TEST(HistoryProcessesTest, AProcessKilledWhileItRecordsLeavesASoundFileWithEveryCommittedCheck) {
    const testsupport::TempDir dir;
    const std::string path = dir.PathOf("history.sqlite3");
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::set<std::int64_t> committed;
    for (int kill = 0; kill < 8; ++kill) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            RecordInChild(path, kill, -1, 400, report[1], -1);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (kill < 2 ? 2'000 : 80'000)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the recorder ended before it was killed, status " << status;
        const std::set<std::int64_t> ids = ReportedIds(report[0]);
        ::close(report[0]);
        committed.insert(ids.begin(), ids.end());

        const HistoryFile file = HistoryFile::Open(path);
        EXPECT_EQ(testsupport::RawDatabase(path).IntegrityCheck(), "ok") << "after kill " << kill;
        const std::set<std::int64_t> recorded = RecordedIds(file);
        EXPECT_TRUE(std::includes(recorded.begin(), recorded.end(), committed.begin(), committed.end()))
            << "after kill " << kill << ": " << committed.size() << " committed, " << recorded.size()
            << " there";
        EXPECT_EQ(testsupport::SeriesDifference(file), "") << "after kill " << kill;
    }
    EXPECT_GT(committed.size(), 0u);
}

}  // namespace
}  // namespace phonecheck
