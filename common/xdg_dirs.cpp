// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/xdg_dirs.h"

#include <cstdlib>

namespace phonecheck {
namespace {

// The variable's value when it is an absolute path, its trailing slashes dropped ("/" stays "/").
std::optional<std::string> AbsoluteFolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    std::string folder = value;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::optional<std::string> BaseFolder(const char* variable, const char* underHome) {
    if (std::optional<std::string> folder = AbsoluteFolderIn(variable)) {
        return folder;
    }
    const std::optional<std::string> home = AbsoluteFolderIn("HOME");
    if (!home) {
        return std::nullopt;
    }
    return (*home == "/" ? std::string() : *home) + underHome;
}

}  // namespace

std::optional<std::string> DataHome() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

std::optional<std::string> ConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

}  // namespace phonecheck
