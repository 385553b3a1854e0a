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

#include <string>
#include <vector>

#include "run/stale_run.h"
#include "run/tab_scan.h"

namespace phonecheck {

inline constexpr int kReportVersion = 1;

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
};

// Puts the run's entries in the text order of the window's Sort, by the number's decimal text; equal
// numbers keep the order they were found in.
void SortReport(RunReport& report);

// The numbers, each followed by lineEnd ("\n" on standard output, "\r\n" in a file, as Save writes).
std::string TextReport(const RunReport& report, const std::string& lineEnd);

// CSV (RFC 4180: CR LF line ends, a field with a comma, a quote or a line break quoted, quotes doubled).
// The check: the header "number,code,tab_line,tab_field,status" and one row per illegal phone (number in
// decimal, code as four upper-case hexadecimal digits, the Tab file's line from 1 and field from 1 to 16,
// the status field's text as the file holds it). The stale listing: "number,entries" and one row per
// number. Then summary rows whose first field starts with "#": "#version,1", "#count,N",
// "#source,state|t5401" (the check only), "#cos,PATH", "#directory,PATH", "#tab,PATH" (the check only),
// and one "#warning,TEXT" per warning.
std::string CsvReport(const RunReport& report);

// JSON, one object: "version" (kReportVersion), "report" ("illegal phones" or "stale entries"), the
// entries ("illegal_phones": [{"number", "code", "tab_line", "tab_field", "status"}] or "stale_entries":
// [{"number", "entries"}]), "count", "inputs" ({"cos", "directory", "tab"}, no "tab" for the stale
// listing), "source" (the check only) and "warnings" (a list, empty when none). Bytes that are not UTF-8
// (a status field or a file name in another encoding) are written as U+FFFD. Ends in a line break.
std::string JsonReport(const RunReport& report);

// The facts of one illegal phone that the reports give, in one line for people: "1024: code 2206, Tab
// file line 3, field 7, status \"00\"" (the status as the file holds it, between quotes).
std::string PhoneFacts(const IllegalPhone& phone);

// How a source is named on the command line and in reports: "state" or "t5401".
std::string SourceName(Source source);

}  // namespace phonecheck
