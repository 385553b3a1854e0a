// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/progress_line.h"

#include "common/platform.h"

namespace phonecheck::cli {
namespace {

// Shows a status line on a terminal from a thread of its own. The constructor starts that thread
// only when the descriptor is a terminal; the thread waits out the delay, then rewrites the line
// every interval until the destructor sets m_stopping under the mutex, wakes it and joins it.
constexpr const char* kClearToLineEnd = "\x1b[K";

}  // namespace

ProgressLine::ProgressLine(int descriptor, std::chrono::milliseconds delay,
                           std::chrono::milliseconds interval, std::function<std::string()> describe)
    : m_descriptor(descriptor), m_delay(delay), m_interval(interval), m_describe(std::move(describe)) {
    if (IsTerminal(m_descriptor)) {
        m_thread = std::thread([this] { ShowUntilStopped(); });
    }
}

ProgressLine::~ProgressLine() {
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopRequested.notify_one();
    m_thread.join();
    // Read without the lock: the join has ended the one thread that sets m_shown.
    if (m_shown) {
        Write(std::string("\r") + kClearToLineEnd);
    }
}

void ProgressLine::ShowUntilStopped() {
    std::unique_lock lock(m_mutex);
    if (m_stopRequested.wait_for(lock, m_delay, [this] { return m_stopping; })) {
        return;
    }
    do {
        // Clearing to the line's end removes the tail a longer earlier text would leave.
        Write("\r" + m_describe() + kClearToLineEnd);
        m_shown = true;
    } while (!m_stopRequested.wait_for(lock, m_interval, [this] { return m_stopping; }));
}

void ProgressLine::Write(const std::string& text) const {
    // A progress line is a courtesy: a terminal that cannot take it loses nothing but the line.
    WriteAll(m_descriptor, text);
}

}  // namespace phonecheck::cli
