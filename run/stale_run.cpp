// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/stale_run.h"

#include <algorithm>
#include <array>
#include <optional>

#include "readers/code_table.h"
#include "readers/directory.h"
#include "readers/int_text.h"
#include "run/run_steps.h"
#include "run/run_warnings.h"

namespace phonecheck {

std::vector<StaleEntry> StaleDirectoryEntries() {
    // Numbers are 16-bit: which of them a code gives is one table of flags.
    std::vector<bool> given(std::size_t{1} << 16, false);
    for (const std::uint16_t number : CodeTable) {
        if (number != 0) {
            given[number] = true;
        }
    }
    std::vector<StaleEntry> stale;
    const auto count = static_cast<std::size_t>(std::max(DirectoryCount, 0));
    for (std::size_t i = 0; i < count && i < Directory.size();) {
        const std::uint16_t number = Directory[i];
        std::size_t next = i + 1;
        while (next < count && next < Directory.size() && Directory[next] == number) {
            ++next;
        }
        if (!given[number]) {
            stale.push_back(StaleEntry{number, next - i});
        }
        i = next;
    }
    return stale;
}

std::vector<StaleEntry> RunStaleCheck(RunHost& host) {
    const std::optional<CosAndDirectory> read = ReadCosAndDirectory(host);
    if (!read) {
        return {};
    }
    host.ClearResults(CheckInputs(read->cosFile, read->directoryFile, std::string()));
    std::vector<StaleEntry> stale = StaleDirectoryEntries();
    for (const StaleEntry& entry : stale) {
        host.AppendResult(IntToText(entry.number));
    }
    FinishRun(host, CosAndDirectoryWarnings(read->cosFile, read->cos, read->directoryFile));
    return stale;
}

}  // namespace phonecheck
