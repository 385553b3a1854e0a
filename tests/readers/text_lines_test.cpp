// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Line splitting and reading text files.
#include "readers/text_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "common/errors.h"
#include "common/whole_file.h"
#include "tests/support/case_name.h"
#include "tests/support/run_as_other_user.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::TempDir;
using namespace std::string_literals;

struct SplitCase {
    const char* name;
    std::string bytes;
    TextLines lines;
    std::optional<NulByteStop> nulStop = {};
    // GoogleTest finds this friend by argument-dependent lookup when it prints a parameter, so the
    // name and signature have to stay as they are. Without it a failing case would be shown as a
    // dump of the struct's raw bytes.
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitTextFileTest : public ::testing::TestWithParam<SplitCase> {};

// Both results are compared for each row, so a row without a nulStop also demands that none is
// reported.
TEST_P(SplitTextFileTest, GivesTheLines) {
    const SplitCase& c = GetParam();
    const TextFileLines file = SplitTextFile(c.bytes);
    EXPECT_EQ(file.lines, c.lines);
    EXPECT_EQ(file.nulStop, c.nulStop);
}

// A CR directly followed by LF is one break; a CR or LF standing otherwise is a break by itself.
// So "ab\n\rcd" holds two breaks with an empty line between them, while the CR LF in "ab\r\n" ends
// just one line. A break ends a line and does not begin another: text after the last break is
// still a line, but a break at the very end adds none, and "\r\n" alone gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitTextFileTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "ab\r\ncd\r\n", {"ab", "cd"}},
                      SplitCase{"LfOnly", "ab\ncd\n", {"ab", "cd"}},
                      SplitCase{"CrOnly", "ab\rcd\r", {"ab", "cd"}},
                      SplitCase{"LfCrEndsALineThenAnEmptyOne", "ab\n\rcd", {"ab", "", "cd"}},
                      SplitCase{"TwoBreaksGiveAnEmptyLine", "ab\r\n\r\ncd", {"ab", "", "cd"}},
                      SplitCase{"LastLineWithoutBreak", "ab\ncd", {"ab", "cd"}},
                      SplitCase{"BreakAtTheEndAddsNoLine", "ab\r\n", {"ab"}},
                      SplitCase{"OnlyABreak", "\r\n", {""}},
                      SplitCase{"MixedBreaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      SplitCase{"HighBytesUnchanged", "\x80\xFF\xFE\r\n", {"\x80\xFF\xFE"}}),
    testsupport::CaseName());

// The first NUL ends the text; where it stands and what it leaves unread are told.
INSTANTIATE_TEST_SUITE_P(
    Nul, SplitTextFileTest,
    ::testing::Values(
        SplitCase{"EndsTheTextMidLine", "ab\ncd\0ef\ngh"s, {"ab", "cd"}, NulByteStop{2, 5}},
        SplitCase{"AtTheStartGivesNoLines", "\0ab"s, {}, NulByteStop{1, 2}},
        SplitCase{"RightAfterABreakStandsOnTheNextLine", "ab\n\0cd"s, {"ab"}, NulByteStop{2, 2}},
        SplitCase{"AfterLfCrStandsOnTheLineAfterTheEmptyOne", "ab\n\r\0cd"s, {"ab", ""}, NulByteStop{3, 2}},
        SplitCase{"Utf16WithoutAMarkEndsAtItsFirstZeroByte",
                  "0\0"
                  "0\0"s,
                  {"0"},
                  NulByteStop{1, 2}},
        SplitCase{"PaddingOfNulsLosesNothing", "ab\r\n\0\0\0"s, {"ab"}},
        SplitCase{"LastByte", "ab\0"s, {"ab"}},
        SplitCase{"OneByteAfterIt", "ab\r\ncd\0x"s, {"ab", "cd"}, NulByteStop{2, 1}}),
    testsupport::CaseName());

// A byte-order mark says how the file was saved: UTF-8's is dropped, UTF-16 is read one character to a
// byte, anything but ASCII becoming '?'.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMark, SplitTextFileTest,
    ::testing::Values(SplitCase{"Utf8MarkIsNoPartOfTheFirstLine",
                                "\xEF\xBB\xBF"
                                "0042 2200\r\n",
                                {"0042 2200"}},
                      SplitCase{"Utf8MarkOnlyAtTheStart", "a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}},
                      SplitCase{"Utf8MarkThenNul", "\xEF\xBB\xBF\0x"s, {}, NulByteStop{1, 1}},
                      SplitCase{"Utf16LittleEndian",
                                "\xFF\xFE"
                                "a\0b\0\r\0\n\0c\0"s,
                                {"ab", "c"}},
                      SplitCase{"Utf16BigEndian",
                                "\xFE\xFF\0a\0b\0\n\0"
                                "c"s,
                                {"ab", "c"}},
                      SplitCase{"Utf16NonAsciiIsOneCharacterThatIsNoDigit",
                                "\xFF\xFE\xE4\0"
                                "1\0\x3D\xD8\x00\xDE"
                                "2\0"s,
                                {"?1?2"}},
                      // The edges: U+007F is ASCII, U+0080 is not; D800 DC00 and DBFF DFFF are pairs.
                      SplitCase{"Utf16EdgeOfAscii",
                                "\xFF\xFE\x7F\0\x80\0"
                                "1\0"s,
                                {"\x7F?1"}},
                      SplitCase{"Utf16SurrogatePairAtTheLowEdge", "\xFF\xFE\x00\xD8\x00\xDC"s, {"?"}},
                      SplitCase{"Utf16SurrogatePairAtTheHighEdge",
                                "\xFF\xFE\xFF\xDB\xFF\xDF"
                                "1\0"s,
                                {"?1"}},
                      SplitCase{"Utf16NulFollowedByOneByte",
                                "\xFF\xFE"
                                "a\0\0\0"
                                "x"s,
                                {"a"},
                                NulByteStop{1, 1}},
                      SplitCase{"Utf16LoneSurrogateAndOddLastByte",
                                "\xFF\xFE\x00\xD8"
                                "a\0"
                                "b"s,
                                {"?a?"}},
                      SplitCase{"Utf16NulCountsTheFilesBytesAfterIt",
                                "\xFF\xFE"
                                "a\0\n\0\0\0"
                                "b\0"s,
                                {"a"},
                                NulByteStop{2, 2}},
                      SplitCase{"Utf16MarkAlone", "\xFF\xFE", {}}),
    testsupport::CaseName());

// The first CR LF ends "0042 2200", the second ends an empty line, the lone CR ends "line", and
// "last" ends with the file: four lines.
TEST(ReadTextLinesTest, ReadsTheFileByteForByte) {
    TempDir dir;
    const std::string path = dir.Write("cos.dat", "0042 2200\r\n\r\nline\rlast"s);
    EXPECT_EQ(ReadTextLines(path, StreamInputs::Refused), (TextLines{"0042 2200", "", "line", "last"}));
}

TEST(ReadTextLinesTest, EmptyFileGivesNoLines) {
    TempDir dir;
    EXPECT_TRUE(ReadTextLines(dir.Write("empty.dat", ""), StreamInputs::Refused).empty());
}

TEST(ReadTextLinesTest, ReadsAFileLargerThanOneReadChunk) {
    TempDir dir;
    std::string bytes;
    // The loop builds 128,890 bytes: 88,890 digits and 20,000 breaks of two bytes. A line lost or
    // repeated between two reads, or a CR LF split over two reads and counted as two breaks, would
    // change the number of lines.
    for (int i = 0; i < 20000; ++i) {
        bytes += std::to_string(i) + "\r\n";
    }
    const TextLines lines = ReadTextLines(dir.Write("big.txt", bytes), StreamInputs::Refused);
    // This has to be an ASSERT: front() and back() on an empty list would be undefined behaviour.
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.front(), "0");
    EXPECT_EQ(lines.back(), "19999");
}

// The message names the file exactly as the caller passed it, whatever kind of failure it was.
void ExpectCannotOpen(const std::string& fileName) {
    // Only a FileOpenError is caught. An exception of another type leaves the helper and fails the
    // calling test, and a read that succeeds is reported by ADD_FAILURE, which does not end the
    // test, so the names after it are still tried.
    try {
        ReadTextLines(fileName, StreamInputs::Refused);
        ADD_FAILURE() << "no failure for " << fileName;
    } catch (const FileOpenError& e) {
        EXPECT_STREQ(e.what(), ("Cannot open file " + fileName).c_str());
    }
}

TEST(ReadTextLinesTest, CannotOpenMissingFileFolderOrSpecialFile) {
    TempDir dir;
    ExpectCannotOpen(dir.PathOf("missing.dat"));
    ExpectCannotOpen(dir.Path() + "//./missing.dat");  // the name is not tidied up in the message
    ExpectCannotOpen(dir.Path());                      // a folder
    ExpectCannotOpen("");
    ExpectCannotOpen("/dev/null");  // a device: only plain files are read

    // A plain blocking open of a FIFO for reading waits until some process opens it for writing,
    // and nobody does so here. A reader that opened the name this way before checking its kind
    // would hang the test instead of failing it.
    const std::string fifo = dir.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectCannotOpen(fifo);  // and nothing waits for a writer
}

// The file "a" exists and is readable, so a reader that handed the name on as a C string would
// stop at the NUL, open "a" and give its line. The s suffix matters: as a plain literal, "\0.dat"
// would append nothing and the name would be that of the real file.
TEST(ReadTextLinesTest, NameWithNulIsNotCutShort) {
    TempDir dir;
    const std::string real = dir.Write("a", "0042 2200\n");
    ExpectCannotOpen(real + "\0.dat"s);
}

TEST(ReadTextLinesTest, CannotOpenFileThatVanished) {
    TempDir dir;
    const std::string path = dir.Write("gone.txt", "0042 2200\n");
    std::filesystem::remove(path);
    ExpectCannotOpen(path);
}

TEST(ReadTextLinesTest, CannotOpenUnreadableFile) {
    TempDir dir;
    // Another user needs search permission on the folder to reach the file at all. With 0755 here,
    // the refusal comes from the file's own mode 0000 and not from the folder.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.Write("secret.txt", "0042 2200\n");
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    const std::string expected = "Cannot open file " + path;
    // Mode 0000 does not keep root from reading, so the read goes through RunAsOtherUser. The
    // number tells how it went: 0 is the expected message, 1 means the file was read, 2 means a
    // FileOpenError with another message.
    const int outcome = testsupport::RunAsOtherUser([&] {
        try {
            ReadTextLines(path, StreamInputs::Refused);
            return 1;
        } catch (const FileOpenError& e) {
            return e.what() == expected ? 0 : 2;
        }
    });
    EXPECT_EQ(outcome, 0);
}

}  // namespace
}  // namespace phonecheck

namespace phonecheck {
namespace {

// The limit itself is still allowed and one byte more is refused, so the pair of files pins the
// comparison to the exact byte.
TEST(ReadTextLinesTest, RefusesAFileBeyondTheLimitWithoutReadingIt) {
    testsupport::TempDir dir;
    const std::string atLimit = dir.PathOf("at_limit.txt");
    const std::string beyond = dir.PathOf("beyond.txt");
    // Sparse files: nothing is written to the disk.
    for (const auto& [name, size] :
         {std::pair{atLimit, kMaxTextFileBytes}, std::pair{beyond, kMaxTextFileBytes + 1}}) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Extending an empty file with ftruncate sets its size without writing data, and the gap
        // reads back as zero bytes.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
    }
    EXPECT_TRUE(ReadTextLines(atLimit, StreamInputs::Refused)
                    .empty());  // read whole: all NULs, and the first ends the text
    try {
        ReadTextLines(beyond, StreamInputs::Refused);
        ADD_FAILURE() << "read a file beyond the limit";
    } catch (const FileTooLargeError& error) {
        EXPECT_EQ(std::string(error.what()), "File too large: " + beyond + " (the limit is 16 MB)");
    }
}

// The limit is inclusive: the six bytes come back whole under a limit of 6, and a limit of 5
// throws instead of returning the first five.
TEST(ReadWholeFileTest, StopsAtTheLimitItIsGiven) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("six.txt", "123456");
    EXPECT_EQ(ReadWholeFile(file, StreamInputs::Refused, 6), "123456");
    EXPECT_THROW(ReadWholeFile(file, StreamInputs::Refused, 5), FileTooLargeError);
    // SizeText uses a unit where the size is a whole number of it: 2 to the power of 30 is exactly
    // 1 GB, while 1536 is one and a half times 1024 and stays in bytes.
    EXPECT_EQ(SizeText(std::uint64_t{1} << 30), "1 GB");
    EXPECT_EQ(SizeText(1536), "1536 bytes");
}

}  // namespace
}  // namespace phonecheck
