// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Running a piece of a test as an unprivileged user, so that file permissions bite even when the tests
// run as root (as they do on the CI machines).
#pragma once

#include <functional>

namespace phonecheck::testsupport {

// Runs body in a child process; when the tests run as root the child first becomes the user "nobody"
// (uid and gid 65534). Gives body's result, or -1 when the child could not be started, could not drop
// its privileges or ended abnormally. body must not use gtest assertions: return a code instead.
int RunAsOtherUser(const std::function<int()>& body);

}  // namespace phonecheck::testsupport
