// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Pipes and standard input as inputs: refused where the options refuse them (the window), read like files
// where they accept them (the command line), within the same size limits; devices refused either way.
#include "common/stream_inputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "common/errors.h"
#include "common/file_identity.h"
#include "common/whole_file.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

constexpr StreamInputs kAccepted = StreamInputs::Accepted;
constexpr StreamInputs kRefused = StreamInputs::Refused;

// A pipe whose writing end a thread fills with text and closes; Name() opens its reading end.
class FilledPipe {
  public:
    explicit FilledPipe(std::string text) {
        EXPECT_EQ(::pipe(m_ends), 0);
        m_writer = std::thread([this, text = std::move(text)] {
            std::size_t written = 0;
            while (written < text.size()) {
                const ssize_t done = ::write(m_ends[1], text.data() + written, text.size() - written);
                if (done <= 0) {
                    break;  // the reader stopped early and closed its end
                }
                written += static_cast<std::size_t>(done);
            }
            ::close(m_ends[1]);
        });
    }
    ~FilledPipe() {
        ::close(m_ends[0]);
        m_writer.join();
    }
    std::string Name() const { return "/proc/self/fd/" + std::to_string(m_ends[0]); }
    int ReadingEnd() const { return m_ends[0]; }

  private:
    int m_ends[2] = {-1, -1};
    std::thread m_writer;
};

// Standard input taken from descriptor for the life of the object.
class StandardInputFrom {
  public:
    explicit StandardInputFrom(int descriptor) : m_saved(::dup(STDIN_FILENO)) {
        ::dup2(descriptor, STDIN_FILENO);
    }
    ~StandardInputFrom() {
        ::dup2(m_saved, STDIN_FILENO);
        ::close(m_saved);
    }

  private:
    int m_saved;
};

std::string OpenFailureDetail(const std::string& name, StreamInputs streams) {
    try {
        ReadWholeFile(name, streams);
    } catch (const FileOpenError& failure) {
        return failure.Detail();
    }
    return "read";
}

TEST(StreamInputsTest, RefusedUnlessAccepted) {
    FilledPipe pipe("0815 2200\n");
    EXPECT_EQ(OpenFailureDetail(pipe.Name(), kRefused),
              pipe.Name() + ": Not a regular file (a device or a pipe)");
    EXPECT_FALSE(NamesStandardInput("-", kRefused));
    EXPECT_EQ(OpenFailureDetail("/dev/null", kRefused), "/dev/null: Not a regular file (a device or a pipe)");

    EXPECT_TRUE(NamesStandardInput("-", kAccepted));
    EXPECT_FALSE(NamesStandardInput("./-", kAccepted));
    EXPECT_EQ(ReadWholeFile(pipe.Name(), kAccepted), "0815 2200\n");
    EXPECT_EQ(OpenFailureDetail("/dev/null", kAccepted), "/dev/null: A device, not a file or a pipe");
}

// Two readings side by side, one refusing streams and one accepting them, each as its options say.
TEST(StreamInputsTest, EachOpeningKeepsItsOwnOptions) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("Cos.dat", "a file named by its name\n");
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    const StandardInputFrom input(descriptor);
    dir.Write("-", "a file named -\n");
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string refused = ReadWholeFile("-", kRefused);
    const std::string accepted = ReadWholeFile("-", kAccepted);
    std::filesystem::current_path(cwd);
    ::close(descriptor);
    EXPECT_EQ(refused, "a file named -\n");
    EXPECT_EQ(accepted, "a file named by its name\n");
}

TEST(StreamInputsTest, APipeIsReadWholeWithinTheLimit) {
    // Larger than a pipe holds at once, so that the copy takes many reads; a byte past every limit.
    std::string text;
    for (int line = 0; text.size() < 300 * 1024; ++line) {
        text += std::to_string(line) + " 2200\r\n";
    }
    {
        FilledPipe pipe(text);
        const OpenedFile opened = OpenInputFile(pipe.Name(), kAccepted, text.size());
        EXPECT_EQ(opened.size, text.size());
        EXPECT_EQ(ReadOpenedFile(opened, pipe.Name(), text.size()), text);
    }
    {
        // Refused as it is opened, as a file's size is: a reader that takes its pieces at offsets (a
        // workbook) never reads the whole.
        FilledPipe pipe(text);
        EXPECT_THROW(OpenInputFile(pipe.Name(), kAccepted, text.size() - 1), FileTooLargeError);
    }
    {
        FilledPipe empty("");
        EXPECT_EQ(OpenInputFile(empty.Name(), kAccepted).size, 0u);
    }
}

TEST(StreamInputsTest, DashReadsStandardInputAPipeOrAFile) {
    {
        FilledPipe pipe("from a pipe\n");
        const StandardInputFrom input(pipe.ReadingEnd());
        EXPECT_EQ(ReadWholeFile("-", kAccepted), "from a pipe\n");
    }
    testsupport::TempDir dir;
    const std::string file = dir.Write("Cos.dat", "from a file\n");
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    {
        const StandardInputFrom input(descriptor);
        EXPECT_EQ(ReadWholeFile("-", kAccepted), "from a file\n");
        EXPECT_THROW(ReadWholeFile("-", kAccepted, 5), FileTooLargeError);
        // The output that must not overwrite an input knows "-" as the file it reads.
        EXPECT_EQ(IdentityOf("-", kAccepted), IdentityOf(file, kRefused));
    }
    ::close(descriptor);
    const int terminalLike = ::open("/dev/null", O_RDONLY);
    {
        const StandardInputFrom input(terminalLike);
        EXPECT_EQ(OpenFailureDetail("-", kAccepted), "-: A device, not a file or a pipe");
    }
    ::close(terminalLike);
}

// A named pipe whose writer comes after the reader opened it: read once the writer has written, not
// taken as empty.
TEST(StreamInputsTest, ANamedPipeWaitsForItsWriter) {
    testsupport::TempDir dir;
    const std::string fifo = dir.PathOf("Tab.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Opened without waiting for a reader, so that a reader that has already given up leaves no
        // writer hanging: tried again for a while while nobody reads.
        int descriptor = -1;
        for (int attempt = 0; descriptor < 0 && attempt < 500; ++attempt) {
            descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (descriptor < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        if (descriptor >= 0) {
            EXPECT_EQ(::write(descriptor, "late\n", 5), 5);
            ::close(descriptor);
        }
    });
    EXPECT_EQ(ReadWholeFile(fifo, kAccepted), "late\n");
    writer.join();
}

}  // namespace
}  // namespace phonecheck
