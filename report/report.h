// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The result of a run as a file: the numbers one per line (phonecheck-cli --format text, what the window
// lists), or a report for scripts that also says where each number comes from (--format csv or json, and
// the window's Save as a CSV or JSON report). Both programs write reports through these functions, so
// that the window's report of a check is the command line's byte for byte. The layout is stable and
// documented in the README; kReportVersion changes only when a field changes its meaning or goes away
// (new fields may be added without it).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "report/since_report.h"
#include "run/stale_run.h"
#include "run/tab_scan.h"

namespace phonecheck {

inline constexpr int kReportVersion = 1;

// The JSON report's "report" for each kind of run, and the field that lists its entries: written by
// JsonReport and expected by the reader of an earlier report (since_report.h).
inline constexpr const char* kCheckReportKind = "illegal phones";
inline constexpr const char* kStaleReportKind = "stale entries";
inline constexpr const char* kCheckEntriesField = "illegal_phones";
inline constexpr const char* kStaleEntriesField = "stale_entries";

// What one run found, with everything a report names.
struct RunReport {
    bool stale = false;  // the stale listing (staleEntries) instead of the check (phones)
    Source source = Source::StateMW;
    std::string cosFile;
    std::string directoryFile;
    std::string tabFile;  // none for the stale listing
    std::vector<IllegalPhone> phones;
    std::vector<StaleEntry> staleEntries;
    std::vector<std::string> warnings;
    // The earlier report of the same kind this run is compared with (phonecheck-cli --since); nothing
    // when the run is not compared, and then every report is written as without it.
    std::optional<EarlierReport> since;
    // Since when each illegal phone has been listed, by the history of checks (seconds since 1970, UTC):
    // the first check of the unbroken series of its exchange's checks that listed this number under this
    // code. An entry without one (no history kept or read) has none.
    std::map<ReportEntryKey, std::int64_t> firstSeen;
};

// The entries the reports write (the stale entries for the stale listing, else the phones) as the
// comparison with an earlier report sees them, in their order.
std::vector<ReportEntryKey> EntryKeys(const RunReport& report);

// The run compared with report.since (CompareWithEarlier of EntryKeys); throws std::bad_optional_access
// when it is not set.
SinceComparison CompareWithSince(const RunReport& report);

// Puts the run's entries in the text order of the window's Sort, by the number's decimal text; equal
// numbers keep the order they were found in.
void SortReport(RunReport& report);

// The numbers, each followed by lineEnd ("\n" on standard output, "\r\n" in a file, as Save writes).
std::string TextReport(const RunReport& report, const std::string& lineEnd);

// CSV (RFC 4180: CR LF line ends, a field with a comma, a quote or a line break quoted, quotes doubled).
// The check: the header "number,code,tab_line,tab_field,status,first_seen" and one row per illegal phone
// (number in decimal, code as four upper-case hexadecimal digits, the Tab file's line from 1 and field
// from 1 to 16, the status field's text as the file holds it, since when it is listed as UTC time
// "2026-12-10T06:00:00Z", empty when not known). The stale listing: "number,entries" and one row per
// number. Then summary rows whose first field starts with "#": "#version,1", "#count,N",
// "#source,state|t5401" (the check only), "#cos,PATH", "#directory,PATH", "#tab,PATH" (the check only),
// and one "#warning,TEXT" per warning. Compared with an earlier report (report.since), each row and the
// header end in a column "since" ("new", or "listed" when the earlier report lists the entry too), and
// after the summary rows come "#since_report,NAME" and one "#gone,NUMBER,CODE" ("#gone,NUMBER" for the
// stale listing) per entry of the earlier report that this run no longer lists, in its order. Compared
// with the last recorded check instead (--since last), "#since_check,TIME" stands for "#since_report".
std::string CsvReport(const RunReport& report);

// JSON, one object: "version" (kReportVersion), "report" ("illegal phones" or "stale entries"), the
// entries ("illegal_phones": [{"number", "code", "tab_line", "tab_field", "status", "first_seen"}], the
// last the UTC time "2026-12-10T06:00:00Z" or null as in the CSV report, or "stale_entries":
// [{"number", "entries"}]), "count", "inputs" ({"cos", "directory", "tab"}, no "tab" for the stale
// listing), "source" (the check only) and "warnings" (a list, empty when none). Bytes that are not UTF-8
// (a status field or a file name in another encoding) are written as U+FFFD. Ends in a line break.
// Compared with an earlier report (report.since), each entry ends in "since" ("new" or "listed"), and
// after "warnings" come "since_report" (its name) and "gone" ([{"number", "code"}], [{"number"}] for the
// stale listing: the earlier entries this run no longer lists, in their order); compared with the last
// recorded check instead, "since_check" (its UTC time) stands for "since_report".
std::string JsonReport(const RunReport& report);

// One CSV row of fields (RFC 4180, as the CSV report writes them): a field with a comma, a quote or a line
// break quoted, its quotes doubled; the row ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

// A time as the reports give it: UTC, "2026-12-10T06:00:00Z".
std::string UtcTimeText(std::int64_t secondsSince1970);

// A time for people: local time, "2026-12-10 06:00".
std::string LocalTimeText(std::int64_t secondsSince1970);

// A day for people, as the window names it: local time, the month's name in English whatever the locale,
// "10 Dec 2026"; empty when the time cannot be broken down.
std::string LocalDayText(std::int64_t secondsSince1970);

// The facts of one illegal phone that the reports give, in one line for people: "1024: code 2206, Tab
// file line 3, field 7, status \"00\"" (the status as the file holds it, between quotes).
std::string PhoneFacts(const IllegalPhone& phone);

// How a source is named on the command line and in reports: "state" or "t5401".
std::string SourceName(Source source);

}  // namespace phonecheck
