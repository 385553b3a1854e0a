// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How long a window program takes from its start to its window shown: forks and execs each program given,
// waits on the X server of $DISPLAY for the first top-level window that maps (a MapNotify on the root
// window for a window that is not override-redirect, so no tooltip or menu counts), notes the time since
// the fork, and kills the program; wait4 then gives the CPU time (user and system, all threads) it had
// used and its page faults, figures that the machine's other work moves less than the wall-clock time. The
// programs take turns, RUNS times each after one warm-up run each, each run a fresh process; then each
// program's times are printed in the order taken, with their median, range and the median's ratio to the
// first program's (the yardstick).
//   window_shown RUNS PROGRAM [PROGRAM...]      each PROGRAM a path, run without arguments
// Exits 1 when a program ends or shows nothing within 30 s. window_start.sh runs it on an X server of its
// own.
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kPatience{30};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The X connection, listening to the root window's children mapping and unmapping.
class RootWatch {
  public:
    RootWatch() : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection) != 0) {
            throw std::runtime_error("cannot open the X display named by DISPLAY");
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        XcbReply<xcb_generic_error_t> error(xcb_request_check(
            m_connection,
            xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask)));
        if (error) {
            throw std::runtime_error("cannot watch the root window");
        }
    }
    ~RootWatch() { xcb_disconnect(m_connection); }
    RootWatch(const RootWatch&) = delete;
    RootWatch& operator=(const RootWatch&) = delete;

    // Drops the events already queued (the windows of the program killed before).
    void Drain() {
        RoundTrip();
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
        }
    }

    // True once a top-level window that is not override-redirect has mapped; false when none has by
    // deadline or child has ended.
    bool WaitForMap(pid_t child, Clock::time_point deadline) {
        const int fd = xcb_get_file_descriptor(m_connection);
        while (Clock::now() < deadline) {
            while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                    if (map->event == m_root && map->override_redirect == 0) {
                        return true;
                    }
                }
            }
            if (xcb_connection_has_error(m_connection) != 0 || waitpid(child, nullptr, WNOHANG) == child) {
                return false;
            }
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval pause{0, 20000};
            select(fd + 1, &readable, nullptr, nullptr, &pause);
        }
        return false;
    }

  private:
    // Waits until the server has answered a request, so that every event it sent before is queued here.
    void RoundTrip() {
        XcbReply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

// One run: the wall-clock time from the fork to the first window mapped and the CPU time the program had
// used when it was killed right after (milliseconds), and the page faults it had taken by then.
struct Run {
    double wall;
    double cpu;
    double faults;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// Runs program once, a fresh process.
std::optional<Run> TimeToWindow(RootWatch& watch, const std::string& program) {
    watch.Drain();
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool shown = watch.WaitForMap(child, start + kPatience);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(child, SIGKILL);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    if (!shown) {
        return std::nullopt;
    }
    return Run{elapsed, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime),
               static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One figure of a program's runs (wall or CPU milliseconds, page faults): all of them in the order taken,
// then their median, range and the median's ratio to yardstick, the first program's median.
void PrintTimes(const char* what, const std::vector<double>& times, double yardstick) {
    std::printf("  %-6s:", what);
    for (const double value : times) {
        std::printf(" %.1f", value);
    }
    const auto [low, high] = std::minmax_element(times.begin(), times.end());
    std::printf("\n  %-6s median %.1f (min %.1f, max %.1f), %.2f x the first\n", what, Median(times), *low,
                *high, Median(times) / yardstick);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fputs("usage: window_shown RUNS PROGRAM [PROGRAM...]\n", stderr);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);
    try {
        RootWatch watch;
        std::vector<std::vector<double>> times(programs.size());
        std::vector<std::vector<double>> cpuTimes(programs.size());
        std::vector<std::vector<double>> faults(programs.size());
        for (int run = -1; run < runs; ++run) {  // run -1 warms the caches and is not counted
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const std::optional<Run> ms = TimeToWindow(watch, programs[p]);
                if (!ms) {
                    std::fprintf(stderr, "window_shown: %s showed no window within %lld s\n",
                                 programs[p].c_str(), static_cast<long long>(kPatience.count()));
                    return 1;
                }
                if (run >= 0) {
                    times[p].push_back(ms->wall);
                    cpuTimes[p].push_back(ms->cpu);
                    faults[p].push_back(ms->faults);
                }
            }
        }
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::printf("%s\n", programs[p].c_str());
            PrintTimes("wall", times[p], Median(times[0]));
            PrintTimes("CPU", cpuTimes[p], Median(cpuTimes[0]));
            PrintTimes("faults", faults[p], Median(faults[0]));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "window_shown: %s\n", failure.what());
        return 1;
    }
    return 0;
}
