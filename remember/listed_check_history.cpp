// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remember/listed_check_history.h"

#include <vector>

#include "common/errors.h"
#include "common/input_kind.h"
#include "remember/report_history.h"

namespace phonecheck {

std::optional<std::string> RecordListedCheck(ListedCheck& listed, std::int64_t checkedAt,
                                             const std::string& program, const std::string& historyFile) {
    RunReport report;
    try {
        report = listed.Report();
    } catch (const Error&) {
        return std::nullopt;  // no finished check of illegal phones to record
    }
    std::string why;
    std::optional<std::string> exchange = ExchangeOfCosFile(report.cosFile, why);
    ReportHistory history = exchange
                                ? ReportHistory::Open(std::move(*exchange), historyFile, checkedAt, program)
                                : ReportHistory::NotRecorded(why);
    const std::vector<EntrySeries> series = history.SeriesOf(report);
    std::vector<ListedSince> perLine;
    perLine.reserve(series.size());
    for (const EntrySeries& entry : series) {
        perLine.push_back({entry.firstSeen, entry.checks, entry.isNew});
    }
    if (!perLine.empty()) {
        listed.SetSince(perLine, history.Last() ? std::optional(history.Last()->checkedAt) : std::nullopt);
    }
    return history.Record(report);
}

}  // namespace phonecheck
