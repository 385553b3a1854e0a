// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/check_series.h"

#include <limits>
#include <map>
#include <set>

namespace phonecheck {
namespace {

// Each entry of last with its series; an entry recorded twice keeps its first line's series.
std::map<EntryKey, EntrySeries> SeriesByKey(const std::optional<LastCheck>& last) {
    std::map<EntryKey, EntrySeries> byKey;
    if (last) {
        for (const auto& [key, series] : last->entries) {
            byKey.emplace(key, series);
        }
    }
    return byKey;
}

}  // namespace

std::vector<EntrySeries> ContinueSeries(const std::optional<LastCheck>& last,
                                        const std::vector<RecordedEntry>& entries, std::int64_t checkedAt) {
    // Looked up below but not changed, so a key that stands twice in entries finds the same
    // earlier series both times: 3 checks become 4 on both lines, not 4 and then 5.
    const std::map<EntryKey, EntrySeries> earlier = SeriesByKey(last);
    std::vector<EntrySeries> series;
    series.reserve(entries.size());
    for (const RecordedEntry& entry : entries) {
        const auto found = earlier.find(entry.Key());
        if (found == earlier.end()) {
            // A last check that listed nothing gives an empty map, just as no last check does;
            // has_value() tells them apart, so entries are new only in the former case.
            series.push_back({checkedAt, 1, last.has_value()});
            continue;
        }
        const std::uint32_t checks = found->second.checks;
        // The count stays at 4294967295 once there, since adding one would wrap it to 0.
        series.push_back({found->second.firstSeen,
                          checks == std::numeric_limits<std::uint32_t>::max() ? checks : checks + 1, false});
    }
    return series;
}

std::vector<EntryKey> GoneSince(const std::optional<LastCheck>& last,
                                const std::vector<RecordedEntry>& entries) {
    std::vector<EntryKey> gone;
    if (!last) {
        return gone;
    }
    std::set<EntryKey> listed;
    for (const RecordedEntry& entry : entries) {
        listed.insert(entry.Key());
    }
    for (const auto& [key, series] : last->entries) {
        // With A, B, B in last and only A in entries, A and the second B fail to insert, so gone
        // holds B once.
        if (listed.insert(key).second) {
            gone.push_back(key);  // inserted now, so neither listed nor already counted gone
        }
    }
    return gone;
}

std::size_t NewEntryCount(const std::vector<RecordedEntry>& entries, const std::vector<EntrySeries>& series) {
    std::set<EntryKey> fresh;
    // Entry and series are paired by index, so both lists must keep the same order; a surplus in
    // the longer one is not counted.
    for (std::size_t i = 0; i < entries.size() && i < series.size(); ++i) {
        if (series[i].isNew) {
            fresh.insert(entries[i].Key());
        }
    }
    return fresh.size();
}

}  // namespace phonecheck
