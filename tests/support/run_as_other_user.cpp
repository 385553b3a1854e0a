// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/run_as_other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace phonecheck::testsupport {

// Runs body in a forked child and passes its result back through the exit status. A child running
// as root first gives up its groups, group ID and user ID in that order, because setuid takes away
// the right to change the others. Results must lie in 0 to 253: 254, 255, death by a signal and a
// failed fork all give -1.
int RunAsOtherUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                ::_exit(255);
            }
        }
        int result = 255;
        try {
            result = body();
        } catch (...) {
            result = 254;
        }
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) >= 254) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace phonecheck::testsupport
