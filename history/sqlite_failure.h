// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A failed SQLite call as a HistoryError: SQLite's result codes turned into reasons a user understands.
// Inside the history layer only.
#pragma once

#include <string>

#include "history/history_error.h"

struct sqlite3;

namespace phonecheck {

// The reason for a failure with SQLite's (extended) result code, the system's errno behind it (0 when
// none) and SQLite's message: "the disk is full (database or disk is full)".
std::string ReasonOfSqliteFailure(int resultCode, int systemErrno, const std::string& sqliteMessage);

// The failure that code, just returned by a call on connection (which may be null when opening failed),
// means for the history file path.
HistoryError SqliteFailure(const std::string& path, sqlite3* connection, int resultCode);

}  // namespace phonecheck
