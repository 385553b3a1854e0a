// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/check_report.h"

#include <utility>

#include "readers/check_state.h"
#include "run/check_run.h"
#include "run/stale_run.h"

namespace phonecheck::cli {

// Only one of the two runs fills the report: a stale listing sets staleEntries and leaves phones
// and tabFile at their defaults.
RunReport CheckReport(const CliOptions& options, CliHost& host) {
    RunReport report;
    report.stale = options.stale;
    CheckState state;
    if (options.stale) {
        report.staleEntries = RunStaleCheck(host, state);
    } else {
        RunCheck(host, state);
        // Moved, not copied: the host's list should not be read after this.
        report.phones = std::move(host.Phones());
        report.tabFile = options.tabFile;
    }
    report.source = options.source;
    report.cosFile = options.cosFile;
    report.directoryFile = options.directoryFile;
    // Read after the run, since ShowWarnings fills them during it.
    report.warnings = host.Warnings();
    return report;
}

}  // namespace phonecheck::cli
