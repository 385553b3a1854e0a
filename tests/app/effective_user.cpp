// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/app/effective_user.h"

#include <unistd.h>

namespace phonecheck::testsupport {

namespace {
constexpr uid_t kNobody = 65534;
}

ScopedUnprivilegedUser::ScopedUnprivilegedUser() {
    if (::geteuid() != 0) {
        return;
    }
    // The group goes first: once the effective user is no longer root, setegid to a foreign group
    // would be refused.
    m_ok = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    m_switched = true;
}

ScopedUnprivilegedUser::~ScopedUnprivilegedUser() {
    if (m_switched) {
        // seteuid(kNobody) left the saved user ID at root, which is what permits this way back.
        [[maybe_unused]] const int restoredUser = ::seteuid(0);
        [[maybe_unused]] const int restoredGroup = ::setegid(0);
    }
}

}  // namespace phonecheck::testsupport
