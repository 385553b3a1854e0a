// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_schema.h"

#include <array>
#include <string>

#include "history/history_error.h"
#include "history/history_file.h"
#include "history/sqlite_statement.h"

namespace phonecheck {
namespace {

// Version 0 to 1: the checks, their inputs, listed entries and warnings. The counts of each check are
// kept with it, so a list of thousands of checks never counts entries again. Entries are stored in their
// check's order, clustered by check (WITHOUT ROWID): a check's entries are read as one run of the file.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE checks (
    id INTEGER PRIMARY KEY,
    checked_at INTEGER NOT NULL,
    exchange TEXT NOT NULL,
    source TEXT NOT NULL,
    program_version TEXT NOT NULL,
    illegal_phones INTEGER NOT NULL CHECK (illegal_phones >= 0),
    new_entries INTEGER NOT NULL CHECK (new_entries >= 0),
    gone_entries INTEGER NOT NULL CHECK (gone_entries >= 0),
    warnings INTEGER NOT NULL CHECK (warnings >= 0),
    previous_check INTEGER REFERENCES checks (id)
);
CREATE INDEX checks_by_exchange ON checks (exchange, id);
CREATE TABLE inputs (
    check_id INTEGER NOT NULL REFERENCES checks (id),
    position INTEGER NOT NULL,
    kind TEXT NOT NULL,
    given_path TEXT NOT NULL,
    absolute_path TEXT NOT NULL,
    size INTEGER CHECK (size >= 0),
    modified_ns INTEGER,
    sha256 TEXT,
    UNIQUE (check_id, position)
);
CREATE TABLE entries (
    check_id INTEGER NOT NULL REFERENCES checks (id),
    position INTEGER NOT NULL,
    number INTEGER NOT NULL CHECK (number BETWEEN 0 AND 65535),
    code INTEGER NOT NULL CHECK (code BETWEEN 0 AND 4294967295),
    tab_line INTEGER NOT NULL,
    tab_field INTEGER NOT NULL,
    status TEXT NOT NULL,
    first_seen INTEGER NOT NULL,
    series_checks INTEGER NOT NULL CHECK (series_checks BETWEEN 1 AND 4294967295),
    PRIMARY KEY (check_id, position)
) WITHOUT ROWID;
CREATE TABLE warnings (
    check_id INTEGER NOT NULL REFERENCES checks (id),
    position INTEGER NOT NULL,
    text TEXT NOT NULL,
    UNIQUE (check_id, position)
);
PRAGMA application_id = 1349010283;
)sql";

// Step k takes version k to k + 1.
constexpr std::array<const char*, 1> kMigrationSteps = {kVersion1};
static_assert(kMigrationSteps.size() == kHistorySchemaVersion);
static_assert(kHistoryApplicationId == 1349010283);

StoredSchema ReadStoredSchema(const HistoryFile& file) {
    // One statement, so the three are read in one transaction, whatever another program commits.
    Statement read(file,
                   "SELECT (SELECT application_id FROM pragma_application_id),"
                   " (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)");
    read.Step();
    return {read.Integer(0), read.Integer(1), read.Integer(2)};
}

}  // namespace

StoredSchema CheckSchemaOf(const HistoryFile& file) {
    const StoredSchema stored = ReadStoredSchema(file);
    const bool empty = stored.applicationId == 0 && stored.version == 0 && stored.objects == 0;
    if (stored.applicationId != kHistoryApplicationId && !empty) {
        throw HistoryError(file.Path(), "it is a database of another program, not a history of checks");
    }
    if (stored.version > kHistorySchemaVersion) {
        throw HistoryError(file.Path(), "it was written by a newer phonecheck (schema version " +
                                            std::to_string(stored.version) + "; this one knows " +
                                            std::to_string(kHistorySchemaVersion) + ")");
    }
    if (stored.version < 0) {
        throw HistoryError(file.Path(),
                           "the file is damaged (schema version " + std::to_string(stored.version) + ")");
    }
    return stored;
}

void MigrateToCurrentSchema(const HistoryFile& file) {
    for (;;) {
        WriteTransaction transaction(file);
        const StoredSchema stored = CheckSchemaOf(file);
        if (stored.version >= kHistorySchemaVersion) {
            transaction.Commit();
            return;
        }
        Execute(file, kMigrationSteps[static_cast<std::size_t>(stored.version)]);
        // A fixed number of this program, not data: a pragma takes no bound parameter.
        Execute(file, ("PRAGMA user_version = " + std::to_string(stored.version + 1)).c_str());
        transaction.Commit();
    }
}

}  // namespace phonecheck
