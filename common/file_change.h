// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Whether a file stayed the same while it was read: its identity (device and inode), size and
// modification time taken when a reader opens it and again when it is done. A list made from a file that
// was cut short, grown, rewritten or replaced midway is no list of any file, so such a read is refused.
// Streams (a pipe, standard input) are copied into memory before they are read and have nothing to
// compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/file_identity.h"
#include "common/platform.h"

namespace phonecheck {

// What a regular file was like at one moment.
struct FileState {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileState&, const FileState&) = default;
};

// The state of the file status describes (platform.h); nothing unless it is a regular file.
std::optional<FileState> StateOfStatus(const FileStatus& status);

// The state of the regular file open as descriptor; nothing for anything else (a pipe, a device; a
// memory copy of a stream is a regular file and has one) or when it cannot be looked at.
std::optional<FileState> StateOfDescriptor(int descriptor);

// The state of the regular file path names now (links followed); nothing when no regular file has
// that name, and for "-" where it stands for standard input (streams accepted, stream_inputs.h).
std::optional<FileState> StateOfPath(const std::string& path, StreamInputs streams);

// A file changed between the moment a reader opened it and the end of its reading. what() is
// "<fileName> changed while it was read; run the check again"; the detail, "<fileName>: <what changed>".
class FileChangedError : public Error {
  public:
    FileChangedError(const std::string& fileName, const std::string& change);
};

// What changed from before to after, as a detail words it: "it was deleted or renamed" (no after),
// "another file took its name (it was replaced)", "its size changed from 10 to 12 bytes", "its
// modification time changed"; nothing when the two agree. Identity is judged first, then size, then time.
std::optional<std::string> ChangeBetween(const FileState& before, const std::optional<FileState>& after);

// Throws FileChangedError when the file read through descriptor (opened as fileName in the state before)
// no longer has before's size and modification time, or fileName now names another file or none.
// Standard input ("-" where streams are accepted) is judged by its descriptor alone.
void CheckReadUnchanged(const FileState& before, int descriptor, const std::string& fileName,
                        StreamInputs streams);

// Throws FileChangedError when the file fileName is no longer in the state before (StateOfPath), for a
// reader that does not hold the file open itself.
void CheckPathUnchanged(const FileState& before, const std::string& fileName);

}  // namespace phonecheck
