// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Lets file permissions bite in a window test that runs as root: while a ScopedUnprivilegedUser lives,
// the process's effective user and group are "nobody" (65534). Nothing changes when the tests do not run
// as root. The window stays in this process, so the test drives it as usual.
#pragma once

namespace phonecheck::testsupport {

class ScopedUnprivilegedUser {
  public:
    ScopedUnprivilegedUser();
    ~ScopedUnprivilegedUser();
    ScopedUnprivilegedUser(const ScopedUnprivilegedUser&) = delete;
    ScopedUnprivilegedUser& operator=(const ScopedUnprivilegedUser&) = delete;

    // False when the switch was needed and failed (the test should then fail, not pass vacuously).
    bool Ok() const { return m_ok; }

  private:
    bool m_switched = false;
    bool m_ok = true;
};

}  // namespace phonecheck::testsupport
