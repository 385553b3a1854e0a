// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_identity.h"

#include "common/platform.h"

namespace phonecheck {

// Looks the name up anew on each call and keeps only the device and inode of the status found.
std::optional<FileIdentity> IdentityOf(const std::string& path, StreamInputs streams) {
    if (path.empty()) {
        return std::nullopt;
    }
    // With "-" accepted, descriptor 0 is asked instead of a path.
    const std::optional<FileStatus> status =
        NamesStandardInput(path, streams) ? StatusOfOpenFile(kStandardInput) : StatusOfPath(path);
    if (!status) {
        return std::nullopt;
    }
    return status->identity;
}

}  // namespace phonecheck
