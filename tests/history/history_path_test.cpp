// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the history lives by default: in the user's data folder by the XDG rules, or nowhere when no
// absolute folder is known.
#include "history/history_path.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace phonecheck {
namespace {

TEST(HistoryPathTest, LivesInTheUsersDataFolder) {
    testsupport::ScopedEnvironment environment;
    environment.Set("HOME", "/home/ann");
    environment.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DefaultHistoryPath(), "/home/ann/.local/share/phonecheck/history.sqlite3");
    environment.Set("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(DefaultHistoryPath(), "/srv/data/phonecheck/history.sqlite3");
    environment.Set("XDG_DATA_HOME", "/");
    EXPECT_EQ(DefaultHistoryPath(), "/phonecheck/history.sqlite3");
    environment.Set("XDG_DATA_HOME", "relative");
    environment.Set("HOME", std::nullopt);
    EXPECT_EQ(DefaultHistoryPath(), std::nullopt);
}

}  // namespace
}  // namespace phonecheck
