// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the history of checks keeps of one check, as plain values: the callers (the command line, the
// window) fill them from their own check and report types, so the history depends on neither.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_fingerprint.h"

namespace phonecheck {

// One input file of a check, by its role and its fingerprint at the time of the check.
struct RecordedInput {
    std::string kind;  // "cos", "directory", "tab"
    std::string givenPath;
    std::string absolutePath;
    std::optional<std::uint64_t> size;
    std::optional<std::int64_t> modifiedNs;  // nanoseconds since 1970-01-01 00:00 UTC
    std::optional<std::string> sha256;       // 64 lowercase hex digits
};

// The input of the role kind as fingerprint found it (FingerprintOf, common/file_fingerprint.h).
inline RecordedInput RecordedInputOf(std::string kind, FileFingerprint fingerprint) {
    return {std::move(kind),  std::move(fingerprint.givenPath), std::move(fingerprint.absolutePath),
            fingerprint.size, fingerprint.modifiedNs,           std::move(fingerprint.sha256)};
}

// What makes two listed lines of two checks the same entry: the number under the same code. The same
// number under another code is another entry.
struct EntryKey {
    std::uint16_t number = 0;
    std::uint32_t code = 0;

    friend auto operator<=>(const EntryKey&, const EntryKey&) = default;
};

// One line a check listed: an illegal phone, where the Tab file holds it and the status found there.
struct RecordedEntry {
    std::uint16_t number = 0;
    std::uint32_t code = 0;
    std::size_t tabLine = 0;   // counted from 1
    std::size_t tabField = 0;  // counted from 1
    std::string status;

    EntryKey Key() const { return {number, code}; }
};

// Since when an entry has been listed: the first check of the unbroken series of recorded checks of its
// exchange that listed this number under this code, and how many checks that series holds (this one
// included). isNew: the check before it in the exchange did not list it; never for the first check of
// an exchange, which has nothing to be new against.
struct EntrySeries {
    std::int64_t firstSeen = 0;  // the checkedAt of that first check: seconds since 1970, UTC
    std::uint32_t checks = 0;
    bool isNew = false;

    friend bool operator==(const EntrySeries&, const EntrySeries&) = default;
};

// A check that went through to its end, as it is recorded.
struct CheckToRecord {
    std::int64_t checkedAt = 0;  // seconds since 1970, UTC
    std::string exchange;        // the exchange checked; the series run per exchange
    std::string source;          // the source its Tab file was judged under: "state" or "t5401"
    std::string programVersion;
    std::vector<RecordedInput> inputs;
    std::vector<RecordedEntry> entries;  // in the order the check listed them
    std::vector<std::string> warnings;
};

// Each entry of a check with its series, in the order the check listed them.
using EntriesWithSeries = std::vector<std::pair<EntryKey, EntrySeries>>;

// The last recorded check of an exchange, as the next check continues from it.
struct LastCheck {
    std::int64_t id = 0;
    std::int64_t checkedAt = 0;
    std::string source;
    EntriesWithSeries entries;  // in recorded order
};

// One recorded check as a list of checks shows it, with the counts taken when it was recorded.
struct CheckSummary {
    std::int64_t id = 0;
    std::int64_t checkedAt = 0;
    std::string exchange;
    std::string source;
    std::size_t illegalPhones = 0;  // the lines it listed
    std::size_t newEntries = 0;     // entries the check before it in the exchange did not list
    std::size_t goneEntries = 0;    // entries of the check before it that it no longer lists
    std::size_t warnings = 0;

    friend bool operator==(const CheckSummary&, const CheckSummary&) = default;
};

}  // namespace phonecheck
