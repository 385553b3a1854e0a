// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The two options the window program answers before it opens any window, as every program on the system
// does: --help and --version, printed to standard output without a display. Every other argument is
// ignored (none reaches Qt, see qt_arguments.h).
#pragma once

#include <optional>
#include <string>

namespace phonecheck::app {

// What the program prints for the first of --help and --version among argv[1] to argv[argc - 1] (the help
// text, or "phonecheck VERSION"); nothing when neither is there, and the window opens.
std::optional<std::string> AnswerToOptions(int argc, char** argv, const std::string& version);

}  // namespace phonecheck::app
