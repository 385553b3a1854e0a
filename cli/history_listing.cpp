// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/history_listing.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/text_table.h"
#include "common/errors.h"
#include "common/file_replace.h"
#include "common/platform.h"
#include "history/history_file.h"
#include "history/history_path.h"
#include "history/history_queries.h"
#include "report/report.h"
#include "run/result_list.h"

namespace phonecheck::cli {
namespace {

// The table: when, exchange and source left-aligned, the counts right-aligned. Its rows are made as it
// is written, not held: ten years of weekly checks of ten exchanges are 5,200 of them.
std::string TextTable(const std::vector<CheckSummary>& checks) {
    // One row more than there are checks, for the headings: 3 checks make 4 rows. The flags go by
    // column, true for right-aligned, and must match the cells below in number and order.
    return AlignedTable(checks.size() + 1, {false, false, false, true, true, true, true},
                        [&](std::size_t row, std::vector<std::string>& cells) {
                            if (row == 0) {
                                cells = {"when", "exchange", "source",  "illegal phones",
                                         "new",  "gone",     "warnings"};
                                return;
                            }
                            // Row 0 is the headings, so row 1 shows checks[0].
                            const CheckSummary& check = checks[row - 1];
                            // Local time for a reader at the terminal; the CSV and JSON forms give
                            // UTC.
                            cells.push_back(LocalTimeText(check.checkedAt));
                            cells.push_back(check.exchange);
                            cells.push_back(check.source);
                            cells.push_back(std::to_string(check.illegalPhones));
                            cells.push_back(std::to_string(check.newEntries));
                            cells.push_back(std::to_string(check.goneEntries));
                            cells.push_back(std::to_string(check.warnings));
                        });
}

}  // namespace

// Text and CSV return from inside the switch, while JSON leaves it and is built below. With no
// checks, the CSV is its heading row alone and the JSON has an empty "checks" list.
std::string HistoryListing(const std::vector<CheckSummary>& checks, ReportFormat format) {
    switch (format) {
        case ReportFormat::Text:
            return TextTable(checks);
        case ReportFormat::Csv: {
            std::string text =
                CsvRow({"checked_at", "exchange", "source", "illegal_phones", "new", "gone", "warnings"});
            for (const CheckSummary& check : checks) {
                // The fields follow the order of the heading row above; a column added to one must
                // be added to the other.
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
    // Made an array explicitly: a default Json value is null, and an empty history would then be
    // written as null instead of [].
    Json list = Json::array();
    for (const CheckSummary& check : checks) {
        // A braced list of pairs that each start with a string becomes an object, and ordered_json
        // keeps its keys in the order written here.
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
    // Indents by two spaces and leaves non-ASCII text unescaped. With the replace handler, bytes
    // that are not valid UTF-8, possible in an exchange named by a file path, become replacement
    // characters; the default handler would throw.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Finds the history's path, reads the checks, then writes the listing and last the count. An Error
// thrown on the way is left to the caller.
int ListHistory(const CliOptions& options) {
    std::string path = options.historyFile;
    if (path.empty()) {
        const std::optional<std::string> defaultPath = DefaultHistoryPath();
        if (!defaultPath) {
            throw Error("No history of checks: neither XDG_DATA_HOME nor HOME names an absolute folder");
        }
        path = *defaultPath;
    }
    std::vector<CheckSummary> checks;
    // When the path has no status, Open is not called and the list stays empty: the listing is
    // still written, with a count of 0.
    if (StatusOfPath(path)) {
        // An empty exchange becomes nullopt, which asks for the checks of every exchange.
        const std::optional<std::string> exchange =
            options.exchange.empty() ? std::nullopt : std::optional<std::string>(options.exchange);
        // The opened history is a temporary, gone at the end of this statement, before any output
        // is written.
        checks = ListChecks(HistoryFile::Open(path), exchange);
    }
    const std::string text = HistoryListing(checks, options.format);
    // Set only for a real file name, as "-" was already turned into no output file when the
    // options were parsed.
    if (options.outputFile) {
        CheckInputs kept;
        // The history is the one file read here, so it is what WriteOutputFile is told to keep
        // from being overwritten.
        kept.Add(path, "the history of checks");
        WriteOutputFile(*options.outputFile, text, kept);
    } else {
        WriteWholeText(kStandardOutput, text, "standard output");
    }
    // The count goes to standard error, so that standard output holds the listing alone and can be
    // piped on.
    std::cerr << "phonecheck-cli: " << checks.size()
              << (checks.size() == 1 ? " recorded check\n" : " recorded checks\n");
    return 0;
}

}  // namespace phonecheck::cli
