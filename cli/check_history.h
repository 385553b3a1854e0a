// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which history of checks phonecheck-cli keeps for one check, by its options: the file (--history-file,
// else the user's own; none with --no-history or --stale, which are not recorded) and the exchange
// (--exchange, else the Cos.dat file's absolute path).
#pragma once

#include <cstdint>
#include <future>
#include <string>

#include "cli/cli_options.h"
#include "remember/report_history.h"

namespace phonecheck::cli {

// The history of the check options describe, begun at checkedAt (seconds since 1970, UTC) by program, its
// exchange's last check read (ReportHistory::Open). A Cos.dat that is a stream, without --exchange, has
// no exchange: the check is not recorded, and says why.
ReportHistory OpenCheckHistory(const CliOptions& options, std::int64_t checkedAt, std::string program);

// OpenCheckHistory on a thread of its own, begun now, which then takes the fingerprints of the inputs
// options name (ReportHistory::TakeFingerprints): opening the history, reading the exchange's last check
// and hashing a large workbook overlap the check instead of following it. The history is there once the
// check is done (get()).
std::future<ReportHistory> OpenCheckHistoryAhead(const CliOptions& options, std::int64_t checkedAt,
                                                 std::string program);

}  // namespace phonecheck::cli
