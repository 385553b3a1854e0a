// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The history file's tables and their versions. The file carries its schema version in SQLite's
// user_version and its kind in application_id; each step of the list in history_schema.cpp takes version
// k to k + 1, so a file of any earlier version is brought up to date step by step.
#pragma once

#include <cstdint>

namespace phonecheck {

class HistoryFile;

// The schema version this program reads and writes.
inline constexpr std::int64_t kHistorySchemaVersion = 1;
// The application_id of a phonecheck history, "PhCk" in ASCII.
inline constexpr std::int64_t kHistoryApplicationId = 0x5068436b;

struct StoredSchema {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;  // tables, indexes, views and triggers of any kind
};

// What file holds, read in one go and writing nothing. Throws HistoryError unless it is a history of this
// program's schema version or an earlier one, or a database without any tables (a new file): "it was
// written by a newer phonecheck (schema version N; this one knows M)", "it is a database of another
// program", or the failure of reading (a file that is not a database).
StoredSchema CheckSchemaOf(const HistoryFile& file);

// Brings file to kHistorySchemaVersion, each step in a transaction of its own that first reads the
// version again: of two programs opening one earlier file at once, the second finds the work done.
void MigrateToCurrentSchema(const HistoryFile& file);

}  // namespace phonecheck
