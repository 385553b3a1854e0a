// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/history_listing.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "cli/check_history.h"
#include "report/report.h"

namespace phonecheck::cli {
namespace {

constexpr std::size_t kColumns = 7;
constexpr std::array<const char*, kColumns> kTextHeader = {"when", "exchange", "source",  "illegal phones",
                                                           "new",  "gone",     "warnings"};

std::array<std::string, kColumns> TextRow(const CheckSummary& check) {
    return {LocalTimeText(check.checkedAt),
            check.exchange,
            check.source,
            std::to_string(check.illegalPhones),
            std::to_string(check.newEntries),
            std::to_string(check.goneEntries),
            std::to_string(check.warnings)};
}

// The table: text columns left-aligned, counts right-aligned, two spaces between.
std::string TextTable(const std::vector<CheckSummary>& checks) {
    std::vector<std::array<std::string, kColumns>> rows;
    rows.reserve(checks.size() + 1);
    rows.push_back({});
    std::copy(kTextHeader.begin(), kTextHeader.end(), rows.back().begin());
    for (const CheckSummary& check : checks) {
        rows.push_back(TextRow(check));
    }
    std::array<std::size_t, kColumns> widths{};
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < kColumns; ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::size_t lineBytes = 2 * kColumns;
    for (const std::size_t width : widths) {
        lineBytes += width;
    }
    std::string text;
    text.reserve(rows.size() * lineBytes);
    std::string line;
    for (const auto& row : rows) {
        line.clear();
        for (std::size_t i = 0; i < kColumns; ++i) {
            const std::string pad(widths[i] - row[i].size(), ' ');
            line += (i == 0 ? "" : "  ") + (i < 3 ? row[i] + pad : pad + row[i]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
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
