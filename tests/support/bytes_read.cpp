// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/bytes_read.h"

#include <fstream>
#include <string>

namespace phonecheck::testsupport {

// Reads pairs of key and number until "rchar:" turns up, and gives nothing when the file cannot be
// opened or ends without that key.
std::optional<std::uint64_t> BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace phonecheck::testsupport
