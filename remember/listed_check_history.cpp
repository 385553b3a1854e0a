// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remember/listed_check_history.h"

#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/input_kind.h"

namespace phonecheck {
namespace {

// Ties a finished check to the history of its exchange. The history is opened on another thread
// from the names of the inputs, with the exchange taken from the first name; when none is found,
// the history carries the reason instead. Recording first takes the report, then hands the listed
// entries what the history knows of them, and lastly records the report.
ReportHistory OpenHistoryOf(const std::vector<std::string>& names, std::int64_t checkedAt,
                            std::string program, const std::string& historyFile) {
    std::string why;
    std::optional<std::string> exchange = ExchangeOfCosFile(names.front(), why);
    if (!exchange) {
        return ReportHistory::NotRecorded(why);
    }
    ReportHistory history =
        ReportHistory::Open(std::move(*exchange), historyFile, checkedAt, std::move(program));
    history.TakeFingerprints(names);
    return history;
}

}  // namespace

std::future<ReportHistory> OpenListedCheckHistory(const CheckInputs& inputs, std::int64_t checkedAt,
                                                  std::string program, std::string historyFile) {
    // The Cos file must stay first, since OpenHistoryOf takes the exchange from the front name.
    std::vector<std::string> names{inputs.NameOf(InputKind::CosFile), inputs.NameOf(InputKind::DirectoryFile),
                                   inputs.NameOf(InputKind::TabFile)};
    // The task owns its copies of the texts, so it does not depend on inputs outliving this call.
    // mutable lets it move program onward.
    return std::async(std::launch::async, [names = std::move(names), checkedAt, program = std::move(program),
                                           historyFile = std::move(historyFile)]() mutable {
        return OpenHistoryOf(names, checkedAt, std::move(program), historyFile);
    });
}

std::optional<std::string> RecordListedCheck(ListedCheck& listed, ReportHistory& history) {
    RunReport report;
    try {
        report = listed.Report();
    } catch (const Error&) {
        return std::nullopt;  // no finished check of illegal phones to record
    }
    const std::vector<EntrySeries> series = history.SeriesOf(report);
    std::vector<ListedSince> perLine;
    perLine.reserve(series.size());
    for (const EntrySeries& entry : series) {
        perLine.push_back({entry.firstSeen, entry.checks, entry.isNew});
    }
    // Last is asked before Record runs, so the time passed on is that of an earlier check, or
    // nothing when there was none.
    if (!perLine.empty()) {
        listed.SetSince(perLine, history.Last() ? std::optional(history.Last()->checkedAt) : std::nullopt);
    }
    return history.Record(report);
}

std::optional<std::string> RecordListedCheck(ListedCheck& listed, std::int64_t checkedAt,
                                             const std::string& program, const std::string& historyFile) {
    try {
        listed.Report();
    } catch (const Error&) {
        return std::nullopt;  // nothing to record: the history is not even opened
    }
    // get waits for the opening to finish and rethrows here whatever it threw.
    ReportHistory history = OpenListedCheckHistory(listed.Inputs(), checkedAt, program, historyFile).get();
    return RecordListedCheck(listed, history);
}

}  // namespace phonecheck
