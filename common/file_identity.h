// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which file a name stands for: the device and inode it leads to, symbolic links followed. Two names of
// one file (a hard link, a symbolic link, a relative and an absolute name) have one identity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/stream_inputs.h"

namespace phonecheck {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file path names now, links followed; nothing when no file has that name (or it
// cannot be looked at). Where "-" stands for standard input (streams accepted, stream_inputs.h), its
// identity is that of the file standard input reads.
std::optional<FileIdentity> IdentityOf(const std::string& path, StreamInputs streams);

}  // namespace phonecheck
