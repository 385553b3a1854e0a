// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A file's fingerprint: the SHA-256 against the published test vectors, a file hashed in many pieces,
// size and modification time as the file system keeps them, and a name that cannot be read giving its
// names alone, at once and without a failure.
#include "common/file_fingerprint.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/run_as_other_user.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::TempDir;

// FIPS 180-2, appendix B: one block, two blocks (448 bits), and the empty message.
TEST(Sha256Test, GivesThePublishedDigests) {
    const struct {
        std::string message;
        std::string digest;
    } vectors[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    };
    for (const auto& vector : vectors) {
        EXPECT_EQ(Sha256Hex(vector.message), vector.digest) << '"' << vector.message << '"';
    }
}

// Sets the modification time of path to seconds and nanoseconds after the epoch.
void SetModified(const std::string& path, std::int64_t seconds, long nanoseconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// FIPS 180-2's third vector, a million times "a": many of the pieces a file is read in.
TEST(FileFingerprintTest, HashesAFileLargerThanOnePiece) {
    const TempDir dir;
    const std::string path = dir.Write("Tab.txt", std::string(1'000'000, 'a'));
    SetModified(path, 1'778'544'000, 123'456'789);
    const FileFingerprint fingerprint = FingerprintOf(path);
    EXPECT_EQ(fingerprint.givenPath, path);
    EXPECT_EQ(fingerprint.absolutePath, path);
    EXPECT_EQ(fingerprint.size, 1'000'000u);
    EXPECT_EQ(fingerprint.modifiedNs, 1'778'544'000'123'456'789);
    EXPECT_EQ(fingerprint.sha256, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(FileFingerprintTest, AnEmptyFileAndARelativeName) {
    const TempDir dir;
    dir.Write("Cos.dat", "");
    SetModified(dir.PathOf("Cos.dat"), -1, 500'000'000);  // half a second before 1970
    char earlier[4096];
    ASSERT_NE(::getcwd(earlier, sizeof earlier), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    const FileFingerprint fingerprint = FingerprintOf("Cos.dat");
    ASSERT_EQ(::chdir(earlier), 0);
    EXPECT_EQ(fingerprint.givenPath, "Cos.dat");
    EXPECT_EQ(fingerprint.absolutePath, dir.PathOf("Cos.dat"));
    EXPECT_EQ(fingerprint.size, 0u);
    EXPECT_EQ(fingerprint.modifiedNs, -500'000'000);
    EXPECT_EQ(fingerprint.sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Only the names are known of what cannot be read as a file; a pipe without a writer is not waited on.
TEST(FileFingerprintTest, WhatCannotBeReadGivesTheNamesAlone) {
    const TempDir dir;
    const std::string pipe = dir.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& name : {dir.PathOf("missing.txt"), dir.Path(), pipe, std::string("/dev/null")}) {
        const FileFingerprint fingerprint = FingerprintOf(name);
        EXPECT_EQ(fingerprint.givenPath, name);
        EXPECT_EQ(fingerprint.absolutePath, name);
        EXPECT_FALSE(fingerprint.size) << name;
        EXPECT_FALSE(fingerprint.modifiedNs) << name;
        EXPECT_FALSE(fingerprint.sha256) << name;
    }
    const FileFingerprint empty = FingerprintOf("");
    EXPECT_EQ(empty.absolutePath, "");
    EXPECT_FALSE(empty.sha256);
}

// A pipe is never opened: its writer, waiting for the check to read, must not be let go by the
// fingerprint, which may be taken while the check begins.
TEST(FileFingerprintTest, APipeIsNotOpened) {
    const TempDir dir;
    const std::string pipe = dir.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> writerOpened{false};
    std::thread writer([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
        writerOpened = true;
        if (fd >= 0) {
            ::close(fd);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writer waits in its open
    EXPECT_FALSE(FingerprintOf(pipe).size);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(writerOpened) << "the fingerprint opened the pipe";
    // Lets a writer still waiting go; one that was let go has left, and then nothing is waited for.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    writer.join();
    if (reader >= 0) {
        ::close(reader);
    }
}

// A file the user may not read, as a user whom permissions bind (the tests may run as root).
TEST(FileFingerprintTest, AFileWithoutReadPermissionGivesTheNamesAlone) {
    const TempDir dir;
    const std::string path = dir.Write("Directory.xls", "secret");
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const int outcome = testsupport::RunAsOtherUser([&] {
        const FileFingerprint fingerprint = FingerprintOf(path);
        return fingerprint.absolutePath == path && !fingerprint.size && !fingerprint.sha256 ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
}

}  // namespace
}  // namespace phonecheck
