// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_replace.h"

#include <cerrno>

#include "common/errors.h"
#include "common/platform.h"

namespace phonecheck {

void WriteWholeText(int fd, std::string_view text, const std::string& name) {
    if (!WriteAll(fd, text)) {
        throw Error("Stream write error", name + ": " + SystemReason(errno));
    }
}

}  // namespace phonecheck
