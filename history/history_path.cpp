// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_path.h"

#include "common/xdg_dirs.h"

namespace phonecheck {

std::optional<std::string> DefaultHistoryPath() {
    const std::optional<std::string> dataHome = DataHome();
    if (!dataHome) {
        return std::nullopt;
    }
    // A data home of "/" is emptied first, so the result is "/phonecheck/history.sqlite3" rather
    // than a path that starts with two slashes.
    return (*dataHome == "/" ? std::string() : *dataHome) + "/phonecheck/history.sqlite3";
}

}  // namespace phonecheck
