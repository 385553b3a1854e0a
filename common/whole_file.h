// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading a whole file into memory in one piece, the way every text reader of the tool takes its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/file_change.h"
#include "common/file_descriptor.h"
#include "common/platform.h"  // ReadAtOffset
#include "common/stream_inputs.h"

namespace phonecheck {

// The largest file ReadWholeFile reads unless its caller sets another limit (1 GiB).
inline constexpr std::uint64_t kMaxWholeFileBytes = std::uint64_t{1} << 30;

// A file is larger than its reader accepts. what() names the file and the limit.
class FileTooLargeError : public Error {
  public:
    FileTooLargeError(const std::string& fileName, std::uint64_t maxBytes);
    std::uint64_t MaxBytes() const { return m_maxBytes; }

  private:
    std::uint64_t m_maxBytes;
};

// The limit as the user reads it: "16 MB", "1 GB" (binary units), or bytes below one kilobyte.
std::string SizeText(std::uint64_t bytes);

// Gives every byte of the regular file fileName, unchanged. Throws FileOpenError("Cannot open file
// <fileName>", the name exactly as passed; its detail gives the system's reason, "Is a directory" for a
// folder) when the file does not exist, cannot be opened or read, or is
// not a regular file (a folder, a device, a pipe): nothing but a plain file is ever read, so a name can
// never make the reader wait on a pipe or read endlessly from a device. Throws FileTooLargeError when the
// file holds more than maxBytes, before reading it. Throws FileChangedError (file_change.h) when the
// file changed while it was read (its size or modification time, or fileName names another file or none
// by the end): the bytes would be those of no file.
// Where streams are accepted (stream_inputs.h), a pipe and standard input are read too, as OpenInputFile
// says.
std::string ReadWholeFile(const std::string& fileName, StreamInputs streams,
                          std::uint64_t maxBytes = kMaxWholeFileBytes);

// ReadWholeFile in two steps, for a reader that looks at the start of a file before it decides how to
// read the rest: the file opened after the same checks, with its size then ...
struct OpenedFile {
    FileDescriptor descriptor;
    std::uint64_t size = 0;
    // The file as it was opened, to compare with after the read (CheckReadUnchanged); nothing for a
    // stream copied into memory, which nobody else can change.
    std::optional<FileState> state;
    // What streams the file was opened with: "-" named standard input where they were accepted.
    StreamInputs streams = StreamInputs::Refused;
};
// Where streams are accepted, a pipe (or socket) named by fileName, or standard input for the name "-",
// is read to its end first into an anonymous file in memory, which the result then holds: every reader
// sees a file of known size that it can read at any offset. A stream longer than maxBytes throws
// FileTooLargeError as a file would; a device (a terminal included) stays refused.
OpenedFile OpenInputFile(const std::string& fileName, StreamInputs streams,
                         std::uint64_t maxBytes = kMaxWholeFileBytes);
// ... and every byte of it, from its start; the failures of ReadWholeFile, FileChangedError included.
std::string ReadOpenedFile(const OpenedFile& file, const std::string& fileName,
                           std::uint64_t maxBytes = kMaxWholeFileBytes);

}  // namespace phonecheck
