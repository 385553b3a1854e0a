// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The stale listing: the numbers the Directory lists that no code of the Cos.dat file gives, entries the
// directory keeps for numbers the exchange does not have. The command line offers it beside the check
// (phonecheck-cli --stale); it reads the same two files the same way and needs no Tab file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "readers/check_state.h"
#include "run/run_host.h"

namespace phonecheck {

struct StaleEntry {
    std::uint16_t number = 0;
    std::size_t entries = 0;  // how many cells of column B give the number (1, or more for a duplicate)
};

// Every number of state's Directory positions 1 to DirectoryCount (sorted ascending, as ReadDirectoryFile
// leaves them) that no entry of its CodeTable holds, once each and ascending, with how often the Directory
// lists it. A number 0 ("0000") is always stale: CodeTable's 0 means a code without a number.
std::vector<StaleEntry> StaleDirectoryEntries(const CheckState& state);

// Runs the stale listing on host into state: asks for the Cos.dat file and loads it, asks for the Directory
// workbook and reads it under the busy notice (a cancel ends the run silently, as in RunCheck), empties the
// result list (its inputs are these two files), appends each stale number's decimal text (AppendResult),
// writes the count, and shows the warnings of CosAndDirectoryWarnings when there are any. Gives the entries
// listed; nothing listed after a cancel. Failures propagate as in RunCheck.
std::vector<StaleEntry> RunStaleCheck(RunHost& host, CheckState& state);

}  // namespace phonecheck
