// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the history's tests share: checks made from a few numbers, a SQLite connection of the test's own
// to look at (or spoil) a file behind the layer's back, a failure's message, a child process whose result
// comes back as text, and a check that every series recorded in a file continues the one before it.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/recorded_check.h"

struct sqlite3;

namespace phonecheck {

// Readable failure messages of gtest for the history's values.
void PrintTo(const EntryKey& key, std::ostream* out);
void PrintTo(const EntrySeries& series, std::ostream* out);

}  // namespace phonecheck

namespace phonecheck::testsupport {

// A check of exchange at checkedAt that lists keys in their order, each on its own Tab file line.
CheckToRecord CheckOf(const std::string& exchange, std::int64_t checkedAt, const std::vector<EntryKey>& keys);

// A connection of the test's own, outside the history layer.
class RawDatabase {
  public:
    // Opens path, creating an empty database when no file has that name.
    explicit RawDatabase(const std::string& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs sql; gives SQLite's message on failure, empty on success.
    std::string Execute(const std::string& sql);
    // The column (counted from 0) of every row sql gives, as text; "(null)" for NULL, "(failed: …)" at
    // the end when SQLite fails.
    std::vector<std::string> Column(const std::string& sql, int column = 0);
    // PRAGMA integrity_check's answer: "ok" for a sound file.
    std::string IntegrityCheck();

  private:
    sqlite3* m_connection = nullptr;
};

// what() of the HistoryError action throws, or "(no failure)"; another exception's what() after
// "(other) ".
std::string FailureOf(const std::function<void()>& action);

// Runs body in a child process (as the user "nobody" when otherUser and the tests run as root) and gives
// the text it returned, or "(the child failed)" when it ended otherwise. body must not use gtest
// assertions.
std::string TextFromChild(const std::function<std::string()>& body, bool otherUser = false);

// Every check of file, exchange by exchange in the order they were recorded, against ContinueSeries over
// the check before it: the series of each entry, the counts of new and gone entries and of listed lines.
// Gives the first difference found, or an empty text when every check continues its predecessor.
std::string SeriesDifference(const HistoryFile& file);

// The names in folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace phonecheck::testsupport
