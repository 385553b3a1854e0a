// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The history of checks: one SQLite file that keeps every check that went through to its end, for all
// exchanges. Opening it makes a missing file (and its folders) and brings an earlier file's schema up to
// date; reading and recording are in history_queries.h and record_check.h.
#pragma once

#include <string>

struct sqlite3;

namespace phonecheck {

class HistoryFile {
  public:
    // Opens the history at path for reading and recording; creates the file, and any missing folder on
    // the way to it (mode 0700), when it does not exist. A file of an earlier schema is brought up to this
    // program's version (history_schema.h), one step per transaction. A file written by a newer phonecheck
    // is left exactly as it is. Several programs may have one file open at once: each waits up to five
    // seconds for the others' writes. One HistoryFile is used by one thread at a time (its connection
    // takes no locks of its own); two threads open a file each.
    // Throws HistoryError (history_error.h), one line that names path and says why: "cannot create the
    // folder F: Permission denied", "the file cannot be created: Permission denied", "the file cannot be
    // opened for writing: Permission denied", "the file is not a database (file is not a database)", "it
    // was written by a newer phonecheck (schema version 3; this one knows 1)", "it is a database of
    // another program, not a history of checks", "the file is locked by another program (database is
    // locked)", "the disk is full (…)".
    static HistoryFile Open(const std::string& path);

    ~HistoryFile();
    HistoryFile(HistoryFile&& other) noexcept;
    HistoryFile& operator=(HistoryFile&& other) noexcept;
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    // The name it was opened by.
    const std::string& Path() const { return m_path; }
    // The SQLite connection, for the history layer's statements.
    sqlite3* Connection() const { return m_connection; }

  private:
    HistoryFile(std::string path, sqlite3* connection);

    std::string m_path;
    sqlite3* m_connection = nullptr;
};

}  // namespace phonecheck
