// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What goes wrong with a history file, each shown for real: a file that is no database or is damaged, a
// folder the user may not write, a disk that fills during a recording, a file another program holds
// locked. Each gives a HistoryError whose one line names the file and says why, and an existing history
// keeps every check it held.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/history_queries.h"
#include "history/record_check.h"
#include "history/sqlite_failure.h"
#include "tests/history/history_test_support.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::CheckOf;
using testsupport::FailureOf;
using testsupport::RawDatabase;
using testsupport::ReadFileBytes;

constexpr std::int64_t kT0 = 1'778'544'000;

// A check of many entries, for a recording that writes many pages.
CheckToRecord LargeCheck(std::int64_t checkedAt, std::size_t entries) {
    std::vector<EntryKey> keys;
    for (std::size_t i = 0; i < entries; ++i) {
        keys.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint32_t>(i % 9)});
    }
    return CheckOf("North", checkedAt, keys);
}

class HistoryFailuresTest : public ::testing::Test {
  protected:
    // A history of three checks at path, closed (everything in the main file).
    void RecordThreeChecks() {
        const HistoryFile file = HistoryFile::Open(path);
        for (int week = 0; week < 3; ++week) {
            RecordCheck(
                file, CheckOf("North", kT0 + week * 604800, {{5, 7}, {static_cast<std::uint16_t>(week), 7}}));
        }
    }

    // The three checks are there and their series hold together.
    void ExpectTheThreeChecks() {
        const HistoryFile file = HistoryFile::Open(path);
        EXPECT_EQ(ListChecks(file, std::nullopt).size(), 3u);
        EXPECT_EQ(testsupport::SeriesDifference(file), "");
        EXPECT_EQ(RawDatabase(path).IntegrityCheck(), "ok");
    }

    testsupport::TempDir dir;
    std::string path = dir.PathOf("history.sqlite3");
};

TEST_F(HistoryFailuresTest, AFileThatIsNoDatabaseIsRefusedUntouched) {
    std::mt19937 random(20260512);
    std::string noise(8192, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    const std::string cases[] = {
        noise, "0815 2200\r\n1234 2201\r\n",
        std::string("SQLite format 3\0", 16) + std::string(84, '\xff') + noise,  // a header, then rubbish
    };
    for (const std::string& bytes : cases) {
        dir.Write("history.sqlite3", bytes);
        EXPECT_EQ(FailureOf([&] { HistoryFile::Open(path); }),
                  path + ": the file is not a database (file is not a database)");
        EXPECT_TRUE(ReadFileBytes(path) == bytes) << "the file was changed";
        EXPECT_EQ(testsupport::FolderEntries(dir.Path()), std::vector<std::string>{"history.sqlite3"});
    }
}

// Names that lead to no file a history can be kept in; a pipe is refused without waiting for a writer.
TEST_F(HistoryFailuresTest, ANameOfNoFileIsRefused) {
    const std::string pipe = dir.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string withNul("history\0.sqlite3", 16);
    const struct {
        std::string name;
        std::string failure;
    } cases[] = {
        {"", "no history file is named"},
        {withNul, "history: the name holds a NUL character"},
        {dir.Path(), dir.Path() + ": the file cannot be opened for writing: Is a directory"},
        {pipe, pipe + ": it is not a file"},
        {dir.PathOf("pipe/history.sqlite3"),
         dir.PathOf("pipe/history.sqlite3") + ": the file cannot be created: Not a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf([&] { HistoryFile::Open(c.name); }), c.failure);
    }
    EXPECT_EQ(testsupport::FolderEntries(dir.Path()), std::vector<std::string>{"pipe"});
}

// A history whose table of entries was overwritten: reading it fails as damaged and nothing is written.
TEST_F(HistoryFailuresTest, ADamagedHistoryIsReportedAndNotWrittenTo) {
    RecordThreeChecks();
    const int entriesPage = std::stoi(
        RawDatabase(path).Column("SELECT rootpage FROM sqlite_schema WHERE name = 'entries'").front());
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((entriesPage - 1) * 4096);
        file.write(std::string(4096, '\x5a').data(), 4096);
    }
    const std::string damaged = ReadFileBytes(path);
    const HistoryFile file = HistoryFile::Open(path);
    const std::string malformed = path + ": the file is damaged (database disk image is malformed)";
    EXPECT_EQ(FailureOf([&] { LastCheckOf(file, "North"); }), malformed);
    EXPECT_EQ(FailureOf([&] { RecordCheck(file, CheckOf("North", kT0 + 1'000'000, {{5, 7}})); }), malformed);
    EXPECT_TRUE(ReadFileBytes(path) == damaged) << "the file was changed";
}

// Permissions bind only a user who is not root: the tests run these as "nobody".
TEST_F(HistoryFailuresTest, AFolderOrFileTheUserMayNotWriteIsRefused) {
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string closed = dir.PathOf("closed");
    ASSERT_EQ(::mkdir(closed.c_str(), 0555), 0);
    RecordThreeChecks();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = ReadFileBytes(path);

    const std::string inClosed = closed + "/history.sqlite3";
    const std::string underClosed = closed + "/phonecheck/history.sqlite3";
    const std::string failures = testsupport::TextFromChild(
        [&] {
            return FailureOf([&] { HistoryFile::Open(inClosed); }) + "\n" +
                   FailureOf([&] { HistoryFile::Open(underClosed); }) + "\n" +
                   FailureOf([&] { HistoryFile::Open(path); });
        },
        true);
    EXPECT_EQ(failures, inClosed + ": the file cannot be created: Permission denied\n" + underClosed +
                            ": cannot create the folder " + closed + "/phonecheck: Permission denied\n" +
                            path + ": the file cannot be opened for writing: Permission denied");
    EXPECT_EQ(testsupport::FolderEntries(closed), std::vector<std::string>{});
    EXPECT_TRUE(ReadFileBytes(path) == before) << "the file was changed";
}

// Files may grow only a little past the history's size (RLIMIT_FSIZE, in a child): a large recording
// fails part-way, and the checks recorded before are all there. SQLite's own words in brackets depend on
// where the write stopped: a write refused whole is an I/O error, one cut short a full disk.
TEST_F(HistoryFailuresTest, ADiskThatFillsDuringARecordingLosesNothing) {
    RecordThreeChecks();
    const std::string failure = testsupport::TextFromChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = ReadFileBytes(path).size() + 64 * 1024;
        const rlimit fileSize{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        return FailureOf([&] { RecordCheck(HistoryFile::Open(path), LargeCheck(kT0 + 3 * 604800, 20'000)); });
    });
    const std::string reason = path + ": the file may grow no larger: File too large";
    EXPECT_TRUE(failure == reason + " (disk I/O error)" || failure == reason + " (database or disk is full)")
        << failure;
    ExpectTheThreeChecks();
}

// Another program holds the write lock longer than the five seconds a recording waits.
TEST_F(HistoryFailuresTest, AFileLockedByAnotherProgramFailsTheRecordingAfterAWait) {
    RecordThreeChecks();
    RawDatabase other(path);
    ASSERT_EQ(other.Execute("BEGIN IMMEDIATE"), "");
    const HistoryFile file = HistoryFile::Open(path);  // reading needs no lock
    EXPECT_EQ(FailureOf([&] {
                  RecordCheck(file, CheckOf("North", kT0 + 3 * 604800, {{5, 7}}));
              }),
              path + ": the file is locked by another program (database is locked)");
    ASSERT_EQ(other.Execute("ROLLBACK"), "");
    ExpectTheThreeChecks();
}

// The reasons of failures the tests cannot bring about on this machine (a disk that is really full).
TEST(SqliteFailureTest, NamesAFullDiskAndAnExhaustedQuota) {
    EXPECT_EQ(ReasonOfSqliteFailure(SQLITE_FULL, 0, "database or disk is full"),
              "the disk is full (database or disk is full)");
    EXPECT_EQ(ReasonOfSqliteFailure(SQLITE_IOERR_WRITE, ENOSPC, "disk I/O error"),
              "the disk is full (disk I/O error)");
    EXPECT_EQ(ReasonOfSqliteFailure(SQLITE_IOERR_WRITE, EDQUOT, "disk I/O error"),
              "the disk quota is used up (disk I/O error)");
}

}  // namespace
}  // namespace phonecheck
