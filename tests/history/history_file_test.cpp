// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Opening the history: a new file with its folders and the current schema, an earlier file brought up to
// date, and files that are not this program's to change (a newer history, another program's database)
// refused and left exactly as they were.
#include "history/history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "history/history_queries.h"
#include "history/history_schema.h"
#include "history/record_check.h"
#include "tests/history/history_test_support.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::FailureOf;
using testsupport::RawDatabase;
using testsupport::ReadFileBytes;

using Lines = std::vector<std::string>;

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class HistoryFileTest : public ::testing::Test {
  protected:
    // The schema version, kind, journal mode and tables of the file at path.
    static Lines SchemaOf(const std::string& path) {
        RawDatabase raw(path);
        Lines facts = {raw.Column("PRAGMA user_version").front(), raw.Column("PRAGMA application_id").front(),
                       raw.Column("PRAGMA journal_mode").front()};
        for (const std::string& name :
             raw.Column("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
            facts.push_back(name);
        }
        return facts;
    }

    testsupport::TempDir dir;
};

const Lines kCurrentSchema = {"1", "1349010283", "wal", "checks", "entries", "inputs", "warnings"};

TEST_F(HistoryFileTest, ANewFileGetsItsFoldersAndTheCurrentSchema) {
    ::chmod(dir.Path().c_str(), 0751);
    const std::string path = dir.PathOf("data/phonecheck/history.sqlite3");
    {
        const HistoryFile file = HistoryFile::Open(path);
        EXPECT_EQ(file.Path(), path);
        RecordCheck(file, testsupport::CheckOf("North", 1'778'544'000, {{5, 7}}));
    }
    EXPECT_EQ(ModeOf(dir.PathOf("data")), 0700u);
    EXPECT_EQ(ModeOf(dir.PathOf("data/phonecheck")), 0700u);
    EXPECT_EQ(ModeOf(dir.Path()), 0751u);  // a folder that was there is left as it was
    EXPECT_EQ(SchemaOf(path), kCurrentSchema);

    // Opened again, as it is; a moved-from file is left empty and the moved-to one works.
    HistoryFile again = HistoryFile::Open(path);
    HistoryFile moved = std::move(again);
    EXPECT_EQ(again.Connection(), nullptr);
    EXPECT_EQ(ListChecks(moved, std::nullopt).size(), 1u);
}

// With URI names on in Debian's SQLite, a name beginning "file:" must still be the file of that name.
TEST_F(HistoryFileTest, ANameThatLooksLikeAUriIsAFileName) {
    char earlier[4096];
    ASSERT_NE(::getcwd(earlier, sizeof earlier), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    const std::string failure = FailureOf([] { HistoryFile::Open("file:history?mode=ro"); });
    ASSERT_EQ(::chdir(earlier), 0);
    EXPECT_EQ(failure, "(no failure)");
    // The file by that name, with its write-ahead log beside it (kept between programs).
    EXPECT_EQ(testsupport::FolderEntries(dir.Path()),
              (Lines{"file:history?mode=ro", "file:history?mode=ro-shm", "file:history?mode=ro-wal"}));
}

// A file at version 0 without tables: empty (as a new file is) or a database whose last table is gone.
TEST_F(HistoryFileTest, AFileAtVersionZeroWithoutTablesIsBroughtUpToDate) {
    const std::string empty = dir.Write("empty.sqlite3", "");
    const std::string emptied = dir.PathOf("emptied.sqlite3");
    {
        RawDatabase raw(emptied);
        ASSERT_EQ(raw.Execute("CREATE TABLE t (x); INSERT INTO t VALUES (1); DROP TABLE t;"), "");
    }
    ASSERT_GT(ReadFileBytes(emptied).size(), 0u);
    for (const std::string& path : {empty, emptied}) {
        {
            const HistoryFile file = HistoryFile::Open(path);
            RecordCheck(file, testsupport::CheckOf("North", 1'778'544'000, {{5, 7}}));
            EXPECT_EQ(ListChecks(file, "North").size(), 1u) << path;
        }
        EXPECT_EQ(SchemaOf(path), kCurrentSchema) << path;
    }
}

// A history whose schema is newer than this program knows, or another program's database: opening fails
// with the reason, and the file and its folder are byte for byte as they were.
TEST_F(HistoryFileTest, AFileThatIsNotOursToChangeIsLeftAsItWas) {
    const std::string newer = dir.PathOf("newer.sqlite3");
    {
        const HistoryFile file = HistoryFile::Open(newer);
        RecordCheck(file, testsupport::CheckOf("North", 1'778'544'000, {{5, 7}}));
    }
    RawDatabase(newer).Execute("PRAGMA user_version = 7");
    const std::string contacts = dir.PathOf("contacts.sqlite3");
    RawDatabase(contacts).Execute("CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ann')");
    const std::string otherKind = dir.PathOf("other.sqlite3");
    RawDatabase(otherKind).Execute("PRAGMA application_id = 42; PRAGMA user_version = 1");

    const struct {
        std::string path;
        std::string failure;
    } cases[] = {
        {newer, newer + ": it was written by a newer phonecheck (schema version 7; this one knows 1)"},
        {contacts, contacts + ": it is a database of another program, not a history of checks"},
        {otherKind, otherKind + ": it is a database of another program, not a history of checks"},
    };
    const Lines entries = testsupport::FolderEntries(dir.Path());
    for (const auto& c : cases) {
        const std::string before = ReadFileBytes(c.path);
        EXPECT_EQ(FailureOf([&] { HistoryFile::Open(c.path); }), c.failure);
        EXPECT_TRUE(ReadFileBytes(c.path) == before) << c.path << " was changed";
    }
    EXPECT_EQ(testsupport::FolderEntries(dir.Path()), entries);
    EXPECT_EQ(RawDatabase(newer).Column("PRAGMA journal_mode"), Lines{"wal"});
    EXPECT_EQ(RawDatabase(contacts).Column("PRAGMA journal_mode"), Lines{"delete"});
}

}  // namespace
}  // namespace phonecheck
