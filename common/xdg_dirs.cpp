// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/xdg_dirs.h"

#include "common/platform.h"

namespace phonecheck {
namespace {

// The variable's value when it is an absolute path, its trailing slashes dropped ("/" stays "/", and
// "C:\" on Windows).
std::optional<std::string> AbsoluteFolderIn(const char* variable) {
    std::optional<std::string> folder = EnvironmentValue(variable);
    if (!folder || !IsAbsolutePath(*folder)) {
        return std::nullopt;
    }
    while (folder->size() > 1 && IsFolderSeparator(folder->back()) && (*folder)[folder->size() - 2] != ':') {
        folder->pop_back();
    }
    return folder;
}

std::optional<std::string> BaseFolder(const char* variable, std::optional<std::string> systemFolder,
                                      const char* underHome) {
    if (std::optional<std::string> folder = AbsoluteFolderIn(variable)) {
        return folder;
    }
    if (systemFolder) {
        return systemFolder;
    }
    const std::optional<std::string> home = AbsoluteFolderIn("HOME");
    if (!home) {
        return std::nullopt;
    }
    return (*home == "/" ? std::string() : *home) + underHome;
}

}  // namespace

std::optional<std::string> DataHome() {
    return BaseFolder("XDG_DATA_HOME", SystemDataFolder(), "/.local/share");
}

std::optional<std::string> ConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", SystemConfigFolder(), "/.config");
}

}  // namespace phonecheck
