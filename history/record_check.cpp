// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/record_check.h"

#include <sqlite3.h>

#include <limits>

#include "history/check_series.h"
#include "history/history_error.h"
#include "history/history_queries.h"
#include "history/sqlite_statement.h"

namespace phonecheck {
namespace {

// A count or a position as SQLite stores it: a signed 64-bit integer.
std::int64_t Stored(const HistoryFile& file, std::uint64_t value) {
    // SQLite integers are signed: 2^63 would come out of the cast as -2^63, so anything above 2^63
    // - 1 is refused instead.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw HistoryError(file.Path(),
                           "a value of the check is too large to record: " + std::to_string(value));
    }
    return static_cast<std::int64_t>(value);
}

// An absent value stays absent instead of turning into 0, so an input of unknown size is not
// recorded as an empty file.
std::optional<std::int64_t> Stored(const HistoryFile& file, const std::optional<std::uint64_t>& value) {
    return value ? std::optional<std::int64_t>(Stored(file, *value)) : std::nullopt;
}

struct CheckCounts {
    std::size_t newEntries = 0;
    std::size_t goneEntries = 0;
};

std::int64_t InsertCheck(const HistoryFile& file, const CheckToRecord& check,
                         const std::optional<LastCheck>& last, const CheckCounts& counts) {
    // The id is left out of the column list, so SQLite picks one above the highest in the table;
    // LastCheckOf relies on this when it takes the highest id as the latest check.
    Statement insert(
        file,
        "INSERT INTO checks (checked_at, exchange, source, program_version, illegal_phones,"
        " new_entries, gone_entries, warnings, previous_check) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insert.Bind(1, check.checkedAt);
    insert.Bind(2, check.exchange);
    insert.Bind(3, check.source);
    insert.Bind(4, check.programVersion);
    insert.Bind(5, Stored(file, check.entries.size()));
    insert.Bind(6, Stored(file, counts.newEntries));
    insert.Bind(7, Stored(file, counts.goneEntries));
    insert.Bind(8, Stored(file, check.warnings.size()));
    // The link stays empty for the first check of an exchange. ReadEntries depends on that: an
    // entry with a series of 1 reads back as new only when its check has a link.
    insert.Bind(9, last ? std::optional<std::int64_t>(last->id) : std::nullopt);
    insert.Run();
    // Read before any other insert: inputs and warnings have rowids too, and a row added there
    // would replace this value.
    return sqlite3_last_insert_rowid(file.Connection());
}

void InsertInputs(const HistoryFile& file, std::int64_t checkId, const std::vector<RecordedInput>& inputs) {
    Statement insert(
        file,
        "INSERT INTO inputs (check_id, position, kind, given_path, absolute_path, size, modified_ns,"
        " sha256) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const RecordedInput& input = inputs[i];
        insert.Bind(1, checkId);
        insert.Bind(2, Stored(file, i));
        insert.Bind(3, input.kind);
        insert.Bind(4, input.givenPath);
        insert.Bind(5, input.absolutePath);
        insert.Bind(6, Stored(file, input.size));
        insert.Bind(7, input.modifiedNs);
        insert.Bind(8, input.sha256);
        insert.Run();
        insert.Reset();
    }
}

// The two lists run in parallel: series[i] belongs to entries[i], so series must hold at least as
// many elements as entries.
void InsertEntries(const HistoryFile& file, std::int64_t checkId, const std::vector<RecordedEntry>& entries,
                   const std::vector<EntrySeries>& series) {
    Statement insert(file,
                     "INSERT INTO entries (check_id, position, number, code, tab_line, tab_field, status,"
                     " first_seen, series_checks) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RecordedEntry& entry = entries[i];
        insert.Bind(1, checkId);
        // The position, counted from 0, completes the primary key and gives kEntriesOfCheck its
        // order; the same number and code listed twice still makes two rows.
        insert.Bind(2, Stored(file, i));
        insert.Bind(3, std::int64_t{entry.number});
        insert.Bind(4, std::int64_t{entry.code});
        insert.Bind(5, Stored(file, entry.tabLine));
        insert.Bind(6, Stored(file, entry.tabField));
        insert.Bind(7, entry.status);
        insert.Bind(8, series[i].firstSeen);
        // isNew is not stored, since reading derives it from this count and the check's link.
        insert.Bind(9, std::int64_t{series[i].checks});
        insert.Run();
        insert.Reset();
    }
}

void InsertWarnings(const HistoryFile& file, std::int64_t checkId, const std::vector<std::string>& warnings) {
    Statement insert(file, "INSERT INTO warnings (check_id, position, text) VALUES (?1, ?2, ?3)");
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        insert.Bind(1, checkId);
        insert.Bind(2, Stored(file, i));
        insert.Bind(3, warnings[i]);
        insert.Run();
        insert.Reset();
    }
}

}  // namespace

std::int64_t RecordCheck(const HistoryFile& file, const CheckToRecord& check) {
    WriteTransaction transaction(file);
    // Read again under the write lock: a check another program recorded since the caller looked is the
    // one this check continues.
    const std::optional<LastCheck> last = LastCheckOf(file, check.exchange);
    const std::vector<EntrySeries> series = ContinueSeries(last, check.entries, check.checkedAt);
    // Counted before the insert because the check's own row holds both numbers. If the last check
    // listed A and B and this one lists B and C, one entry is new and one is gone.
    const CheckCounts counts{NewEntryCount(check.entries, series), GoneSince(last, check.entries).size()};
    // The check goes in first, as the rows of the other three tables refer to its id.
    const std::int64_t id = InsertCheck(file, check, last, counts);
    InsertInputs(file, id, check.inputs);
    InsertEntries(file, id, check.entries, series);
    InsertWarnings(file, id, check.warnings);
    transaction.Commit();
    return id;
}

}  // namespace phonecheck
