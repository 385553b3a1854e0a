// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the operating system says a file is, behind one header: its kind, its identity, its size and its
// modification time, for a name (links followed) or an open file. The rest of the core asks here instead
// of calling the system itself, so that another system needs another source of this header alone
// (platform_files_posix.cpp is the one for Linux).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/file_identity.h"

namespace phonecheck {

enum class FileKind { Regular, Folder, Pipe, Socket, Device, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    FileIdentity identity;  // the same for every name of one file, and for the file opened
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;  // since 1970-01-01 00:00 UTC
    std::int64_t modifiedNanoseconds = 0;
};

// What path names now, links followed; nothing when no file has that name or it cannot be looked at
// (errno says why). A name with a NUL in it names nothing.
std::optional<FileStatus> StatusOfPath(const std::string& path);

// What the open file descriptor stands for; nothing when the system cannot tell (errno says why).
std::optional<FileStatus> StatusOfOpenFile(int descriptor);

}  // namespace phonecheck
