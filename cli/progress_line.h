// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A progress line on a terminal while long work goes on: after a delay (so quick work shows nothing) a
// line that is rewritten in place every interval, and cleared when the work is done. phonecheck-cli
// shows one on standard error while the Directory is read, and only when standard error is a terminal:
// a script that collects standard error never sees it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace phonecheck::cli {

class ProgressLine {
  public:
    // Shows describe()'s text on descriptor (not owned; it must stay open) first after delay, then every
    // interval, from a thread of its own, when descriptor is a terminal; does nothing otherwise.
    ProgressLine(int descriptor, std::chrono::milliseconds delay, std::chrono::milliseconds interval,
                 std::function<std::string()> describe);
    // Stops, and clears the line when it was shown.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

  private:
    void ShowUntilStopped();
    void Write(const std::string& text) const;

    int m_descriptor;
    std::chrono::milliseconds m_delay;
    std::chrono::milliseconds m_interval;
    std::function<std::string()> m_describe;
    std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    bool m_stopping = false;
    bool m_shown = false;
    std::thread m_thread;
};

}  // namespace phonecheck::cli
