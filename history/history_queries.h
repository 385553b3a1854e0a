// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the history tells about recorded checks: the last check of an exchange (which the next check
// compares with and continues), the series of a recorded check's entries ("listed since 12 May 2026, 6
// checks") and the list of checks. Each finds its rows through an index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/recorded_check.h"

namespace phonecheck {

// The check of exchange recorded last (the highest id), with its entries and their series; nothing when
// the exchange has none. Exchanges are told apart byte for byte.
std::optional<LastCheck> LastCheckOf(const HistoryFile& file, const std::string& exchange);

// The entries of the recorded check checkId with the series each was recorded with, in the check's order
// (the order of CheckToRecord::entries). Throws HistoryError when the file holds no such check.
EntriesWithSeries SeriesOf(const HistoryFile& file, std::int64_t checkId);

// The recorded checks, newest first: all of them, or those of one exchange.
std::vector<CheckSummary> ListChecks(const HistoryFile& file, const std::optional<std::string>& exchange);

// Every query throws HistoryError when the file cannot be read or holds values no phonecheck writes
// ("the file is damaged …").

}  // namespace phonecheck
