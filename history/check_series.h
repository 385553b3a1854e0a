// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How a check continues the series of its exchange's last recorded check: which entries are new, since
// when the others have been listed, and which are gone. Pure steps over plain values, so the window can
// show a check's series before (or without) recording it, and the recording stores the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/recorded_check.h"

namespace phonecheck {

// The series of each of entries (one per entry, in their order) for a check made at checkedAt after last,
// the last recorded check of its exchange (nothing for the exchange's first check). An entry last listed
// keeps its firstSeen and counts one check more; any other starts a series at checkedAt with one check,
// and is new when there was a last check. An entry listed twice in one check is one entry: both lines get
// the same series.
std::vector<EntrySeries> ContinueSeries(const std::optional<LastCheck>& last,
                                        const std::vector<RecordedEntry>& entries, std::int64_t checkedAt);

// The entries of last that entries no longer lists, each once, in last's order; none without a last.
std::vector<EntryKey> GoneSince(const std::optional<LastCheck>& last,
                                const std::vector<RecordedEntry>& entries);

// How many different entries of entries are new, by their series (ContinueSeries's result).
std::size_t NewEntryCount(const std::vector<RecordedEntry>& entries, const std::vector<EntrySeries>& series);

}  // namespace phonecheck
