// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the history of checks lives unless a program is told otherwise: one file per user, in the user's
// data folder, shared by the window and the command line.
#pragma once

#include <optional>
#include <string>

namespace phonecheck {

// DataHome()/phonecheck/history.sqlite3 (common/xdg_dirs.h): ~/.local/share/phonecheck/history.sqlite3
// unless $XDG_DATA_HOME says otherwise; nothing when neither $XDG_DATA_HOME nor $HOME is an absolute path.
std::optional<std::string> DefaultHistoryPath();

}  // namespace phonecheck
