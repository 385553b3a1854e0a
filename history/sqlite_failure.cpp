// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/sqlite_failure.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "common/platform.h"

namespace phonecheck {
namespace {

// The reason for a failure to read or write the file, by the system's errno; full says SQLite found the
// disk full itself (a write that stopped short).
std::string InputOutputReason(int systemErrno, bool full) {
    switch (systemErrno) {
        case ENOSPC:
            return "the disk is full";
        case kQuotaExceeded:
            return "the disk quota is used up";
        case EFBIG:
            return "the file may grow no larger: " + SystemReason(systemErrno);
        case 0:
            return full ? "the disk is full" : "the file cannot be read or written";
        default:
            return "the file cannot be read or written: " + SystemReason(systemErrno);
    }
}

std::string WithSystemReason(const std::string& words, int systemErrno) {
    return systemErrno == 0 ? words : words + ": " + SystemReason(systemErrno);
}

std::string ReasonWords(int resultCode, int systemErrno) {
    switch (resultCode & 0xff) {
        case SQLITE_NOTADB:
            return "the file is not a database";
        case SQLITE_CORRUPT:
            return "the file is damaged";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the file is locked by another program";
        case SQLITE_FULL:
            return InputOutputReason(systemErrno, true);
        case SQLITE_IOERR:
            return InputOutputReason(systemErrno, false);
        case SQLITE_CANTOPEN:
            return WithSystemReason("the file cannot be opened", systemErrno);
        case SQLITE_READONLY:
            return WithSystemReason("the file cannot be written", systemErrno);
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "access is denied";
        case SQLITE_NOMEM:
            return "there is not enough memory";
        case SQLITE_TOOBIG:
            return "the check is too large to record";
        default:
            return "the history cannot be used";
    }
}

bool IsWriteFailure(int resultCode) {
    return (resultCode & 0xff) == SQLITE_FULL || resultCode == SQLITE_IOERR_WRITE ||
           resultCode == SQLITE_IOERR_TRUNCATE || resultCode == SQLITE_IOERR_FSYNC ||
           resultCode == SQLITE_IOERR_SHMSIZE;
}

std::uint64_t SizeOf(const std::string& path) {
    const std::optional<FileStatus> status = StatusOfPath(path);
    return status ? status->size : 0;
}

// Why writing the history (or its log beside it) failed, found out afterwards, as SQLite keeps no reliable
// errno for it: ENOSPC when the file system has no block left, EFBIG when a file is near the size this
// process may write (RLIMIT_FSIZE); 0 when neither.
int CauseOfWriteFailure(const std::string& path) {
    const std::size_t slash = path.find_last_of(kFolderSeparators);
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (FileSystemIsFull(folder)) {
        return ENOSPC;
    }
    // The largest page SQLite writes: a write that would pass the limit fails before it.
    constexpr std::uint64_t kLargestPage = 65536;
    const std::optional<std::uint64_t> limit = FileSizeLimit();
    if (limit && std::max(SizeOf(path), SizeOf(path + "-wal")) + kLargestPage >= *limit) {
        return EFBIG;
    }
    return 0;
}

// Whether the system's errno belongs to a failure of this code: only a failure of the file itself has
// one.
bool HasSystemReason(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
           primary == SQLITE_FULL;
}

// The system's reason for a failure of resultCode. SQLite's own (sqlite3_system_errno) is the errno seen
// when it noted the failure, which a call made since may have replaced; a failed write is looked into.
int SystemErrnoOf(const std::string& path, sqlite3* connection, int resultCode) {
    if (IsWriteFailure(resultCode)) {
        if (const int cause = CauseOfWriteFailure(path); cause != 0) {
            return cause;
        }
    }
    return connection != nullptr && HasSystemReason(resultCode)
               ? ErrnoOfSystemCode(sqlite3_system_errno(connection))
               : 0;
}

}  // namespace

std::string ReasonOfSqliteFailure(int resultCode, int systemErrno, const std::string& sqliteMessage) {
    const std::string words = ReasonWords(resultCode, systemErrno);
    return sqliteMessage.empty() ? words : words + " (" + sqliteMessage + ")";
}

HistoryError SqliteFailure(const std::string& path, sqlite3* connection, int resultCode) {
    const int systemErrno = SystemErrnoOf(path, connection, resultCode);
    const std::string message =
        connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(resultCode);
    std::string detail =
        path + ": SQLite result code " + std::to_string(resultCode) + " (" + sqlite3_errstr(resultCode) + ")";
    if (systemErrno != 0) {
        detail += ", system: " + SystemReason(systemErrno);
    }
    return HistoryError(path, ReasonOfSqliteFailure(resultCode, systemErrno, message), std::move(detail));
}

}  // namespace phonecheck
