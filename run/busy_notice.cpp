// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/busy_notice.h"

#include "readers/directory_file.h"

namespace phonecheck {

void ReadDirectoryWithNotice(RunHost& host, const std::string& directoryFile) {
    const BusyNotice busy(host);
    host.ProcessPendingMessages();
    ReadDirectoryFile(directoryFile);
}

}  // namespace phonecheck
