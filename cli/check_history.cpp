// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/check_history.h"

#include <optional>
#include <utility>

namespace phonecheck::cli {

// Chooses between an empty history, one that carries the reason it is not recorded, and an opened
// one, the last needing an exchange name from the options or derived from the Cos.dat path.
ReportHistory OpenCheckHistory(const CliOptions& options, std::int64_t checkedAt, std::string program) {
    if (options.noHistory || options.stale) {
        return ReportHistory();
    }
    std::optional<std::string> exchange = options.exchange;
    if (options.exchange.empty()) {
        std::string why;
        exchange = ExchangeOfCosFile(options.cosFile, why);
        if (!exchange) {
            return ReportHistory::NotRecorded(why + "; name its exchange with --exchange");
        }
    }
    return ReportHistory::Open(std::move(*exchange), options.historyFile, checkedAt, std::move(program));
}

std::future<ReportHistory> OpenCheckHistoryAhead(const CliOptions& options, std::int64_t checkedAt,
                                                 std::string program) {
    // The options are captured by value, so the thread does not depend on the caller's object. The
    // lambda is mutable because program is moved out of it.
    return std::async(std::launch::async, [options, checkedAt, program = std::move(program)]() mutable {
        ReportHistory history = OpenCheckHistory(options, checkedAt, std::move(program));
        history.TakeFingerprints({options.cosFile, options.directoryFile, options.tabFile});
        return history;
    });
}

}  // namespace phonecheck::cli
