// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How much this process has read so far, for tests that show a reader stops early (a file refused from
// its first bytes, a package part left unread).
#pragma once

#include <cstdint>
#include <optional>

namespace phonecheck::testsupport {

// The bytes this process has read from files and pipes so far (rchar of /proc/self/io); nothing where
// the system does not tell.
std::optional<std::uint64_t> BytesReadSoFar();

}  // namespace phonecheck::testsupport
