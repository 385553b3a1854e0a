// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/fresh_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

// Measures a read by running a separate program and taking its two figures from a pipe.
// ReadInFreshProcess starts the child with its standard output sent into the pipe, reads until the
// child closes it, then collects the exit status and parses the text; TimeFreshReads feeds the
// figures to the benchmark. FreshReadText writes the format that this parsing expects, so the two
// must change together.
extern char** environ;

namespace phonecheck::bench {
namespace {

// Closes the descriptors it holds when it goes.
class Pipe {
  public:
    Pipe() {
        if (::pipe(m_ends.data()) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    // A copy would close the same two descriptors a second time.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int ReadEnd() const { return m_ends[0]; }
    int WriteEnd() const { return m_ends[1]; }
    void CloseRead() { Close(m_ends[0]); }
    void CloseWrite() { Close(m_ends[1]); }

  private:
    static void Close(int& fd) {
        if (fd >= 0) {
            ::close(fd);
            // Marks the end as closed, so the destructor skips an end already closed by hand.
            fd = -1;
        }
    }
    std::array<int, 2> m_ends{-1, -1};
};

}  // namespace

const char* ReadModeName(ReadKind kind) {
    switch (kind) {
        case ReadKind::RawStream:
            return "raw";
        case ReadKind::Loader:
            return "loader";
        case ReadKind::BareXmlPass:
            return "xml";
        case ReadKind::WorkbookFile:
            return "workbook";
    }
    return "";
}

FreshRead ReadInFreshProcess(ReadKind kind, const std::string& path) {
    Pipe output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output.ReadEnd());

    // argv takes pointers to writable characters, hence the local strings, which must live until
    // the spawn returns.
    std::string program = PHONECHECK_XLS_READ_ONCE;
    std::string mode = ReadModeName(kind);
    std::string file = path;
    std::vector<char*> argv{program.data(), mode.data(), file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    // While the parent holds a write end, read never reports the end of the data and the loop
    // below would not finish.
    output.CloseWrite();

    std::string text;
    std::array<char, 256> chunk{};
    ssize_t got = 0;
    // The pipe is emptied before the wait, so a child with much to print cannot block on a full
    // pipe while the parent waits for it.
    while ((got = ::read(output.ReadEnd(), chunk.data(), chunk.size())) > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    int status = 0;
    ::waitpid(child, &status, 0);

    FreshRead read;
    std::istringstream fields(text);
    // A child killed by a signal, a non-zero exit status and output without two numbers all count
    // as failure; the message carries whatever was printed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(fields >> read.cpuSeconds >> read.faults)) {
        throw std::runtime_error(program + " " + mode + " failed: " + text);
    }
    return read;
}

void TimeFreshReads(benchmark::State& state, ReadKind kind, const std::string& path) {
    double faults = 0;
    for (auto _ : state) {
        const FreshRead read = ReadInFreshProcess(kind, path);
        state.SetIterationTime(read.cpuSeconds);
        faults += read.faults;
    }
    // The sum over all iterations is divided by their number when reported.
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

std::string FreshReadText(const FreshRead& read) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f %.0f\n", read.cpuSeconds, read.faults);
    return text;
}

}  // namespace phonecheck::bench
