// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Pipes and standard input as inputs: refused by default (the window), read like files once accepted
// (the command line), within the same size limits; devices refused either way.
#include "common/stream_inputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "common/errors.h"
#include "common/file_identity.h"
#include "common/whole_file.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

// Streams accepted for the life of the object, refused again after it.
struct StreamsAccepted {
    StreamsAccepted() { SetStreamInputs(StreamInputs::Accepted); }
    ~StreamsAccepted() { SetStreamInputs(StreamInputs::Refused); }
};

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

std::string OpenFailureDetail(const std::string& name) {
    try {
        ReadWholeFile(name);
    } catch (const FileOpenError& failure) {
        return failure.Detail();
    }
    return "read";
}

TEST(StreamInputsTest, RefusedUntilAccepted) {
    FilledPipe pipe("0815 2200\n");
    EXPECT_EQ(OpenFailureDetail(pipe.Name()), pipe.Name() + ": Not a regular file (a device or a pipe)");
    EXPECT_FALSE(NamesStandardInput("-"));
    EXPECT_EQ(OpenFailureDetail("/dev/null"), "/dev/null: Not a regular file (a device or a pipe)");

    const StreamsAccepted accepted;
    EXPECT_TRUE(NamesStandardInput("-"));
    EXPECT_FALSE(NamesStandardInput("./-"));
    EXPECT_EQ(ReadWholeFile(pipe.Name()), "0815 2200\n");
    EXPECT_EQ(OpenFailureDetail("/dev/null"), "/dev/null: A device, not a file or a pipe");
}

TEST(StreamInputsTest, APipeIsReadWholeWithinTheLimit) {
    const StreamsAccepted accepted;
    // Larger than a pipe holds at once, so that the copy takes many reads; a byte past every limit.
    std::string text;
    for (int line = 0; text.size() < 300 * 1024; ++line) {
        text += std::to_string(line) + " 2200\r\n";
    }
    {
        FilledPipe pipe(text);
        const OpenedFile opened = OpenInputFile(pipe.Name(), text.size());
        EXPECT_EQ(opened.size, text.size());
        EXPECT_EQ(ReadOpenedFile(opened, pipe.Name(), text.size()), text);
    }
    {
        // Refused as it is opened, as a file's size is: a reader that takes its pieces at offsets (a
        // workbook) never reads the whole.
        FilledPipe pipe(text);
        EXPECT_THROW(OpenInputFile(pipe.Name(), text.size() - 1), FileTooLargeError);
    }
    {
        FilledPipe empty("");
        EXPECT_EQ(OpenInputFile(empty.Name()).size, 0u);
    }
}

TEST(StreamInputsTest, DashReadsStandardInputAPipeOrAFile) {
    const StreamsAccepted accepted;
    {
        FilledPipe pipe("from a pipe\n");
        const StandardInputFrom input(pipe.ReadingEnd());
        EXPECT_EQ(ReadWholeFile("-"), "from a pipe\n");
    }
    testsupport::TempDir dir;
    const std::string file = dir.Write("Cos.dat", "from a file\n");
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    {
        const StandardInputFrom input(descriptor);
        EXPECT_EQ(ReadWholeFile("-"), "from a file\n");
        EXPECT_THROW(ReadWholeFile("-", 5), FileTooLargeError);
        // The output that must not overwrite an input knows "-" as the file it reads.
        EXPECT_EQ(IdentityOf("-"), IdentityOf(file));
    }
    ::close(descriptor);
    const int terminalLike = ::open("/dev/null", O_RDONLY);
    {
        const StandardInputFrom input(terminalLike);
        EXPECT_EQ(OpenFailureDetail("-"), "-: A device, not a file or a pipe");
    }
    ::close(terminalLike);
}

// A named pipe whose writer comes after the reader opened it: read once the writer has written, not
// taken as empty.
TEST(StreamInputsTest, ANamedPipeWaitsForItsWriter) {
    const StreamsAccepted accepted;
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
    EXPECT_EQ(ReadWholeFile(fifo), "late\n");
    writer.join();
}

}  // namespace
}  // namespace phonecheck
