// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/sqlite_statement.h"

#include <sqlite3.h>

#include "history/history_file.h"
#include "history/sqlite_failure.h"

namespace phonecheck {

// Wraps SQLite prepared statements and write transactions, turning failed calls into thrown
// HistoryError values, for the most part through SqliteFailure. A Statement is prepared on
// construction, given its parameters by Bind, advanced by Step or Run, read column by column while
// a row is current, and readied for another round by Reset. Both classes keep only a reference to
// the HistoryFile, so it must outlive them.
Statement::Statement(const HistoryFile& file, const char* sql) : m_file(file) {
    const int prepared = sqlite3_prepare_v2(file.Connection(), sql, -1, &m_statement, nullptr);
    if (prepared != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is given up here;
        // finalizing a null handle does nothing.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        Fail(prepared);
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

void Statement::Fail(int resultCode) const {
    throw SqliteFailure(m_file.Path(), m_file.Connection(), resultCode);
}

void Statement::Bind(int index, std::int64_t value) {
    const int bound = sqlite3_bind_int64(m_statement, index, value);
    if (bound != SQLITE_OK) {
        Fail(bound);
    }
}

void Statement::Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may change or go away
    // before Step. The explicit length keeps embedded zero bytes.
    const int bound =
        sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (bound != SQLITE_OK) {
        Fail(bound);
    }
}

void Statement::Bind(int index, const std::optional<std::int64_t>& value) {
    if (value) {
        Bind(index, *value);
    } else if (const int bound = sqlite3_bind_null(m_statement, index); bound != SQLITE_OK) {
        Fail(bound);
    }
}

void Statement::Bind(int index, const std::optional<std::string>& text) {
    if (text) {
        Bind(index, *text);
    } else if (const int bound = sqlite3_bind_null(m_statement, index); bound != SQLITE_OK) {
        Fail(bound);
    }
}

bool Statement::Step() {
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW) {
        return true;
    }
    if (stepped == SQLITE_DONE) {
        return false;
    }
    // Fail always throws, so this path needs no return value.
    Fail(stepped);
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    // A failure of the last step was thrown by Step already; reset only repeats it.
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the old bindings; without this, a parameter not bound again would
    // silently reuse the previous run's value instead of being NULL.
    sqlite3_clear_bindings(m_statement);
}

std::int64_t Statement::Integer(int column) const {
    // The type is checked first because sqlite3_column_int64 converts silently: the text "abc"
    // would read as 0. NULL is refused here too, so nullable columns go through OptionalInteger.
    if (sqlite3_column_type(m_statement, column) != SQLITE_INTEGER) {
        throw HistoryError(m_file.Path(), "the file is damaged (a value is not a whole number)",
                           m_file.Path() + ": column " + std::to_string(column) + " of \"" +
                               sqlite3_sql(m_statement) + "\"");
    }
    return sqlite3_column_int64(m_statement, column);
}

std::optional<std::int64_t> Statement::OptionalInteger(int column) const {
    if (sqlite3_column_type(m_statement, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return Integer(column);
}

std::string Statement::Text(int column) const {
    // SQL NULL gives a null pointer and so becomes an empty string. The bytes are fetched before
    // their count, the order SQLite advises.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

void Execute(const HistoryFile& file, const char* sql) {
    const int executed = sqlite3_exec(file.Connection(), sql, nullptr, nullptr, nullptr);
    if (executed != SQLITE_OK) {
        throw SqliteFailure(file.Path(), file.Connection(), executed);
    }
}

WriteTransaction::WriteTransaction(const HistoryFile& file) : m_file(file) {
    // If this throws, the destructor does not run, so no rollback is tried for a transaction that
    // never began.
    Execute(file, "BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    // SQLite may have rolled back already (a full disk, an I/O error); then there is nothing left to end.
    if (m_open && sqlite3_get_autocommit(m_file.Connection()) == 0) {
        // Calls SQLite directly and ignores the result, since Execute could throw out of a
        // destructor.
        sqlite3_exec(m_file.Connection(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void WriteTransaction::Commit() {
    Execute(m_file, "COMMIT");
    // Reached only after COMMIT succeeded; when it throws, m_open stays true and the destructor
    // still rolls back.
    m_open = false;
}

}  // namespace phonecheck
