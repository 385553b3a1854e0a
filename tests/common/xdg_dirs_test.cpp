// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The user's data and settings folders by the XDG base directory rules: an absolute variable wins, a
// relative or empty one is passed over for the home folder, and nothing is given when no absolute path is
// known.
#include "common/xdg_dirs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/scoped_environment.h"

namespace phonecheck {
namespace {

using Value = std::optional<std::string>;

struct XdgCase {
    std::string name;
    Value xdg;   // $XDG_DATA_HOME, and $XDG_CONFIG_HOME alike
    Value home;  // $HOME
    Value dataHome;
    Value configHome;
};

void PrintTo(const XdgCase& c, std::ostream* out) {
    *out << c.name;
}

class XdgDirsTest : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgDirsTest, GivesTheFolderTheRulesName) {
    const XdgCase& c = GetParam();
    testsupport::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", c.xdg);
    environment.Set("XDG_CONFIG_HOME", c.xdg);
    environment.Set("HOME", c.home);
    EXPECT_EQ(DataHome(), c.dataHome);
    EXPECT_EQ(ConfigHome(), c.configHome);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, XdgDirsTest,
    ::testing::Values(
        XdgCase{"AbsoluteVariableWins", "/srv/data", "/home/ann", "/srv/data", "/srv/data"},
        XdgCase{"UnsetFallsBackToHome", std::nullopt, "/home/ann", "/home/ann/.local/share",
                "/home/ann/.config"},
        XdgCase{"EmptyFallsBackToHome", "", "/home/ann", "/home/ann/.local/share", "/home/ann/.config"},
        XdgCase{"RelativeIsPassedOver", "data", "/home/ann", "/home/ann/.local/share", "/home/ann/.config"},
        XdgCase{"TrailingSlashesDropped", "/srv/data//", "/home/ann/", "/srv/data", "/srv/data"},
        XdgCase{"HomeWithTrailingSlash", std::nullopt, "/home/ann/", "/home/ann/.local/share",
                "/home/ann/.config"},
        XdgCase{"HomeIsTheRoot", std::nullopt, "/", "/.local/share", "/.config"},
        XdgCase{"RelativeHomeGivesNothing", std::nullopt, "ann", std::nullopt, std::nullopt},
        XdgCase{"NoHomeGivesNothing", "", std::nullopt, std::nullopt, std::nullopt},
        XdgCase{"NoHomeButAbsoluteVariable", "/srv/data", std::nullopt, "/srv/data", "/srv/data"}),
    testsupport::CaseName());

}  // namespace
}  // namespace phonecheck
