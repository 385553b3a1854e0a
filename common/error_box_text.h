// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How a failure's message is shown to the user (in the error box and on the command line).
#pragma once

#include <string>

namespace phonecheck {

// message with "." appended when its last character comes after "." in character order (a letter or a
// digit does; ".", a blank or a bracket does not). Characters are compared as unsigned bytes.
std::string ErrorBoxText(const std::string& message);

}  // namespace phonecheck
