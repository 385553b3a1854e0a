// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/errors.h"

#include <cstring>

namespace phonecheck {

std::string SystemReason(int errorNumber) {
    char buffer[256] = {};
    // The GNU strerror_r gives its text either in buffer or as a static string.
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

}  // namespace phonecheck
