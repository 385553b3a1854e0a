// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_replace.h"

#include <cerrno>

#include "common/file_replace_failures.h"
#include "common/platform.h"

namespace phonecheck {

void WriteWholeText(int fd, std::string_view text, const std::string& name) {
    if (!WriteAll(fd, text)) {
        throw WriteFailed(name, errno);
    }
}

}  // namespace phonecheck
