// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli --history: the recorded checks, newest first, as a table for people or as data. Each
// check with when it was made, its exchange, its source, how many illegal phones it listed, how many of
// them were new and how many of the check before it were gone, and its warnings.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "history/recorded_check.h"

namespace phonecheck::cli {

// text: a header line and a line per check, the columns aligned, times in local time ("2026-12-10
// 06:00"); csv: "checked_at,exchange,source,illegal_phones,new,gone,warnings" and a row per check, CR LF,
// times in UTC ("2026-12-10T06:00:00Z"); json: {"version", "report": "recorded checks", "checks": [{the
// same fields}]}.
std::string HistoryListing(const std::vector<CheckSummary>& checks, ReportFormat format);

// phonecheck-cli --history: the recorded checks (of --exchange's exchange alone when one is named) in
// options' format, to standard output or the --output file, which may not be the history; their count
// to standard error. Gives the exit status. A history file that does not exist yet holds no check (and is
// not made).
int ListHistory(const CliOptions& options);

}  // namespace phonecheck::cli
