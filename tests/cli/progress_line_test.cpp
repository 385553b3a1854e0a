// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The progress line: shown on a terminal (a pseudo-terminal here) after its delay and cleared at the end;
// never on anything else, and never when the work ends before the delay.
#include "cli/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace phonecheck::cli {
namespace {

using namespace std::chrono_literals;

// What descriptor gives within duration (a progress line may go on writing, so no quiet is awaited).
std::string ReadFor(int descriptor, std::chrono::milliseconds duration) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + duration;
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        pollfd wait{descriptor, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        if (::poll(&wait, 1, static_cast<int>(left.count()) + 1) != 1 || (wait.revents & POLLIN) == 0) {
            continue;
        }
        char buffer[256];
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

class PseudoTerminal {
  public:
    PseudoTerminal() {
        termios raw{};
        ::cfmakeraw(&raw);  // bytes pass as written, no line discipline in between
        if (::openpty(&m_master, &m_slave, nullptr, &raw, nullptr) != 0) {
            m_master = m_slave = -1;
        }
    }
    ~PseudoTerminal() {
        ::close(m_master);
        ::close(m_slave);
    }
    int Master() const { return m_master; }
    int Slave() const { return m_slave; }

  private:
    int m_master = -1;
    int m_slave = -1;
};

TEST(ProgressLineTest, OnATerminalRewrittenInPlaceAndClearedAtTheEnd) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.Master(), 0) << "no pseudo-terminal";
    std::atomic<int> row{0};
    std::string shown;
    {
        const ProgressLine line(terminal.Slave(), 0ms, 20ms, [&] { return "row " + std::to_string(++row); });
        shown = ReadFor(terminal.Master(), 150ms);
        ASSERT_GE(row.load(), 2) << "the line was not rewritten";
    }
    shown += ReadFor(terminal.Master(), 100ms);
    EXPECT_EQ(shown.rfind("\rrow 1\x1b[K\rrow 2\x1b[K", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;  // cleared: nothing of it stays on the terminal
    EXPECT_EQ(shown.find('\n'), std::string::npos) << "a progress line never scrolls the terminal";
}

TEST(ProgressLineTest, QuickWorkShowsNothing) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.Master(), 0) << "no pseudo-terminal";
    bool asked = false;
    {
        const ProgressLine line(terminal.Slave(), 10s, 10ms, [&] {
            asked = true;
            return std::string("row");
        });
    }
    EXPECT_EQ(ReadFor(terminal.Master(), 100ms), "");
    EXPECT_FALSE(asked);
}

TEST(ProgressLineTest, NothingOnAPipe) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    bool asked = false;
    {
        const ProgressLine line(pipeEnds[1], 0ms, 10ms, [&] {
            asked = true;
            return std::string("row");
        });
        std::this_thread::sleep_for(50ms);
    }
    ::close(pipeEnds[1]);
    EXPECT_EQ(ReadFor(pipeEnds[0], 100ms), "");
    EXPECT_FALSE(asked);
    ::close(pipeEnds[0]);
}

}  // namespace
}  // namespace phonecheck::cli
