// Line splitting and reading text files.
#include "readers/text_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, GivesTheLines) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitTextLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "ab\r\ncd\r\n", {"ab", "cd"}},
                      SplitCase{"LfOnly", "ab\ncd\n", {"ab", "cd"}},
                      SplitCase{"CrOnly", "ab\rcd\r", {"ab", "cd"}},
                      SplitCase{"LfCrEndsALineThenAnEmptyOne", "ab\n\rcd", {"ab", "", "cd"}},
                      SplitCase{"TwoBreaksGiveAnEmptyLine", "ab\r\n\r\ncd", {"ab", "", "cd"}},
                      SplitCase{"LastLineWithoutBreak", "ab\ncd", {"ab", "cd"}},
                      SplitCase{"BreakAtTheEndAddsNoLine", "ab\r\n", {"ab"}},
                      SplitCase{"OnlyABreak", "\r\n", {""}},
                      SplitCase{"MixedBreaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      SplitCase{"NulEndsTheText", "ab\ncd\0ef\ngh"s, {"ab", "cd"}},
                      SplitCase{"NulAtTheStartGivesNoLines", "\0ab"s, {}},
                      SplitCase{"NulRightAfterABreak", "ab\n\0cd"s, {"ab"}},
                      SplitCase{"ByteOrderMarkStaysInTheFirstLine",
                                "\xEF\xBB\xBF"
                                "0042 2200",
                                {"\xEF\xBB\xBF"
                                 "0042 2200"}},
                      SplitCase{"HighBytesUnchanged", "\xFF\xFE\x80\r\n", {"\xFF\xFE\x80"}},
                      SplitCase{"Utf16EndsAtItsFirstZeroByte",
                                "0\0"
                                "0\0"s,
                                {"0"}}),
    testsupport::CaseName());

TEST(ReadTextLinesTest, ReadsTheFileByteForByte) {
    TempDir dir;
    const std::string path = dir.Write("cos.dat", "0042 2200\r\n\r\nline\rlast"s);
    EXPECT_EQ(ReadTextLines(path), (TextLines{"0042 2200", "", "line", "last"}));
}

TEST(ReadTextLinesTest, EmptyFileGivesNoLines) {
    TempDir dir;
    EXPECT_TRUE(ReadTextLines(dir.Write("empty.dat", "")).empty());
}

TEST(ReadTextLinesTest, ReadsAFileLargerThanOneReadChunk) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        bytes += std::to_string(i) + "\r\n";
    }
    const TextLines lines = ReadTextLines(dir.Write("big.txt", bytes));
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.front(), "0");
    EXPECT_EQ(lines.back(), "19999");
}

// The message names the file exactly as the caller passed it, whatever kind of failure it was.
void ExpectCannotOpen(const std::string& fileName) {
    try {
        ReadTextLines(fileName);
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

    const std::string fifo = dir.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectCannotOpen(fifo);  // and nothing waits for a writer
}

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
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.Write("secret.txt", "0042 2200\n");
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    const std::string expected = "Cannot open file " + path;
    const int outcome = testsupport::RunAsOtherUser([&] {
        try {
            ReadTextLines(path);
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

TEST(ReadTextLinesTest, RefusesAFileBeyondTheLimitWithoutReadingIt) {
    testsupport::TempDir dir;
    const std::string atLimit = dir.PathOf("at_limit.txt");
    const std::string beyond = dir.PathOf("beyond.txt");
    // Sparse files: nothing is written to the disk.
    for (const auto& [name, size] :
         {std::pair{atLimit, kMaxTextFileBytes}, std::pair{beyond, kMaxTextFileBytes + 1}}) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
    }
    EXPECT_TRUE(ReadTextLines(atLimit).empty());  // read whole: all NULs, and the first ends the text
    try {
        ReadTextLines(beyond);
        ADD_FAILURE() << "read a file beyond the limit";
    } catch (const FileTooLargeError& error) {
        EXPECT_EQ(std::string(error.what()), "File too large: " + beyond + " (the limit is 16 MB)");
    }
}

TEST(ReadWholeFileTest, StopsAtTheLimitItIsGiven) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("six.txt", "123456");
    EXPECT_EQ(ReadWholeFile(file, 6), "123456");
    EXPECT_THROW(ReadWholeFile(file, 5), FileTooLargeError);
    EXPECT_EQ(SizeText(std::uint64_t{1} << 30), "1 GB");
    EXPECT_EQ(SizeText(1536), "1536 bytes");
}

}  // namespace
}  // namespace phonecheck
