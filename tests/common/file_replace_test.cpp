// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Replacing a file's content: the earlier file survives every failure, links are followed, devices and
// pipes are written in place, and the messages are the ones the user reads.
#include "common/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "common/errors.h"
#include "tests/support/run_as_other_user.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::ReadFileBytes;

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

// The message and the detail of the failure, or "(no failure)" twice.
std::pair<std::string, std::string> FailureAndDetailOf(const std::string& fileName, std::string_view text) {
    try {
        ReplaceFileWith(fileName, text);
    } catch (const Error& error) {
        return {error.what(), error.Detail()};
    }
    return {"(no failure)", "(no failure)"};
}

std::string FailureOf(const std::string& fileName, std::string_view text) {
    return FailureAndDetailOf(fileName, text).first;
}

// The detail: the name and the system's reason.
std::string DetailOf(const std::string& fileName, std::string_view text) {
    return FailureAndDetailOf(fileName, text).second;
}

class FileReplaceTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
};

TEST_F(FileReplaceTest, CreatesANewFileWithTheUsualPermissions) {
    const mode_t previous = ::umask(022);
    const std::string target = dir.PathOf("illegal.txt");
    ReplaceFileWith(target, "5\r\n99\r\n");
    ::umask(previous);
    EXPECT_EQ(ReadFileBytes(target), "5\r\n99\r\n");
    EXPECT_EQ(ModeOf(target) & 07777, 0644u);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"illegal.txt"});
}

TEST_F(FileReplaceTest, ReplacesAnExistingFileKeepingItsPermissions) {
    const std::string target = dir.Write("illegal.txt", "a much longer earlier list\r\n");
    ::chmod(target.c_str(), 0640);
    ReplaceFileWith(target, "42\r\n");
    EXPECT_EQ(ReadFileBytes(target), "42\r\n");
    EXPECT_EQ(ModeOf(target) & 07777, 0640u);
    ReplaceFileWith(target, "");
    EXPECT_EQ(ReadFileBytes(target), "");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"illegal.txt"});
}

// The umask narrows new files only: a replaced file keeps the bits it had, those the umask would take
// away included.
TEST_F(FileReplaceTest, AReplacedFileKeepsItsPermissionsWhateverTheUmask) {
    for (const mode_t mode : {mode_t{0664}, mode_t{0755}}) {
        const std::string target = dir.Write("illegal.txt", "earlier list\r\n");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        const mode_t previous = ::umask(077);
        const std::string failure = FailureOf(target, "42\r\n");
        ::umask(previous);
        EXPECT_EQ(failure, "(no failure)");
        EXPECT_EQ(ReadFileBytes(target), "42\r\n");
        EXPECT_EQ(ModeOf(target) & 07777, mode) << std::oct << mode;
    }
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"illegal.txt"});
}

TEST_F(FileReplaceTest, FollowsALinkAndKeepsIt) {
    const std::string real = dir.Write("real.txt", "old\r\n");
    const std::string link = dir.PathOf("link.txt");
    ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
    ReplaceFileWith(link, "new\r\n");
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(ReadFileBytes(real), "new\r\n");

    // A link that leads nowhere yet creates its target.
    const std::string dangling = dir.PathOf("dangling.txt");
    ASSERT_EQ(::symlink("later.txt", dangling.c_str()), 0);
    ReplaceFileWith(dangling, "1\r\n");
    EXPECT_EQ(ReadFileBytes(dir.PathOf("later.txt")), "1\r\n");
}

TEST_F(FileReplaceTest, WhatCannotBeCreatedFailsAndChangesNothing) {
    const std::string folderMissing = dir.PathOf("no such folder/illegal.txt");
    EXPECT_EQ(FailureOf(folderMissing, "1\r\n"), "Cannot create file " + folderMissing);
    EXPECT_EQ(FailureOf(dir.Path(), "1\r\n"), "Cannot create file " + dir.Path());
    // A name with NUL in it is refused, not cut short (the message shows it up to the NUL).
    EXPECT_EQ(FailureOf(std::string("a\0b", 3), "1"), "Cannot create file a");
    EXPECT_EQ(DetailOf(folderMissing, "1\r\n"), folderMissing + ": No such file or directory");
    EXPECT_EQ(DetailOf(dir.Path(), "1\r\n"), dir.Path() + ": Is a directory");
    EXPECT_EQ(DetailOf("", "1\r\n"), ": The name is empty");

    // A read-only file, as a user whom permissions bind.
    const std::string readOnly = dir.Write("readonly.txt", "kept\r\n");
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0777);
    const int outcome = testsupport::RunAsOtherUser([&] {
        return FailureOf(readOnly, "new\r\n") == "Cannot create file " + readOnly &&
                       DetailOf(readOnly, "new\r\n") == readOnly + ": Permission denied"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadFileBytes(readOnly), "kept\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"readonly.txt"});
}

TEST_F(FileReplaceTest, WritableFileInAClosedFolderIsWrittenInPlace) {
    const std::string target = dir.Write("shared.txt", "old\r\n");
    ::chmod(target.c_str(), 0666);
    ::chmod(dir.Path().c_str(), 0755);  // others may not add files here
    const int outcome = testsupport::RunAsOtherUser([&] {
        ReplaceFileWith(target, "new\r\n");
        return 0;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadFileBytes(target), "new\r\n");
}

TEST_F(FileReplaceTest, AFullDiskIsAStreamWriteErrorAndTheDeviceStays) {
    EXPECT_EQ(FailureOf("/dev/full", "5\r\n"), "Stream write error");
    EXPECT_EQ(DetailOf("/dev/full", "5\r\n"), "/dev/full: No space left on device");
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
}

TEST_F(FileReplaceTest, AWriteThatFailsHalfWayLeavesTheEarlierFile) {
    const std::string target = dir.Write("illegal.txt", "earlier list\r\n");
    const std::string text(64 * 1024, '7');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files may grow to 4 KiB only: the write stops part-way with EFBIG.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(FailureOf(target, text) == "Stream write error" &&
                        DetailOf(target, text) == target + ": File too large"
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(target), "earlier list\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"illegal.txt"});
}

TEST_F(FileReplaceTest, APipeIsWrittenInPlaceAndOneWithoutReaderFailsAtOnce) {
    const std::string pipe = dir.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(FailureOf(pipe, "5\r\n"), "Cannot create file " + pipe);

    std::string received;
    std::thread reader([&] { received = ReadFileBytes(pipe); });
    // The reader may not have opened the pipe yet: retry until it has.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (FailureOf(pipe, "5\r\n99\r\n") == "(no failure)") {
            break;
        }
        ::usleep(2000);
    }
    reader.join();
    EXPECT_EQ(received, "5\r\n99\r\n");
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
}

}  // namespace
}  // namespace phonecheck
