// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace phonecheck {

std::optional<FileIdentity> IdentityOf(const std::string& path, StreamInputs streams) {
    struct stat status {};
    if (NamesStandardInput(path, streams)) {
        if (::fstat(STDIN_FILENO, &status) != 0) {
            return std::nullopt;
        }
    } else if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace phonecheck
