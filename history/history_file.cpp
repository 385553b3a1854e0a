// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include "common/file_descriptor.h"
#include "common/platform.h"
#include "history/history_error.h"
#include "history/history_schema.h"
#include "history/sqlite_failure.h"
#include "history/sqlite_statement.h"

namespace phonecheck {
namespace {

// How long a statement waits for another program's write to end before it gives up as "locked".
constexpr int kBusyTimeoutMilliseconds = 5000;

// Makes each missing folder on the way to path, mode 0700 as the XDG rules ask of the folders a program
// makes for a user's data. A folder that cannot be looked at is left for the opening to report.
void CreateFoldersOf(const std::string& path) {
    for (std::size_t slash = path.find_first_of(kFolderSeparators, 1); slash != std::string::npos;
         slash = path.find_first_of(kFolderSeparators, slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (StatusOfPath(folder) || errno != ENOENT) {
            continue;
        }
        if (!MakeFolder(folder) && errno != EEXIST) {
            throw HistoryError(path, "cannot create the folder " + folder + ": " + SystemReason(errno));
        }
    }
}

// Creates the file when it is missing, or opens it for writing, as SQLite is about to: SQLite tries
// again read-only when it cannot, and the errno it keeps is then that of the second try. Done here
// first, the reason is the system's own ("Permission denied", "Is a directory").
void CheckFileCanBeWritten(const std::string& path) {
    const FileDescriptor created(CreateNewFile(path));
    if (created.get() >= 0) {
        return;
    }
    if (errno != EEXIST) {
        throw HistoryError(path, "the file cannot be created: " + SystemReason(errno));
    }
    const FileDescriptor existing(OpenForReadingAndWriting(path));
    const std::optional<FileStatus> status =
        existing.get() < 0 ? std::nullopt : StatusOfOpenFile(existing.get());
    if (!status) {
        throw HistoryError(path, "the file cannot be opened for writing: " + SystemReason(errno));
    }
    if (status->kind != FileKind::Regular) {
        throw HistoryError(path, "it is not a file");
    }
}

// The name as SQLite is to take it: with URI names on, "file:…" would be read as a URI.
std::string PlainFileName(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

// Pragmas that write nothing but the journal mode: set once the file is known to be one of ours.
void SetWorkingPragmas(const HistoryFile& file) {
    // Write-ahead logging: readers never wait for a writer, and a write cut short (a crash, a kill) is
    // simply not there when the file is next opened. NORMAL: a commit is safe from any crash of the
    // program; only a power failure may lose the last checks, never the file.
    Execute(file, "PRAGMA journal_mode=WAL");
    Execute(file, "PRAGMA synchronous=NORMAL");
    Execute(file, "PRAGMA foreign_keys=ON");
    // The log is moved into the file when it has grown (SQLite's automatic checkpoint, in whichever program
    // commits then), not each time a program closes it: a checkpoint waits for the disk twice, which
    // would double the time of a short check. The log stays beside the file between programs.
    sqlite3_db_config(file.Connection(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

}  // namespace

HistoryFile::HistoryFile(std::string path, sqlite3* connection)
    : m_path(std::move(path)), m_connection(connection) {}

HistoryFile::~HistoryFile() {
    sqlite3_close_v2(m_connection);
}

HistoryFile::HistoryFile(HistoryFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_connection(std::exchange(other.m_connection, nullptr)) {}

HistoryFile& HistoryFile::operator=(HistoryFile&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(m_connection);
        m_path = std::move(other.m_path);
        m_connection = std::exchange(other.m_connection, nullptr);
    }
    return *this;
}

HistoryFile HistoryFile::Open(const std::string& path) {
    if (path.empty()) {
        throw HistoryError(path, "no history file is named");
    }
    if (path.find('\0') != std::string::npos) {
        // Named up to the NUL: what() ends there anyway.
        throw HistoryError(path.substr(0, path.find('\0')), "the name holds a NUL character");
    }
    CreateFoldersOf(path);
    CheckFileCanBeWritten(path);
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(
        PlainFileName(path).c_str(), &connection,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
    HistoryFile file(path, connection);
    if (opened != SQLITE_OK) {
        throw SqliteFailure(path, connection, opened);
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(connection, "main") == 1) {
        throw HistoryError(path, "the file can be read but not written");
    }
    // Nothing is written before the file is known to be a history this program may change.
    const StoredSchema stored = CheckSchemaOf(file);
    SetWorkingPragmas(file);
    if (stored.version < kHistorySchemaVersion) {
        MigrateToCurrentSchema(file);
    }
    return file;
}

}  // namespace phonecheck
