// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The check (or the stale listing) that phonecheck-cli's options ask for, run on its host, as the report
// the command line writes: one exchange's check, whether alone or one of --all's.
#pragma once

#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "report/report.h"

namespace phonecheck::cli {

// Runs the check of options on host and gives its report, before any comparison: its entries, inputs,
// source and warnings. Throws what the check throws.
RunReport CheckReport(const CliOptions& options, CliHost& host);

}  // namespace phonecheck::cli
