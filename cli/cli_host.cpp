// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_host.h"

#include "common/platform.h"

namespace phonecheck::cli {

// An option left empty comes back as an empty string, not as nullopt; nullopt is left for a kind
// outside the three cases.
std::optional<std::string> CliHost::AskForFile(InputKind kind) {
    switch (kind) {
        case InputKind::CosFile:
            return m_options.cosFile;
        case InputKind::DirectoryFile:
            return m_options.directoryFile;
        case InputKind::TabFile:
            return m_options.tabFile;
    }
    return std::nullopt;
}

void CliHost::SetBusyVisible(bool visible) {
    m_progress.reset();  // a line shown is cleared before anything else is written
    if (!visible) {
        return;
    }
    // The name is copied into the callback, which so holds no reference to the host; the progress
    // pointer must stay valid as long as the line.
    const std::string name = m_options.directoryFile;
    const LoadProgress* loaded = m_inputs.progress;
    m_progress = std::make_unique<ProgressLine>(
        kStandardError, std::chrono::seconds(1), std::chrono::milliseconds(250), [name, loaded] {
            // Row 0 also stands for no progress object, so the line reads "reading NAME ..." until
            // a row is known, then for example "reading NAME: row 1200".
            const std::uint32_t row = loaded != nullptr ? loaded->LastRow() : 0;
            return "phonecheck-cli: reading " + name +
                   (row == 0 ? std::string(" ...") : ": row " + std::to_string(row));
        });
}

void CliHost::AppendIllegalPhone(const IllegalPhone& phone) {
    m_phones.push_back(phone);
    // AppendResult raises the same count, so it can differ from the size of m_phones.
    ++m_resultCount;
}

}  // namespace phonecheck::cli
