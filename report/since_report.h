// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What changed since an earlier run (phonecheck-cli --since REPORT): the JSON report that run wrote, read
// back and judged before anything else is read, and the comparison of this run's entries with its
// entries. An entry is the same when its number and code are (a stale entry: its number), so a number
// under two codes is two entries. The reports write the outcome (report.h: "since", "gone").
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/stream_inputs.h"

namespace phonecheck {

// What makes an entry of a report the same entry in another: its number, and for an illegal phone its
// code (0 for a stale entry, which has none).
struct ReportEntryKey {
    std::uint16_t number = 0;
    std::uint32_t code = 0;
    friend auto operator<=>(const ReportEntryKey&, const ReportEntryKey&) = default;
};

// An earlier report, as far as the comparison needs it.
struct EarlierReport {
    std::string name;  // as the command line named it
    bool stale = false;
    std::vector<ReportEntryKey> entries;  // in the report's order
    std::string source;                   // its "source" ("state", "t5401"); empty when it names none
    // For the last recorded check of the exchange (--since last) instead of a report: when it was made
    // (seconds since 1970, UTC); name then reads "the check of 2026-12-10 06:00".
    std::optional<std::int64_t> checkedAt = std::nullopt;
};

// Reads the earlier report fileName whole (a file, or where streams are accepted a pipe or "-" for
// standard input, stream_inputs.h; at most kMaxTextFileBytes, as the Cos.dat and Tab files) and judges it as
// ParseEarlierReport does. Throws Error "Cannot compare with the report <fileName>: it cannot be read"
// when it cannot be opened or read or is too large (its detail: the system's reason, or the size limit),
// FileChangedError (common/file_change.h) as it is when the file changed while it was read, and the
// failures of ParseEarlierReport.
EarlierReport ReadEarlierReport(const std::string& fileName, StreamInputs streams, bool stale);

// Judges text, the content of the report named name, as a JSON report of phonecheck-cli of the kind this
// run writes (the stale listing when stale, else the check) and gives its entries. A report written with
// --since is one too (its "since" and "gone" are not read). Throws Error "Cannot compare with the report
// <name>: ..." with a detail that says where:
//   "it is not JSON": "<name>, line L, column C: <the parser's reason>" (line and column counted from 1,
//   in bytes);
//   "it is a report of version V; this phonecheck-cli reads version <kReportVersion>";
//   "it lists stale entries, not illegal phones" (or the other way round);
//   "it is no phonecheck-cli report": not an object, a field the comparison reads ("version", "report",
//   the list, "count", an entry's "number" and "code") missing or of the wrong type, an unknown "report",
//   a code that is not four hexadecimal digits, a number out of 0..9999, an entry listed twice, or a
//   "count" that is not the list's length;
//   "--since reads a report written with --format json": a report of this program in CSV (its first line
//   the CSV header or a "#version" row) or text (lines of numbers alone), known before the JSON parser
//   would judge it; the detail names the field and for an entry which entry of
//   which list, counted from 1 ("<name>: entry 2 of \"illegal_phones\" has no \"code\"").
EarlierReport ParseEarlierReport(const std::string& name, const std::string& text, bool stale);

// This run's entries beside the earlier report's.
struct SinceComparison {
    std::vector<bool> listed;          // for each entry of this run, in its order: the earlier one listed it
    std::vector<ReportEntryKey> gone;  // the earlier entries this run no longer lists, in their order
    std::size_t NewCount() const;      // the entries of this run the earlier one did not list
};

// Compares entries (this run's, in the order they are written) with earlier's entries.
SinceComparison CompareWithEarlier(const std::vector<ReportEntryKey>& entries, const EarlierReport& earlier);

// The warning for a check with the source sourceName (as reports name it) compared with earlier when
// earlier names another source: what is new or gone may be so only because the source changed. It names
// the report and both sources. Nothing when the sources agree or earlier names none.
std::optional<std::string> SinceSourceWarning(const EarlierReport& earlier, const std::string& sourceName);

// At most this many new and this many gone entries are named by SinceSummaryLines.
inline constexpr std::size_t kShownSinceEntries = 20;

// What changed, for people: "since <report>: N new, M gone"; then, when listEntries, "new: " and "gone: "
// each followed by its entries, in their order, where there are any: "1024 (code 2206)" (a stale entry:
// its number alone), separated by ", ", at most kShownSinceEntries of them and then ", and K more".
std::vector<std::string> SinceSummaryLines(const EarlierReport& earlier,
                                           const std::vector<ReportEntryKey>& entries,
                                           const SinceComparison& comparison, bool listEntries);

}  // namespace phonecheck
