// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The user's base folders for data and settings, by the XDG base directory rules: a variable that is set
// to an absolute path names the folder, otherwise (on Windows, where the system names one, that
// folder: %LOCALAPPDATA%, %APPDATA%) it lies under the home folder. Every file the programs
// keep for a user (the history of checks, the exchanges file) is found from here, so the rule lives once.
#pragma once

#include <optional>
#include <string>

namespace phonecheck {

// $XDG_DATA_HOME when it is set, non-empty and absolute, else $HOME/.local/share when $HOME is absolute;
// nothing when neither gives an absolute path (a relative one is ignored, as the rules say). A trailing
// '/' is dropped ("/data/" gives "/data").
std::optional<std::string> DataHome();

// The same with $XDG_CONFIG_HOME, else $HOME/.config.
std::optional<std::string> ConfigHome();

}  // namespace phonecheck
