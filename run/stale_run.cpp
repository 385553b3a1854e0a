// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/stale_run.h"

#include <algorithm>
#include <array>
#include <optional>

#include "readers/code_table.h"
#include "readers/int_text.h"
#include "run/run_steps.h"
#include "run/run_warnings.h"

namespace phonecheck {

// Finds the directory numbers that no code gives and reports them through the host. One flag per
// 16-bit number is set from the code table, then a single pass over the sorted directory takes
// equal neighbours as one run and keeps the run when its flag is unset. RunStaleCheck has to fill
// state from both inputs first, since the comparison works only on what that reading left there.
std::vector<StaleEntry> StaleDirectoryEntries(const CheckState& state) {
    // Numbers are 16-bit: which of them a code gives is one table of flags.
    std::vector<bool> given(std::size_t{1} << 16, false);
    for (const std::uint16_t number : state.CodeTable) {
        if (number != 0) {
            given[number] = true;
        }
    }
    std::vector<StaleEntry> stale;
    const auto count = static_cast<std::size_t>(std::max(state.DirectoryCount, 0));
    const std::vector<std::uint16_t>& directory = state.Directory;
    for (std::size_t i = 0; i < count && i < directory.size();) {
        const std::uint16_t number = directory[i];
        std::size_t next = i + 1;
        // Relies on equal numbers standing together: 5, 5, 7 with only 7 given yields one entry, 5
        // with a count of 2.
        while (next < count && next < directory.size() && directory[next] == number) {
            ++next;
        }
        if (!given[number]) {
            stale.push_back(StaleEntry{number, next - i});
        }
        i = next;
    }
    return stale;
}

std::vector<StaleEntry> RunStaleCheck(RunHost& host, CheckState& state) {
    const std::optional<CosAndDirectory> read = ReadCosAndDirectory(host, state);
    // Leaving before ClearResults keeps a cancelled run from emptying the list here.
    if (!read) {
        return {};
    }
    host.ClearResults(CheckInputs(read->cosFile, read->directoryFile, std::string(), host.InputStreams()));
    std::vector<StaleEntry> stale = StaleDirectoryEntries(state);
    for (const StaleEntry& entry : stale) {
        host.AppendResult(IntToText(entry.number));
    }
    FinishRun(host, CosAndDirectoryWarnings(state, read->cosFile, read->directoryFile));
    return stale;
}

}  // namespace phonecheck
