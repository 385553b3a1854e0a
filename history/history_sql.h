// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The texts of the queries that read the history, in one place so that a test can ask SQLite how it runs
// each (every one must find its rows through an index, never by reading a whole table of entries).
// Values are bound as ?1, ?2, never written into the text.
#pragma once

namespace phonecheck::history_sql {

// The last check of exchange ?1.
inline constexpr const char* kLastCheck =
    "SELECT id, checked_at, source, previous_check FROM checks WHERE exchange = ?1 ORDER BY id DESC LIMIT 1";

// Check ?1's link to the check before it.
inline constexpr const char* kPreviousCheck = "SELECT previous_check FROM checks WHERE id = ?1";

// The entries of check ?1 with their series, in the check's order.
inline constexpr const char* kEntriesOfCheck =
    "SELECT number, code, first_seen, series_checks FROM entries WHERE check_id = ?1 ORDER BY position";

// Every check, or every check of exchange ?1, newest first, with the counts taken when it was recorded.
inline constexpr const char* kAllChecks =
    "SELECT id, checked_at, exchange, source, illegal_phones, new_entries, gone_entries, warnings"
    " FROM checks ORDER BY id DESC";
inline constexpr const char* kChecksOfExchange =
    "SELECT id, checked_at, exchange, source, illegal_phones, new_entries, gone_entries, warnings"
    " FROM checks WHERE exchange = ?1 ORDER BY id DESC";
// How many checks those two give, so that their list is made at its size at once.
inline constexpr const char* kCountAllChecks = "SELECT count(*) FROM checks";
inline constexpr const char* kCountChecksOfExchange = "SELECT count(*) FROM checks WHERE exchange = ?1";

}  // namespace phonecheck::history_sql
