// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/check_history.h"

#include <optional>
#include <utility>

namespace phonecheck::cli {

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

}  // namespace phonecheck::cli
