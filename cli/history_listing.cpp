// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/history_listing.h"

#include <nlohmann/json.hpp>

#include "cli/check_history.h"
#include "cli/text_table.h"
#include "report/report.h"

namespace phonecheck::cli {
namespace {

std::vector<std::string> TextRow(const CheckSummary& check) {
    return {LocalTimeText(check.checkedAt),
            check.exchange,
            check.source,
            std::to_string(check.illegalPhones),
            std::to_string(check.newEntries),
            std::to_string(check.goneEntries),
            std::to_string(check.warnings)};
}

// The table: when, exchange and source left-aligned, the counts right-aligned.
std::string TextTable(const std::vector<CheckSummary>& checks) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(checks.size() + 1);
    rows.push_back({"when", "exchange", "source", "illegal phones", "new", "gone", "warnings"});
    for (const CheckSummary& check : checks) {
        rows.push_back(TextRow(check));
    }
    return AlignedTable(rows, {false, false, false, true, true, true, true});
}

}  // namespace

std::string HistoryListing(const std::vector<CheckSummary>& checks, ReportFormat format) {
    switch (format) {
        case ReportFormat::Text:
            return TextTable(checks);
        case ReportFormat::Csv: {
            std::string text =
                CsvRow({"checked_at", "exchange", "source", "illegal_phones", "new", "gone", "warnings"});
            for (const CheckSummary& check : checks) {
                text += CsvRow({UtcTimeText(check.checkedAt), check.exchange, check.source,
                                std::to_string(check.illegalPhones), std::to_string(check.newEntries),
                                std::to_string(check.goneEntries), std::to_string(check.warnings)});
            }
            return text;
        }
        case ReportFormat::Json:
            break;
    }
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const CheckSummary& check : checks) {
        list.push_back({{"checked_at", UtcTimeText(check.checkedAt)},
                        {"exchange", check.exchange},
                        {"source", check.source},
                        {"illegal_phones", check.illegalPhones},
                        {"new", check.newEntries},
                        {"gone", check.goneEntries},
                        {"warnings", check.warnings}});
    }
    Json json;
    json["version"] = kReportVersion;
    json["report"] = "recorded checks";
    json["checks"] = std::move(list);
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace phonecheck::cli
