// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/history/history_test_support.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "history/check_series.h"
#include "history/history_error.h"
#include "history/history_queries.h"
#include "tests/support/run_as_other_user.h"

namespace phonecheck {

// Builds checks for the history's tests, reads a file past the history layer, and turns failures
// into text that a test can compare. TextFromChild passes the child's result through a pipe and
// drops it unless the child ended with 0. SeriesDifference replays a whole history oldest first,
// remembers the last check of each exchange, and has DifferenceOf compare what the file holds with
// what ContinueSeries gives.
void PrintTo(const EntryKey& key, std::ostream* out) {
    *out << key.number << " under code " << key.code;
}

void PrintTo(const EntrySeries& series, std::ostream* out) {
    *out << "{firstSeen " << series.firstSeen << ", " << series.checks << " checks"
         << (series.isNew ? ", new}" : "}");
}

}  // namespace phonecheck

namespace phonecheck::testsupport {

CheckToRecord CheckOf(const std::string& exchange, std::int64_t checkedAt,
                      const std::vector<EntryKey>& keys) {
    CheckToRecord check{checkedAt, exchange, "phonecheck-cli", "0.1.0", {}, {}, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        check.entries.push_back({keys[i].number, keys[i].code, i + 1, 2, "U"});
    }
    return check;
}

RawDatabase::RawDatabase(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &m_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(m_connection, 5000);
}

RawDatabase::~RawDatabase() {
    sqlite3_close_v2(m_connection);
}

// sqlite3_exec runs the statements of sql one after another and stops at the first that fails;
// what earlier ones committed stays. Rows are dropped, as no callback is given.
std::string RawDatabase::Execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_connection, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) {
        return {};
    }
    std::string text = message ? message : sqlite3_errmsg(m_connection);
    sqlite3_free(message);
    return text;
}

// Runs just the first statement of sql. A failed query still gives one value, but a query without
// rows gives an empty list, on which front() must not be called.
std::vector<std::string> RawDatabase::Column(const std::string& sql, int column) {
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        return {"(failed: " + std::string(sqlite3_errmsg(m_connection)) + ")"};
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        // The pointer holds only until the next step, so the text is copied at once; a NUL inside
        // the value ends the copy there.
        const auto* text = sqlite3_column_text(statement, column);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "(null)");
    }
    if (stepped != SQLITE_DONE) {
        values.push_back("(failed: " + std::string(sqlite3_errmsg(m_connection)) + ")");
    }
    sqlite3_finalize(statement);
    return values;
}

std::string RawDatabase::IntegrityCheck() {
    const std::vector<std::string> answer = Column("PRAGMA integrity_check");
    std::string text;
    for (const std::string& line : answer) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

// Other exceptions get a prefix, so that one of the wrong type does not pass for an expected
// HistoryError. Anything not derived from std::exception goes on to the caller.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const HistoryError& failure) {
        return failure.what();
    } catch (const std::exception& other) {
        return std::string("(other) ") + other.what();
    }
    return "(no failure)";
}

namespace {

// Writes text whole to descriptor; a child's last act.
void WriteText(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

std::string ReadToEnd(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

std::string TextFromChild(const std::function<std::string()>& body, bool otherUser) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "(no pipe)";
    }
    const auto child = [&] {
        ::close(channel[0]);
        WriteText(channel[1], body());
        return 0;
    };
    int outcome = -1;
    if (otherUser) {
        outcome = RunAsOtherUser(child);
    } else if (const pid_t pid = ::fork(); pid == 0) {
        // Stays 255 when body throws. The exception must not leave this block, or the child would
        // go on running the parent's tests; _exit likewise skips the parent's exit handlers and
        // buffered output.
        int code = 255;
        try {
            code = child();
        } catch (...) {
        }
        ::_exit(code);
    } else if (pid > 0) {
        int status = 0;
        outcome = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(channel[1]);
    // Reading ends once no write end is open, which is why the parent closes its own first.
    std::string text = ReadToEnd(channel[0]);
    ::close(channel[0]);
    return outcome == 0 ? text : "(the child failed)";
}

namespace {

// The recorded series carry just number and code, so line, field and status are fillers. Order and
// repeats are kept, because DifferenceOf matches by index.
std::vector<RecordedEntry> EntriesOf(const EntriesWithSeries& recorded) {
    std::vector<RecordedEntry> entries;
    for (const auto& [key, series] : recorded) {
        entries.push_back({key.number, key.code, 1, 1, "U"});
    }
    return entries;
}

// The difference between check's recorded series and counts and those ContinueSeries gives after last.
std::string DifferenceOf(const CheckSummary& check, const EntriesWithSeries& recorded,
                         const std::optional<LastCheck>& last) {
    const std::vector<RecordedEntry> entries = EntriesOf(recorded);
    const std::vector<EntrySeries> expected = ContinueSeries(last, entries, check.checkedAt);
    const std::string where = "check " + std::to_string(check.id) + " of " + check.exchange + ": ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EntrySeries& got = recorded[i].second;
        if (!(got == expected[i])) {
            return where + "entry " + std::to_string(i) + " has series (" + std::to_string(got.firstSeen) +
                   ", " + std::to_string(got.checks) + ", " + std::to_string(got.isNew) + "), expected (" +
                   std::to_string(expected[i].firstSeen) + ", " + std::to_string(expected[i].checks) + ", " +
                   std::to_string(expected[i].isNew) + ")";
        }
    }
    // Repeats count in illegalPhones but not again in newEntries: {5, 7}, {9, 7}, {9, 7} after a
    // check with {5, 7} is three listed and one new.
    if (check.illegalPhones != entries.size() || check.newEntries != NewEntryCount(entries, expected) ||
        check.goneEntries != GoneSince(last, entries).size()) {
        return where + "its counts differ";
    }
    return {};
}

}  // namespace

std::string SeriesDifference(const HistoryFile& file) {
    std::vector<CheckSummary> checks = ListChecks(file, std::nullopt);
    std::reverse(checks.begin(), checks.end());  // oldest first
    std::map<std::string, LastCheck> lastOf;
    for (const CheckSummary& check : checks) {
        const EntriesWithSeries recorded = SeriesOf(file, check.id);
        const auto found = lastOf.find(check.exchange);
        const std::optional<LastCheck> last =
            found == lastOf.end() ? std::nullopt : std::optional<LastCheck>(found->second);
        if (std::string difference = DifferenceOf(check, recorded, last); !difference.empty()) {
            return difference;
        }
        // Set after the comparison, so that a check is not measured against itself. With checks of
        // North, South and North, the third is compared with the first.
        lastOf[check.exchange] = LastCheck{check.id, check.checkedAt, check.source, recorded};
    }
    return {};
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error code given, a folder that cannot be opened yields no names instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace phonecheck::testsupport
