// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_fingerprint.h"

#include <cerrno>
#include <limits>
#include <utility>
#include <vector>

#include "common/file_descriptor.h"
#include "common/platform.h"

namespace phonecheck {
namespace {

// Files are hashed in pieces of this size, never held whole.
constexpr std::size_t kChunkBytes = 64 * 1024;

std::string HexOf(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 0xf]);
    }
    return hex;
}

std::string HexDigestOf(Sha256& hash) {
    const std::array<std::uint8_t, 32> digest = hash.Finish();
    return HexOf(digest.data(), digest.size());
}

// The modification time in nanoseconds; nothing for a time too far from 1970 to count so.
std::optional<std::int64_t> ModifiedNsOf(const FileStatus& status) {
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    const std::int64_t seconds = status.modifiedSeconds;
    if (seconds > std::numeric_limits<std::int64_t>::max() / kNsPerSecond - 1 ||
        seconds < std::numeric_limits<std::int64_t>::min() / kNsPerSecond + 1) {
        return std::nullopt;
    }
    return seconds * kNsPerSecond + status.modifiedNanoseconds;
}

// The SHA-256 of everything descriptor reads from its start; nothing when a read fails.
std::optional<std::string> HashOfDescriptor(int descriptor) {
    Sha256 hash;
    // On the stack and not cleared: a piece on the heap would be mapped afresh, and its pages faulted in,
    // for every file.
    std::uint8_t chunk[kChunkBytes];
    for (;;) {
        const std::optional<std::size_t> got =
            ReadSome(descriptor, reinterpret_cast<char*>(chunk), sizeof chunk);
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            return HexDigestOf(hash);
        }
        hash.Add(chunk, *got);
    }
}

bool SameSizeAndTime(const FileStatus& before, const FileStatus& after) {
    return before.size == after.size && before.modifiedSeconds == after.modifiedSeconds &&
           before.modifiedNanoseconds == after.modifiedNanoseconds;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.Add(bytes.data(), bytes.size());
    return HexDigestOf(hash);
}

FileFingerprint FingerprintOf(const std::string& fileName) {
    FileFingerprint fingerprint{fileName, AbsolutePathOf(fileName), std::nullopt, std::nullopt, std::nullopt};
    // Only a regular file is opened: opening a named pipe, even without waiting, would let its writer go
    // on as if the check were reading, while the fingerprint may be taken as the check begins.
    const std::optional<FileStatus> named = StatusOfPath(fileName);
    if (!named || named->kind != FileKind::Regular) {
        return fingerprint;
    }
    // Should the name have become a pipe since, the open does not wait for a writer.
    FileDescriptor file(OpenForReading(fileName));
    const std::optional<FileStatus> before = file.get() < 0 ? std::nullopt : StatusOfOpenFile(file.get());
    if (!before || before->kind != FileKind::Regular) {
        return fingerprint;
    }
    std::optional<std::string> hash = HashOfDescriptor(file.get());
    const std::optional<FileStatus> after = hash ? StatusOfOpenFile(file.get()) : std::nullopt;
    if (!after) {
        return fingerprint;
    }
    fingerprint.size = before->size;
    fingerprint.modifiedNs = ModifiedNsOf(*before);
    if (SameSizeAndTime(*before, *after)) {
        fingerprint.sha256 = std::move(hash);
    }
    return fingerprint;
}

}  // namespace phonecheck
