// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// SQLite's prepared statements and transactions as C++ objects, for the history layer's own use: every
// value reaches SQL through a bound parameter, every failure becomes a HistoryError that names the file,
// and whatever is left open is finalized or rolled back on the way out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3_stmt;

namespace phonecheck {

class HistoryFile;

class Statement {
  public:
    // Prepares sql, a fixed text of this layer, on file's connection.
    Statement(const HistoryFile& file, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are counted from 1, as SQLite counts them. Text is bound byte for byte.
    void Bind(int index, std::int64_t value);
    void Bind(int index, const std::string& text);
    void Bind(int index, const std::optional<std::int64_t>& value);
    void Bind(int index, const std::optional<std::string>& text);

    // Runs one step: true when it gave a row, false when the statement is done.
    bool Step();
    // Runs it to its end, for a statement that gives no rows.
    void Run();
    // Ready to run again, with new parameters.
    void Reset();

    // The column of the current row, counted from 0. A value of another type than asked for means the
    // file was changed by another program: HistoryError, "the file is damaged".
    std::int64_t Integer(int column) const;
    std::optional<std::int64_t> OptionalInteger(int column) const;
    std::string Text(int column) const;

  private:
    [[noreturn]] void Fail(int resultCode) const;

    const HistoryFile& m_file;
    sqlite3_stmt* m_statement = nullptr;
};

// Runs sql, a fixed text of this layer that binds nothing (a schema step, a pragma).
void Execute(const HistoryFile& file, const char* sql);

// A write transaction, begun IMMEDIATE: it takes the file's write lock at once (waiting as long as the
// connection's busy timeout allows), so what it reads stays true until it commits. Rolled back unless
// committed.
class WriteTransaction {
  public:
    explicit WriteTransaction(const HistoryFile& file);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void Commit();

  private:
    const HistoryFile& m_file;
    bool m_open = true;
};

}  // namespace phonecheck
