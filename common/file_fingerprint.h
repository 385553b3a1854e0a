// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What identifies the content of an input file at the moment of a check: its absolute name, size,
// modification time and SHA-256. The history of checks keeps these beside each check, so that a later
// look can tell whether two checks read the same files. Taking a fingerprint never fails: whatever cannot
// be learnt is left out, and a check is never stopped for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace phonecheck {

struct FileFingerprint {
    std::string givenPath;     // the name as the check was given it
    std::string absolutePath;  // made absolute against the working folder; symbolic links are kept
    // Left out when the file cannot be opened and read, or is no regular file (a folder, a pipe, a
    // device: never read, so a fingerprint cannot wait on a pipe).
    std::optional<std::uint64_t> size;
    std::optional<std::int64_t> modifiedNs;  // nanoseconds since 1970-01-01 00:00 UTC
    // 64 lowercase hex digits; also left out when the file changed while it was read (its size or
    // modification time), as such a hash would be that of no file.
    std::optional<std::string> sha256;
};

// The fingerprint of the file fileName names now (links followed). Never throws but std::bad_alloc.
FileFingerprint FingerprintOf(const std::string& fileName);

// The SHA-256 of bytes as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace phonecheck
