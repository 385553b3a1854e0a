// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A file that changes while it is read is refused, whichever way it changes between its opening and the
// end of its reading (grown, cut short, rewritten in place, replaced, deleted); one that stays as it was
// is read whole, and a stream, copied into memory first, has nothing to compare.
#include "common/file_change.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "common/errors.h"
#include "common/stream_inputs.h"
#include "common/whole_file.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::TempDir;

const std::string kText = "0815 2200\r\n1234 2201\r\n";

// Appends bytes to the file at path.
void Append(const std::string& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(file);
}

// Sets the modification time of the file at path to seconds after the epoch: a change of content
// within one tick of the clock leaves the time as it was, so the tests say what it becomes.
void SetModified(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct ChangeCase {
    const char* name;
    std::function<void(const TempDir&, const std::string&)> change;  // done between opening and reading
    std::string detail;                                              // after "<file>: "
};

// Each change made after the file was opened (and its size taken) and before it was read: the read is
// refused with the message that names the file and a detail that says what changed.
TEST(FileChangeTest, AFileChangedBetweenOpeningAndReadingIsRefused) {
    const ChangeCase cases[] = {
        {"Grows", [](const TempDir&, const std::string& path) { Append(path, "9012 2203\r\n"); },
         "its size changed from 22 to 33 bytes"},
        {"GrowsPastTheLimit",
         [](const TempDir&, const std::string& path) { Append(path, std::string(100, 'x')); },
         "its size changed from 22 to 122 bytes"},
        {"IsCutShort",
         [](const TempDir&, const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 11), 0); },
         "its size changed from 22 to 11 bytes"},
        {"IsEmptied",
         [](const TempDir&, const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); },
         "its size changed from 22 to 0 bytes"},
        {"IsRewrittenInPlace",
         [](const TempDir&, const std::string& path) {
             const int file = ::open(path.c_str(), O_WRONLY);
             ASSERT_EQ(::pwrite(file, "7", 1, 0), 1);
             ::close(file);
             SetModified(path, 2000000000);
         },
         "its modification time changed"},
        {"IsReplaced",
         [](const TempDir& dir, const std::string& path) {
             const std::string other = dir.Write("other.dat", kText);
             ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
         },
         "another file took its name (it was replaced)"},
        {"IsDeleted", [](const TempDir&, const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); },
         "it was deleted or renamed"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = dir.Write("Cos.dat", kText);
        SetModified(path, 1000000000);
        const OpenedFile opened = OpenInputFile(path, StreamInputs::Refused, 64);
        ASSERT_EQ(opened.size, kText.size());
        c.change(dir, path);
        try {
            const std::string bytes = ReadOpenedFile(opened, path, 64);
            ADD_FAILURE() << "read " << bytes.size() << " bytes";
        } catch (const FileChangedError& failure) {
            EXPECT_EQ(std::string(failure.what()), path + " changed while it was read; run the check again");
            EXPECT_EQ(failure.Detail(), path + ": " + c.detail);
        }
    }
}

// A file that stays as it was is read whole, by ReadWholeFile as by its two steps; one that changes while
// ReadWholeFile itself reads it is refused, as the reader of every text input reads it.
TEST(FileChangeTest, AnUnchangedFileIsReadWhole) {
    const TempDir dir;
    const std::string path = dir.Write("Tab.txt", kText);
    EXPECT_EQ(ReadWholeFile(path, StreamInputs::Refused), kText);
    const OpenedFile opened = OpenInputFile(path, StreamInputs::Refused);
    ASSERT_TRUE(opened.state.has_value());
    EXPECT_EQ(opened.state->size, kText.size());
    EXPECT_EQ(ReadOpenedFile(opened, path), kText);
    // Another name of the same file (a symbolic link) is the same file at the end.
    ASSERT_EQ(::symlink(path.c_str(), dir.PathOf("link.txt").c_str()), 0);
    EXPECT_EQ(ReadWholeFile(dir.PathOf("link.txt"), StreamInputs::Refused), kText);
}

// The comparison itself: identity first, then size, then time; equal states are no change.
TEST(FileChangeTest, ChangeBetweenNamesTheFirstDifference) {
    const FileState before{{1, 2}, 10, 100, 5};
    EXPECT_EQ(ChangeBetween(before, before), std::nullopt);
    EXPECT_EQ(ChangeBetween(before, std::nullopt), "it was deleted or renamed");
    EXPECT_EQ(ChangeBetween(before, FileState{{1, 3}, 12, 101, 5}),
              "another file took its name (it was replaced)");
    EXPECT_EQ(ChangeBetween(before, FileState{{2, 2}, 10, 100, 5}),
              "another file took its name (it was replaced)");
    EXPECT_EQ(ChangeBetween(before, FileState{{1, 2}, 12, 101, 5}), "its size changed from 10 to 12 bytes");
    EXPECT_EQ(ChangeBetween(before, FileState{{1, 2}, 10, 101, 5}), "its modification time changed");
    EXPECT_EQ(ChangeBetween(before, FileState{{1, 2}, 10, 100, 6}), "its modification time changed");
}

// A checker that holds no descriptor (the Directory reader, whose application opens the file) compares
// the name's state alone; a name that is no regular file has none to compare.
TEST(FileChangeTest, APathComparedByItsName) {
    const TempDir dir;
    const std::string path = dir.Write("Directory.xls", kText);
    SetModified(path, 1000000000);
    const std::optional<FileState> before = StateOfPath(path, StreamInputs::Refused);
    ASSERT_TRUE(before.has_value());
    EXPECT_NO_THROW(CheckPathUnchanged(*before, path));
    Append(path, "x");
    EXPECT_THROW(CheckPathUnchanged(*before, path), FileChangedError);
    EXPECT_EQ(StateOfPath(dir.Path(), StreamInputs::Refused), std::nullopt);
    EXPECT_EQ(StateOfPath(dir.PathOf("missing"), StreamInputs::Refused), std::nullopt);
}

// A stream is copied into memory before it is read: nobody else can change the copy, so it carries no
// state, and "-" (standard input, even from a regular file) is judged by its descriptor alone.
TEST(FileChangeTest, StreamsHaveNothingToCompare) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], kText.data(), kText.size()), static_cast<ssize_t>(kText.size()));
    ::close(ends[1]);
    const std::string name = "/proc/self/fd/" + std::to_string(ends[0]);
    const OpenedFile opened = OpenInputFile(name, StreamInputs::Accepted);
    EXPECT_FALSE(opened.state.has_value());
    EXPECT_EQ(ReadOpenedFile(opened, name), kText);
    ::close(ends[0]);
    EXPECT_EQ(StateOfPath("-", StreamInputs::Accepted), std::nullopt);
}

}  // namespace
}  // namespace phonecheck
